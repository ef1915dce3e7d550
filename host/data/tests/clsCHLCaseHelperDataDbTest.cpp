// SPDX-License-Identifier: GPL-3.0-or-later
// The case data class against a seeded firm database on both backends, through the host's real
// engine and the installed definitions: what it sends, the tab reads in their transactions, the
// save, the agreement document, the draft and delete checks and the share check's answers. Where a
// test must see the parameters sent or an answer the firm's rules never give, stand-in definitions
// (host/tests/funclib/casedataecho.xml) take the place of the firm's.
#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "clsCHLCaseHelper.h"
#include "clsHostObj.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "CaseGeneralRules.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"

#include <QtCore/QDate>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// One value goes to both seededFirm in the constructor and seedFirmDatabase in SetUp, so the two
// calls describe the same seeded firm.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
// Employee and user are different keys: a case names its lawyers by the employee key (kLead,
// kStranger), while a log-on needs the user key (kLeadUser, kStrangerUser) together with the
// employee key it belongs to.
const QString kLead = QStringLiteral("{CD100000-0000-0000-0000-0000000000E1}");
const QString kStranger = QStringLiteral("{CD100000-0000-0000-0000-0000000000E2}");
const QString kLeadUser = QStringLiteral("{CD100000-0000-0000-0000-0000000000F1}");
const QString kStrangerUser = QStringLiteral("{CD100000-0000-0000-0000-0000000000F2}");
const QString kCase = QStringLiteral("{CD100000-0000-0000-0000-0000000000A1}");
const QString kDraft = QStringLiteral("{CD100000-0000-0000-0000-0000000000A2}");
const QString kDoc = QStringLiteral("{CD100000-0000-0000-0000-0000000000D1}");
// No template row is inserted for this key; it appears as the tpl_guid of kDoc, from where
// SetCaseAgreementDoc has to bring it to the case.
const QString kTpl = QStringLiteral("{CD100000-0000-0000-0000-0000000000B1}");

// The fixture gives each test two lawyers, a case in state 30 led and created by the first, and a
// draft in state 10. The case has one statistics row, one document and one fee entry; the draft
// has none of these. The helper under test works through the host's engine, while the test seeds
// and checks through its own connection, so a value read back with CaseValue is what the table
// holds and not what the helper says.
class CaseDataOnFirmDatabase : public HostOnTestDatabase
{
protected:
    CaseDataOnFirmDatabase() : HostOnTestDatabase(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    // The order counts: the firm database is seeded and filled before the host exists, the engine
    // is connected once there is a host, and the log-on comes last because it changes the user
    // object that the host hands out.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E1', '张律师', 3), "
                               "($2, 'E2', '王律师', 3)"),
                {kLead, kStranger});
        execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'lead', $2), "
                               "($3, 'stranger', $4)"),
                {kLeadUser, kLead, kStrangerUser, kStranger});
        // $2 stands for both the lead lawyer and the creator, so kLead has both roles in both
        // cases and kStranger has none. The draft has neither a number nor a description.
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid, case_desc) VALUES ($1, '2024-0001', '合同纠纷', 30, $2, $2, '案情'), "
                               "($3, NULL, '草稿', 10, $2, $2, NULL)"),
                {kCase, kLead, kDraft});
        // The draft gets no such row on purpose: the general read is also tested on a case whose
        // sfb block is empty.
        execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, sfb_category_guid) VALUES ($1, '{SFB}')"), {kCase});
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, tpl_guid) VALUES ($1, $2, '协议', $3)"),
                {kDoc, kCase, kTpl});
        // A receivable of 5000 with nothing received against it; the finance read has to show it
        // as an open balance of 5000.
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, recvable_amt) "
                               "VALUES ('{FEE}', $1, 1, 5000)"),
                {kCase});
        execute(QStringLiteral("CREATE TABLE t_case_share_answer (uid VARCHAR(40) NOT NULL, result_code VARCHAR(20), "
                               "result_str VARCHAR(100))"),
                {});

        // A fatal failure inside a called function ends that function alone. The wrapper ends
        // SetUp too, so that nothing goes on with a host that was not made.
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
        LogOn(kLeadUser, kLead);
    }

    // Runs on the test's connection, not through the engine. The values are bound by position, $1
    // being the first, and one placeholder may occur several times in the statement.
    void execute(const QString &sql, const QVariantList &values)
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // May be called again in the middle of a test to change the person: it parses new log-on data
    // into the host's one user object. The tests do so before they make the helper and read with
    // it.
    void LogOn(const QString &sUser, const QString &sEmp)
    {
        QObject *object = nullptr;
        host->QueryObject(HOID_USER, object);
        ASSERT_TRUE(qobject_cast<PdsUser *>(object)->Parse(HostFixture::LogOnData(sUser, QStringLiteral("u"), sEmp)));
    }

    // A helper for the user logged on now.
    std::unique_ptr<clsCHLCaseHelper> Helper()
    {
        auto helper = std::make_unique<clsCHLCaseHelper>();
        // The helper gets a plain pointer and the fixture keeps the host, so a helper must not be
        // used after the host is gone.
        helper->SetHostObj(host.get());
        return helper;
    }

    void UseStandIns()
    {
        QString report;
        ASSERT_TRUE(host->GetPDAEngine()->LoadFunctionDefs(
            QStringLiteral(PELK_SOURCE_DIR "/host/tests/funclib/casedataecho.xml"), report))
            << report.toStdString();
    }

    // Reads one column of kCase straight from the table. The column name is joined into the SQL
    // because a placeholder can stand for a value but not for a name, so pass fixed names. No row,
    // NULL and empty text all compare equal to QString().
    QString CaseValue(const QString &sColumn)
    {
        auto rs = conn.execute(pelk::db::Statement{
            QStringLiteral("SELECT ") + sColumn + QStringLiteral(" FROM d_case WHERE _guid_ = $1"), {kCase}});
        return rs->atEnd() || rs->field(0).value().isNull() ? QString() : rs->field(0).value().toString();
    }

    // The data rows (not the header row) of a data XML, or of one block of a dataset XML.
    static std::vector<std::map<QString, QString>> DataRows(const QString &sXml, const QString &sBlock = {})
    {
        std::vector<std::map<QString, QString>> rows;
        pelk::xml::Document doc;
        // Empty or unreadable XML gives no rows instead of a failure, so a test that expects zero
        // rows has to check the success of the read separately.
        if (sXml.isEmpty() || !doc.loadXml(sXml))
            return rows;
        // In XPath a comparison with a missing attribute is false, so @index!='0' alone would drop
        // rows that have no index. With both conditions index 0 (the header) is skipped, while
        // index 1 and a row without an index, such as the handwritten one in the find-result test,
        // are kept.
        const QString path = sBlock.isEmpty() ? QStringLiteral("//row[@index!='0' or not(@index)]")
                                              : QStringLiteral("//data[@guid='") + sBlock +
                                                    QStringLiteral("']/row[@index!='0' or not(@index)]");
        for (const pelk::xml::Node &r : doc.documentElement().selectNodes(path)) {
            std::map<QString, QString> row;
            for (const pelk::xml::Node &col : r.selectNodes(QStringLiteral("col")))
                row[col.attribute(QStringLiteral("name"))] = col.attribute(QStringLiteral("value"));
            // Columns are keyed by name: their order in the XML is lost, and of two columns with
            // one name the later value stays.
            rows.push_back(row);
        }
        return rows;
    }

    // A column of the first data row; empty without a row.
    static QString First(const QString &sXml, const QString &sColumn, const QString &sBlock = {})
    {
        const auto rows = DataRows(sXml, sBlock);
        // A missing column gives the same empty string as a missing row or an empty value. Where
        // the difference matters, count with Rows.
        if (rows.empty() || !rows[0].count(sColumn))
            return {};
        return rows[0].at(sColumn);
    }

    // An empty block name counts the data rows of the whole answer, whichever block they stand in.
    static qint32 Rows(const QString &sXml, const QString &sBlock)
    {
        return qint32(DataRows(sXml, sBlock).size());
    }

    // Open for the whole test, next to the engine's own connection, so rows can be changed or
    // deleted between two calls of a helper, as another user would do it.
    pelk::db::Connection conn;
};

} // namespace

TEST_P(CaseDataOnFirmDatabase, CaseListsSendTheirParametersInOrder)
{
    UseStandIns();
    // The expected end date where none is given is the day after today: a call made on 2024-03-05
    // sends 2024-03-06.
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    struct Call
    {
        const char *name;
        bool my, involve, other;
        qint32 type, status;
        QDate from, to;
        QString category;
        QStringList sent; // casetype ... casecategory
    };
    // A null start date goes out as 1901-12-31 and a null end date as tomorrow, while given dates
    // go out unchanged. Flags become 1 or 0. In the third row type 4, status 30 and the involve
    // flag alone therefore give "4", "30", the two default dates, "0", "1", "0" and the category
    // as it is.
    const Call calls[] = {
        {"dates 0", true, false, false, 0, 0, {}, {}, {},
         {"0", "0", "1901-12-31", tomorrow, "1", "0", "0", ""}},
        {"no flag", false, false, false, 0, 0, {}, {}, {},
         {"0", "0", "1901-12-31", tomorrow, "0", "0", "0", ""}},
        {"type, status, category", false, true, false, 4, 30, {}, {}, QStringLiteral("{CAT}"),
         {"4", "30", "1901-12-31", tomorrow, "0", "1", "0", "{CAT}"}},
        {"dates given", false, false, true, 1, 60, QDate(2024, 3, 5), QDate(2024, 12, 31), {},
         {"1", "60", "2024-03-05", "2024-12-31", "0", "0", "1", ""}},
    };
    // The values are looked up by these names and compared by position, so this list and
    // Call::sent must keep the same order.
    const QStringList names{"casetype", "casestatus", "fromdate", "todate", "mycase", "involvecase", "othercase",
                            "casecategory"};
    auto helper = Helper();
    for (const Call &c : calls) {
        SCOPED_TRACE(c.name);
        // The old text must be replaced by the call; the tests use the same start value wherever
        // an output has to be cleared.
        QString xml = QStringLiteral("left over");
        ASSERT_TRUE(helper->GetCaseDataList(xml, c.my, c.involve, c.other, c.type, c.status, c.from, c.to, c.category))
            << helper->GetLastError().toStdString();
        // Neither key is an argument of the call: the helper takes both from the user logged on to
        // the host.
        EXPECT_EQ(First(xml, QStringLiteral("empguid")), kLead);
        EXPECT_EQ(First(xml, QStringLiteral("userguid")), kLeadUser);
        QStringList sent;
        for (const QString &name : names)
            sent.append(First(xml, name));
        EXPECT_EQ(sent, c.sent);
    }
    QString xml;
    // One date missing and one given: the start gets its default, and the given end is sent as it
    // stands, without a day added.
    ASSERT_TRUE(helper->GetCaseDataList_Approval(xml, 1, {}, QDate(2024, 1, 2)));
    EXPECT_EQ(First(xml, QStringLiteral("apprstatus")), QStringLiteral("1"));
    EXPECT_EQ(First(xml, QStringLiteral("fromdate")), QStringLiteral("1901-12-31"));
    EXPECT_EQ(First(xml, QStringLiteral("todate")), QStringLiteral("2024-01-02"));
}

// Goes past the helper and asks the engine directly, because the helper sends "userguid" as well
// and the parameters have to be chosen freely here.
TEST_P(CaseDataOnFirmDatabase, TwoListCallsDifferOnlyInTheirScope)
{
    // Without "userguid", as the billable-hour window sends it, the firm's definition answers too.
    const auto list = [&](const QString &my, const QString &involve) {
        PcuGeneralItems params;
        for (const auto &[name, value] : std::initializer_list<std::pair<QString, QString>>{
                 {"empguid", kLead}, {"casetype", "0"}, {"casestatus", "30"}, {"fromdate", "1901-12-31"},
                 {"todate", QDate::currentDate().addDays(1).toString(Qt::ISODate)}, {"mycase", my},
                 {"involvecase", involve}, {"othercase", "0"}, {"casecategory", ""}})
            params.Add(name, value);
        QString xml;
        // EXPECT and not ASSERT, since ASSERT leaves a function with a plain return and this
        // lambda returns a value.
        EXPECT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("case.getcaselist"), &params, xml))
            << host->GetPDAEngine()->GetLastError().toStdString();
        return First(xml, QStringLiteral("_guid_"));
    };
    // The lead finds the case under his own cases; status 30 keeps the draft, which is in state
    // 10, out of the list. The same call with the involve flag alone finds nothing, as the fixture
    // enters him as lead and creator and not as a further participant.
    EXPECT_EQ(list(QStringLiteral("1"), QStringLiteral("0")), kCase);
    EXPECT_EQ(list(QStringLiteral("0"), QStringLiteral("1")), QString());
}

// Each of the two reads hangs on a single definition, which the second half proves: taking that
// one definition away makes the whole read fail.
TEST_P(CaseDataOnFirmDatabase, GeneralAndFinanceReadsAreOneReadEach)
{
    auto helper = Helper();
    QString general;
    ASSERT_TRUE(helper->GetCaseData_General(kCase, general)) << helper->GetLastError().toStdString();
    // Both blocks come out of one call and are told apart by the guid of their data element.
    EXPECT_EQ(First(general, QStringLiteral("case_desc"), QStringLiteral("general")), QStringLiteral("案情"));
    EXPECT_EQ(First(general, QStringLiteral("sfb_category_guid"), QStringLiteral("sfb")), QStringLiteral("{SFB}"));
    QString trans;
    ASSERT_TRUE(helper->GetCaseData_TransList(kCase, trans)) << helper->GetLastError().toStdString();
    // The four views come from one block of the case's entries, each entry once with its amounts.
    EXPECT_EQ(Rows(trans, QStringLiteral("trans")), 1);
    EXPECT_EQ(First(trans, QStringLiteral("recvable_amt"), QStringLiteral("trans")), QStringLiteral("5000"));
    // Nothing was paid on the entry, so its balance is the full 5000, and the payable amount,
    // which was not set on inserting, comes back empty.
    EXPECT_EQ(First(trans, QStringLiteral("s_recv_balance"), QStringLiteral("trans")), QStringLiteral("5000"));
    EXPECT_EQ(First(trans, QStringLiteral("payable_amt"), QStringLiteral("trans")), QString());

    // A failing read fails whole: False, nothing out, the error recorded.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("case.getcasedata_generalsfb")));
    general = QStringLiteral("left over");
    EXPECT_FALSE(helper->GetCaseData_General(kCase, general));
    EXPECT_EQ(general, QString());
    EXPECT_NE(helper->GetLastError(), QString());
    // The same check for the finance read. Both definitions stay removed until the test ends, so
    // no successful read of these two kinds can follow here.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("case.getcasedata_transviews")));
    trans = QStringLiteral("left over");
    EXPECT_FALSE(helper->GetCaseData_TransList(kCase, trans));
    EXPECT_EQ(trans, QString());
    EXPECT_NE(helper->GetLastError(), QString());
}

// The helper's read fetches general and sfb together, although each block also has a definition of
// its own. The test runs both ways for the same case and person and compares the XML text of the
// blocks, so a difference in columns, their order or their values shows up. Whoever changes one of
// the definitions has to change its counterpart too.
TEST_P(CaseDataOnFirmDatabase, TheGeneralReadGivesEachBlockAsItsOwnDefinitionReadsIt)
{
    // The block of one definition's call as its own entry, the tag left out.
    const auto entry = [&](const QString &sXml, const QString &sTag) {
        pelk::xml::Document doc;
        if (!doc.loadXml(sXml))
            return QStringLiteral("unreadable");
        for (pelk::xml::Node node : doc.documentElement().childNodes()) {
            if (node.attribute(QStringLiteral("guid")) == sTag) {
                // The tag differs by design, "general" or "sfb" on one side and "own" on the
                // other, and would make equal blocks unequal.
                node.removeAttribute(QStringLiteral("guid"));
                return node.xml();
            }
        }
        return QStringLiteral("missing");
    };
    // Runs one definition as a call of its own. The function GUID "own" comes back as the guid of
    // the result block, by which entry finds it.
    const auto own = [&](const QString &sFunction, const QString &sCase, const QString &sEmp) {
        PdaeFunctionCall call;
        call.SetFunctionGUID(QStringLiteral("own"));
        call.SetFunctionName(sFunction);
        call.AddParam(QStringLiteral("guid"), sCase);
        call.AddParam(QStringLiteral("empguid"), sEmp);
        QString callXml;
        QString resultXml;
        EXPECT_TRUE(call.Save(callXml));
        EXPECT_TRUE(host->GetPDAEngine()->RunFunction(callXml, resultXml));
        return entry(resultXml, QStringLiteral("own"));
    };
    struct Case
    {
        const char *name;
        QString user, emp, caseGuid;
        qint32 generalRows, sfbRows;
    };
    // The lead sees the case with both rows and the draft with its general row alone. A person
    // without the right and a case that does not exist look the same: zero rows in both blocks and
    // no failure.
    const Case cases[] = {
        {"with its statistics row", kLeadUser, kLead, kCase, 1, 1},
        {"without one", kLeadUser, kLead, kDraft, 1, 0},
        {"no right", kStrangerUser, kStranger, kCase, 0, 0},
        {"no such case", kLeadUser, kLead, QStringLiteral("{CD100000-0000-0000-0000-0000000000A9}"), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The helper takes the employee from the log-on while the own call gets c.emp handed in,
        // so both must name the same person for the blocks to be comparable.
        LogOn(c.user, c.emp);
        auto helper = Helper();
        QString xml;
        ASSERT_TRUE(helper->GetCaseData_General(c.caseGuid, xml)) << helper->GetLastError().toStdString();
        EXPECT_EQ(Rows(xml, QStringLiteral("general")), c.generalRows);
        EXPECT_EQ(Rows(xml, QStringLiteral("sfb")), c.sfbRows);
        EXPECT_EQ(entry(xml, QStringLiteral("general")), own(QStringLiteral("case.getcasedata_general"), c.caseGuid, c.emp));
        EXPECT_EQ(entry(xml, QStringLiteral("sfb")), own(QStringLiteral("case.getcasedata_sfb"), c.caseGuid, c.emp));
    }
}

// Lacking the right is an ordinary answer and not an error: the reads succeed and bring no rows,
// and the share check refuses with a code other than 0.
TEST_P(CaseDataOnFirmDatabase, AStrangerReadsNothingOfTheCase)
{
    LogOn(kStrangerUser, kStranger);
    auto helper = Helper();
    QString xml;
    ASSERT_TRUE(helper->GetCaseData_General(kCase, xml)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Rows(xml, QStringLiteral("general")), 0);
    EXPECT_EQ(Rows(xml, QStringLiteral("sfb")), 0);
    ASSERT_TRUE(helper->GetCaseData_TransList(kCase, xml));
    EXPECT_EQ(Rows(xml, QString()), 0);
    using Read = bool (clsCHLCaseHelper::*)(const QString &, QString &);
    // The six list reads have one signature, so a member pointer can run them through the same
    // checks.
    for (Read read : {&clsCHLCaseHelper::GetCaseData_ContactList, &clsCHLCaseHelper::GetCaseData_TaskList,
                      &clsCHLCaseHelper::GetCaseData_DocList, &clsCHLCaseHelper::GetCaseData_MaterialList,
                      &clsCHLCaseHelper::GetCaseData_CommissionRateList, &clsCHLCaseHelper::GetCaseData_HourRateList}) {
        xml = QStringLiteral("left over");
        EXPECT_TRUE(((*helper).*read)(kCase, xml)) << helper->GetLastError().toStdString();
        // Without rows these reads give an empty string, so a caller must not expect a dataset to
        // parse.
        EXPECT_EQ(xml, QString());
    }
    QString reason;
    EXPECT_NE(helper->GetCaseShareItem(kCase, QStringLiteral("case.general.view"), reason), 0);
    EXPECT_FALSE(helper->HasCaseViewRight(kCase));
    // The refusal leaves no error behind. This is how a caller tells "no right" from "could not
    // ask", the case of the next test.
    EXPECT_EQ(helper->GetLastError(), QString());
}

// HasCaseViewRight returns false both for a refusal and for a check that could not be made; the
// recorded error separates the two. The first call proves that the lead has the right, so the
// later false can come from the lost connection alone.
TEST_P(CaseDataOnFirmDatabase, ARightTheDatabaseCannotAnswerIsNoRightRefused)
{
    auto helper = Helper();
    ASSERT_TRUE(helper->HasCaseViewRight(kCase)) << helper->GetLastError().toStdString();
    // The server gone: the connection check dropped the connection, and no reconnection is allowed.
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // Set before the disconnect, so that the engine has no chance to come back and answer the
    // check after all.
    engine->SetReConnectInterval(-1);
    engine->DisConnect();
    EXPECT_FALSE(helper->HasCaseViewRight(kCase));
    EXPECT_TRUE(helper->GetLastError().contains(QStringLiteral("与数据库的连接已断开，正在重新连接；请稍后再试。")))
        << helper->GetLastError().toStdString();
    // The word sought here means "right" or "permission": during an outage the user must not be
    // told that he lacks one.
    EXPECT_FALSE(helper->GetLastError().contains(QStringLiteral("权限"))) << helper->GetLastError().toStdString();
}

// The row carries case_name alone, and no third argument is given, so the save has no earlier
// state to compare with. The description and the number must survive, which they would not if
// columns missing from the row were written as empty.
TEST_P(CaseDataOnFirmDatabase, SaveWritesOnlyTheColumnsSentAndSetsTheAgreement)
{
    auto helper = Helper();
    ASSERT_TRUE(helper->SaveCaseData(kCase, QStringLiteral("<row><col name='case_name' value='买卖合同纠纷'/></row>")))
        << helper->GetLastError().toStdString();
    EXPECT_EQ(CaseValue(QStringLiteral("case_name")), QStringLiteral("买卖合同纠纷"));
    EXPECT_EQ(CaseValue(QStringLiteral("case_desc")), QStringLiteral("案情"));
    EXPECT_EQ(CaseValue(QStringLiteral("case_id")), QStringLiteral("2024-0001"));

    // The call names the document, and two columns change: the file key, and the template key
    // taken from the tpl_guid of the document's own row.
    ASSERT_TRUE(helper->SetCaseAgreementDoc(kCase, kDoc)) << helper->GetLastError().toStdString();
    EXPECT_EQ(CaseValue(QStringLiteral("case_agreement_file_guid")), kDoc);
    EXPECT_EQ(CaseValue(QStringLiteral("case_agreement_tpl_guid")), kTpl);
}

// The save asks the edit right itself: a stranger to the case stores nothing, whatever he sends.
TEST_P(CaseDataOnFirmDatabase, SaveWithoutTheEditRightStoresNothing)
{
    LogOn(kStrangerUser, kStranger);
    auto helper = Helper();
    EXPECT_FALSE(helper->SaveCaseData(kCase, QStringLiteral("<row><col name='case_name' value='改名'/></row>")));
    EXPECT_NE(helper->GetLastError(), QString());
    // Read from the table itself, so a save that reported a failure but still wrote would be
    // noticed.
    EXPECT_EQ(CaseValue(QStringLiteral("case_name")), QStringLiteral("合同纠纷"));
}

// The general tab stores its own fields only: the state, the number, the lead lawyer and the
// columns of the other tabs and dialogs that a row carries are left as they are.
TEST_P(CaseDataOnFirmDatabase, SaveIgnoresTheFieldsOfOtherTabs)
{
    auto helper = Helper();
    // Of these ten columns case_name alone belongs to the general tab. The others carry values
    // that differ from the stored ones, so any that got through would be seen.
    const QString row = QStringLiteral(
        "<row><col name='case_name' value='新名'/><col name='case_status' value='50'/><col name='case_id' value='X-1'/>"
        "<col name='charge_emp_guid' value='%1'/><col name='charge_type' value='4'/><col name='case_value' value='9'/>"
        "<col name='file_no' value='档'/><col name='case_summary' value='总结'/><col name='start_date' value='2020-01-01'/>"
        "<col name='case_agreement_file_guid' value='{X}'/></row>").arg(kStranger);
    // Has to list the same columns as the row above, apart from case_name; a column added there
    // but not here goes unchecked.
    const char *const others[] = {"case_status", "case_id", "charge_emp_guid", "charge_type", "case_value",
                                  "file_no", "case_summary", "start_date", "case_agreement_file_guid"};
    QStringList before;
    for (const char *column : others)
        before.append(CaseValue(QString::fromLatin1(column)));
    // Foreign columns are passed over silently: the save succeeds and still stores the new name.
    ASSERT_TRUE(helper->SaveCaseData(kCase, row)) << helper->GetLastError().toStdString();
    EXPECT_EQ(CaseValue(QStringLiteral("case_name")), QStringLiteral("新名"));
    QStringList after;
    for (const char *column : others)
        after.append(CaseValue(QString::fromLatin1(column)));
    EXPECT_EQ(after, before);
    // The state and the number are also checked against the seeded values, so that two equal lists
    // of empty strings could not pass for a proof. The positions follow the order of the list
    // above.
    EXPECT_EQ(before.value(0), QStringLiteral("30"));
    EXPECT_EQ(before.value(1), QStringLiteral("2024-0001"));
}

// Two case windows open on one case, saved one after the other: changes of different fields are both
// kept; a field the first save changed refuses the second save whole, which stores nothing and says so.
TEST_P(CaseDataOnFirmDatabase, StaleGeneralTabKeepsOtherUsersChangesOrRefusesTheSameField)
{
    struct Case
    {
        const char *name;
        QString firstColumn;
        QString secondColumn;
        bool secondStored;
    };
    const Case cases[] = {
        {"different fields", QStringLiteral("case_name"), QStringLiteral("case_desc"), true},
        {"same field", QStringLiteral("case_desc"), QStringLiteral("case_desc"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both turns use one case, so its fields are put back first. Without this the strategy
        // stored in the first turn would still be there in the second, which expects it to be
        // empty.
        execute(QStringLiteral("UPDATE d_case SET case_name = '合同纠纷', case_desc = '案情', case_solution = NULL "
                               "WHERE _guid_ = $1"),
                {kCase});
        auto first = Helper();
        auto second = Helper();
        QString firstData;
        QString secondData;
        // Both windows must read before either saves. This makes the second copy stale: it still
        // holds the old value of whatever the first save changes.
        ASSERT_TRUE(first->GetCaseData_General(kCase, firstData)) << first->GetLastError().toStdString();
        ASSERT_TRUE(second->GetCaseData_General(kCase, secondData)) << second->GetLastError().toStdString();
        // Builds the third argument of SaveCaseData: the general row as this window read it, in
        // the same row and col form as the changes. The save needs it to see which fields have
        // changed since.
        const auto readRow = [](const QString &sDataset) {
            QString row;
            EXPECT_TRUE(CaseGeneralRules::GeneralRow(sDataset)->Save(row, QStringLiteral("row"), QStringLiteral("col")));
            return row;
        };
        // One changed field, and with sMore the strategy as a second one. The values go into the
        // XML unescaped, so keep quotes, ampersands and angle brackets out of them.
        const auto change = [](const QString &sColumn, const QString &sValue, const QString &sMore = {}) -> QString {
            QString row = QStringLiteral("<row><col name='%1' value='%2'/>").arg(sColumn, sValue);
            if (!sMore.isEmpty())
                row += QStringLiteral("<col name='case_solution' value='%1'/>").arg(sMore);
            return row + QStringLiteral("</row>");
        };
        ASSERT_TRUE(first->SaveCaseData(kCase, change(c.firstColumn, QStringLiteral("甲改")), readRow(firstData)))
            << first->GetLastError().toStdString();
        // The second window also changed the strategy: a refused save stores none of its fields.
        const bool stored = second->SaveCaseData(kCase, change(c.secondColumn, QStringLiteral("乙改"), QStringLiteral("策略")),
                                                 readRow(secondData));
        // With different fields the second window sends case_desc, which is still '案情' in the
        // table as it was read, so its save goes through. With the same field the table already
        // holds '甲改' where the window had read '案情', and the save is refused.
        EXPECT_EQ(stored, c.secondStored);
        if (c.secondStored) {
            EXPECT_EQ(CaseValue(c.firstColumn), QStringLiteral("甲改"));
            EXPECT_EQ(CaseValue(c.secondColumn), QStringLiteral("乙改"));
            EXPECT_EQ(CaseValue(QStringLiteral("case_solution")), QStringLiteral("策略"));
        } else {
            // The text tells the user that someone else changed the case and that it must be read
            // again before saving.
            EXPECT_EQ(second->GetLastError(), QStringLiteral("该卷宗已被其他用户修改，请重新读取后再保存。"));
            EXPECT_EQ(CaseValue(c.firstColumn), QStringLiteral("甲改"));
            // Nobody else had touched the strategy, yet it is not stored: one conflicting field
            // holds back the whole row.
            EXPECT_EQ(CaseValue(QStringLiteral("case_solution")), QString());
        }
    }
}

// A case window whose case another user deleted meanwhile is told so on saving; nothing comes back.
TEST_P(CaseDataOnFirmDatabase, AGeneralTabWhoseCaseWasDeletedMeanwhileIsToldSo)
{
    auto helper = Helper();
    QString data;
    ASSERT_TRUE(helper->GetCaseData_General(kCase, data)) << helper->GetLastError().toStdString();
    QString read;
    ASSERT_TRUE(CaseGeneralRules::GeneralRow(data)->Save(read, QStringLiteral("row"), QStringLiteral("col")));
    execute(QStringLiteral("DELETE FROM d_case WHERE _guid_ = $1"), {kCase});
    // The lead had the edit right when he read the case, and the window still sends the row it
    // read then. The answer has to be that the case does not exist, not that a right is missing or
    // that another user changed it.
    EXPECT_FALSE(helper->SaveCaseData(kCase, QStringLiteral("<row><col name='case_desc' value='乙改'/></row>"), read));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("该卷宗不存在。"));
    // The save must update and not insert; a count of 1 would mean that it had brought the deleted
    // case back.
    auto rs = conn.execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1"), {kCase}});
    EXPECT_EQ(rs->field(0).value().toString(), QStringLiteral("0"));
}

// Both checks keep two things apart: the return value says whether the question could be answered,
// the output holds the answer.
TEST_P(CaseDataOnFirmDatabase, DraftIsStateTenAndDeleteFollowsTheRights)
{
    auto helper = Helper();
    struct Row
    {
        const char *name;
        QString caseGUID;
        bool draft;
    };
    // An unknown case is no failure either: the call succeeds and says that it is no draft.
    const Row rows[] = {{"state 10", kDraft, true}, {"state 30", kCase, false}, {"no case", "{NONE}", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as the opposite of the expected answer, so a call that leaves the output
        // untouched fails the test.
        bool draft = !row.draft;
        ASSERT_TRUE(helper->IsCaseStillDraft(row.caseGUID, draft)) << helper->GetLastError().toStdString();
        EXPECT_EQ(draft, row.draft);
    }

    bool canDelete = false;
    QString reason = QStringLiteral("left over");
    // The lead may delete his case although it is no longer a draft, and the old reason is
    // cleared. The stranger gets a successful call with the answer no, and a reason to show.
    ASSERT_TRUE(helper->CaseCanBeDeleted(kCase, kLead, canDelete, &reason)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(canDelete);
    EXPECT_EQ(reason, QString());
    ASSERT_TRUE(helper->CaseCanBeDeleted(kCase, kStranger, canDelete, &reason));
    EXPECT_FALSE(canDelete);
    EXPECT_NE(reason, QString());

    // No answer row: success, not deletable, no reason.
    UseStandIns();
    canDelete = true;
    reason = QStringLiteral("left over");
    ASSERT_TRUE(helper->CaseCanBeDeleted(kCase, kLead, canDelete, &reason)) << helper->GetLastError().toStdString();
    EXPECT_FALSE(canDelete);
    EXPECT_EQ(reason, QString());
}

// Code 0 is the grant, so whatever cannot be read as a number has to end in some other code. A
// conversion that turned bad text into 0 would hand out the right.
TEST_P(CaseDataOnFirmDatabase, ShareItemGrantsOnlyAPresentNumericZero)
{
    auto helper = Helper();
    QString reason;
    EXPECT_EQ(helper->GetCaseShareItem(kCase, QStringLiteral("case.General.edit"), reason), 0);
    EXPECT_TRUE(helper->HasCaseViewRight(kCase));

    UseStandIns();
    execute(QStringLiteral("INSERT INTO t_case_share_answer VALUES ('r.zero', '0', ''), ('r.text', 'abc', '不行'), "
                           "('r.big', '70000', '太大'), ('r.null', NULL, '')"),
            {});
    struct Row
    {
        const char *name;
        QString right;
        bool granted;
        QString reason;
    };
    // 70000 is above 65535, the largest number that fits in 16 bits, and must come out as a
    // refusal rather than as 0. Where the answer carries a reason it is passed on even if the code
    // is unusable; otherwise the old text is cleared.
    const Row rows[] = {
        {"zero", "r.zero", true, ""},         {"no row", "r.none", false, ""},
        {"not numeric", "r.text", false, "不行"}, {"beyond 16 bits", "r.big", false, "太大"},
        {"no code", "r.null", false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reason = QStringLiteral("left over");
        const qint32 code = helper->GetCaseShareItem(kCase, row.right, reason);
        // Whether the code is 0 is what counts here; its value is printed if the check fails.
        EXPECT_EQ(code == 0, row.granted) << code;
        EXPECT_EQ(reason, row.reason);
        EXPECT_EQ(helper->GetLastError(), QString());
    }
}

// With no host set there is no engine to ask. The helper must then report an error through its
// return value and GetLastError instead of using the missing pointer.
TEST_P(CaseDataOnFirmDatabase, WithoutAnEngineEveryReadFailsWithAnError)
{
    clsCHLCaseHelper helper;
    helper.SetHostObj(nullptr);
    QString xml;
    bool flag = true;
    EXPECT_FALSE(helper.GetCaseDataList(xml, true, true, true, 0, 0, {}, {}, {}));
    EXPECT_NE(helper.GetLastError(), QString());
    EXPECT_FALSE(helper.GetCaseData_General(kCase, xml));
    EXPECT_FALSE(helper.IsCaseStillDraft(kCase, flag));
    // The flag went in as true, so the failed call itself has set it to false; a caller that
    // overlooks the return value does not take the case for a draft.
    EXPECT_FALSE(flag);
    EXPECT_FALSE(helper.SaveCaseData(kCase, QStringLiteral("<row/>")));
    QString reason;
    // -1 stands for a check that could not be made. It differs from 0 and so refuses like any
    // other code, but here an error is recorded with it.
    EXPECT_EQ(helper.GetCaseShareItem(kCase, QStringLiteral("case.general.view"), reason), -1);
    EXPECT_NE(helper.GetLastError(), QString());
    // Turns the recorded error into an exception; the line before makes sure that there is one to
    // raise.
    EXPECT_THROW(helper.RaiseLastError(), std::exception);
}

// The result of a search is read from a file. A missing file counts as a search without hits and
// succeeds with empty output, while a file that lacks the "result" block is an error.
TEST_P(CaseDataOnFirmDatabase, FindResultReadsTheResultBlock)
{
    auto helper = Helper();
    QString xml = QStringLiteral("left over");
    EXPECT_TRUE(helper->GetCaseDataList_FindResult(dir.path() + QStringLiteral("/none.tmp"), xml));
    EXPECT_EQ(xml, QString());
    const QString file = dir.path() + QStringLiteral("/found.tmp");
    // The file object closes when the lambda ends, so the text is on disk before the helper reads
    // it. Truncate matters for the second call, whose text is shorter than the first.
    const auto write = [&](const QByteArray &text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("<result><data guid='result'><row><col name='_guid_' value='{A}'/></row></data></result>");
    ASSERT_TRUE(helper->GetCaseDataList_FindResult(file, xml)) << helper->GetLastError().toStdString();
    EXPECT_EQ(First(xml, QStringLiteral("_guid_")), QStringLiteral("{A}"));
    write("<result><data guid='other'/></result>");
    EXPECT_FALSE(helper->GetCaseDataList_FindResult(file, xml));
    // The hit of the read before must not stay in the output when this one fails.
    EXPECT_EQ(xml, QString());
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("Specified data id cannot be found."));
}

// Runs each test above once for each backend, with the backend in the test's name, so the
// expectations must hold for both.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDataOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
