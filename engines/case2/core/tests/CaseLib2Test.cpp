// SPDX-License-Identifier: GPL-3.0-or-later
// The second case library on its own: identity, command table, lookup list and listeners, and the
// dispatcher with stand-ins of its classes and windows registered through the class factory.
#include "CaseLib2.h"
#include "CaseLib2Fakes.h"

#include "InputTestHost.h"

#include "DataChangeListener.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>

#include <gtest/gtest.h>

namespace {

// The order counts: it is compared as a whole list with the command table and, without
// case.chargetype, with the dispatch table. A new command has to be entered here at the same place
// as in those tables.
const QStringList kCommands{
    QStringLiteral("case.sfbcategory"),     QStringLiteral("case.ladata"),
    QStringLiteral("case.chargetype"),      QStringLiteral("case.newref"),
    QStringLiteral("case.newref_case"),     QStringLiteral("case.newref_lib"),
    QStringLiteral("case.getcaserefcat"),   QStringLiteral("case.editref"),
    QStringLiteral("case.delref"),          QStringLiteral("case.find"),
    QStringLiteral("case.finditems"),       QStringLiteral("case.getfindcondition"),
    QStringLiteral("case.docapprove"),      QStringLiteral("case.docdownload"),
    QStringLiteral("case.docsaveas"),       QStringLiteral("case.docopen"),
    QStringLiteral("case.docfind"),         QStringLiteral("case.docfinditems"),
    QStringLiteral("case.docgetfindcondition"), QStringLiteral("case.newhourcharge"),
    QStringLiteral("case.copyhourcharge"),  QStringLiteral("case.edithourcharge"),
    QStringLiteral("case.viewhourcharge"),  QStringLiteral("case.delhourcharge"),
    QStringLiteral("case.sumhourcharge"),
};

// In the order in which the library lists them; the test builds the expected XML from this array
// one item after the other.
const char *const kLookupLists[] = {
    "s_s_case_type",         "s_s_case_charge_type",  "s_s_case_contact_type", "s_s_case_contact_side",
    "s_l_case_phase",        "s_l_case_role_type",    "s_l_case_reason_cat",   "s_l_case_reason",
    "s_l_case_approval_reason", "s_l_case_close_type", "s_l_case_result_type", "s_l_case_category",
    "s_l_case_biztype_fs",   "s_l_case_biztype_zc",   "s_s_case_la_type",      "s_s_case_la_category",
    "s_s_case_sfb_category", "s_s_case_abroad_type",  "s_s_doc_type",          "s_s_doc_file_type",
    "s_s_trans_type",        "d_emp",                 "s_s_case_ref_type",     "s_s_case_ref_category",
    "s_l_case_hour_charge_list",
};

// A host handing out one listener per group, as the host's registries do.
class ListenerHost : public InputTestHost
{
public:
    // The two groups get different objects, so a command that was wired to the wrong group is
    // noticed. For any other id the answer is nullptr.
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override
    {
        if (eDCID == PELK_DATACHANGE_ID_CASE)
            return &caseListener;
        if (eDCID == PELK_DATACHANGE_ID_CASEHOURCHARGE)
            return &hourListener;
        return nullptr;
    }
    DataChangeListener caseListener;
    DataChangeListener hourListener;
};

// Makes the two listener getters callable from the tests by declaring them again as public;
// nothing is overridden.
class CaseLib2WithListeners : public CaseLib2
{
public:
    using CaseLib2::CaseListener;
    using CaseLib2::HourChargeListener;
};

// The outcome of one command. errNo and errMsg are filled for RCR_RESULT_ERROR and stay empty
// otherwise, while result keeps the raw text in both cases.
struct Answer
{
    ENUM_CMD_RESULT code;
    QString result;
    QString errNo;
    QString errMsg;
};

class CaseLib2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without its folder.
        ASSERT_TRUE(dir.isValid());
        lib.SetHostObject(&host);
    }
    // Takes the host away again while it still exists; the members are destroyed after this.
    void TearDown() override { lib.SetHostObject(nullptr); }

    // Sends one command without a parent window and takes an error answer apart. The error row is
    // expected to be well-formed XML, so an error that came back as bare text fails the test here,
    // with that text shown.
    Answer Run(const QString &sCmdXml)
    {
        Answer answer;
        answer.code = lib.HandleCmd(sCmdXml, answer.result, nullptr);
        if (answer.code == RCR_RESULT_ERROR) {
            pelk::xml::Document row;
            EXPECT_TRUE(row.loadXml(answer.result)) << answer.result.toStdString();
            answer.errNo = row.selectSingleNode(QStringLiteral("/row/col[@name='errno']/@value")).text();
            answer.errMsg = row.selectSingleNode(QStringLiteral("/row/col[@name='errmsg']/@value")).text();
        }
        return answer;
    }

    // Writes the content as the library's options file and initializes the library from it. It may
    // be called again within a test: the file is truncated and read anew. False when the file
    // cannot be written or the library refuses it.
    bool Configure(const QByteArray &content)
    {
        QFile file(dir.path() + QStringLiteral("/caselib2.cfg"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(content);
        // Closed before the library reads it, so that the buffered content is on disk by then.
        file.close();
        // The folder is given with its trailing slash, and both options are set before Initialize,
        // which looks the file up through them.
        lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("caselib2.cfg"));
        return lib.Initialize();
    }

    QTemporaryDir dir;
    // Declared before the library, so it is destroyed after it: the library holds a pointer to the
    // host, and the listeners are members of the host.
    ListenerHost host;
    CaseLib2WithListeners lib;
};

// What the library hands its classes: the options row with the command's root attributes.
QString Row(const QString &sCmdName, const QString &sCols)
{
    // Both texts are put in with one call of arg, so a "%1" inside the columns would stay as it is
    // and not be replaced in a second pass.
    return QStringLiteral("<row name=\"%1\">%2</row>").arg(sCmdName, sCols);
}

} // namespace

TEST_F(CaseLib2Test, IdentityComesFromTheEngineAndTheFrame)
{
    EXPECT_EQ(lib.ModuleGUID(), QStringLiteral("{69487694-6869-4ed4-AAC2-DFE32504405A}"));
    EXPECT_EQ(lib.ModuleObject(), QStringLiteral("PelkCmdEngine5.CaseLib2"));
    EXPECT_EQ(lib.ModuleName(), QStringLiteral("鹭汀衡卷引擎5"));
    EXPECT_EQ(lib.ModuleTitle(), QStringLiteral("鹭汀衡卷引擎5"));
    EXPECT_EQ(lib.ModuleDesc(), QStringLiteral("鹭汀衡卷引擎5"));
    EXPECT_EQ(lib.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    EXPECT_EQ(lib.ModuleVersion(), ThisUtils::GetAppVersion());
    EXPECT_TRUE(lib.ModuleIcon16().isNull());
    EXPECT_TRUE(lib.ModuleIcon32().isNull());
    QString info;
    ASSERT_TRUE(lib.GetModuleInfo(info));
    // Compared as one text, so the order of the entries and the single quotes count as well as the
    // values.
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{69487694-6869-4ed4-AAC2-DFE32504405A}'/>"
                                   "<info name='name' value='鹭汀衡卷引擎5'/><info name='title' value='鹭汀衡卷引擎5'/>"
                                   "<info name='object' value='PelkCmdEngine5.CaseLib2'/>"
                                   "<info name='desc' value='鹭汀衡卷引擎5'/></moduleinfo>"));
    QString key;
    const QString cmd = QStringLiteral("<cmd name='case.find'><option name='data' value='2026'/></cmd>");
    // The key is the command text itself, unchanged, options included.
    ASSERT_TRUE(lib.GenerateCmdString(cmd, key));
    EXPECT_EQ(key, cmd);
}

TEST_F(CaseLib2Test, TwentyFiveCommandsEnabledWithAndWithoutTheirGroups)
{
    // Compared as lists, so a command that is missing, added or moved fails the test.
    QStringList names;
    for (const PcuCommandTable::Row &row : lib.CommandTable()) {
        names.append(row.name);
        EXPECT_TRUE(row.enabled) << row.name.toStdString();
    }
    EXPECT_EQ(names, kCommands);
    // Before any configuration is read, and then with a section that has no group at all.
    const auto everyCommandAnswered = [this](const char *when) {
        SCOPED_TRACE(when);
        // Asked in capitals, such as CASE.FIND, which shows that the letter case of the name does
        // not matter.
        for (const QString &name : kCommands)
            EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='%1'/>").arg(name.toUpper()))) << name.toStdString();
        // A name that is merely the beginning of known ones, here of case.newref, is refused. The
        // next line expects that a refusal records no error.
        EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='case.new'/>")));
        EXPECT_EQ(lib.GetLastError(), QString());
    };
    everyCommandAnswered("unconfigured");
    ASSERT_TRUE(Configure("<config><section id='caselib2'/></config>")) << lib.GetLastError().toStdString();
    everyCommandAnswered("no groups");
    // Preset so that the test can tell an emptied text from an untouched one: a command without a
    // group answers true and clears it.
    QString info = QStringLiteral("stale");
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='case.newref'/>"), info));
    EXPECT_EQ(info, QString());

    // The installed file: a group with its caption for every command.
    QFile shipped(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib2.cfg"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The content is copied into the test's own folder, replacing the file written above, so the
    // same library is configured a second time.
    ASSERT_TRUE(Configure(shipped.readAll())) << lib.GetLastError().toStdString();
    everyCommandAnswered("installed file");
    for (const QString &name : kCommands) {
        ASSERT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='%1'/>").arg(name), info)) << name.toStdString();
        pelk::xml::Document group;
        ASSERT_TRUE(group.loadXml(info)) << name.toStdString();
        EXPECT_FALSE(group.selectSingleNode(QStringLiteral("/group/option[@name='caption']/@value")).text().isEmpty())
            << name.toStdString();
    }
    ASSERT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='case.docopen'/>"), info));
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"打开文档\"/></group>"));
    // A file that is not there stops the library.
    CaseLib2 missing;
    // A library of its own, as the configured one above has already been initialized. The folder
    // exists here and the file does not.
    missing.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    missing.SetOption(QStringLiteral("cfgfile"), QStringLiteral("none.cfg"));
    EXPECT_FALSE(missing.Initialize());
    // Only the beginning is compared, because what follows depends on the temporary folder of the
    // run.
    EXPECT_TRUE(missing.GetLastError().startsWith(QStringLiteral("Option file not found - "))) << missing.GetLastError().toStdString();
}

TEST_F(CaseLib2Test, LookupListsInOrder)
{
    QString list;
    ASSERT_TRUE(lib.GetLookupDataList(list));
    QString items;
    for (const char *id : kLookupLists)
        items += QStringLiteral("<item name='%1'/>").arg(QLatin1String(id));
    // The order is part of the comparison, as the items are joined in the order of the array.
    EXPECT_EQ(list, QStringLiteral("<list>") + items + QStringLiteral("</list>"));
    // The number stands here by itself, so an id dropped from both the library and the array above
    // is noticed, which the comparison before would let pass.
    EXPECT_EQ(list.count(QStringLiteral("<item ")), 25);
}

TEST_F(CaseLib2Test, BothListenersFromTheHostAndNoneWithout)
{
    EXPECT_EQ(lib.CaseListener(), &host.caseListener);
    EXPECT_EQ(lib.HourChargeListener(), &host.hourListener);
    // Taking the host away must also take the listeners away. They belong to the host, so a
    // pointer kept from before could outlive them.
    lib.SetHostObject(nullptr);
    EXPECT_EQ(lib.CaseListener(), nullptr);
    EXPECT_EQ(lib.HourChargeListener(), nullptr);
    // A library that never had a host gives the same answer as one that lost it.
    CaseLib2WithListeners fresh;
    EXPECT_EQ(fresh.CaseListener(), nullptr);
    EXPECT_EQ(fresh.HourChargeListener(), nullptr);
}

// The table is read from the class itself, so neither a host nor the fixture is needed.
TEST(CaseLib2Dispatch, TableHasAHandlerForEveryCommandButTheChargeType)
{
    QStringList names;
    QSet<QString> seen;
    for (const CaseLib2::DispatchEntry &entry : CaseLib2::DispatchTable()) {
        // The names are stored as UTF-16 literals and converted for the comparison.
        const QString name = QString::fromUtf16(entry.name);
        // Of two entries with one name, a search by name that stops at the first would never reach
        // the second, so each name may occur once.
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        names.append(name);
        EXPECT_NE(entry.handler, nullptr);
    }
    // Leaves 24 of the 25 commands, in their order. case.chargetype is in the command table and
    // has no handler, and the next test expects it to be refused.
    QStringList expected = kCommands;
    expected.removeOne(QStringLiteral("case.chargetype"));
    EXPECT_EQ(names, expected);
}

// Accepted, but nothing runs it: refused with the command manager's text, never without one.
TEST_F(CaseLib2Test, ChargeTypeIsRefusedNamingTheCommand)
{
    QString info;
    EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='case.chargetype'/>")));
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='case.chargetype'/>"), info));
    // Mixed letter case, single quotes and an escaped ampersand are there to show that the message
    // quotes the command as it was sent: a text that had been parsed and written again would come
    // back with double quotes.
    const Answer answer = Run(QStringLiteral("<cmd name='Case.ChargeType'><option name='a' value='&amp;'/></cmd>"));
    EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
    EXPECT_EQ(answer.errNo, QStringLiteral("-1"));
    EXPECT_EQ(answer.errMsg, QStringLiteral("系统不支持该命令：<cmd name='Case.ChargeType'><option name='a' value='&amp;'/></cmd>"));
    // The same text has to be available from the library afterwards, not just in the answer.
    EXPECT_EQ(lib.GetLastError(), answer.errMsg);
}

TEST_F(CaseLib2Test, NothingIsShownOrWrittenForTheStatisticsAndLegalAidCommands)
{
    Case2Script script;
    Case2Fakes fakes(script);
    for (const char *name : {"case.sfbcategory", "Case.LaData"}) {
        SCOPED_TRACE(name);
        const Answer answer = Run(QStringLiteral("<cmd name='%1'><option name='case_guid' value='{A}'/></cmd>")
                                      .arg(QLatin1String(name)));
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS);
        EXPECT_EQ(answer.result, QString());
    }
    EXPECT_TRUE(script.calls.empty());
}

// While no class is registered for a command, it says so with the command, never answering success.
TEST_F(CaseLib2Test, CommandsWithoutTheirClassAreNotAvailableYet)
{
    for (const QString &name : kCommands) {
        // The first two succeed without a class, and the third is refused with the command as
        // sent; each has its own test. The others depend on a registered class.
        if (name == u"case.sfbcategory" || name == u"case.ladata" || name == u"case.chargetype")
            continue;
        SCOPED_TRACE(name.toStdString());
        // Emptied for each command, so that a command run through the host is charged to the one
        // that caused it.
        host.ranCommands.clear();
        const Answer answer = Run(QStringLiteral("<cmd name='%1'><option name='guid' value='{G}'/></cmd>").arg(name));
        EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
        // The command went in with single quotes and is expected back with double quotes: here the
        // text comes from the parsed command, unlike the refusal of case.chargetype.
        EXPECT_EQ(answer.errMsg,
                  QStringLiteral("系统不支持该命令：<cmd name=\"%1\"><option name=\"guid\" value=\"{G}\"/></cmd>").arg(name));
        // Nothing is asked of the user for a command that cannot finish.
        EXPECT_TRUE(host.ranCommands.isEmpty()) << host.ranCommands.join(u' ').toStdString();
    }
}

// Command → class, member, arguments and listener; the result from what the member handed back.
TEST_F(CaseLib2Test, EachCommandReachesItsClassMemberWithItsListener)
{
    struct Case
    {
        QString cmd;
        QString cls;
        QString member;
        QStringList args;
        // Tells the case group from the billable hours; the two are different objects in the host.
        QObject *listener;
        // The code expected when the member answers true and fills its result, and after it the
        // one for a member that answers true and leaves it empty.
        ENUM_CMD_RESULT withResult;
        ENUM_CMD_RESULT withoutResult;
    };
    // Options and the columns made of them: the names, values and order stay, the element becomes
    // col, and the quotes become double.
    const QString opt = QStringLiteral("<option name='case_guid' value='{C}'/><option name='case_input' value='0'/>");
    const QString cols = QStringLiteral("<col name=\"case_guid\" value=\"{C}\"/><col name=\"case_input\" value=\"0\"/>");
    // For the commands on one existing entry. The second option shows whether a member receives
    // the guid alone or the whole options row besides it.
    const QString guidOpt = QStringLiteral("<option name='guid' value='{G}'/><option name='emp_guid' value='{E}'/>");
    const QString guidCols = QStringLiteral("<col name=\"guid\" value=\"{G}\"/><col name=\"emp_guid\" value=\"{E}\"/>");
    QObject *caseGroup = &host.caseListener;
    QObject *hours = &host.hourListener;
    const auto cmd = [](const char *name, const QString &options) {
        return QStringLiteral("<cmd name='%1'>%2</cmd>").arg(QLatin1String(name), options);
    };
    // Members with options and initial data get the same row for both. An empty result usually
    // means that the user cancelled. case.delref and case.viewhourcharge succeed even so, while
    // case.delhourcharge answers cancelled; whoever changes the common handling of results has to
    // keep these apart.
    const QList<Case> cases{
        {cmd("case.newref", opt), "clsCaseMatHelper", "AddItem",
         {Row("case.newref", cols), Row("case.newref", cols)}, caseGroup, RCR_RESULT_SUCCESS, RCR_RESULT_USERCANCELED},
        {cmd("case.getcaserefcat", opt), "clsCaseMatHelper", "GetCaseRefCategory",
         {Row("case.getcaserefcat", cols), Row("case.getcaserefcat", cols)}, caseGroup, RCR_RESULT_SUCCESS,
         RCR_RESULT_USERCANCELED},
        {cmd("case.editref", guidOpt), "clsCaseMatHelper", "EditItem", {"{G}"}, caseGroup, RCR_RESULT_SUCCESS,
         RCR_RESULT_USERCANCELED},
        {cmd("case.delref", guidOpt), "clsCaseMatHelper", "DeleteItem", {"{G}"}, caseGroup, RCR_RESULT_SUCCESS,
         RCR_RESULT_SUCCESS},
        {cmd("case.docapprove", opt), "clsCaseDocHelper", "DocApprove",
         {Row("case.docapprove", cols), Row("case.docapprove", cols)}, caseGroup, RCR_RESULT_SUCCESS,
         RCR_RESULT_USERCANCELED},
        {cmd("case.docsaveas", opt), "clsCaseDocHelper", "DocSaveAs",
         {Row("case.docsaveas", cols), Row("case.docsaveas", cols)}, caseGroup, RCR_RESULT_SUCCESS,
         RCR_RESULT_USERCANCELED},
        {cmd("case.newhourcharge", opt), "clsCaseHourChargeHelper", "AddItem",
         {Row("case.newhourcharge", cols), Row("case.newhourcharge", cols)}, hours, RCR_RESULT_SUCCESS,
         RCR_RESULT_USERCANCELED},
        {cmd("case.copyhourcharge", guidOpt), "clsCaseHourChargeHelper", "CopyItem",
         {"{G}", Row("case.copyhourcharge", guidCols)}, hours, RCR_RESULT_SUCCESS, RCR_RESULT_USERCANCELED},
        {cmd("case.edithourcharge", guidOpt), "clsCaseHourChargeHelper", "EditItem",
         {"{G}", Row("case.edithourcharge", guidCols)}, hours, RCR_RESULT_SUCCESS, RCR_RESULT_USERCANCELED},
        {cmd("case.viewhourcharge", guidOpt), "clsCaseHourChargeHelper", "ViewItem", {"{G}"}, hours,
         RCR_RESULT_SUCCESS, RCR_RESULT_SUCCESS},
        {cmd("case.delhourcharge", guidOpt), "clsCaseHourChargeHelper", "DeleteItem", {"{G}"}, hours,
         RCR_RESULT_SUCCESS, RCR_RESULT_USERCANCELED},
        {cmd("case.sumhourcharge", opt), "clsCaseHourChargeHelper", "HourChargeStat",
         {Row("case.sumhourcharge", cols), Row("case.sumhourcharge", cols)}, hours, RCR_RESULT_SUCCESS,
         RCR_RESULT_USERCANCELED},
    };
    for (const Case &c : cases) {
        for (const bool withResult : {true, false}) {
            SCOPED_TRACE(c.cmd.toStdString() + (withResult ? " with a result" : " without"));
            Case2Script script;
            // The same text is expected back from the command unchanged, single quotes included.
            script.result = withResult ? QStringLiteral("<row><col name='_guid_' value='{N}'/></row>") : QString();
            // Declared after the script and so destroyed before it, which its factories require as
            // they point to the script.
            Case2Fakes fakes(script);
            const Answer answer = Run(c.cmd);
            EXPECT_EQ(answer.code, withResult ? c.withResult : c.withoutResult) << answer.errMsg.toStdString();
            EXPECT_EQ(answer.result, script.result);
            const std::vector<Case2Call> expected{{c.cls, QStringLiteral("SetHostObj"), {}}, {c.cls, c.member, c.args}};
            EXPECT_EQ(script.calls, expected);
            // A class that was given no listener has no entry, and the lookup then yields nullptr,
            // which differs from both expected listeners.
            EXPECT_EQ(script.listeners[c.cls], c.listener);
        }
    }
}

// "Case.NewRef" in other letter case reaches the same member, the name kept as written.
TEST_F(CaseLib2Test, NameInOtherLetterCaseIsDispatched)
{
    Case2Script script;
    script.result = QStringLiteral("<row/>");
    Case2Fakes fakes(script);
    const Answer answer = Run(QStringLiteral("<cmd name='Case.NewRef'><option name='case_guid' value='{C}'/></cmd>"));
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS);
    // Asserted because the second call is read by index below.
    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[1].member, QStringLiteral("AddItem"));
    // The name attribute stays "Case.NewRef": the letter case is ignored for finding the handler,
    // not changed in what is handed on.
    EXPECT_EQ(script.calls[1].args.value(0), Row("Case.NewRef", QStringLiteral("<col name=\"case_guid\" value=\"{C}\"/>")));
}

// A false answer fails the command with the class's error, or with the command's own text when the
// class recorded none: never a cancel or a success.
TEST_F(CaseLib2Test, FalseAnswerFailsWithTheRecordedErrorOrTheCommandsText)
{
    // The text expected when the class fails and records nothing. It names the action, so it
    // differs from command to command.
    struct Case
    {
        const char *cmd;
        QString ownText;
    };
    const Case cases[] = {
        {"<cmd name='case.newref'/>", QStringLiteral("添加参考资料出错。")},
        {"<cmd name='case.delref'><option name='guid' value='{G}'/></cmd>", QStringLiteral("删除参考资料出错。")},
        {"<cmd name='case.docapprove'/>", QStringLiteral("文档审批出错。")},
        {"<cmd name='case.docdownload'><option name='guid' value='{G}'/></cmd>", QStringLiteral("文档下载失败。")},
        {"<cmd name='case.viewhourcharge'><option name='guid' value='{G}'/></cmd>", QStringLiteral("查看小时计费记录出错。")},
        {"<cmd name='case.delhourcharge'><option name='guid' value='{G}'/></cmd>", QStringLiteral("删除小时计费记录出错。")},
    };
    for (const Case &c : cases) {
        for (const bool recorded : {true, false}) {
            SCOPED_TRACE(std::string(c.cmd) + (recorded ? " recorded" : " nothing recorded"));
            Case2Script script;
            script.answer = false;
            // Filled although the member answers false. A library that judged by the result first
            // would answer success here, and one that took an empty result for a cancel is caught
            // by the other tests.
            script.result = QStringLiteral("<row/>");
            if (recorded) {
                script.error = QStringLiteral("PdaeDbAccessEngine: 数据库连接中断。");
                script.errorNumber = 5;
            }
            Case2Fakes fakes(script);
            const Answer answer = Run(QString::fromUtf8(c.cmd));
            EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
            EXPECT_EQ(answer.errNo, recorded ? QStringLiteral("5") : QStringLiteral("-1"));
            EXPECT_EQ(answer.errMsg, recorded ? script.error : c.ownText);
        }
    }
}

TEST_F(CaseLib2Test, FinderGetsTheOptionsRowAsOptionsAndConditionAndAnswersTheSelection)
{
    const QString cmd = QStringLiteral("<cmd name='case.find'><option name='data' value='2026*' type='data'/>"
                                       "<option name='field' value='id' type='data'/></cmd>");
    // The whole row goes to the window twice, as options and as condition. The type attribute of
    // an option is kept on its column.
    const QString row = Row(QStringLiteral("case.find"),
                            QStringLiteral("<col name=\"data\" value=\"2026*\" type=\"data\"/>"
                                           "<col name=\"field\" value=\"id\" type=\"data\"/>"));
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        Case2Script script;
        script.inputOK = confirmed;
        script.result = QStringLiteral("<data><row index='1'><col name='case_id' value='2026-0001'/></row></data>");
        Case2Fakes fakes(script);
        const Answer answer = Run(cmd);
        EXPECT_EQ(answer.code, confirmed ? RCR_RESULT_SUCCESS : RCR_RESULT_USERCANCELED);
        // The script holds a selection in both rounds, so an empty answer after cancelling shows
        // that it was not fetched, or at least not passed on.
        EXPECT_EQ(answer.result, confirmed ? script.result : QString());
        const QString w = QStringLiteral("frmCaseFind");
        // Load comes before the options and the condition, and all of them before the window is
        // shown. The selection is read after confirming and before Unload, while the window is
        // still loaded.
        std::vector<Case2Call> expected{{w, "SetHostObj", {}}, {w, "Load", {}}, {w, "SetOption", {row}},
                                        {w, "SetConditionData", {row}}, {w, "ShowModal", {}}};
        if (confirmed)
            expected.push_back({w, "GetSelectedDataList", {}});
        expected.push_back({w, "Unload", {}});
        EXPECT_EQ(script.calls, expected);
    }
    // The document finder is the other kind.
    Case2Script script;
    Case2Fakes fakes(script);
    // The script confirms by default but has no selection to give, so this also shows that
    // confirming with an empty selection counts as cancelled.
    EXPECT_EQ(Run(QStringLiteral("<cmd name='case.docfind'/>")).code, RCR_RESULT_USERCANCELED);
    ASSERT_FALSE(script.calls.empty());
    EXPECT_EQ(script.calls.front().cls, QStringLiteral("frmCaseDocFind"));
}

// The "data" extra value (exactly so) makes an option condition; without one the dialog keeps the
// condition it restored.
TEST_F(CaseLib2Test, FindConditionDialogSplitsConditionFromOptionsAndKeepsItsHistory)
{
    struct Case
    {
        const char *name;
        QString cmd;
        QString options;
        QString condition; // empty: SetConditionData is not called
        // Chooses the getter: true asks the dialog for the bare condition row, false for the one
        // wrapped in a dataset.
        bool conditionOnly;
        QString answer;
    };
    // What the dialog restores in Load. Cases that hand over no condition are expected to answer
    // exactly this.
    const QString history = QStringLiteral("<row><col name=\"data\" value=\"*张三*\"/></row>");
    // The rows here carry no name attribute, unlike the row of the finder, because options and
    // condition are split into rows of their own. A command without options gives an empty text
    // and not an empty row.
    const QList<Case> cases{
        {"condition item", QStringLiteral("<cmd name='case.finditems'><option name='showokbutton' value='0'/>"
                                          "<option name='data' value='李*' extra='data'/></cmd>"),
         QStringLiteral("<row><col name=\"showokbutton\" value=\"0\"/></row>"),
         QStringLiteral("<row><col name=\"data\" value=\"李*\" extra=\"data\"/></row>"), false,
         QStringLiteral("<dataset><row><col name=\"data\" value=\"李*\" extra=\"data\"/></row></dataset>")},
        {"extra in other letter case is an option",
         QStringLiteral("<cmd name='case.finditems'><option name='data' value='李*' extra='Data'/></cmd>"),
         QStringLiteral("<row><col name=\"data\" value=\"李*\" extra=\"Data\"/></row>"), QString(), false,
         QStringLiteral("<dataset>") + history + QStringLiteral("</dataset>")},
        {"no options: the restored condition stays", QStringLiteral("<cmd name='case.finditems'/>"), QString(),
         QString(), false, QStringLiteral("<dataset>") + history + QStringLiteral("</dataset>")},
        {"condition only", QStringLiteral("<cmd name='case.getfindcondition'/>"), QString(), QString(), true, history},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Case2Script script;
        script.history = history;
        Case2Fakes fakes(script);
        const Answer answer = Run(c.cmd);
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
        EXPECT_EQ(answer.result, c.answer);
        const QString w = QStringLiteral("frmCaseGetFindCond");
        // Load has to come before SetConditionData: it restores the history, and in the reverse
        // order the command's condition would be overwritten by it. SetOption is called even when
        // there are no options.
        std::vector<Case2Call> expected{{w, "SetHostObj", {}}, {w, "Load", {}}, {w, "SetOption", {c.options}}};
        // An empty condition must not be handed over at all, as the dialog would take it and lose
        // the restored one.
        if (!c.condition.isEmpty())
            expected.push_back({w, "SetConditionData", {c.condition}});
        expected.push_back({w, "SetGetConditionOnly", {c.conditionOnly ? "1" : "0"}});
        expected.push_back({w, "ShowModal", {}});
        expected.push_back({w, c.conditionOnly ? "GetConditionData" : "GetCompoundData", {}});
        expected.push_back({w, "Unload", {}});
        EXPECT_EQ(script.calls, expected);
    }
    // The document dialog is the other kind; cancelling answers 2.
    Case2Script script;
    script.inputOK = false;
    Case2Fakes fakes(script);
    EXPECT_EQ(Run(QStringLiteral("<cmd name='case.docfinditems'/>")).code, RCR_RESULT_USERCANCELED);
    EXPECT_EQ(script.calls.front().cls, QStringLiteral("frmCaseDocGetFindCond"));
    // After a cancel neither getter may be called, since the condition in the dialog was not
    // confirmed.
    EXPECT_TRUE(script.CallsTo({QStringLiteral("GetCompoundData"), QStringLiteral("GetConditionData")}).empty());
}

// An error inside a window ends the command with it, and the window is unloaded all the same.
TEST_F(CaseLib2Test, WindowIsUnloadedAfterAnError)
{
    struct Case
    {
        const char *cmd;
        const char *form;
        const char *failing;
    };
    // Each window fails at another stage: while loading, while taking its options, while shown, or
    // while its answer is read. For case.docgetfindcondition even Load itself throws, and Unload
    // is still expected.
    const Case cases[] = {
        {"<cmd name='case.find'/>", "frmCaseFind", "ShowModal"},
        {"<cmd name='case.docfind'/>", "frmCaseDocFind", "SetOption"},
        {"<cmd name='case.finditems'/>", "frmCaseGetFindCond", "GetCompoundData"},
        {"<cmd name='case.docgetfindcondition'/>", "frmCaseDocGetFindCond", "Load"},
        {"<cmd name='case.docopen'/>", "frmCaseDocOpen", "GetForwardCmd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        Case2Script script;
        script.throwIn = QString::fromUtf8(c.failing);
        Case2Fakes fakes(script);
        const Answer answer = Run(QString::fromUtf8(c.cmd));
        EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
        // The text thrown inside the window arrives unchanged, with nothing put before it.
        EXPECT_EQ(answer.errMsg, script.throwText);
        ASSERT_FALSE(script.calls.empty());
        // Unload has to be the last call, not just one of them. The extra parentheses keep the
        // macro from splitting the braces at their commas.
        EXPECT_EQ(script.calls.back(), (Case2Call{QString::fromUtf8(c.form), QStringLiteral("Unload"), {}}));
    }
}

TEST_F(CaseLib2Test, DocOpenForwardsTheChosenAction)
{
    struct Case
    {
        const char *name;
        bool confirmed;
        // What GetForwardCmd writes: a complete command that is handed back to the caller as the
        // result.
        QString forward;
        ENUM_CMD_RESULT code;
    };
    const QString view = QStringLiteral("<cmd name=\"case.viewdocfile\"><option name=\"guid\" value=\"{D}\"/></cmd>");
    // RCR_RESULT_FORWARD is expected just for a confirmed dialog with a command to pass on.
    // Without a command the same confirmation is a plain success, and a cancel wins even though
    // the script holds one.
    const Case cases[] = {
        {"view", true, view, RCR_RESULT_FORWARD},
        {"confirmed without an action", true, QString(), RCR_RESULT_SUCCESS},
        {"cancelled", false, view, RCR_RESULT_USERCANCELED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Case2Script script;
        script.inputOK = c.confirmed;
        script.result = c.forward;
        Case2Fakes fakes(script);
        const Answer answer = Run(QStringLiteral("<cmd name='case.docopen'><option name='x' value='1'/></cmd>"));
        EXPECT_EQ(answer.code, c.code);
        // After a cancel the result is empty, so the caller is not left with a command to run.
        EXPECT_EQ(answer.result, c.confirmed ? c.forward : QString());
        EXPECT_EQ(script.calls.back().member, QStringLiteral("Unload"));
    }
}

TEST_F(CaseLib2Test, DocDownloadAnswersTheFileItWroteTo)
{
    struct Case
    {
        const char *name;
        QString options;
        QString given;
        const char *temp;
        QString answered;
    };
    const QString chosen = QStringLiteral("/tmp/pelk/起诉状.docx");
    // Only a tempfile of 1 is expected to give "temp" here; a missing flag, 0 and a text that is
    // no number all give "kept". A path given by the command is answered as it was, and an empty
    // one is replaced by the path the class chose.
    const QList<Case> cases{
        {"given file", QStringLiteral("<option name='file' value='/home/li/起诉状.docx'/>"),
         QStringLiteral("/home/li/起诉状.docx"), "kept", QStringLiteral("/home/li/起诉状.docx")},
        {"temp folder", QString(), QString(), "kept", chosen},
        {"registered temp file", QStringLiteral("<option name='tempfile' value='1'/>"), QString(), "temp", chosen},
        {"report modules keep their file", QStringLiteral("<option name='tempfile' value='0'/>"), QString(), "kept",
         chosen},
        {"flag not a number counts as 0", QStringLiteral("<option name='tempfile' value='x'/>"), QString(), "kept",
         chosen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Case2Script script;
        // Set in all cases, also for the given file, to show that it does not replace a path the
        // command named.
        script.downloadPath = chosen;
        Case2Fakes fakes(script);
        const Answer answer =
            Run(QStringLiteral("<cmd name='case.docdownload'><option name='guid' value='{D}'/>%1</cmd>").arg(c.options));
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
        // The library builds this row itself, as the class hands back just a path and no XML.
        EXPECT_EQ(answer.result, QStringLiteral("<row><col name=\"file\" value=\"%1\"/></row>").arg(c.answered));
        ASSERT_EQ(script.calls.size(), 2u);
        // The middle argument is the path before the download filled it in, so it shows what the
        // command passed and not what came back.
        EXPECT_EQ(script.calls[1].args, (QStringList{QStringLiteral("{D}"), c.given, QString::fromUtf8(c.temp)}));
        EXPECT_EQ(script.listeners[QStringLiteral("clsCaseDocHelper")], &host.caseListener);
    }
    // A download that names no file failed, though the class said nothing.
    Case2Script script;
    // The default script answers true and has no downloadPath, so the path is still empty after
    // the call, and that has to end as an error.
    Case2Fakes fakes(script);
    const Answer answer = Run(QStringLiteral("<cmd name='case.docdownload'><option name='guid' value='{D}'/></cmd>"));
    EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
    EXPECT_EQ(answer.errMsg, QStringLiteral("文档下载失败。"));
}

// Options without a name are nobody's: the row keeps only the command's attributes.
TEST_F(CaseLib2Test, OptionsWithoutNamesGiveARowWithoutColumns)
{
    Case2Script script;
    script.result = QStringLiteral("<row/>");
    Case2Fakes fakes(script);
    // Both kinds of missing name are tried, an empty one and no attribute at all. The extra
    // attribute on the command shows that the row takes over the attributes of the root and not
    // the name alone.
    const Answer answer = Run(QStringLiteral("<cmd name='case.newref' from='case'><option name='' value='1'/>"
                                             "<option value='2'/></cmd>"));
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS);
    ASSERT_EQ(script.calls.size(), 2u);
    // With no columns left the row is still handed over, closed in itself and carrying both
    // attributes in their order.
    EXPECT_EQ(script.calls[1].args.value(0), QStringLiteral("<row name=\"case.newref\" from=\"case\"/>"));
}
