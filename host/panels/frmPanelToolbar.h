// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostPanel.h"

#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class IPelkSkin;
class PucMenuButton;
class QLabel;
class QLineEdit;
class clsHostObj;
class frmShortcutBar;
class imgButton;

// "工具栏": the tool bar that the main window docks along its top edge. Two toggle buttons at its left
// edge ("快捷搜索", "快捷方式") each show one page in the rest of the bar: page 1 the search box
// (category button cmdSelCat, text box txtContent, go button cmdGO), page 2 the user's shortcuts (a
// frmShortcutBar). The search box searches the firm's records through "tools.searchbyname", the
// web through "tools.externexc" over https, opens typed addresses and computes "=" expressions; its
// rules live in HostToolbarSearch.
//
// Pictures come from the skin's section "searchbar": group "picture" with "bgpic" and, for the
// buttons' tags "search", "favorite" and "go", the tag with ".hot", ".press" and ".check"; group
// "general" with "iconsize" ("width,height" of the toggle buttons, in pixels).
//
// The state kept in the main window's UI status: a general-items "row" of "col" items "showfun"
// (page -1, 1 or 2), "searchtype" (category 0 to 6) and "searchcontent" (the box's trimmed text).
class frmPanelToolbar : public QWidget, public IHostPanel, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmPanelToolbar(QWidget *parent = nullptr);
    ~frmPanelToolbar() override;

    // IHostPanel: keeps the host (not owned), hands it to the shortcut page and registers the panel
    // as its skin client, which applies the current skin at once.
    void SetHostObj(clsHostObj *cHostObj) override;
    bool GetUIStatus(QString &sStatusXml) override;
    // A text that does not parse changes nothing (true); "showfun" below 1 shows the search page, one
    // above 2 no page; a category outside 0 to 6 keeps the current one.
    bool SetUIStatus(const QString &sStatusXml) override;

    // IPelkSkinClient: backgrounds, button pictures and sizes, category icons; nullptr changes nothing.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The shortcut page's list (frmShortcutBar's): LoadShortCut answers false when the list is not
    // taken; GetShortcutList shows its error in the host's error box and answers false.
    bool LoadShortCut(const QString &sCfgFileXml, bool bIsFile);
    bool GetShortcutList(QString &sDataXml);
    frmShortcutBar *ShortcutBar() const;

    // The page shown (1 search, 2 shortcuts; -1 before one is chosen) and the search category.
    qint32 CurrentPage() const;
    qint32 CurrentCategory() const;
    // As a click on toggle button nPage; another number hides the current page and keeps its index.
    void SelectPage(qint32 nPage);
    // As a choice from the category menu; an index outside 0 to 6 changes nothing.
    void SelectCategory(qint32 nCategory);
    // As a click on the go button.
    void Search();
    // The hint the empty box shows while it has no focus.
    static QString HintText();
    QString GetLastError() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void prvInitPanel();
    void prvApplySkin(IPelkSkin *cSkin);
    QPixmap prvLoadSkinPicture(IPelkSkin *cSkin, const QString &sName) const;
    void prvSetFocusLook(bool bFocused);
    void prvCalculate();
    // Runs a command through the host; false after its error was shown.
    bool prvRunCmd(const QString &sCmdXml);
    void prvLayout();

    QPointer<clsHostObj> m_cHost;
    PcuErrObject m_cErr;
    qint32 m_nCurPage = -1;
    qint32 m_nCurCategory = 0;
    // "Normal1", "Checked1", "Normal2", "Checked2".
    QHash<QString, QPixmap> m_cPictures;

    QLabel *imgBg = nullptr;
    imgButton *imgCmd[2] = {nullptr, nullptr};
    QWidget *picContent[2] = {nullptr, nullptr};
    QLabel *imgPageBg[2] = {nullptr, nullptr};
    PucMenuButton *cmdSelCat = nullptr;
    QLineEdit *txtContent = nullptr;
    imgButton *cmdGO = nullptr;
    frmShortcutBar *m_cShortcuts = nullptr;
};
