// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class IPelkHost;
class PcuDataset;
class QWidget;

// One command button of the quick-access top bar, as a row of the configuration describes it.
struct HostTopbarEntry
{
    // The button's tool tip (col "title").
    QString sTitle;
    // The command name (col "cmd"); also the button's tag.
    QString sCmd;
    // The picture name in the skin: col "icon", or the command name when that is empty. It is also
    // the entry's key, which no two entries share (ASCII case ignored).
    QString sIcon;
    // The command XML the button runs: "cmd" with one option per col whose extra is "cmd".
    QString sCmdXml;
};

// The quick-access top bar's configuration: dataset XML whose data block "topbar" (id compared
// without regard to case) holds one row per button, in order. The head panel holds one, forwards the
// main window's top-bar operations to it and rebuilds its buttons from Entries() whenever
// CommandListChanged is raised.
//
// The configuration is held as the text it was given, so titles, paths and option values keep their
// letters and line breaks when the host stores it; only the test "is this the configuration already
// held" compares normalised copies (trimmed, ASCII letters lowered, line breaks dropped). A new
// configuration is parsed into a dataset of its own first: one that does not parse leaves the held
// one in force.
//
// Errors follow the class convention: LoadDataFile and prvRemoveItem record theirs for
// GetLastError; AddItemToTopbar and CustomTopbar record theirs and show them in the host's error box
// as well, because the user asked for them.
class HostTopbarConfig : public QObject
{
    Q_OBJECT

public:
    // The most buttons an addition or the customisation dialog leads to; a configuration read from a
    // file or an option may hold more, and all of them are built.
    static constexpr qint32 kMaxItems = 10;

    explicit HostTopbarConfig(QObject *parent = nullptr);
    ~HostTopbarConfig() override;

    // The host (not owned): the customisation dialog reads its options and skin through it. May be
    // nullptr; the dialog then offers no commands.
    void SetHostObj(IPelkHost *cHostObj);

    // Applies a configuration given as text (bIsFile false) or as a file name (bIsFile true). True
    // when it was held already (nothing changes, no signal) or has been taken (CommandListChanged
    // raised); false with the error recorded when the file cannot be read or the text does not
    // parse, the held configuration and the buttons unchanged.
    bool LoadDataFile(const QString &sCfgFileXml, bool bIsFile);
    // The held configuration text as it was taken: a text as given, a file as its dataset XML, a
    // change made here as the changed dataset XML. An empty dataset before anything is taken. True.
    bool GetProfileCmdList(QString &sDataXml);
    // Appends one entry; sItemData is the command XML of "ui.topbar.additem" (its attributes become
    // the row's attributes, its options the row's cols). Refused with an error box when kMaxItems
    // entries are held ("抱歉，快捷工具栏只能添加 10 个命令，...") or the entry's key is held already
    // ("此命令已存在于快速访问工具条上。"). A configuration without block "topbar" (a new user's)
    // gets one. True when the entry was added.
    bool AddItemToTopbar(const QString &sItemData);
    // Removes the entry at the 1-based position nIndex (the context menu's "remove"); a position
    // outside the entries removes nothing and answers true. False with the error recorded; the
    // caller shows it.
    bool prvRemoveItem(qint32 nIndex);
    // Runs the customisation dialog (frmTopbarCustom) modally over cParent and takes its result
    // when the user confirms. True when the dialog ran (confirmed or not); false after an error box.
    bool CustomTopbar(QWidget *cParent = nullptr);

    // The entries of block "topbar" in order; none when the block is missing.
    QList<HostTopbarEntry> Entries() const;
    qint32 Count() const;

    QString GetLastError() const;

Q_SIGNALS:
    // A different configuration has been taken: the buttons are to be rebuilt from Entries().
    void CommandListChanged();

private:
    // Takes a parsed configuration and its text (when they differ from the held one); throws.
    bool prvTake(std::unique_ptr<PcuDataset> cData, const QString &sText);
    // A copy of the held configuration to change; throws.
    std::unique_ptr<PcuDataset> prvCopyHeld();

    IPelkHost *m_cHost = nullptr;
    // The configuration as taken: its text, its dataset and the entries read from it once.
    QString m_sCfgText;
    std::unique_ptr<PcuDataset> m_cTopbarData;
    QList<HostTopbarEntry> m_entries;
    PcuErrObject m_cErr;
};
