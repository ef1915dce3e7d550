// SPDX-License-Identifier: GPL-3.0-or-later
// The reference commands that chain commands through the host: the host on a seeded firm database
// with its right checks, a stand-in library answering the material and case finders ahead of the
// library, and stand-ins of the library's classes registered through the class factory.
#include "CaseLib2.h"
#include "CaseLib2Fakes.h"

#include "HostDataDbFixture.h"

#include "clsCmdHandlerLibMgr.h"

#include "PdsLookupDataMgr.h"

#include "PcuCommand.h"

#include "XmlDocument.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

// The material library's and the case finder's commands as their windows answer them: the answer
// set for each, an empty one a cancelled search. Each command received is written down.
class FinderStandInLib : public clsBuiltInCmdHandlerLib
{
public:
    // Static because the component factory creates the library and the tests hold no pointer to
    // that object. The values outlive a single test for the same reason, so SetUp has to clear
    // them.
    static inline QStringList received;
    static inline std::map<QString, QString> answers;

    FinderStandInLib()
        : clsBuiltInCmdHandlerLib(QStringLiteral("finders"),
                                  EngineIdentity{QStringLiteral("Case2Tests"), QStringLiteral("FinderStandInLib"),
                                                 QStringLiteral("查找替身"), -1})
    {
        for (const char *name : {"mat.find", "case.find"}) {
            // One handler serves both commands. The raw text is written down, so a test can
            // compare the options exactly, while the answer is looked up by the normal name.
            m_cmdTable.Add({QString::fromLatin1(name), true, {},
                            [](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *) {
                                received.append(cmd.Text());
                                // operator[] adds an empty string for a command without an answer,
                                // so a test that sets none gets a cancelled search and not an
                                // error.
                                result = answers[cmd.NormalName()];
                                return result.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
                            }});
        }
    }
    QString ModuleGUID() const override { return QStringLiteral("{CA5E2000-0000-0000-0000-000000000F1D}"); }
    bool GetLookupDataList(QString &sLookDataList) override
    {
        // An empty list: this library brings no lookup data that would have to be loaded at its
        // start.
        sLookDataList = QStringLiteral("<list/>");
        return true;
    }
};

// What one run of a command gave back. errMsg is filled for RCR_RESULT_ERROR and stays empty for
// success and cancel.
struct Answer
{
    ENUM_CMD_RESULT code;
    QString result;
    QString errMsg;
};

class CaseLib2Chains : public HostDataOnFirmDatabase
{
protected:
    static inline const QString kClerkEmp = QStringLiteral("{CA5E2000-0000-0000-0000-0000000000E2}");
    static inline const QString kClerkUser = QStringLiteral("{CA5E2000-0000-0000-0000-0000000000F2}");
    // Not inserted by SetUp, so the role and its rights have to come with the seeded database.
    static inline const QString kOrdinaryRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
    // Row 0 is a heading whose _guid_ column holds a caption. The material is in row 1, so a chain
    // that took the first row would add 标题 in place of {MAT-1}.
    static inline const QString kMatAnswer =
        QStringLiteral("<data><row index='0'><col name='_guid_' value='标题'/></row>"
                       "<row index='1'><col name='_guid_' value='{MAT-1}'/><col name='_name_' value='合同法'/></row>"
                       "</data>");

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib2.cfg"),
                                dir.path() + QStringLiteral("/caselib2.cfg")));
        QFile finders(dir.path() + QStringLiteral("/finders.cfg"));
        ASSERT_TRUE(finders.open(QIODevice::WriteOnly));
        finders.write("<config><section id='finders'/></config>");
        // Closing writes out QFile's buffer. Left open, the file would stay so until the end of
        // SetUp, and the library could find it empty when it starts further down.
        finders.close();
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        // The material finder's key moved under the administration, which the ordinary users' role
        // does not hold: an inner command the user may not run.
        Execute(QStringLiteral("UPDATE s_sys_func SET path_str = '00089901' WHERE func_uid = 'mat.find'"));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '李助理', 4)"),
                {kClerkEmp});
        // The user row joins the employee to the ordinary role. Nobody is logged on as this clerk
        // until a test asks for it; SetUp goes on with the administrator.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'li', '李助理', $2, $3)"),
                {kClerkUser, kClerkEmp, kOrdinaryRole});
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));

        pelk::ComponentFactory &factory = host->GetComponentFactory();
        factory.RegisterBuiltIn(QStringLiteral("FinderStandInLib"), [] { return new FinderStandInLib; });
        factory.RegisterBuiltIn(QStringLiteral("CaseLib2"), [] { return new CaseLib2; });
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") +
                                HostFixture::LibXml(QStringLiteral("FinderStandInLib"), {QStringLiteral("cfgfile=finders.cfg")}) +
                                HostFixture::LibXml(QStringLiteral("CaseLib2"), {QStringLiteral("cfgfile=caselib2.cfg")}) +
                                QStringLiteral("</libs>")))
            << libs->GetLastError().toStdString();
        // Parsing the list and starting the libraries are two steps with errors of their own. The
        // library is looked up after both and is borrowed from the manager, so lib is not for use
        // once TearDown has removed the libraries.
        ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
        lib = libs->GetCmdHandlerLibObject(QStringLiteral("CaseLib2"));
        ASSERT_NE(lib, nullptr);
        // Cleared once the libraries are up, so that a test starts with no calls and no answers
        // from the one before it.
        FinderStandInLib::received.clear();
        FinderStandInLib::answers.clear();
    }

    void TearDown() override
    {
        // The libraries leave while the host still exists. The check covers a SetUp that ended
        // before there was one.
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        HostDataOnFirmDatabase::TearDown();
    }

    // The outer command as the host hands it to the library.
    Answer Run(const QString &sCmdXml)
    {
        Answer answer;
        // Goes straight to the library and not through the host's RunCmd. The inner commands of a
        // chain do go through the host, so it is on them that its right check shows.
        answer.code = lib->HandleCmd(sCmdXml, answer.result, nullptr);
        if (answer.code == RCR_RESULT_ERROR) {
            // On an error the result carries a row instead of data, and the message is the value
            // of its errmsg column. A result that is not XML fails the test here, with the text in
            // the output.
            pelk::xml::Document row;
            EXPECT_TRUE(row.loadXml(answer.result)) << answer.result.toStdString();
            answer.errMsg = row.selectSingleNode(QStringLiteral("/row/col[@name='errmsg']/@value")).text();
        }
        return answer;
    }

    // The object the host keeps for changes of case data. The tests compare it with the listener
    // that the helper was given.
    QObject *CaseListener() { return host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE); }

    IPelkCmdHandlerLib *lib = nullptr;
};

const QString kMatHelper = QStringLiteral("clsCaseMatHelper");
const QString kFinderCmd = QStringLiteral("<cmd name=\"%1\"><option name=\"oktext\" value=\"加入卷宗\"/></cmd>");
const QStringList kChainMembers{QStringLiteral("GetCaseRefCategory"), QStringLiteral("AddItem_MatLib"),
                                QStringLiteral("AddItem_Case")};

} // namespace

TEST_P(CaseLib2Chains, MaterialFromTheLibraryThroughFinderAndCategoryDialog)
{
    struct Case
    {
        const char *name;
        QString options;
        QString matAnswer;      // what the material finder answers
        QString categoryAnswer; // what the category dialog hands back
        // 0 goes with a reference that was added; 1 goes with the error text of a material that is
        // already there.
        qint32 addAnswer;
        QString addError;
        ENUM_CMD_RESULT code;
        QString errMsg;
        // Empty when the command names its material, since the finder must then be left out.
        QStringList finderCalls;
        std::vector<Case2Call> calls;
    };
    // The dialog hands back {CASE-B} although the commands name {CASE-A} or no case at all. The
    // expected AddItem_MatLib calls thus show that the case chosen in the dialog wins over the one
    // in the command.
    const QString categoryRow = QStringLiteral("<row><col name='ref_category' value='2'/>"
                                               "<col name='case_guid' value='{CASE-B}'/></row>");
    // The row the category dialog is asked with. case_input is there with 0 although the options
    // do not name it; without a case, the row below has an empty case_guid and no case_input.
    const QString withCase = QStringLiteral("<row name=\"case.getcaserefcat\"><col name=\"case_guid\" value=\"{CASE-A}\"/>"
                                            "<col name=\"case_input\" value=\"0\"/></row>");
    const QString withoutCase = QStringLiteral("<row name=\"case.getcaserefcat\"><col name=\"case_guid\" value=\"\"/></row>");
    const QString duplicate = QStringLiteral("该资料已经是此卷宗的参考资料。");
    // The second entry in full: no options, so mat.find runs with its button text and answers
    // {MAT-1}; the category dialog is asked without a case and gives {CASE-B} and 2;
    // AddItem_MatLib then gets {CASE-B}, {MAT-1} and 2. A cancel cuts the chain where it happens:
    // in the finder no helper call follows, in the dialog only the adding is missing.
    const QList<Case> cases{
        {"material given: no finder", QStringLiteral("<option name='case_guid' value='{CASE-A}'/>"
                                                     "<option name='mat_guid' value='{MAT-9}'/>"),
         {}, categoryRow, 0, {}, RCR_RESULT_SUCCESS, {}, {},
         {{kMatHelper, "GetCaseRefCategory", {withCase, withCase}},
          {kMatHelper, "AddItem_MatLib", {"{CASE-B}", "{MAT-9}", "2"}}}},
        {"picked in the finder, no case yet", {}, kMatAnswer, categoryRow, 0, {}, RCR_RESULT_SUCCESS, {},
         {kFinderCmd.arg(QStringLiteral("mat.find"))},
         {{kMatHelper, "GetCaseRefCategory", {withoutCase, withoutCase}},
          {kMatHelper, "AddItem_MatLib", {"{CASE-B}", "{MAT-1}", "2"}}}},
        {"cancelled in the finder", QStringLiteral("<option name='case_guid' value='{CASE-A}'/>"), {}, categoryRow, 0,
         {}, RCR_RESULT_USERCANCELED, {}, {kFinderCmd.arg(QStringLiteral("mat.find"))}, {}},
        {"cancelled in the category dialog", QStringLiteral("<option name='case_guid' value='{CASE-A}'/>"), kMatAnswer,
         {}, 0, {}, RCR_RESULT_USERCANCELED, {}, {kFinderCmd.arg(QStringLiteral("mat.find"))},
         {{kMatHelper, "GetCaseRefCategory", {withCase, withCase}}}},
        {"already a reference of the case", QStringLiteral("<option name='case_guid' value='{CASE-A}'/>"), kMatAnswer,
         categoryRow, 1, duplicate, RCR_RESULT_ERROR, duplicate, {kFinderCmd.arg(QStringLiteral("mat.find"))},
         {{kMatHelper, "GetCaseRefCategory", {withCase, withCase}},
          {kMatHelper, "AddItem_MatLib", {"{CASE-B}", "{MAT-1}", "2"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The entries share one fixture, so the calls of the previous entry have to go. The answer
        // is set anew each time, and an empty one means cancel.
        FinderStandInLib::received.clear();
        FinderStandInLib::answers[QStringLiteral("mat.find")] = c.matAnswer;
        Case2Script script;
        script.results[QStringLiteral("GetCaseRefCategory")] = c.categoryAnswer;
        script.results[QStringLiteral("AddItem_MatLib")] = QStringLiteral("<row><col name='_guid_' value='{REF-1}'/></row>");
        script.addAnswer = c.addAnswer;
        script.error = c.addError;
        Case2Fakes fakes(script);
        const Answer answer = Run(QStringLiteral("<cmd name='case.newref_lib'>%1</cmd>").arg(c.options));
        EXPECT_EQ(answer.code, c.code) << answer.errMsg.toStdString();
        EXPECT_EQ(answer.errMsg, c.errMsg);
        EXPECT_EQ(FinderStandInLib::received, c.finderCalls);
        // Compares the class, the member, the arguments and the order of the calls, so a step too
        // many fails as well as a missing one.
        EXPECT_EQ(script.CallsTo(kChainMembers), c.calls);
        if (c.code == RCR_RESULT_SUCCESS) {
            EXPECT_EQ(answer.result, QStringLiteral("<row><col name='_guid_' value='{REF-1}'/></row>"));
            // The helper must have been given the host's own listener, or windows showing the case
            // would not hear of the new reference.
            EXPECT_EQ(script.listeners[kMatHelper], CaseListener());
        }
    }
}

TEST_P(CaseLib2Chains, OnlyTheFirstOfSeveralCasesBecomesTheReference)
{
    // Two cases are answered, {CASE-R1} and {CASE-R2}. The one expected AddItem_Case call names
    // the first, and the second must not lead to another call.
    FinderStandInLib::answers[QStringLiteral("case.find")] =
        QStringLiteral("<data><row index='1'><col name='_guid_' value='{CASE-R1}'/><col name='case_id' value='2026-0007'/></row>"
                       "<row index='2'><col name='_guid_' value='{CASE-R2}'/></row></data>");
    Case2Script script;
    script.result = QStringLiteral("<row><col name='_guid_' value='{REF-2}'/></row>");
    Case2Fakes fakes(script);
    const Answer answer =
        Run(QStringLiteral("<cmd name='case.newref_case'><option name='case_guid' value='{CASE-A}'/>"
                           "<option name='case_input' value='0'/></cmd>"));
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    EXPECT_EQ(answer.result, script.result);
    EXPECT_EQ(FinderStandInLib::received, QStringList{kFinderCmd.arg(QStringLiteral("case.find"))});
    // No GetCaseRefCategory is expected: a case as reference takes no category. The brackets round
    // the vector are needed because the preprocessor would split the macro's argument at the
    // commas within the braces.
    EXPECT_EQ(script.CallsTo(kChainMembers),
              (std::vector<Case2Call>{{kMatHelper, "AddItem_Case", {"{CASE-A}", "{CASE-R1}"}}}));

    // Cancelled in the finder: nothing is added.
    FinderStandInLib::answers[QStringLiteral("case.find")].clear();
    Case2Script cancelled;
    Case2Fakes cancelledFakes(cancelled);
    EXPECT_EQ(Run(QStringLiteral("<cmd name='case.newref_case'/>")).code, RCR_RESULT_USERCANCELED);
    EXPECT_TRUE(cancelled.CallsTo(kChainMembers).empty());
}

// A refused inner command fails the outer one with the host's error; the library answers its next
// command as before.
TEST_P(CaseLib2Chains, InnerFailureReachesTheOuterCommandAsTheHostsError)
{
    // Takes the administrator's place. The clerk's role does not reach mat.find under the path
    // that SetUp gave it.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
    // An answer is ready although it must not be fetched. If the host let the command through, the
    // chain would run on and the checks below would fail; without the answer it would merely look
    // cancelled.
    FinderStandInLib::answers[QStringLiteral("mat.find")] = kMatAnswer;
    Case2Script script;
    script.results[QStringLiteral("GetCaseRefCategory")] =
        QStringLiteral("<row><col name='ref_category' value='1'/><col name='case_guid' value='{CASE-A}'/></row>");
    script.result = QStringLiteral("<row/>");
    Case2Fakes fakes(script);
    const Answer refused = Run(QStringLiteral("<cmd name='case.newref_lib'><option name='case_guid' value='{CASE-A}'/></cmd>"));
    EXPECT_EQ(refused.code, RCR_RESULT_ERROR);
    EXPECT_EQ(refused.errMsg, QStringLiteral("您没有使用该功能的权限。"));
    // The host's message is in the answer's row and is kept as the library's last error too.
    EXPECT_EQ(lib->GetLastError(), QStringLiteral("您没有使用该功能的权限。"));
    EXPECT_TRUE(FinderStandInLib::received.isEmpty());
    EXPECT_TRUE(script.CallsTo(kChainMembers).empty());

    // The inner command of this very library fails: its error, not a cancel, ends the outer one.
    Case2Script failing;
    failing.answer = false;
    failing.error = QStringLiteral("读取参考资料类别出错：连接中断。");
    Case2Fakes failingFakes(failing);
    const Answer inner = Run(QStringLiteral("<cmd name='case.newref_lib'><option name='case_guid' value='{CASE-A}'/>"
                                            "<option name='mat_guid' value='{MAT-9}'/></cmd>"));
    EXPECT_EQ(inner.code, RCR_RESULT_ERROR);
    EXPECT_EQ(inner.errMsg, failing.error);
    EXPECT_TRUE(failing.CallsTo({QStringLiteral("AddItem_MatLib")}).empty());

    // The ordinary user may run what the role grants: the outer handler's own state came through.
    Case2Script next;
    // The same command as the failing one, now with a working script: category 3 for {CASE-A} has
    // to arrive in AddItem_MatLib unchanged.
    next.results[QStringLiteral("GetCaseRefCategory")] =
        QStringLiteral("<row><col name='ref_category' value='3'/><col name='case_guid' value='{CASE-A}'/></row>");
    next.result = QStringLiteral("<row><col name='_guid_' value='{REF-3}'/></row>");
    Case2Fakes nextFakes(next);
    const Answer done = Run(QStringLiteral("<cmd name='case.newref_lib'><option name='case_guid' value='{CASE-A}'/>"
                                           "<option name='mat_guid' value='{MAT-9}'/></cmd>"));
    EXPECT_EQ(done.code, RCR_RESULT_SUCCESS) << done.errMsg.toStdString();
    EXPECT_EQ(next.CallsTo({QStringLiteral("AddItem_MatLib")}),
              (std::vector<Case2Call>{{kMatHelper, "AddItem_MatLib", {"{CASE-A}", "{MAT-9}", "3"}}}));
    // A success clears the last error, so the message of the failed command before it does not
    // linger.
    EXPECT_EQ(lib->GetLastError(), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseLib2Chains, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
