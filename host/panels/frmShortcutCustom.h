// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class IPelkHost;
class PcuDataset;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "自定义快捷方式": the modal dialog in which the user edits the tool bar's shortcut list (data block
// "shortcut", cols "title", "cmd", "icon"). It edits a copy; the caller takes GetData when InputOK is
// true.
//
// While the dialog is open every row carries "iconindex" (the row's id within the dialog and its list
// item's id) and rows added or removed here carry "status" "new" or "del"; removed rows stay hidden
// until "确定", which drops them and both cols. An added program's icon is drawn on a white 32x32
// picture and kept as "<32 hex digits>.bmp" in the user's folder; unless the dialog is confirmed,
// Unload deletes the bitmaps made here again.
//
// Caller protocol: SetHostObj, SetData, Load, exec; then InputOK, GetData when it is true, Unload
// (or destroy the dialog, which unloads it).
class frmShortcutCustom : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // Asks for the program to add; the full path of an existing file, or empty when the user cancels.
    using ProgramChooser = std::function<QString(QWidget *parent)>;

    explicit frmShortcutCustom(QWidget *parent = nullptr);
    ~frmShortcutCustom() override;

    // Keeps the host (not owned) and reads the default shortcut file's name from its options
    // ("shortcutcfg" of section "main" in the configuration folder); empty without an option object.
    void SetHostObj(IPelkHost *cIHostObj);
    // Keeps the text as the starting list and loads it for editing (data path "//data"); false when it
    // does not parse, and the list then starts empty.
    bool SetData(const QString &sDataXml);
    // The edited list as dataset XML.
    bool GetData(QString &sDataXml);
    // True once the user confirmed with "确定".
    bool InputOK() const;
    // Fills the list, sets the buttons and registers as the host's skin client; an error is shown in
    // the host's error box titled "错误". Run once, before the dialog shows.
    void Load();
    // Unless confirmed, puts the starting list back and deletes the bitmaps no shortcut of it names
    // (errors ignored); then leaves the host's skin clients. Runs once; the destructor calls it.
    void Unload();

    // Replaces the file dialog that asks for a program (tests); an empty chooser restores the dialog.
    void SetProgramChooser(ProgramChooser chooser);

    // IPelkSkinClient: the pictures of the OK, cancel and move buttons.
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void prvBuildUI();
    void prvFillList();
    void prvSetButtonsState();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void prvMove(qint32 nStep);
    void cmdReset_Click();
    void cmdOK_Click();
    void lstShortcut_Renamed(QListWidgetItem *item);
    // The position (1-based) in block "shortcut" of the row with that "iconindex"; 0 when none.
    qint32 prvRowOf(qint32 nIconIndex);
    // Writes a col of the row at that position (the col is added when missing).
    void prvSetRowCol(qint32 nRow, const QString &sName, const QString &sValue);
    // A new item for the list, its id being the row's "iconindex".
    QListWidgetItem *prvNewItem(const QString &sTitle, qint32 nIconIndex);
    // The file dialog of the real program.
    static QString prvAskForProgram(QWidget *parent);

    IPelkHost *m_cHost = nullptr;
    QString m_sDefaultCfgFile;
    QString m_sStartXml;
    bool m_bInputOK = false;
    bool m_bSkinClient = false;
    bool m_bUnloaded = false;
    bool m_bCentred = false;
    bool m_bFilling = false;
    // The "iconindex" the next added row gets.
    qint32 m_nNextIndex = 1;
    // The list's icons by "iconindex".
    QHash<qint32, QIcon> m_icons;
    std::unique_ptr<PcuDataset> m_cData;
    ProgramChooser m_chooser;

    QLabel *lblList = nullptr;
    QPushButton *cmdReset = nullptr;
    QListWidget *lstShortcut = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDown = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
