// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostPanel.h"

#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class HostTopbarConfig;
class IPelkSkin;
class PucMenuButton;
class QLabel;
class clsHostObj;
class imgButton;

// "快速访问工具条": the head panel that the main window docks along its top edge. From the left it
// shows the quick-access top bar, one picture button per entry of the configuration it holds (a
// HostTopbarConfig, to which the main window's top-bar operations come through this panel); at the
// right edge three small buttons, exit, change user and help; behind them a tile picture stretched
// over the panel and a fixed picture at its right end. A right click opens a menu for removing the
// button under the pointer and for customising the bar.
//
// Pictures, positions and sizes come from the skin's section "topbar": group "general" holds the
// layout values "leftpos", "largeiconsize" and "rightpos" (two whole numbers, "x,y", in pixels),
// group "picture" the picture files (relative to the skin's data folder) "bgfixed", "bgtile" and, for
// every button, its picture name N with N.hot and N.press. A command button's picture name is its
// entry's icon; the small buttons' are their commands.
//
// The layout takes the panel as at least 750 by 40 pixels, and keeps as many command buttons visible
// as fit beside the 450 pixels the right end needs (rounded to the nearest, halves to even).
class frmPanelHead : public QWidget, public IHostPanel, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmPanelHead(QWidget *parent = nullptr);
    ~frmPanelHead() override;

    // IHostPanel: keeps the host (not owned) and registers the panel as its skin client, which
    // applies the current skin at once. The panel keeps no state of its own in the UI status: Get
    // answers an empty text, Set takes nothing.
    void SetHostObj(clsHostObj *cHostObj) override;
    bool GetUIStatus(QString &sStatusXml) override;
    bool SetUIStatus(const QString &sStatusXml) override;

    // IPelkSkinClient: the backgrounds, the buttons' pictures and places; nullptr changes nothing.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The configuration operations of the main window (HostTopbarConfig's), each rebuilding the
    // buttons when the configuration changes. LoadDataFile answers false also when the rebuild
    // failed; AddItemToTopbar and CustomTopbar show their errors themselves.
    bool LoadDataFile(const QString &sCfgFileXml, bool bIsFile);
    bool GetProfileCmdList(QString &sDataXml);
    bool AddItemToTopbar(const QString &sItemData);
    bool CustomTopbar();

    // The command buttons in order and the small buttons (1 exit, 2 change user, 3 help); 1-based,
    // nullptr outside.
    qint32 CommandButtonCount() const;
    imgButton *CommandButton(qint32 nIndex) const;
    imgButton *SmallButton(qint32 nIndex) const;
    // The command button the context menu was last opened on (1-based), -1 for the background.
    qint32 MenuIndex() const;
    // The configuration's last error, else the panel's own (a failed rebuild).
    QString GetLastError() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void prvInitPanel();
    // Rebuilds the command buttons from the configuration's entries; false with the error recorded.
    bool prvBuildButtons();
    // The 1-based position of a command button; 0 for a button that is no longer one of them.
    qint32 prvIndexOf(const imgButton *cButton) const;
    void prvApplySkin(IPelkSkin *cSkin);
    // A skin picture of section "topbar", group "picture"; null when it is missing, leads out of the
    // skin's folder or does not load. Read once for the skin last applied: the buttons that the top
    // bar builds after the skin take the same pictures again.
    QPixmap prvLoadSkinPicture(IPelkSkin *cSkin, const QString &sName);
    // The layout value "x,y" of group "general"; the default when it is missing or not two numbers.
    QPoint prvReadSkinPoint(IPelkSkin *cSkin, const QString &sName, const QPoint &ptDefault) const;
    void prvLayout();
    void prvFitButtons(int nWidth);
    void prvShowMenu(qint32 nMenuIndex, const QPoint &ptPos);
    void prvMenuItemClicked(const QString &sKey);
    void prvRunCmd(const QString &sCmdXml);
    void prvRunCmdName(const QString &sCmdName);

    QPointer<clsHostObj> m_cHost;
    PcuErrObject m_cErr;
    HostTopbarConfig *m_cTopbarData = nullptr;
    bool m_bBuilt = true;
    // The pictures read for m_pictureSkin, by name; forgotten whenever a skin is applied anew.
    IPelkSkin *m_pictureSkin = nullptr;
    QHash<QString, QPixmap> m_pictures;

    QLabel *imgFix = nullptr;
    QLabel *imgTile = nullptr;
    // A command button with its picture name and its command XML.
    struct CmdButton
    {
        imgButton *button;
        QString sIcon;
        QString sCmdXml;
    };
    QList<CmdButton> imgCmd;
    QList<imgButton *> imgCmd_Small;
    PucMenuButton *cmdMenu = nullptr;
    qint32 m_nMenuIndex = -1;
    QPoint m_aRightPos;
};
