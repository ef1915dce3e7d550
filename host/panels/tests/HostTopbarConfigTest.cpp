// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTopbarConfig.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"
#include "HostTestSupport.h"

#include "PcuDataset.h"
#include "PcuOption.h"

#include "MessageRecorder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exercises the configuration behind a bar of command buttons: it is loaded as XML text or from a
// file, extended through command XML, shortened by position and handed out again as text. The
// fixture holds one configuration, a recorder for the messages shown and a counter raised by each
// CommandListChanged signal. Most checks therefore come in threes: the return value, the text or
// entries held afterwards, and whether a rebuild was signalled. googletest builds a new fixture
// for each test, so each starts from an empty bar. The last test leaves the fixture aside and
// checks the installed default bar against the command libraries and the skin.
const QString kLimitMsg = QStringLiteral("抱歉，快捷工具栏只能添加 10 个命令，请删除不常用项，再继续添加。");
const QString kDuplicateMsg = QStringLiteral("此命令已存在于快速访问工具条上。");

// A configuration with capitals and line breaks in a title and an option value, as a user's stored
// one may hold them.
const QString kStored = QStringLiteral("<dataset>\r\n<data guid=\"TopBar\">\r\n"
                                       "<row><col name=\"title\" value=\"Word 文书&#10;Two Lines\"/>"
                                       "<col name=\"cmd\" value=\"doc.edit\"/><col name=\"icon\" value=\"Word\"/>"
                                       "<col name=\"file\" value=\"/Home/Docs/Brief.DOCX\" type=\"file\" extra=\"cmd\"/>"
                                       "</row>\r\n"
                                       "<row><col name=\"title\" value=\"卷宗管理\"/><col name=\"cmd\" value=\"case.mgmt\"/></row>\r\n"
                                       "</data>\r\n</dataset>\r\n");

// The command XML of "ui.topbar.additem" for a side bar item.
QString addItem(const QString &sTitle, const QString &sCmd, const QString &sIcon = {})
{
    // Title and command go in unescaped, so callers must pass text without quotes, "&" or "<". The
    // two-argument arg() fills both places in one pass, so a "%2" inside a title would stay as it
    // is.
    QString options = QStringLiteral("<option name=\"title\" value=\"%1\"/><option name=\"cmd\" value=\"%2\"/>").arg(sTitle, sCmd);
    // The icon option is left out altogether when empty; the entry then goes by its command, which
    // is why addCommands yields the keys "cmd.1", "cmd.2" and so on.
    if (!sIcon.isEmpty())
        options += QStringLiteral("<option name=\"icon\" value=\"%1\"/>").arg(sIcon);
    return QStringLiteral("<cmd name=\"ui.topbar.additem\">") + options + QStringLiteral("</cmd>");
}

// Lists the entries in bar order by sIcon. That field already holds the command where a row names
// no picture, so the list shows the same keys that decide about duplicates.
QStringList keys(const HostTopbarConfig &cfg)
{
    QStringList list;
    for (const HostTopbarEntry &entry : cfg.Entries())
        list << entry.sIcon;
    return list;
}

// Reads the text the configuration would hand over for storing. A failed read is reported as a
// test failure, but the calling test goes on.
QString held(HostTopbarConfig &cfg)
{
    QString text;
    EXPECT_TRUE(cfg.GetProfileCmdList(text));
    return text;
}

class HostTopbarConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures the fixture without a context object. That works because cfg is a
        // member of the same fixture, so the connection ends together with the counter it writes
        // to.
        QObject::connect(&cfg, &HostTopbarConfig::CommandListChanged, [this] { ++rebuilds; });
    }

    // Adds n commands "cmd.1" ... "cmd.n".
    void addCommands(qint32 nFrom, qint32 nTo)
    {
        // A fatal failure in here leaves only this helper, and the calling test carries on after
        // it. The message texts are streamed so that a refused addition shows its reason.
        for (qint32 i = nFrom; i <= nTo; ++i)
            ASSERT_TRUE(cfg.AddItemToTopbar(addItem(QStringLiteral("命令%1").arg(i), QStringLiteral("cmd.%1").arg(i))))
                << messages.texts().join(u'\n').toStdString();
    }

    // Declared before cfg, so it exists before the configuration does and is destroyed after it.
    MessageRecorder messages;
    HostTopbarConfig cfg;
    // Counts the rebuild signals since the fixture was set up. Tests compare it with a fixed
    // number or with a value saved beforehand.
    qint32 rebuilds = 0;
};

} // namespace

// The held text is the text given, capitals and line breaks included; the same configuration again,
// however its letters or line breaks differ, costs no rebuild.
TEST_F(HostTopbarConfigTest, HoldsTheTextGivenAndRebuildsOnlyForADifferentOne)
{
    ASSERT_TRUE(cfg.LoadDataFile(kStored, false)) << cfg.GetLastError().toStdString();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(held(cfg), kStored);
    ASSERT_EQ(cfg.Count(), 2);
    // The character reference &#10; in the stored attribute arrives as a real line break in the
    // title. The block is found although its guid is written "TopBar".
    EXPECT_EQ(cfg.Entries()[0].sTitle, QStringLiteral("Word 文书\nTwo Lines"));
    EXPECT_EQ(cfg.Entries()[0].sIcon, QStringLiteral("Word"));

    struct Same
    {
        const char *name;
        QString text;
    };
    // Removes the line breaks of the markup only. The break inside the title is spelled &#10;, so
    // it survives and the text still describes the same bar.
    QString oneLine = kStored;
    oneLine.remove(u'\r').remove(u'\n');
    const Same same[] = {
        {"identical", kStored},
        {"upper case", kStored.toUpper()},
        {"lower case without line breaks", oneLine.toLower()},
        {"blanks around", QStringLiteral("  \n") + oneLine + QStringLiteral("\n ")},
    };
    for (const Same &row : same) {
        EXPECT_TRUE(cfg.LoadDataFile(row.text, false)) << row.name;
        EXPECT_EQ(rebuilds, 1) << row.name;
        // The spelling taken first stays: an equal text in capitals or on one line is accepted,
        // yet it does not replace what is held. Otherwise a lower-case copy would spoil titles and
        // file names at the next store.
        EXPECT_EQ(held(cfg), kStored) << row.name;
    }

    QString other = kStored;
    // One shorter title is a real difference: it signals a second rebuild, and the new text is
    // held as given.
    other.replace(QStringLiteral("卷宗管理"), QStringLiteral("卷宗"));
    EXPECT_TRUE(cfg.LoadDataFile(other, false));
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(held(cfg), other);
}

// A configuration that cannot be read leaves the held one, which the host stores at log-off, as it was.
TEST_F(HostTopbarConfigTest, AFailedLoadKeepsTheHeldConfiguration)
{
    ASSERT_TRUE(cfg.LoadDataFile(kStored, false));
    // The folder exists but none.xml is not created in it, so that row fails on the missing file
    // and not on a bad folder.
    QTemporaryDir dir;
    struct Failure
    {
        const char *name;
        QString cfg;
        // Says whether the string is a file path or the XML itself, as the second argument of
        // LoadDataFile does.
        bool isFile;
    };
    const Failure failures[] = {
        {"text cut short", QStringLiteral("<dataset><data guid=\"topbar\"><row>"), false},
        {"empty text", QString(), false},
        {"no XML", QStringLiteral("topbar"), false},
        {"missing file", dir.path() + QStringLiteral("/none.xml"), true},
    };
    for (const Failure &row : failures) {
        EXPECT_FALSE(cfg.LoadDataFile(row.cfg, row.isFile)) << row.name;
        EXPECT_FALSE(cfg.GetLastError().isEmpty()) << row.name;
        EXPECT_EQ(held(cfg), kStored) << row.name;
        // Text and entries are checked separately, because a load that cleared the entries before
        // parsing could still leave the text intact. The second key is "case.mgmt" since that row
        // has no icon.
        EXPECT_EQ(keys(cfg), (QStringList{QStringLiteral("Word"), QStringLiteral("case.mgmt")})) << row.name;
    }
    EXPECT_EQ(rebuilds, 1);
    // A failed load is told through the return value and GetLastError alone; unlike a refused
    // addition, it shows no message.
    EXPECT_TRUE(messages.shown.empty());
}

// A file is taken as its dataset text; reading it again changes nothing.
TEST_F(HostTopbarConfigTest, AFileIsTakenOnceAsItsDatasetText)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/topbar.xml");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kStored.toUtf8());
    // Closing writes out the buffered bytes; without it the load below could find an empty or
    // partial file.
    out.close();

    ASSERT_TRUE(cfg.LoadDataFile(file, true)) << cfg.GetLastError().toStdString();
    EXPECT_TRUE(cfg.LoadDataFile(file, true));
    EXPECT_EQ(rebuilds, 1);
    // Not compared with kStored as a whole: a file is held as the text of its dataset, which need
    // not match the file byte for byte. The path with its capitals shows that values came through
    // unchanged.
    const QString text = held(cfg);
    EXPECT_TRUE(text.contains(QStringLiteral("/Home/Docs/Brief.DOCX"))) << text.toStdString();
    EXPECT_EQ(keys(cfg), (QStringList{QStringLiteral("Word"), QStringLiteral("case.mgmt")}));
    // The text handed out is the one taken: applying it is no change.
    EXPECT_TRUE(cfg.LoadDataFile(text, false));
    EXPECT_EQ(rebuilds, 1);
}

// A button runs its command with the cols marked as command options; the row's attributes ride along
// and a row without a picture name takes its command's.
TEST_F(HostTopbarConfigTest, EntriesRunTheirCommandWithTheCommandOptions)
{
    // The block is found by its guid although it lies under unfamiliar elements. Of the cols, "to"
    // and "mode" become options, as extra="cmd" counts in any letter case, while "ParentID" lacks
    // the mark and is dropped.
    ASSERT_TRUE(cfg.LoadDataFile(QStringLiteral("<anything><x><data guid=\"topbar\">"
                                                "<row from=\"side\"><col name=\"title\" value=\"写信\"/>"
                                                "<col name=\"cmd\" value=\"email.compose\"/><col name=\"icon\" value=\"\"/>"
                                                "<col name=\"to\" value=\"A&amp;B &lt;a@b.cn&gt;\" extra=\"cmd\"/>"
                                                "<col name=\"ParentID\" value=\"2\"/>"
                                                "<col name=\"mode\" value=\"1\" type=\"long\" extra=\"CMD\"/></row>"
                                                "</data></x></anything>"),
                                 false));
    ASSERT_EQ(cfg.Count(), 1);
    const HostTopbarEntry entry = cfg.Entries()[0];
    EXPECT_EQ(entry.sTitle, QStringLiteral("写信"));
    EXPECT_EQ(entry.sCmd, QStringLiteral("email.compose"));
    // An empty icon value counts as no picture, so the command stands in.
    EXPECT_EQ(entry.sIcon, QStringLiteral("email.compose"));
    // The row's own attributes come first, followed by the command as name. The address is escaped
    // again on output, so the result is valid XML.
    EXPECT_EQ(entry.sCmdXml, QStringLiteral("<cmd from=\"side\" name=\"email.compose\">"
                                            "<option name=\"to\" value=\"A&amp;B &lt;a@b.cn&gt;\" extra=\"cmd\"/>"
                                            "<option name=\"mode\" value=\"1\" type=\"long\" extra=\"CMD\"/></cmd>"));
}

// Ten buttons at most; a removal makes room again.
TEST_F(HostTopbarConfigTest, TheEleventhAdditionIsRefusedUntilOneIsRemoved)
{
    addCommands(1, 10);
    // Each accepted addition signals exactly one rebuild.
    EXPECT_EQ(rebuilds, 10);
    EXPECT_FALSE(cfg.AddItemToTopbar(addItem(QStringLiteral("第十一"), QStringLiteral("cmd.11"))));
    EXPECT_EQ(messages.texts(), QStringList{kLimitMsg});
    // The refusal is both shown to the user and kept as the last error, and the count and the
    // rebuilds stay at ten.
    EXPECT_EQ(cfg.GetLastError(), kLimitMsg);
    EXPECT_EQ(cfg.Count(), 10);
    EXPECT_EQ(rebuilds, 10);

    // Positions count from 1, so this takes out "cmd.4". The next addition goes to the end and not
    // into the gap.
    ASSERT_TRUE(cfg.prvRemoveItem(4));
    addCommands(11, 11);
    EXPECT_EQ(cfg.Count(), 10);
    EXPECT_EQ(keys(cfg).last(), QStringLiteral("cmd.11"));
    EXPECT_FALSE(keys(cfg).contains(QStringLiteral("cmd.4")));
}

// An entry's key is its picture name, else its command, in any letter case.
TEST_F(HostTopbarConfigTest, AKeyHeldInAnyLetterCaseIsRefused)
{
    ASSERT_TRUE(cfg.AddItemToTopbar(addItem(QStringLiteral("卷宗"), QStringLiteral("case.mgmt"))));
    ASSERT_TRUE(cfg.AddItemToTopbar(addItem(QStringLiteral("模板"), QStringLiteral("tpl.mgmt"), QStringLiteral("Tpl"))));
    // Snapshot for the loop below: a refused addition must leave the held text exactly as it was.
    const QString before = held(cfg);
    struct Duplicate
    {
        const char *name;
        QString item;
    };
    // The last row crosses the two kinds of key: its picture name "Case.Mgmt" collides with the
    // command "case.mgmt" of a held row that has no picture.
    const Duplicate duplicates[] = {
        {"same command, neither has a picture", addItem(QStringLiteral("卷宗2"), QStringLiteral("case.mgmt"))},
        {"command in other case", addItem(QStringLiteral("卷宗3"), QStringLiteral("CASE.Mgmt"))},
        {"picture in other case", addItem(QStringLiteral("模板2"), QStringLiteral("tpl.find"), QStringLiteral("TPL"))},
        {"picture named as a held command", addItem(QStringLiteral("卷宗4"), QStringLiteral("case.new"), QStringLiteral("Case.Mgmt"))},
    };
    for (const Duplicate &row : duplicates) {
        // Cleared for each row, or the comparison with a single message would fail from the second
        // row on.
        messages.shown.clear();
        EXPECT_FALSE(cfg.AddItemToTopbar(row.item)) << row.name;
        EXPECT_EQ(messages.texts(), QStringList{kDuplicateMsg}) << row.name;
        EXPECT_EQ(held(cfg), before) << row.name;
    }
    // The same command under another picture is another button.
    EXPECT_TRUE(cfg.AddItemToTopbar(addItem(QStringLiteral("卷宗5"), QStringLiteral("case.mgmt"), QStringLiteral("case2"))));
    // Two first entries plus "case2": the picture name outranks the command as key, so a command
    // may appear twice under different pictures.
    EXPECT_EQ(cfg.Count(), 3);
}

// A new user's configuration (none, or one without the block) takes the first addition.
TEST_F(HostTopbarConfigTest, ANewUsersFirstAdditionCreatesTheBlock)
{
    for (const QString &start : {QString(), QStringLiteral("<topbar/>"), QStringLiteral("<dataset><data guid=\"other\"/></dataset>")}) {
        HostTopbarConfig fresh;
        // An empty text is refused by LoadDataFile, so the first start value skips the load and
        // the addition meets a configuration that was never filled.
        if (!start.isEmpty()) {
            ASSERT_TRUE(fresh.LoadDataFile(start, false)) << start.toStdString();
        }
        ASSERT_TRUE(fresh.AddItemToTopbar(addItem(QStringLiteral("桌面"), QStringLiteral("desktop.mgmt")))) << start.toStdString();
        EXPECT_EQ(fresh.Count(), 1) << start.toStdString();
        PcuDataset stored;
        ASSERT_TRUE(stored.Parse(held(fresh)));
        // The text is parsed afresh, which shows that the new block is in what will be stored and
        // not just in the entries.
        EXPECT_EQ(stored.GetDataRowCount(QStringLiteral("topbar")), 1) << start.toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The added row keeps the command element's attributes and its options' types and extras; what is
// stored reads back with its capitals.
TEST_F(HostTopbarConfigTest, CapitalsAndColsSurviveStoreAndReload)
{
    ASSERT_TRUE(cfg.LoadDataFile(kStored, false));
    ASSERT_TRUE(cfg.AddItemToTopbar(QStringLiteral("<cmd name=\"ui.topbar.additem\" From=\"SideBar\">"
                                                   "<option name=\"title\" value=\"Excel 报表 ABC\"/>"
                                                   "<option name=\"cmd\" value=\"rpt.run\"/>"
                                                   "<option name=\"rpt_id\" value=\"PelkRptService.Income\" type=\"text\" extra=\"cmd\"/>"
                                                   "</cmd>")));
    const QString stored = held(cfg);
    EXPECT_TRUE(stored.contains(QStringLiteral("/Home/Docs/Brief.DOCX")));
    // The row copies the attributes of the whole command element, including
    // name="ui.topbar.additem", and each option turns into a col with its type and extra.
    EXPECT_TRUE(stored.contains(QStringLiteral("<row name=\"ui.topbar.additem\" From=\"SideBar\">"
                                               "<col name=\"title\" value=\"Excel 报表 ABC\"/>"
                                               "<col name=\"cmd\" value=\"rpt.run\"/>"
                                               "<col name=\"rpt_id\" value=\"PelkRptService.Income\" type=\"text\" extra=\"cmd\"/>"
                                               "</row>")))
        << stored.toStdString();

    HostTopbarConfig reloaded;
    ASSERT_TRUE(reloaded.LoadDataFile(stored, false));
    ASSERT_EQ(reloaded.Count(), 3);
    const QList<HostTopbarEntry> entries = reloaded.Entries();
    EXPECT_EQ(entries[0].sTitle, QStringLiteral("Word 文书\nTwo Lines"));
    EXPECT_EQ(entries[0].sCmdXml, QStringLiteral("<cmd name=\"doc.edit\"><option name=\"file\" "
                                                 "value=\"/Home/Docs/Brief.DOCX\" type=\"file\" extra=\"cmd\"/></cmd>"));
    EXPECT_EQ(entries[2].sTitle, QStringLiteral("Excel 报表 ABC"));
    // The row's stored name gives way to the value of its "cmd" col, otherwise the button would
    // run the addition again. "From" rides along, and only the col marked for the command becomes
    // an option.
    EXPECT_EQ(entries[2].sCmdXml, QStringLiteral("<cmd name=\"rpt.run\" From=\"SideBar\"><option name=\"rpt_id\" "
                                                 "value=\"PelkRptService.Income\" type=\"text\" extra=\"cmd\"/></cmd>"));
}

// A removal takes exactly the row at that position; positions outside the bar remove nothing.
TEST_F(HostTopbarConfigTest, RemovingTakesExactlyThatRow)
{
    addCommands(1, 3);
    const qint32 before = rebuilds;
    // A position outside the bar is not an error: the call returns true, nothing is removed and no
    // rebuild is signalled.
    for (const qint32 outside : {0, -1, 4}) {
        EXPECT_TRUE(cfg.prvRemoveItem(outside)) << outside;
        EXPECT_EQ(cfg.Count(), 3) << outside;
    }
    EXPECT_EQ(rebuilds, before);

    ASSERT_TRUE(cfg.prvRemoveItem(2));
    EXPECT_EQ(keys(cfg), (QStringList{QStringLiteral("cmd.1"), QStringLiteral("cmd.3")}));
    // Position 2 again, because the rows move up after a removal: the first call took "cmd.2",
    // this one takes "cmd.3".
    ASSERT_TRUE(cfg.prvRemoveItem(2));
    ASSERT_TRUE(cfg.prvRemoveItem(1));
    EXPECT_EQ(cfg.Count(), 0);
    PcuDataset stored;
    ASSERT_TRUE(stored.Parse(held(cfg)));
    // Removing the last row keeps the empty block, so an emptied bar is stored as empty and stays
    // distinct from one that has no block.
    EXPECT_TRUE(stored.ExistData(QStringLiteral("topbar")));
    EXPECT_EQ(stored.GetDataRowCount(QStringLiteral("topbar")), 0);
    EXPECT_EQ(rebuilds, before + 3);
}

// The installation's default top bar, named by the main configuration, runs commands that the
// built-in libraries answer with the installed command configuration.
TEST(HostTopbarDefaultFile, NamesCommandsTheLibrariesAnswer)
{
    // PELK_SOURCE_DIR is a string literal joined to the path when compiling, so the files of the
    // source tree are read, not those of an installed copy.
    const QString config = QStringLiteral(PELK_SOURCE_DIR "/runtime/config/");
    PcuOption main;
    ASSERT_TRUE(main.LoadOption(config + QStringLiteral("main.cfg"), QStringLiteral("main")));
    const QString name = main.GetOption(QStringLiteral("topbarcfg"), QStringLiteral("main"));
    ASSERT_FALSE(name.isEmpty());

    HostTopbarConfig cfg;
    ASSERT_TRUE(cfg.LoadDataFile(config + name, true)) << cfg.GetLastError().toStdString();
    // Without an entry the loop at the end would check nothing and pass.
    ASSERT_GT(cfg.Count(), 0);
    EXPECT_LE(cfg.Count(), HostTopbarConfig::kMaxItems);

    CHL_UILib ui;
    CHL_MDIOnlyLib mdi;
    // The casts give both pointers the common base type, which the braced list needs. The folder
    // and file options are set before Initialize.
    for (clsBuiltInCmdHandlerLib *lib : {static_cast<clsBuiltInCmdHandlerLib *>(&ui), static_cast<clsBuiltInCmdHandlerLib *>(&mdi)}) {
        lib->SetOption(QStringLiteral("@folder_config"), config);
        lib->SetOption(QStringLiteral("cfgfile"), QStringLiteral("hostcmd.cfg"));
        ASSERT_TRUE(lib->Initialize()) << lib->GetLastError().toStdString();
    }
    // Each button has its three pictures in the default skin.
    const QString skinFolder = QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/");
    PcuOption skin;
    ASSERT_TRUE(skin.LoadOption(skinFolder + QStringLiteral("default.skn"), QStringLiteral("topbar")));
    QStringList seen;
    for (const HostTopbarEntry &entry : cfg.Entries()) {
        EXPECT_FALSE(entry.sTitle.isEmpty()) << entry.sCmd.toStdString();
        EXPECT_TRUE(ui.CanHandleCmd(entry.sCmdXml) || mdi.CanHandleCmd(entry.sCmdXml)) << entry.sCmdXml.toStdString();
        // Ignores letter case like the duplicate check of AddItemToTopbar, since a file could hold
        // two equal keys that were not added through it.
        EXPECT_FALSE(seen.contains(entry.sIcon, Qt::CaseInsensitive)) << entry.sIcon.toStdString();
        seen << entry.sIcon;
        // The bare name is the normal picture; ".hot" and ".press" are appended for the other two,
        // as in "case.mgmt.hot".
        for (const QString &state : {QString(), QStringLiteral(".hot"), QStringLiteral(".press")}) {
            const QString picture = skin.GetOption(entry.sIcon + state, QStringLiteral("topbar"), QStringLiteral("picture"));
            // The test for an empty name is needed, because the path would then be the folder
            // itself, for which QFile::exists answers true.
            EXPECT_TRUE(!picture.isEmpty() && QFile::exists(skinFolder + QStringLiteral("default/") + picture))
                << QString(entry.sIcon + state).toStdString();
        }
    }
}
