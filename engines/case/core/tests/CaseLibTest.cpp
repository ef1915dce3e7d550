// SPDX-License-Identifier: GPL-3.0-or-later
// The case engine's command library on its own: the protocol every engine library follows (command
// recognition, validation, the error row, information from the configuration, options, identity),
// its lookup list and the dispatcher to the handlers.
#include "CaseLib.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "ThisUtils.h"

#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>

#include <gtest/gtest.h>

namespace {

// The expected names in the exact order of the library's command table. One test compares this
// list with the table entry by entry, so a command added, removed or moved in the table must be
// changed here at the same place. Other tests loop over the list to check recognition, and the
// dispatch test subtracts kWithoutHandler from it to get the names that need a handler.
const QStringList kCommands{
    QStringLiteral("case.new"),          QStringLiteral("case.opendraft"),      QStringLiteral("case.open"),
    QStringLiteral("case.openbyguid"),   QStringLiteral("case.view"),           QStringLiteral("case.delete"),
    QStringLiteral("case.opencase"),     QStringLiteral("case.opencasedate"),   QStringLiteral("case.export"),
    QStringLiteral("case.import"),       QStringLiteral("case.newdoc"),         QStringLiteral("case.newdocletter"),
    QStringLiteral("case.adddoc"),       QStringLiteral("case.newrml"),         QStringLiteral("case.deldoc"),
    QStringLiteral("case.editdoc"),      QStringLiteral("case.updatedocfile"),  QStringLiteral("case.editdocfile"),
    QStringLiteral("case.viewdocfile"),  QStringLiteral("case.upddocfile"),     QStringLiteral("doc.new"),
    QStringLiteral("doc.newletter"),     QStringLiteral("doc.view"),            QStringLiteral("doc.openexternal"),
    QStringLiteral("case.newcontact"),   QStringLiteral("case.editcontact"),    QStringLiteral("case.delcontact"),
    QStringLiteral("case.newtransfee"),  QStringLiteral("case.newtranspayment"), QStringLiteral("case.edittrans"),
    QStringLiteral("case.deltrans"),     QStringLiteral("case.close"),          QStringLiteral("case.file"),
    QStringLiteral("case.restore"),      QStringLiteral("case.setsfb"),         QStringLiteral("case.setla"),
    QStringLiteral("case.setcommissionrate"), QStringLiteral("case.setchargetype"), QStringLiteral("case.chkconflict"),
    QStringLiteral("case.prog"),         QStringLiteral("case.prog.new"),       QStringLiteral("case.prog.edit"),
    QStringLiteral("case.prog.delete"),  QStringLiteral("case.prog.view"),
};

// These commands are in the command table but not in the dispatch table, so CanHandleCmd accepts
// them while HandleCmd answers with an error row. Each name here must also be in kCommands,
// because the dispatch test takes it out of that list.
const QStringList kWithoutHandler{QStringLiteral("case.view"), QStringLiteral("case.export"),
                                  QStringLiteral("case.import"), QStringLiteral("case.prog.edit")};

// Expects a message that is already escaped for XML. The row puts its values in single quotes, so
// apostrophes need escaping as well as angle brackets, ampersands and double quotes. The tests
// compare the row as plain text, which makes the quote style and attribute order part of the
// expectation.
QString errorRow(const QString &escapedMessage)
{
    return QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' value='") +
           escapedMessage + QStringLiteral("'/></row>");
}

// A library configured as the host configures it, from a file of the test's folder.
class CaseLibTest : public ::testing::Test
{
protected:
    // A temporary folder can fail to be created. The fatal assertion here keeps the test body from
    // running with an unusable path.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString ConfigFile() const { return dir.path() + QStringLiteral("/caselib.cfg"); }

    // Replaces the whole file. The QFile closes when the function returns, so the content is on
    // disk before the library reads it. A failed assertion leaves only this helper, not the
    // calling test, which then goes on to its own checks.
    void WriteConfig(const QByteArray &content)
    {
        QFile file(ConfigFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The options must be set before Initialize, which needs them to find the file, and the file
    // must have been written by then. The folder is passed with a trailing slash, which
    // QTemporaryDir's path does not have; folder and file name together give the path of
    // ConfigFile().
    bool Configure()
    {
        lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("caselib.cfg"));
        return lib.Initialize();
    }

    // Declared before the library so that it is destroyed after it: the folder and its files are
    // still there while the library is torn down.
    QTemporaryDir dir;
    CaseLib lib;
};

} // namespace

TEST_F(CaseLibTest, ProtocolOverCommandTexts)
{
    struct Case
    {
        const char *what;
        QString cmd;
        // Expected from both CanHandleCmd and ValidateCmd, which have to agree on every row.
        bool canHandle;
        // The last error directly after CanHandleCmd. Text that is no XML, or a root without a
        // name attribute, gives a format error. A name that is present but empty is refused
        // without any error text.
        QString canHandleError;
        QString resultRow;
    };
    // The quotes in the expected rows differ on purpose. A command that reaches a handler is
    // reported as rewritten from its parsed form, with double quotes, as for CASE.New. A refused
    // command or one without a handler is reported as it was written, so case.export keeps its
    // single quotes and its entity for the ampersand is escaped a second time.
    const QList<Case> cases{
        {"name in other case", QStringLiteral("<cmd name='CASE.New'/>"), true, {},
         errorRow(QStringLiteral("系统不支持该命令：&lt;cmd name=&quot;CASE.New&quot;/&gt;"))},
        {"name with blanks", QStringLiteral("<cmd name=' case.new '/>"), false,
         QStringLiteral("Invalid command format - <cmd name=' case.new '/>"),
         errorRow(QStringLiteral("系统不支持该命令：&lt;cmd name=&apos; case.new &apos;/&gt;"))},
        {"empty text", QString(), false, QStringLiteral("Invalid command format - "),
         errorRow(QStringLiteral("系统不支持该命令："))},
        {"no XML", QStringLiteral("case.new"), false, QStringLiteral("Invalid command format - case.new"),
         errorRow(QStringLiteral("系统不支持该命令：case.new"))},
        {"root without name", QStringLiteral("<cmd id='case.new'/>"), false,
         QStringLiteral("Invalid command format - <cmd id='case.new'/>"),
         errorRow(QStringLiteral("系统不支持该命令：&lt;cmd id=&apos;case.new&apos;/&gt;"))},
        {"empty name", QStringLiteral("<cmd name=''/>"), false, {},
         errorRow(QStringLiteral("系统不支持该命令：&lt;cmd name=&apos;&apos;/&gt;"))},
        {"description to escape", QStringLiteral("<cmd name='case.export' x='&amp;&apos;'/>"), true, {},
         errorRow(QStringLiteral("系统不支持该命令：&lt;cmd name=&apos;case.export&apos; "
                                 "x=&apos;&amp;amp;&amp;apos;&apos;/&gt;"))},
    };
    WriteConfig("<config><section id='caselib'/></config>");
    ASSERT_TRUE(Configure()) << lib.GetLastError().toStdString();
    // One library serves all rows, so errors must not leak from one to the next: the empty name
    // expects no error text although the rows before it ended in failures.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lib.CanHandleCmd(c.cmd), c.canHandle);
        EXPECT_EQ(lib.GetLastError(), c.canHandleError);
        // ValidateCmd receives a pointer it could write through; the marker value shows that it
        // leaves the variable alone, whether the command is accepted or refused.
        QVariant untouched(QStringLiteral("kept"));
        EXPECT_EQ(lib.ValidateCmd(c.cmd, &untouched), c.canHandle);
        EXPECT_EQ(untouched, QVariant(QStringLiteral("kept")));
        // The old text must be replaced by the error row, even when the command text is empty or
        // cannot be parsed.
        QString result = QStringLiteral("stale");
        EXPECT_EQ(lib.HandleCmd(c.cmd, result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, c.resultRow);
        QString key;
        // The key is the command text unchanged, with no folding of case or trimming, and it is
        // produced for refused commands too.
        EXPECT_TRUE(lib.GenerateCmdString(c.cmd, key));
        EXPECT_EQ(key, c.cmd);
    }
}

TEST_F(CaseLibTest, EveryCommandIsEnabledFromTheStartInTableOrder)
{
    QStringList names;
    for (const PcuCommandTable::Row &row : lib.CommandTable()) {
        names.append(row.name);
        EXPECT_TRUE(row.enabled) << row.name.toStdString();
    }
    // List equality covers order and count as well as the names.
    EXPECT_EQ(names, kCommands);
    // No configuration read at all: still every command.
    for (const QString &name : kCommands)
        EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='%1'/>").arg(name.toUpper()))) << name.toStdString();
}

// The section gives the commands' information; a group whose values are all empty is no group.
TEST_F(CaseLibTest, InformationFromTheSection)
{
    // The option with an empty name must vanish from the answer for case.new, and case.close is
    // described only in a section that belongs to another library, so this library must not find
    // it.
    WriteConfig("<config><section id='caselib'>"
                "<group id='case.new'><option name='caption' value='新建案件'/><option name='' value='x'/></group>"
                "<group id='case.open'><option name='caption' value=''/></group>"
                "</section><section id='other'><group id='case.close'><option name='caption' value='结案'/></group>"
                "</section></config>");
    ASSERT_TRUE(Configure()) << lib.GetLastError().toStdString();
    struct Case
    {
        const char *what;
        QString cmd;
        QString info;
    };
    // Recognition ignores case, but the group lookup does not: Case.New is accepted as a command
    // and still gets no information, because the group's id is case.new.
    const QList<Case> cases{
        {"group", QStringLiteral("<cmd name='case.new'/>"),
         QStringLiteral("<group><option name=\"caption\" value=\"新建案件\"/></group>")},
        {"group as written only", QStringLiteral("<cmd name='Case.New'/>"), {}},
        {"values all empty", QStringLiteral("<cmd name='case.open'/>"), {}},
        {"no group", QStringLiteral("<cmd name='case.close'/>"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString info = QStringLiteral("stale");
        // Having no information is a success with an empty string, not a failure. Callers have to
        // look at the text to tell the two apart.
        EXPECT_TRUE(lib.GetCmdInfo(c.cmd, info)) << lib.GetLastError().toStdString();
        EXPECT_EQ(info, c.info);
        EXPECT_TRUE(lib.CanHandleCmd(c.cmd));
    }
    // The empty name asks for the whole section.
    QString section;
    ASSERT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name=''/>"), section)) << lib.GetLastError().toStdString();
    pelk::xml::Document tree;
    ASSERT_TRUE(tree.loadXml(section)) << section.toStdString();
    // The path accepts any root name, so the check depends only on there being exactly one section
    // below it; the section with the id other must not come along.
    EXPECT_EQ(tree.selectNodes(QStringLiteral("/*/section")).size(), 1);
    EXPECT_EQ(tree.selectSingleNode(QStringLiteral("/*/section/group[@id='case.new']/option/@value")).text(),
              QStringLiteral("新建案件"));
    EXPECT_TRUE(tree.selectSingleNode(QStringLiteral("//group[@id='case.close']")).isNull());
    // No XML: the format is refused.
    QString none = QStringLiteral("stale");
    // A refused request also clears the output, so the earlier text cannot be mistaken for an
    // answer.
    EXPECT_FALSE(lib.GetCmdInfo(QStringLiteral("case.new"), none));
    EXPECT_EQ(none, QString());
    EXPECT_EQ(lib.GetLastError(), QStringLiteral("Invalid command format - case.new"));
}

TEST_F(CaseLibTest, ConfigurationWithoutTheSectionKeepsEveryCommand)
{
    // A readable file with no section for this library is a valid configuration: Initialize
    // succeeds, every command stays available and only the information is missing.
    WriteConfig("<config><section id='uilib'><group id='ui.exit'><option name='caption' value='退出'/></group>"
                "</section></config>");
    ASSERT_TRUE(Configure()) << lib.GetLastError().toStdString();
    for (const QString &name : kCommands)
        EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='%1'/>").arg(name))) << name.toStdString();
    QString info = QStringLiteral("stale");
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='case.new'/>"), info));
    EXPECT_EQ(info, QString());
}

// A file that is missing or no XML stops the library with the option object's own message.
TEST_F(CaseLibTest, UnreadableConfigurationFailsWithTheOptionMessage)
{
    // The empty content stands for a missing file, since nothing is written in that pass. The
    // second content leaves its root element unclosed and so is not well-formed XML.
    for (const QByteArray &content : {QByteArray(), QByteArray("<config><section id='caselib'>")}) {
        SCOPED_TRACE(content.toStdString());
        QFile::remove(ConfigFile());
        if (!content.isEmpty())
            WriteConfig(content);
        // Loads the same file directly to obtain the reference message, which spares the test from
        // fixing its wording.
        PcuOption option;
        ASSERT_FALSE(option.LoadOption(ConfigFile(), QStringLiteral("caselib")));
        // A new library for each pass, so that no option or error from the previous one can affect
        // the result.
        CaseLib fresh;
        fresh.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        fresh.SetOption(QStringLiteral("cfgfile"), QStringLiteral("caselib.cfg"));
        EXPECT_FALSE(fresh.Initialize());
        // Without this check, two empty messages would compare equal and the next line would prove
        // nothing.
        EXPECT_FALSE(option.GetLastError().isEmpty());
        EXPECT_EQ(fresh.GetLastError(), option.GetLastError());
    }
    // With no options set at all, initialization must fail too and give a reason.
    CaseLib noFile;
    EXPECT_FALSE(noFile.Initialize());
    EXPECT_FALSE(noFile.GetLastError().isEmpty());
}

TEST_F(CaseLibTest, OptionGivenTwiceInOtherCaseKeepsTheLaterTrimmedValue)
{
    WriteConfig("<config><section id='caselib'/></config>");
    // Set by hand rather than through Configure(), which would give cfgfile its own value. The
    // name CfgFile replaces cfgfile, and its value is trimmed to caselib.cfg. Had the first value
    // survived, Initialize would look for missing.cfg, which does not exist, and fail.
    lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("missing.cfg"));
    lib.SetOption(QStringLiteral("CfgFile"), QStringLiteral("  caselib.cfg  "));
    EXPECT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
}

TEST_F(CaseLibTest, IdentityAndLookupLists)
{
    EXPECT_EQ(lib.ModuleGUID(), QStringLiteral("{55F53F5B-0ED9-4074-87D3-42A30EA0DC54}"));
    EXPECT_EQ(lib.ModuleObject(), QStringLiteral("PelkCmdEngine2.CaseLib"));
    EXPECT_EQ(lib.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    EXPECT_EQ(lib.ModuleVersion(), ThisUtils::GetAppVersion());
    EXPECT_TRUE(lib.ModuleIcon16().isNull());
    EXPECT_TRUE(lib.ModuleIcon32().isNull());
    // The product name is not fixed here: it only has to be non-empty, and it must then appear
    // again as the description and in the module information.
    const QString product = lib.ModuleName();
    EXPECT_FALSE(product.isEmpty());
    EXPECT_EQ(lib.ModuleDesc(), product);
    QString info;
    ASSERT_TRUE(lib.GetModuleInfo(info));
    // The two-argument form of arg fills all places in one pass, so both uses of the first marker
    // get the product name, and a percent marker inside that name would not be replaced again.
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{55F53F5B-0ED9-4074-87D3-42A30EA0DC54}'/>"
                                   "<info name='name' value='%1'/><info name='title' value='%2'/>"
                                   "<info name='object' value='PelkCmdEngine2.CaseLib'/>"
                                   "<info name='desc' value='%1'/></moduleinfo>")
                        .arg(product, lib.ModuleTitle()));

    QString list;
    ASSERT_TRUE(lib.GetLookupDataList(list));
    QString ids;
    for (const char *id : {"s_s_case_type", "s_s_case_charge_type", "s_s_case_contact_type", "s_s_case_contact_side",
                           "s_l_case_phase", "s_l_case_role_type", "s_l_case_reason_cat", "s_l_case_reason",
                           "s_l_case_close_type", "s_l_case_result_type", "s_l_case_category",
                           "s_s_case_la_from_type", "s_s_case_la_handler_type", "s_s_case_action_type",
                           "s_l_case_biztype_fs", "s_l_case_biztype_zc", "s_s_case_la_type", "s_s_case_la_category",
                           "s_s_case_sfb_category", "s_s_case_abroad_type", "s_s_case_take_type", "s_s_doc_type",
                           "s_s_doc_category", "s_s_doc_file_type", "s_s_trans_type", "s_l_case_trans_list", "d_emp",
                           "s_s_contact_gender", "s_s_nationality", "s_s_nation"})
        ids += QStringLiteral("<item name='%1'/>").arg(QLatin1String(id));
    // Compared as one string, so the order of the lists counts as well as their names.
    EXPECT_EQ(list, QStringLiteral("<list>") + ids + QStringLiteral("</list>"));
    // Guards the expectation itself: a name dropped from the test's own list shows up here as a
    // wrong count.
    EXPECT_EQ(ids.count(QStringLiteral("<item ")), 30);

    // Without a host there is no listener.
    lib.SetHostObject(nullptr);
    EXPECT_TRUE(lib.SetDataAccessEngine(nullptr));
    EXPECT_TRUE(lib.SetLookupDataMgr(nullptr));
}

// The handlers: forty names, one handler shared by two of them, none for four commands the table has.
TEST(CaseCmdDispatch, TableCoversTheCommandsWithHandlers)
{
    QStringList names;
    // Catches a name entered twice in the dispatch table.
    QSet<QString> seen;
    for (const CaseLib::DispatchEntry &entry : CaseLib::DispatchTable()) {
        const QString name = QString::fromUtf16(entry.name);
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        names.append(name);
        EXPECT_NE(entry.handler, nullptr);
    }
    // The 44 names of kCommands less the 4 in kWithoutHandler.
    EXPECT_EQ(names.size(), 40);
    QStringList expected = kCommands;
    for (const QString &name : kWithoutHandler)
        expected.removeOne(name);
    // Sorted copies are compared because the two tables differ in order: kCommands ends with
    // case.prog.view, the dispatch table with case.prog.delete. The unsorted names are kept for
    // the checks of the first and last entry.
    QStringList sortedNames = names;
    sortedNames.sort();
    expected.sort();
    EXPECT_EQ(sortedNames, expected);
    EXPECT_EQ(names.first(), QStringLiteral("case.new"));
    EXPECT_EQ(names.last(), QStringLiteral("case.prog.delete"));

    // Looks for an exact match, case included, and gives a null handler for an unknown name. Two
    // unknown names would therefore look equal; the name comparison above is what shows that the
    // names used below are in the table.
    const auto handlerOf = [](QStringView name) {
        for (const CaseLib::DispatchEntry &entry : CaseLib::DispatchTable()) {
            if (name == QStringView(entry.name))
                return entry.handler;
        }
        return CaseLib::Handler{};
    };
    EXPECT_EQ(handlerOf(u"case.prog.new"), handlerOf(u"case.prog.view"));
    EXPECT_NE(handlerOf(u"case.prog.new"), handlerOf(u"case.prog.delete"));
    EXPECT_NE(handlerOf(u"case.new"), handlerOf(u"case.open"));
}

// Until its handler lands a command fails with its text, never with success; the four commands
// without handler say so.
TEST_F(CaseLibTest, DispatchReachesTheHandlerWithTheNameAsWritten)
{
    struct Case
    {
        const char *what;
        QString cmd;
        QString message;
    };
    // The messages show what parsing keeps. In the last row the opt elements come back as option
    // elements, the value 1 loses its blanks, the root attributes keep their order, and the
    // element named lost does not appear.
    QList<Case> cases{
        {"upper case reaches the shared handler",
         QStringLiteral("<cmd name='CASE.PROG.VIEW'><option name='guid' value='{A}'/></cmd>"),
         QStringLiteral("系统不支持该命令：<cmd name=\"CASE.PROG.VIEW\"><option name=\"guid\" "
                        "value=\"{A}\"/></cmd>")},
        {"the other name of that handler", QStringLiteral("<cmd name='case.prog.new'/>"),
         QStringLiteral("系统不支持该命令：<cmd name=\"case.prog.new\"/>")},
        // An option's text stands for each of value, type and extra that it lacks.
        {"options under another tag and root attributes",
         QStringLiteral("<cmd from='desk' name='case.new'><opt name='case_input' value=' 1 '/>"
                        "<opt name='guid'>{B}</opt><option name='lost' value='x'/></cmd>"),
         QStringLiteral("系统不支持该命令：<cmd from=\"desk\" name=\"case.new\"><option name=\"case_input\" "
                        "value=\"1\"/><option name=\"guid\" value=\"{B}\" type=\"{B}\" extra=\"{B}\"/></cmd>")},
    };
    for (const QString &name : kWithoutHandler) {
        const QString cmd = QStringLiteral("<cmd name='%1'><option name='guid' value='{C}'/></cmd>").arg(name);
        // Without a handler the message repeats the command exactly as written, single quotes
        // included, so the expectation can simply append the text.
        cases.append({"no handler", cmd, QStringLiteral("系统不支持该命令：") + cmd});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd.toStdString());
        QString result;
        EXPECT_EQ(lib.HandleCmd(c.cmd, result, nullptr), RCR_RESULT_ERROR);
        // The last error holds the plain message, while the result row holds it escaped. Parsing
        // the row undoes the escaping, so both can be compared with the same text.
        EXPECT_EQ(lib.GetLastError(), c.message);
        PcuGeneralItems row;
        ASSERT_TRUE(row.Parse(result)) << result.toStdString();
        EXPECT_EQ(row.GetItemValueByName(QStringLiteral("errno")), QStringLiteral("-1"));
        EXPECT_EQ(row.GetItemValueByName(QStringLiteral("errmsg")), c.message);
    }
}
