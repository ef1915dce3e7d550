// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostPanel.h"

#include "IPelkSkinClient.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class IPelkSkin;
class PucMenuButton;
class PucSectionPanel;
class QLabel;
class clsHostObj;
class frmSideBarInfo;
class imgButton;

// "功能栏": the side bar that the main window docks as its pane "侧边菜单". Most of it is the task
// panel (tspSide), one collapsible section per command group of the side bar file with one link per
// item, whose click runs the item's command through the host. Below it lies the information picture
// with the six counters (picInfo, a frmSideBarInfo) or, once the user has shrunk it, the small picture
// (picReduce); the buttons imgBtnS and imgBtnE switch between them.
//
// Side bar file: an option file whose section "sidebar" names, in group "general", the prefix of the
// command groups' ids ("name") and their number ("count"); each command group names its caption
// ("title"), command and picture ("cmd", "icon") and, the same way, its items. An item's options whose
// extra value is "cmd" go into its command. Groups and items share one running number in file order,
// from 1: the id of the section or link, of its pictures in the panel's picture store, and the key
// "K" + number of the item register (name the number, value the entry's whole option group as
// general-items XML with root "group", type "0" for a group and "1" for an item, extra value the
// picture name: "icon", or "cmd" when "icon" is empty).
//
// Skin: section "sidebar"; group "general" holds "iconsize" and "groupiconsize" ("w,h"), the picture
// area's pixel values "bg_top", "bg_left", "bg_width", "bg_height", "bg_lt_height", the colour
// "bg_color" and the theme; group "picture" the files (in the skin's data folder) "infobg", "little"
// and every entry's pictures N, N.hot, N.press and N.check.
//
// After every log-on SetUIStatus first hides the items the user may not run, asking the host's one
// right check (HostCommandRunner::AskRight), and every group left without a visible item.
class frmPanelSideBar : public QWidget, public IHostPanel, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmPanelSideBar(QWidget *parent = nullptr);
    ~frmPanelSideBar() override;

    // IHostPanel. SetHostObj keeps the host (not owned), hands it to the counters and registers the
    // window as a skin client, which applies the current skin at once. GetUIStatus writes the status
    // XML: root "row", items "col" named "taskpanel" (1-based index of the first group both visible
    // and expanded; absent when none is) and "picinfo" ("1" information picture, "0" small picture).
    // SetUIStatus runs the access filter for the logged-on user and then restores such a status; a
    // text that does not parse counts as empty, a group index beyond the groups ends the restoring.
    void SetHostObj(clsHostObj *cHostObj) override;
    bool GetUIStatus(QString &sStatusXml) override;
    bool SetUIStatus(const QString &sStatusXml) override;

    // IPelkSkinClient: picture sizes, picture store, picture area, colours; nullptr changes nothing.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // Builds the groups, items and the item register from the side bar file; false with the error
    // recorded when the file does not load or building fails (what was built stays).
    bool LoadDataFile(const QString &sCfgFileXml);
    QString GetLastError() const;

    // The parts, for the main window and the tests.
    PucSectionPanel *TaskPanel() const;
    frmSideBarInfo *InfoPicture() const;
    QLabel *ReducePicture() const;
    imgButton *ShrinkButton() const;
    imgButton *ExpandButton() const;
    PucMenuButton *ContextMenu() const;
    const PcuGeneralItems &ItemRegister() const;
    // The number of the item last right-clicked; 0 before any.
    qint32 MenuEntry() const;
    // True while the information picture is shown rather than the small one.
    bool InfoShown() const;
    // The height of the picture area now shown (the layout's own figure).
    qint32 PictureAreaHeight() const;
    // The task panel theme number the skin's "theme" gave.
    qint32 TaskPanelTheme() const;

    // The buttons' picture switch: hides the picture shown and shows the other.
    void SwitchPicture();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void prvInitWindow();
    void prvApplySkin(IPelkSkin *cSkin);
    // The entry's four state pictures from the skin into the picture store under its number.
    void prvLoadEntryPictures(IPelkSkin *cSkin, qint32 nEntry);
    // A picture file of group "picture" of section "sidebar"; null when unset, outside the skin's
    // folder or not loadable.
    QPixmap prvLoadSkinPicture(IPelkSkin *cSkin, const QString &sName) const;
    void prvAccessFilter();
    void prvRestoreStatus(const QString &sStatusXml);
    void prvLayout();
    void prvShowPicture(bool bInfo);
    void prvPlacePictures();
    void prvItemClicked(qint32 nItemId);
    void prvItemRightClicked(qint32 nItemId, const QPoint &ptPanel);
    void prvMenuItemClicked(const QString &sKey);
    // Runs the command through the host; a failure is shown in the host's error box.
    void prvRunCmd(const QString &sCmdXml);

    QPointer<clsHostObj> m_cHost;
    PcuErrObject m_cErr;
    PcuGeneralItems m_cItems;
    qint32 m_nBgTop = 0;
    qint32 m_nBgLeft = 0;
    qint32 m_nBgWidth = 0;
    qint32 m_nBgHeight = 0;
    qint32 m_nBgLtHeight = 0;
    qint32 m_nPictureHeight = 0;
    qint32 m_nTheme = 0;
    qint32 m_nMenuEntry = 0;
    QPoint m_ptMenu;

    PucSectionPanel *tspSide = nullptr;
    frmSideBarInfo *picInfo = nullptr;
    QLabel *picReduce = nullptr;
    imgButton *imgBtnS = nullptr;
    imgButton *imgBtnE = nullptr;
    PucMenuButton *mnuPopup = nullptr;
};
