// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class PcuDataset;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "自定义快速访问工具栏": the modal dialog in which the user picks the top bar's commands from the
// side bar's command groups and orders them. It edits a copy of the top bar configuration and writes
// nothing itself; the caller takes GetData when InputOK is true.
//
// The chosen list shows the rows of data block "topbar" one to one, in order, so that removing and
// moving act on exactly the row the user chose: a row the side bar configuration does not list is
// moved as it stands, and a duplicate row goes alone. A configuration without that block gets one,
// so what the list shows is always what GetData returns.
//
// Caller protocol: SetHostObj, SetData, Load, exec; then InputOK and GetData.
class frmTopbarCustom : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmTopbarCustom(QWidget *parent = nullptr);
    ~frmTopbarCustom() override;

    // Keeps the host (not owned) and derives the side bar configuration file and the default top
    // bar file from its options ("sidebarcfg" and "topbarcfg" of section "main" in the configuration
    // folder); without a host or an option object both stay empty.
    void SetHostObj(IPelkHost *cIHostObj);
    // Takes the configuration to edit (dataset XML, data path "//data"); false when it does not
    // parse, and the chosen list then starts empty.
    bool SetData(const QString &sDataXml);
    // The edited configuration as dataset XML.
    bool GetData(QString &sDataXml);
    // True once the user confirmed with "确定".
    bool InputOK() const;
    // Reads the side bar configuration into the category box and the command list, fills the chosen
    // list and registers as the host's skin client; errors are shown in an error box titled "错误"
    // and leave what was filled. Run once, before the dialog shows.
    void Load();

    // IPelkSkinClient: the commands' small icons and the pictures of the OK, cancel and move buttons.
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void prvBuildUI();
    // The command list for the category chosen; leaves the buttons as they are.
    void cboCmdCat_Click();
    void prvFillChosenList();
    // A chosen-list entry for a row of the chosen block.
    QListWidgetItem *prvChosenItem(const QString &sRowXml) const;
    void prvSetButtonsState();
    void cmdSelectOne_Click();
    void cmdRemoveOne_Click();
    void prvMove(qint32 nStep);
    void cmdReset_Click();

    IPelkHost *m_cHost = nullptr;
    QString m_sSideBarCfgFile;
    QString m_sDefaultCfgFile;
    bool m_bInputOK = false;
    bool m_bSkinClient = false;
    bool m_bCentred = false;
    // The skin's small icons by picture id.
    QHash<qint32, QIcon> m_icons;
    // The side bar's items (block "topbar", picture id = 1-based position) and the configuration edited.
    std::unique_ptr<PcuDataset> m_cAllCmds;
    std::unique_ptr<PcuDataset> m_cChosen;

    QLabel *lblAll = nullptr;
    QComboBox *cboCmdCat = nullptr;
    QListWidget *lstAll = nullptr;
    QLabel *lblSel = nullptr;
    QPushButton *cmdReset = nullptr;
    QListWidget *lstSel = nullptr;
    QPushButton *cmdSelectOne = nullptr;
    QPushButton *cmdRemoveOne = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDown = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
