// SPDX-License-Identifier: GPL-3.0-or-later
// A filed case on either backend: filed through the filing's own transaction, every statement that
// would change or delete it or a row of it refused with the one sentence and changing nothing, the
// case's own functions refused alike, and all of it open again after the restore's transaction.
#include "FirmDbFuncTestSupport.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "PelkError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace firmdbtest;

namespace {

using Entry = TransactionEntry;

// Builds a fixed, readable key: the kind letter followed by the number padded to 11 digits, so
// filedGuid('A', 1) gives {F11ED000-0000-0000-0000-A00000000001}. The letter keeps the families
// apart, so the same number may be reused under another letter. Letters such as H, N or T are not
// hexadecimal digits, so these keys work as text and would not parse as real GUIDs.
QString filedGuid(char kind, int n)
{
    return QStringLiteral("{F11ED000-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The one sentence a refusal must carry. Raw statements are checked with contains(), which allows
// for text a backend puts round it, while the engine's functions must answer exactly this string,
// so a change of wording or punctuation has to be made here as well.
const QString kFiled = QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。");
// Given to both users below. The same GUID is spelled out in the d_access_res insert of kOwned,
// because those statements are plain literals whose two parameters are already taken by the case
// and the new key.
const QString kPlainRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kCase = filedGuid('A', 1);
const QString kOtherCase = filedGuid('A', 2);
const QString kLead = filedGuid('E', 1);
const QString kLeadUser = filedGuid('F', 1);
// SetUp's d_case_contact insert repeats this key as the literal ending in E00000000002, since that
// statement binds nothing but the case. Changing the kind or the number here means changing that
// literal too.
const QString kColleague = filedGuid('E', 2);
const QString kColleagueUser = filedGuid('F', 2);
// The document, its file and the fee have known keys because other fixture rows point at them: the
// approval log at kDoc, the document at kFile, and the second d_case_trans row at kFee through
// _pguid_.
const QString kDoc = filedGuid('D', 1);
const QString kFile = filedGuid('H', 1);
const QString kFee = filedGuid('T', 1);
const QString kHour = filedGuid('G', 1);

// One table of a case's rows: a statement of each kind on the row the fixture gave it.
struct OwnedTable
{
    // Put into the SQL text by held() and compared there with the three tables that are not found
    // through case_guid, so it must be the exact table name.
    const char *name;
    // Null when the table has no insert to refuse; the loop over the statements skips it.
    const char *insert;
    // The condition _guid_ <> $2 holds for every fixture row, as $2 is a key none of them has. It
    // also keeps both parameters in use, so that one list of two values can be bound to all three
    // kinds of statement.
    const char *update;
    const char *remove;
};

// $1 is the case, $2 a new key.
const OwnedTable kOwned[] = {
    {"d_case_sfb", "INSERT INTO d_case_sfb (_guid_, case_guid) VALUES ($2, $1)",
     "UPDATE d_case_sfb SET la_aid_type = 2 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_sfb WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_contact", "INSERT INTO d_case_contact (_guid_, case_guid, case_contact_type) VALUES ($2, $1, 4)",
     "UPDATE d_case_contact SET share_level = 1 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_contact WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_hour_rate", "INSERT INTO d_case_hour_rate (_guid_, case_guid, hour_rate) VALUES ($2, $1, 9)",
     "UPDATE d_case_hour_rate SET hour_rate = 9 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_hour_rate WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_commission_rate",
     "INSERT INTO d_case_commission_rate (_guid_, case_guid, commission_rate) VALUES ($2, $1, 0.5)",
     "UPDATE d_case_commission_rate SET commission_rate = 0.5 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_commission_rate WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_doc", "INSERT INTO d_case_doc (_guid_, case_guid, doc_title) VALUES ($2, $1, '新文档')",
     "UPDATE d_case_doc SET doc_title = '改' WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_doc WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_doc_appr_log",
     "INSERT INTO d_case_doc_appr_log (_guid_, doc_guid) SELECT $2, d._guid_ FROM d_case_doc d WHERE d.case_guid = $1",
     "UPDATE d_case_doc_appr_log SET remark = '改' WHERE _guid_ <> $2 AND doc_guid IN "
     "(SELECT d._guid_ FROM d_case_doc d WHERE d.case_guid = $1)",
     "DELETE FROM d_case_doc_appr_log WHERE _guid_ <> $2 AND doc_guid IN "
     "(SELECT d._guid_ FROM d_case_doc d WHERE d.case_guid = $1)"},
    // A new file is named by no document until its document names it, which the document's table refuses.
    {"d_case_doc_file", nullptr,
     "UPDATE d_case_doc_file SET file_size = 1 WHERE _guid_ <> $2 AND _guid_ IN "
     "(SELECT d.doc_file_guid FROM d_case_doc d WHERE d.case_guid = $1)",
     "DELETE FROM d_case_doc_file WHERE _guid_ <> $2 AND _guid_ IN "
     "(SELECT d.doc_file_guid FROM d_case_doc d WHERE d.case_guid = $1)"},
    {"d_case_action_log",
     "INSERT INTO d_case_action_log (_guid_, case_guid, action_type) VALUES ($2, $1, 4)",
     "UPDATE d_case_action_log SET action_result = '改' WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_action_log WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_prog", "INSERT INTO d_case_prog (_guid_, case_guid, title) VALUES ($2, $1, '开庭')",
     "UPDATE d_case_prog SET title = '改' WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_prog WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_trans",
     "INSERT INTO d_case_trans (_guid_, case_guid, trans_type, recvable_amt) VALUES ($2, $1, 1, 1234)",
     "UPDATE d_case_trans SET recvable_amt = 1 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_trans WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_hour_charge", "INSERT INTO d_case_hour_charge (_guid_, case_guid, charge_desc) VALUES ($2, $1, '阅卷')",
     "UPDATE d_case_hour_charge SET charge_desc = '改' WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_hour_charge WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_case_ref", "INSERT INTO d_case_ref (_guid_, case_guid, ref_title) VALUES ($2, $1, '判例')",
     "UPDATE d_case_ref SET ref_title = '改' WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_case_ref WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_pm_task", "INSERT INTO d_pm_task (_guid_, case_guid, task_subject) VALUES ($2, $1, '补交证据')",
     "UPDATE d_pm_task SET task_status = 2 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_pm_task WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_pm_appointment",
     "INSERT INTO d_pm_appointment (_guid_, case_guid, app_subject) VALUES ($2, $1, '开庭')",
     "UPDATE d_pm_appointment SET app_status = 2 WHERE case_guid = $1 AND _guid_ <> $2",
     "DELETE FROM d_pm_appointment WHERE case_guid = $1 AND _guid_ <> $2"},
    {"d_access_res",
     "INSERT INTO d_access_res (_guid_, res_guid, res_type, role_guid, res_func_guid) "
     "SELECT $2, $1, 1, '" "{73206130-480E-4E13-8761-0FF98547B382}" "', _guid_ FROM s_sys_res_func WHERE path_str = '0001'",
     "UPDATE d_access_res SET access_type = 0 WHERE res_guid = $1 AND res_type = 1 AND _guid_ <> $2",
     "DELETE FROM d_access_res WHERE res_guid = $1 AND res_type = 1 AND _guid_ <> $2"},
};

// Each test starts from two open cases, kCase with rows in all the tables of kOwned and kOtherCase
// with none. The tests move kCase through file() and restore(), try changes through refusal() or
// the engine calls, and compare held() before and after.
class FirmDbFiledCaseTest : public FirmDbFuncTest
{
protected:
    // Gives kCase at least one row per table of kOwned, so that the updates and deletes there have
    // something to be refused on.
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone. The macro stops
        // here as well, so that no insert runs on a database that was not set up.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        for (const auto &[emp, user, id] : {std::tuple{kLead, kLeadUser, QStringLiteral("fl")},
                                            std::tuple{kColleague, kColleagueUser, QStringLiteral("fc")}}) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, '律师', 3)"),
                    {emp, id});
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, $2, '律师', $3, $4)"),
                    {user, id, emp, kPlainRole});
        }
        // The two cases differ in key and number alone, both at status 40. case_name and case_desc
        // must be filled: held() joins them with ||, where a null would turn the whole text into
        // null and make an existing case look like a deleted one.
        for (const QString &c : {kCase, kOtherCase})
            execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                   "create_emp_guid, case_desc) VALUES ($1, $2, '合同纠纷', 40, $3, $3, '思路')"),
                    {c, c == kCase ? QStringLiteral("2026-0001") : QStringLiteral("2026-0002"), kLead});
        // One row of each kind on the case to be filed.
        const QVariantList byCase{kCase};
        // Keys are left to the database, as no other row refers to these. Each statement binds
        // exactly one value, the case; a statement added here with a second parameter would not
        // fit the shared list.
        for (const char *sql : {
                 "INSERT INTO d_case_sfb (case_guid) VALUES ($1)",
                 "INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, '" "{F11ED000-0000-0000-0000-E00000000002}" "', 2)",
                 "INSERT INTO d_case_hour_rate (case_guid, hour_rate) VALUES ($1, 500)",
                 "INSERT INTO d_case_commission_rate (case_guid, commission_rate) VALUES ($1, 0.1)",
                 "INSERT INTO d_case_action_log (case_guid, action_type) VALUES ($1, 3)",
                 "INSERT INTO d_case_prog (case_guid, title) VALUES ($1, '立案')",
                 "INSERT INTO d_case_ref (case_guid, ref_title) VALUES ($1, '法条')",
                 "INSERT INTO d_pm_task (case_guid, task_subject) VALUES ($1, '阅卷')",
                 "INSERT INTO d_pm_appointment (case_guid, app_subject) VALUES ($1, '会见')",
             })
            execute(QString::fromLatin1(sql), byCase);
        // The file, the document and the approval log hang together: held() and kOwned reach the
        // file and the log only through the document of the case. Without the document row, or
        // with another doc_file_guid in it, both would count as 0 and their statements would match
        // nothing.
        execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_content, file_size) "
                               "VALUES ($1, 'a.txt', $2, 3)"),
                {kFile, QByteArray("abc")});
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_file_guid) "
                               "VALUES ($1, $2, 'W-1', '起诉状', $3)"),
                {kDoc, kCase, kFile});
        execute(QStringLiteral("INSERT INTO d_case_doc_appr_log (doc_guid) VALUES ($1)"), {kDoc});
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, recvable_amt) "
                               "VALUES ($1, $2, 1, 50000)"),
                {kFee, kCase});
        // A second row under the fee with recv_amt and no recvable_amt. It raises the row count to
        // 2 but adds nothing to the sum of recvable_amt, which stays at 50000.
        execute(QStringLiteral("INSERT INTO d_case_trans (_pguid_, case_guid, trans_type, recv_amt) VALUES ($1, $2, 5, 100)"),
                {kFee, kCase});
        execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, charge_desc) "
                               "VALUES ($1, $2, $3, '开庭')"),
                {kHour, kCase, kLead});
        // INSERT with SELECT stores nothing when s_sys_res_func has no row with this path_str, and
        // raises no error then. The grant therefore depends on the seeded function list; without
        // it the d_access_res statements of kOwned would find no row.
        execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid) "
                               "SELECT $1, 1, $2, _guid_ FROM s_sys_res_func WHERE path_str = '00010001'"),
                {kCase, kColleagueUser});
    }

    // Runs the entries as one transaction through the engine; the engine's error when it refuses.
    QString run(const std::vector<Entry> &entries)
    {
        QString error;
        // An empty result means the whole transaction was stored; callers compare with an empty
        // string for success and with kFiled for the refusal.
        return runTransaction(m_engine, entries, nullptr, &error) ? QString() : error;
    }

    // The filing as its dialog's owner stores it: the entry (keyed by n), the filing data, the status.
    QString file(const QString &caseGuid, int n = 1)
    {
        // The status must come last. The log entry and the filing data are written while the case
        // is still open; once it stands at 50, an insert of this kind into d_case_action_log and a
        // change of file_no are refused. Pass a new n for a second filing of a case, since n makes
        // the key of the log entry: 1 gives L00000000001, 2 gives L00000000002.
        return run({{QStringLiteral("actionlog"), QStringLiteral("case.addactionlogitem"), {},
                     {{QStringLiteral("_guid_"), filedGuid('L', n)},
                      {QStringLiteral("case_guid"), caseGuid},
                      {QStringLiteral("create_emp_guid"), kLead},
                      {QStringLiteral("action_type"), QStringLiteral("4")},
                      {QStringLiteral("action_sub_type"), QStringLiteral("0")},
                      {QStringLiteral("action_result_code"), QStringLiteral("0")},
                      {QStringLiteral("action_result"), QStringLiteral("DA2026-001")},
                      {QStringLiteral("action_emp_guid"), kLead}}},
                    {QStringLiteral("casedata"), QStringLiteral("case.updatecaseactionitem"),
                     {{QStringLiteral("guid"), caseGuid}},
                     {{QStringLiteral("file_date"), QStringLiteral("2026-12-30 00:00:00")},
                      {QStringLiteral("file_no"), QStringLiteral("DA2026-001")}}},
                    {QStringLiteral("setcasestatus"), QStringLiteral("case.setcasestatus"),
                     {{QStringLiteral("caseguid"), caseGuid}, {QStringLiteral("status"), QStringLiteral("50")}},
                     {}}});
    }

    // The restore as its dialog's owner stores it once the two users are confirmed.
    QString restore(const QString &caseGuid, int n = 1)
    {
        // Here the log entry is written while the case is still filed. An entry of action_type 4
        // is refused at that point, as kOwned shows, so this one of type 5 has to be let through
        // for the transaction to succeed. The move to 60 then opens the case; file_no is not
        // touched and keeps the value from the filing.
        return run({{QStringLiteral("actionlog"), QStringLiteral("case.addactionlogitem"), {},
                     {{QStringLiteral("_guid_"), filedGuid('R', n)},
                      {QStringLiteral("case_guid"), caseGuid},
                      {QStringLiteral("create_emp_guid"), kLead},
                      {QStringLiteral("action_type"), QStringLiteral("5")},
                      {QStringLiteral("action_sub_type"), QStringLiteral("0")},
                      {QStringLiteral("action_result_code"), QStringLiteral("0")},
                      {QStringLiteral("action_result"), QStringLiteral("fl，fc")},
                      {QStringLiteral("action_emp_guid"), kLead},
                      {QStringLiteral("action_emp_guid2"), kColleague},
                      {QStringLiteral("action_remark"), QStringLiteral("补充证据")}}},
                    {QStringLiteral("setcasestatus"), QStringLiteral("case.setcasestatus"),
                     {{QStringLiteral("caseguid"), caseGuid}, {QStringLiteral("status"), QStringLiteral("60")}},
                     {}}});
    }

    // What the case and its rows hold: the case's own fields, then a count and a sum per table.
    QString held(const QString &caseGuid)
    {
        const QVariantList byCase{caseGuid};
        // MAX makes the query answer one row even when the case is gone, and COALESCE turns its
        // null into "-". An open fixture case reads "40 合同纠纷 思路", a filed one "50 合同纠纷 思路".
        QStringList parts{scalar(*m_conn, pelk::db::Statement{
            QStringLiteral("SELECT COALESCE(MAX(case_status || ' ' || case_name || ' ' || case_desc), '-') FROM d_case "
                           "WHERE _guid_ = $1"),
            byCase})};
        for (const OwnedTable &t : kOwned) {
            const QString table = QString::fromLatin1(t.name);
            // Most tables carry case_guid themselves. The approval log and the file are found
            // through the case's documents, and the grants through res_guid together with res_type
            // 1. A new table in kOwned without a case_guid column needs its own branch here.
            QString where = QStringLiteral("case_guid = $1");
            if (table == u"d_case_doc_appr_log")
                where = QStringLiteral("doc_guid IN (SELECT d._guid_ FROM d_case_doc d WHERE d.case_guid = $1)");
            else if (table == u"d_case_doc_file")
                where = QStringLiteral("_guid_ IN (SELECT d.doc_file_guid FROM d_case_doc d WHERE d.case_guid = $1)");
            else if (table == u"d_access_res")
                where = QStringLiteral("res_guid = $1 AND res_type = 1");
            parts.append(table + u'=' +
                         scalar(*m_conn, pelk::db::Statement{
                                             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), byCase}));
        }
        // The counts notice rows added or removed, but not a changed amount. The sum does: the
        // d_case_trans update of kOwned would turn 50000 into 2, as it sets both rows to 1.
        parts.append(scalar(*m_conn, pelk::db::Statement{
            QStringLiteral("SELECT CAST(SUM(recvable_amt) AS INTEGER) FROM d_case_trans WHERE case_guid = $1"), byCase}));
        return parts.join(u' ');
    }

    // The database's refusal of a raw statement; empty when it ran.
    QString refusal(const QString &sql, const QVariantList &values)
    {
        try {
            m_conn->execute(pelk::db::Statement{sql, values});
            return {};
        } catch (const pelk::Error &e) {
            // A refusal without a description must not be mistaken for success, which is the empty
            // string, so it gets a marker text. That marker does not contain kFiled either and
            // fails the tests that expect the sentence.
            return e.description().isEmpty() ? QStringLiteral("<refused>") : e.description();
        }
    }

    // The engine's own calls that add a fee, a document and an hour item to the case, and save the
    // general tab's fields; each answers the engine's error, empty when it stored.
    QString addFee(const QString &caseGuid, const QString &key)
    {
        const QString row = rowXml({{QStringLiteral("_guid_"), key},
                                    {QStringLiteral("case_guid"), caseGuid},
                                    {QStringLiteral("trans_type"), QStringLiteral("1")},
                                    {QStringLiteral("recvable_amt"), QStringLiteral("1234")}});
        // The result is either empty or the engine's last error, which is read right after the
        // failed call so that no later call can replace it.
        return m_engine.SimpleAddDataItem(QStringLiteral("case.addtransitem"), nullptr, row) ? QString()
                                                                                             : m_engine.GetLastError();
    }
    QString addDoc(const QString &caseGuid, const QString &key)
    {
        const QString row = rowXml({{QStringLiteral("_guid_"), key},
                                    {QStringLiteral("case_guid"), caseGuid},
                                    {QStringLiteral("doc_title"), QStringLiteral("代理词")}});
        return m_engine.SimpleAddDataItem(QStringLiteral("case.addcasedocitem"), nullptr, row) ? QString()
                                                                                               : m_engine.GetLastError();
    }
    QString addHour(const QString &caseGuid, const QString &key)
    {
        QString answer;
        // This function runs as SQL with an answer instead of adding a data item, so success has
        // two parts: the call runs, and its answer says that a row was added. The parameter object
        // made by items() is a temporary that lives until the end of this whole expression, which
        // is why get() can be passed directly.
        const bool ran = m_engine.SimpleExecuteSQL(
            QStringLiteral("case.addhourchargeitem"),
            items({{QStringLiteral("guid"), key},
                   {QStringLiteral("caseguid"), caseGuid},
                   {QStringLiteral("empguid"), kLead},
                   {QStringLiteral("lawyer"), kLead},
                   {QStringLiteral("hourrate"), QStringLiteral("500")},
                   {QStringLiteral("chargedesc"), QStringLiteral("会见")},
                   {QStringLiteral("hasstart"), QStringLiteral("0")},
                   {QStringLiteral("starttime"), QStringLiteral("1899-12-30 00:00:00")},
                   {QStringLiteral("hasend"), QStringLiteral("0")},
                   {QStringLiteral("endtime"), QStringLiteral("1899-12-30 00:00:00")},
                   {QStringLiteral("remark"), QString()}})
                .get(),
            &answer, true);
        if (!ran)
            return m_engine.GetLastError();
        const auto rows = rowsOfXml(answer);
        // The size is tested first, so front() is not reached on an empty answer. A call that ran
        // without adding its row gives a text of its own, distinct from both success and the filed
        // sentence.
        return rows.size() == 1 && rows.front().at(QStringLiteral("added")) == u"1" ? QString()
                                                                                    : QStringLiteral("<not added>");
    }
    QString saveGeneral(const QString &caseGuid)
    {
        // The current row_version is read immediately before each save and sent along with it. An
        // outdated version can then not be the cause of a refusal, which leaves the filed state as
        // what is being tested.
        const QString version =
            scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT row_version FROM d_case WHERE _guid_ = $1"),
                                                {caseGuid}});
        return m_engine.SimpleUpdateDataItem(QStringLiteral("case.updatecaseitemversion"),
                                             items({{QStringLiteral("guid"), caseGuid},
                                                    {QStringLiteral("rowversion"), version}})
                                                 .get(),
                                             rowXml({{QStringLiteral("case_solution"), QStringLiteral("新思路")}}))
                   ? QString()
                   : m_engine.GetLastError();
    }
    std::vector<Row> deleteCase(const QString &caseGuid)
    {
        QString xml;
        // EXPECT_TRUE is needed because ASSERT macros return without a value and cannot be used in
        // a function that returns one. The call itself is expected to run even for a filed case;
        // whether the case was deleted stands in result_code of the answer's row, so callers check
        // for one row before they read it.
        EXPECT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.delete"),
                                              items({{QStringLiteral("guid"), caseGuid},
                                                     {QStringLiteral("empguid"), kLead}})
                                                  .get(),
                                              &xml, true))
            << m_engine.GetLastError().toStdString();
        return rowsOfXml(xml);
    }
};

} // namespace

TEST_P(FirmDbFiledCaseTest, EveryStatementOnAFiledCaseIsRefusedAndChangesNothing)
{
    // Fatal on failure, since every refusal below presupposes a filed case.
    ASSERT_EQ(file(kCase), QString());
    EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{
                                  QStringLiteral("SELECT case_status || ' ' || file_no FROM d_case WHERE _guid_ = $1"), {kCase}}),
              QStringLiteral("50 DA2026-001"));
    // Taken after the filing, which itself changed the status and added a log entry: the text
    // starts with "50 合同纠纷 思路" and counts d_case_action_log=2, one row from the fixture and one
    // from the filing.
    const QString filed = held(kCase);

    // The case's own row: its fields, another status than the restore's, the row itself.
    for (const char *sql : {"UPDATE d_case SET case_desc = '改过的思路' WHERE _guid_ = $1",
                            "UPDATE d_case SET case_status = 30 WHERE _guid_ = $1",
                            "UPDATE d_case SET file_no = 'X' WHERE _guid_ = $1", "DELETE FROM d_case WHERE _guid_ = $1"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(refusal(QString::fromLatin1(sql), {kCase}).contains(kFiled));
        EXPECT_EQ(held(kCase), filed);
    }
    // Every kind of statement on every table of its rows.
    for (const OwnedTable &t : kOwned) {
        for (const char *sql : {t.insert, t.update, t.remove}) {
            if (!sql)
                continue;
            SCOPED_TRACE(sql);
            // One key serves all the statements, because a refused insert leaves no row behind to
            // collide with the next. The updates and deletes exclude that key and so aim at the
            // fixture's rows.
            EXPECT_TRUE(refusal(QString::fromLatin1(sql), {kCase, filedGuid('N', 1)}).contains(kFiled));
            EXPECT_EQ(held(kCase), filed);
        }
    }
    // The case's functions: a fee, a document and an hour item, the general tab's save, the case's
    // deletion, a second filing.
    for (const auto &[name, error] : {std::pair{"fee", addFee(kCase, filedGuid('N', 2))},
                                      std::pair{"document", addDoc(kCase, filedGuid('N', 3))},
                                      std::pair{"hour item", addHour(kCase, filedGuid('N', 4))},
                                      std::pair{"general", saveGeneral(kCase)},
                                      std::pair{"filing again", file(kCase, 2)}}) {
        // All five calls have already run when this body is first entered, because the list is
        // built completely beforehand, in order. The error belongs to the named call, but a row
        // stored by one of them would fail the held() check under every name.
        SCOPED_TRACE(name);
        EXPECT_EQ(error, kFiled);
        EXPECT_EQ(held(kCase), filed);
    }
    const auto answer = deleteCase(kCase);
    ASSERT_EQ(answer.size(), 1u);
    // Unlike the other functions, a refused deletion is no engine error: it answers code 1 with
    // the sentence in result_str, and code 0 when the case was deleted.
    EXPECT_EQ(answer.front().at(QStringLiteral("result_code")), QStringLiteral("1"));
    EXPECT_EQ(answer.front().at(QStringLiteral("result_str")), kFiled);
    EXPECT_EQ(held(kCase), filed);
    // The refused calls must leave nothing behind in s_call_answer either.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_call_answer")), QStringLiteral("0"));

    // The other case, not filed, takes all of it as before.
    EXPECT_EQ(addFee(kOtherCase, filedGuid('O', 1)), QString());
    EXPECT_EQ(addDoc(kOtherCase, filedGuid('O', 2)), QString());
    EXPECT_EQ(addHour(kOtherCase, filedGuid('O', 3)), QString());
    EXPECT_EQ(saveGeneral(kOtherCase), QString());
}

TEST_P(FirmDbFiledCaseTest, TheRestoreWritesAndOpensTheCaseAgain)
{
    ASSERT_EQ(file(kCase), QString());
    // Only the restore's own entry in the log: its transaction is stored whole.
    ASSERT_EQ(restore(kCase), QString());
    EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{
                                  QStringLiteral("SELECT case_status || ' ' || file_no FROM d_case WHERE _guid_ = $1"), {kCase}}),
              QStringLiteral("60 DA2026-001"));
    // The filing's entry of type 4 and the restore's of type 5 make 2; the fixture's entry has
    // type 3 and is not counted.
    EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{
                                  QStringLiteral("SELECT COUNT(*) FROM d_case_action_log WHERE case_guid = $1 "
                                                 "AND action_type IN (4, 5)"),
                                  {kCase}}),
              QStringLiteral("2"));

    // The same four calls that answer kFiled in the first test must now store, and their values
    // are read back in the next check.
    EXPECT_EQ(addFee(kCase, filedGuid('N', 2)), QString());
    EXPECT_EQ(addDoc(kCase, filedGuid('N', 3)), QString());
    EXPECT_EQ(addHour(kCase, filedGuid('N', 4)), QString());
    EXPECT_EQ(saveGeneral(kCase), QString());
    // The fee of 50000 and the added 1234 make 51234, and the new case_solution shows that the
    // general save arrived. This has to come before the loop below, whose d_case_trans update sets
    // recvable_amt to 1 on every row of the case.
    EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{
                                  QStringLiteral("SELECT case_solution || ' ' || CAST(SUM(t.recvable_amt) AS INTEGER) "
                                                 "FROM d_case c JOIN d_case_trans t ON t.case_guid = c._guid_ "
                                                 "WHERE c._guid_ = $1 GROUP BY c.case_solution"),
                                  {kCase}}),
              QStringLiteral("新思路 51234"));
    for (const OwnedTable &t : kOwned) {
        SCOPED_TRACE(t.name);
        // No row has the key N with number 9, so the exclusion in the updates spares nothing and
        // the rows just added are changed along with the fixture's.
        EXPECT_EQ(refusal(QString::fromLatin1(t.update), {kCase, filedGuid('N', 9)}), QString());
    }
    // Filed again, it is protected again; restored again, the case may be deleted with all it holds.
    ASSERT_EQ(file(kCase, 2), QString());
    EXPECT_TRUE(refusal(QStringLiteral("UPDATE d_case SET case_desc = '改' WHERE _guid_ = $1"), {kCase}).contains(kFiled));
    // The second round uses n = 2 for both transactions, as the log still holds the entries keyed
    // with 1.
    ASSERT_EQ(restore(kCase, 2), QString());
    const auto answer = deleteCase(kCase);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer.front().at(QStringLiteral("result_code")), QStringLiteral("0"));
    // The leading "-" says that the d_case row is gone. The prefix relies on d_case_sfb and
    // d_case_contact being the first two entries of kOwned, so a table put before them changes
    // this text.
    EXPECT_TRUE(held(kCase).startsWith(QStringLiteral("- d_case_sfb=0 d_case_contact=0")));
}

// A restore's move that changes anything else along with the status is no restore.
TEST_P(FirmDbFiledCaseTest, OnlyTheStatusLeavesTheFiledState)
{
    ASSERT_EQ(file(kCase), QString());
    const QString filed = held(kCase);
    EXPECT_TRUE(refusal(QStringLiteral("UPDATE d_case SET case_status = 30 WHERE _guid_ = $1"), {kCase}).contains(kFiled));
    // 40 is the status the case had before its filing; even going back to that is refused.
    EXPECT_TRUE(refusal(QStringLiteral("UPDATE d_case SET case_status = 40 WHERE _guid_ = $1"), {kCase}).contains(kFiled));
    EXPECT_EQ(held(kCase), filed);
    // The state's own function refuses any other move than the restore's.
    EXPECT_FALSE(run({{QStringLiteral("setcasestatus"), QStringLiteral("case.setcasestatus"),
                       {{QStringLiteral("caseguid"), kCase}, {QStringLiteral("status"), QStringLiteral("40")}},
                       {}}})
                     .isEmpty());
    EXPECT_EQ(held(kCase), filed);
    // The bare statement runs without a log entry, so the table's own rule looks at the status
    // change and not at the rest of the restore. It stands last because it opens the case, after
    // which the refusals above would no longer hold.
    EXPECT_EQ(refusal(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kCase}), QString());
}

// Runs every test of the fixture once per backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbFiledCaseTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
