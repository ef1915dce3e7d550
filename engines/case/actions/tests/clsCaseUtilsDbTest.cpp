// SPDX-License-Identifier: GPL-3.0-or-later
// The case actions helper on a seeded firm database, both backends, driven through scripted dialogs
// and a recording listener: what each action stores in one transaction, the state table, the
// two-user restore check, close requests and decisions, rights, per-case settings and progress.
#include "CaseCmdTestFixture.h"
#include "ScriptedCaseUtilsDialog.h"
#include "clsCaseUtils.h"

#include "PcuGeneralItems.h"
#include "PelkPassword.h"

#include "DbRecordset.h"

using Dlg = ScriptedCaseUtilsDialog;

namespace {

using Cols = std::vector<std::pair<QString, QString>>;

// Columns are added in the order of the vector, and the tests rely on equal lists giving equal
// text: they compare whole XML strings, for example the result of a close with the row its dialog
// handed over. A list that reordered its entries would break those comparisons.
QString RowXml(const Cols &cCols)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cCols)
        row.Add(name, value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The helper with its private procedures within the tests' reach.
class CaseUtilsTestAccess : public clsCaseUtils
{
public:
    using clsCaseUtils::m_cErrO;
    using clsCaseUtils::prvSaveCloseApproval;
};

// These GUIDs are fixed so that a test can name a row before it is stored. A dialog row carries
// kClose, kFile or kRestore as its _guid_, and the tests then look up the stored log entry by that
// same value. The letter keeps the kinds apart: '9' for log entries, 'C' for progress entries, 'E'
// for employees.
const QString kClose = CaseCmdsOnFirmDatabase::Guid('9', 1);
const QString kFile = CaseCmdsOnFirmDatabase::Guid('9', 2);
const QString kRestore = CaseCmdsOnFirmDatabase::Guid('9', 3);
const QString kProg = CaseCmdsOnFirmDatabase::Guid('C', 1);
const QString kProgElsewhere = CaseCmdsOnFirmDatabase::Guid('C', 2);
const QString kZhangEmp = CaseCmdsOnFirmDatabase::Guid('E', 7);
const QString kWangEmp = CaseCmdsOnFirmDatabase::Guid('E', 8);

} // namespace

// Adds to the base fixture what every test here shares: a listener whose signals are written down
// as text in notices, a log of what the scripted dialogs saw, and row builders for the three case
// actions. A test puts the case into a state, registers a scripted dialog, calls the helper, and
// then compares the stored rows, log and notices.
class CaseUtilsOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function. The macro makes
        // this one return as well, so lookup is not used after a base setup that failed halfway.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_s_case_action_type"))) << lookup->GetLastError().toStdString();
        // Each notice becomes one line, with 0 for added, 1 for updated and 2 for deleted in
        // front, so a stored close reads "1|2000|<guid>|<row xml>". The id goes in with its own
        // arg call, while d and p go in together: the two-argument form replaces both places in
        // one pass, so a "%3" inside d is not taken for a place to fill. The connection ends with
        // listener, a member of the same object as the captured this.
        QObject::connect(&listener, &DataChangeListener::DataAdded, [this](qint32 id, const QString &d, const QString &p) {
            notices.append(QStringLiteral("0|%1|%2|%3").arg(id).arg(d, p));
        });
        QObject::connect(&listener, &DataChangeListener::DataUpdated, [this](qint32 id, const QString &d, const QString &p) {
            notices.append(QStringLiteral("1|%1|%2|%3").arg(id).arg(d, p));
        });
        QObject::connect(&listener, &DataChangeListener::DataDeleted, [this](qint32 id, const QString &d, const QString &p) {
            notices.append(QStringLiteral("2|%1|%2|%3").arg(id).arg(d, p));
        });
    }

    // Each call gives a new helper, so an error text or other state of an earlier call cannot show
    // up in the next one. The helper gets plain pointers to the host and the listener, which
    // belong to the fixture, so it must not be kept beyond the test. Pass false to check a store
    // that has nobody to notify.
    std::unique_ptr<CaseUtilsTestAccess> Utils(bool bWithListener = true)
    {
        auto utils = std::make_unique<CaseUtilsTestAccess>();
        utils->SetHostObj(host.get());
        if (bWithListener)
            utils->SetDataChangeListener(&listener);
        return utils;
    }

    // The case's state as the test needs it; a filed case first leaves it as the schema lets it, by the
    // restore's move, since nothing of it changes before.
    void SetStatus(const QString &sCase, qint32 nStatus)
    {
        // Matches only a case now at 50, which goes to 60 first; for any other state this
        // statement changes nothing. SetStatus(kOwnCase, 40) on a filed case therefore runs 50,
        // 60, 40, and SetStatus(kOwnCase, 50) on one already filed runs 50, 60, 50.
        Execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1 AND case_status = 50"), {sCase});
        Execute(QStringLiteral("UPDATE d_case SET case_status = $1 WHERE _guid_ = $2"), {nStatus, sCase});
    }

    // Each row's columns joined by "|", NULL as "-".
    QStringList Rows(const QString &sSql, const QVariantList &cValues = {})
    {
        // NULL and the empty string stay apart in the result: NULL gives "-", while an empty
        // column gives nothing between its bars, as in "1|900|" for an empty remark. A query
        // without rows gives an empty list, which the tests use to show that nothing was stored.
        QStringList rows;
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        for (; !rs->atEnd(); rs->moveNext()) {
            QStringList cols;
            for (qint32 i = 0; i < rs->fieldCount(); ++i) {
                const QVariant value = rs->field(i).value();
                cols.append(value.isNull() ? QStringLiteral("-") : value.toString());
            }
            rows.append(cols.join(u'|'));
        }
        return rows;
    }

    QString Status(const QString &sCase)
    {
        // The state comes back as text, so callers compare it with "40" or QString::number(...).
        // value(0) gives an empty string when the case does not exist, where an index would run
        // past the end of the list.
        return Rows(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {sCase}).value(0);
    }

    qint32 LogCount(const QString &sCase)
    {
        // Entries are counted by their case and not by their GUID, so one stored under an
        // unexpected GUID is still noticed, while one stored for another case is not.
        return Rows(QStringLiteral("SELECT COUNT(*) FROM d_case_action_log WHERE case_guid = $1"), {sCase})
            .value(0)
            .toInt();
    }

    // The two users who confirm restores, and a disabled one.
    void AddRestoreUsers()
    {
        // One employee has one user: the disabled user belongs to an employee of its own.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E7', '张律师', 3), "
                               "($2, 'E8', '王律师', 3), ($3, 'E9', '旧律师', 3)"),
                {kZhangEmp, kWangEmp, Guid('E', 9)});
        // The values follow the numbers and not their order in the text: $3, $6 and $9 are the
        // password hashes, $7 is the one role all three users share, and $10 is the employee of
        // the disabled user. Only hashes are stored, so a test has to type the plain text again,
        // for example "zhang-secret". The employees are inserted first because emp_guid names
        // them.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, password_hash, "
                               "obsolete_flag) VALUES ($1, 'zhang', '张律师', $2, $7, $3, 0), "
                               "($4, 'wang', '王律师', $5, $7, $6, 0), ($8, 'old', '旧用户', $10, $7, $9, 1)"),
                {Guid('F', 7), kZhangEmp, pelk::crypto::hashPassword(QStringLiteral("zhang-secret")), Guid('F', 8),
                 kWangEmp, pelk::crypto::hashPassword(QStringLiteral("wang-secret")),
                 QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}"), Guid('F', 9),
                 pelk::crypto::hashPassword(QStringLiteral("old-secret")), Guid('E', 9)});
    }

    // A close without an approver, which the helper stores at once. Tests that want a close
    // request append need_approval_emp_guid to this list. The closing employee is kOtherEmp while
    // the administrator is logged on, so a log entry that mixed up who acted and who recorded it
    // would show.
    static Cols CloseRow(const QString &sCase)
    {
        // The amounts and types differ from each other (1, 2, 1000, 200), so two columns stored in
        // each other's place would not pass the comparison with d_case.
        return {{QStringLiteral("_guid_"), kClose},
                {QStringLiteral("case_guid"), sCase},
                {QStringLiteral("close_date"), QStringLiteral("2026-03-01 10:30:00")},
                {QStringLiteral("close_emp_guid"), kOtherEmp},
                {QStringLiteral("case_developer_name"), QStringLiteral("案源甲")},
                {QStringLiteral("case_close_type"), QStringLiteral("1")},
                {QStringLiteral("case_trial_type"), QStringLiteral("2")},
                {QStringLiteral("avoid_lost"), QStringLiteral("1000")},
                {QStringLiteral("return_owe"), QStringLiteral("200")},
                {QStringLiteral("case_experience"), QStringLiteral("经验")},
                {QStringLiteral("case_summary"), QStringLiteral("总结")}};
    }

    // As with the close, the acting employee is not the one logged on. The file number is expected
    // twice after the store: in file_no of the case and as action_result of the log entry.
    static Cols FileRow(const QString &sCase)
    {
        return {{QStringLiteral("_guid_"), kFile},
                {QStringLiteral("case_guid"), sCase},
                {QStringLiteral("case_id"), QStringLiteral("2026-0001")},
                {QStringLiteral("file_no"), QStringLiteral("档-7")},
                {QStringLiteral("file_emp_guid"), kOtherEmp},
                {QStringLiteral("file_date"), QStringLiteral("2026-04-02 09:00:00")}};
    }

    // Carries both passwords in plain text, as the dialog hands them over. The passwords of the
    // users added above all contain "secret", so a single search for that word in the result, the
    // notices or the log shows whether either of them got through.
    static Cols RestoreRow(const QString &sCase, const QString &sUid1, const QString &sPwd1, const QString &sUid2,
                           const QString &sPwd2)
    {
        return {{QStringLiteral("_guid_"), kRestore},
                {QStringLiteral("case_guid"), sCase},
                {QStringLiteral("case_id"), QStringLiteral("2026-0001")},
                {QStringLiteral("uid1"), sUid1},
                {QStringLiteral("uid2"), sUid2},
                {QStringLiteral("pwd1"), sPwd1},
                {QStringLiteral("pwd2"), sPwd2},
                {QStringLiteral("remark"), QStringLiteral("重新审理")}};
    }

    DataChangeListener listener;
    // Grows over the whole test unless it is cleared: resetting log does not touch it. Some tests
    // use this to check the notices of several stores together at the end.
    QStringList notices;
    // The factories keep a reference to this object, so it must outlive each registered dialog.
    // Assigning {} empties it in place and leaves that reference valid, which is how a test starts
    // a new round.
    Dlg::Log log;
};

TEST_P(CaseUtilsOnFirmDatabase, DirectCloseStoresLogCaseStateAndCloseMessage)
{
    SetStatus(kOwnCase, 30);
    const QString row = RowXml(CloseRow(kOwnCase));
    // The guard has to live until the helper has run, since its destructor takes the factory away
    // again. The steps then play in order inside the dialog: list the cases, look one up by its
    // number with no GUID given, and store the close.
    Dlg::Registered<CaseActionCloseFactory> dialogs(
        log, {Dlg::ListCases(kAdminEmp), Dlg::ReadCase({}, QStringLiteral("2026-0001")), Dlg::Add(kClose, row)});
    auto utils = Utils();
    QString result;
    const QString options = RowXml({{QStringLiteral("case_guid"), kOwnCase}});
    ASSERT_TRUE(utils->CaseClose(options, options, result, nullptr)) << utils->GetLastError().toStdString();

    EXPECT_EQ(result, row);
    EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(u';').toStdString();
    // Only the two queries leave an answer; the store of the third step shows up in errors or in
    // the result instead. This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(log.answers.size(), 2);
    EXPECT_TRUE(log.answers[0].contains(kOwnCase)) << log.answers[0].toStdString();
    EXPECT_EQ(log.answers[1], kOwnCase + QStringLiteral("|2026-0001"));
    EXPECT_EQ(log.calls, QStringList({QStringLiteral("SetOption(") + options + u')', QStringLiteral("SetData(") + options + u')'}));
    // Two employees appear in the entry: create_emp_guid is the administrator who is logged on,
    // and action_emp_guid is the one the row names as closing the case. The row has no remark, and
    // the entry is expected to hold the text "[未填写]" for it, not NULL, which would read "-".
    EXPECT_EQ(Rows(QStringLiteral("SELECT _guid_, create_emp_guid, action_type, action_sub_type, action_sub_name, "
                                  "pelk_datetimetext(action_date), action_result_code, action_result, action_remark, "
                                  "action_emp_guid FROM d_case_action_log WHERE case_guid = $1"),
                   {kOwnCase}),
              QStringList({kClose + u'|' + kAdminEmp + QStringLiteral("|3|0|结案|2026-03-01 10:30:00|0|同意审批|[未填写]|") +
                           kOtherEmp}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT case_status, pelk_datetimetext(close_date), close_emp_guid, case_developer_name, "
                                  "case_close_type, case_trial_type, avoid_lost, return_owe, case_experience, case_summary "
                                  "FROM d_case WHERE _guid_ = $1"),
                   {kOwnCase}),
              QStringList({QStringLiteral("40|2026-03-01 10:30:00|") + kOtherEmp + QStringLiteral("|案源甲|1|2|1000|200|经验|总结")}));
    // The close message reaches the lead lawyer.
    EXPECT_EQ(Rows(QStringLiteral("SELECT emp_guid FROM d_pm_alert WHERE case_guid = $1"), {kOwnCase}),
              QStringList({kAdminEmp}));
    // One store gives exactly one notice. It carries the GUID of the new log entry, not that of
    // the case, together with the row as the dialog gave it.
    EXPECT_EQ(notices, QStringList({QStringLiteral("1|2000|") + kClose + u'|' + row}));
}

// Takes one case through two actions, 40 to 50 by filing and 50 to 60 by restoring. The second
// part depends on the first having stored its state, so the two blocks cannot change places.
TEST_P(CaseUtilsOnFirmDatabase, FilingAndRestoringStoreLogCaseAndState)
{
    SetStatus(kOwnCase, 40);
    AddRestoreUsers();
    const QString fileRow = RowXml(FileRow(kOwnCase));
    {
        // The inner block ends the registration of the filing dialog and the life of its helper
        // before the restore starts with its own dialog and a new helper.
        Dlg::Registered<CaseActionFileFactory> dialogs(log, {Dlg::ListCases(kAdminEmp), Dlg::Add(kFile, fileRow)});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseFile({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
        EXPECT_EQ(result, fileRow);
    }
    EXPECT_TRUE(log.answers.value(0).contains(kOwnCase)) << log.answers.value(0).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT case_status, file_no, pelk_datetimetext(file_date) FROM d_case WHERE _guid_ = $1"),
                   {kOwnCase}),
              QStringList({QStringLiteral("50|档-7|2026-04-02 09:00:00")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT action_type, action_sub_type, pelk_datetimetext(action_date), action_result_code, "
                                  "action_result, action_emp_guid, create_emp_guid FROM d_case_action_log WHERE _guid_ = $1"),
                   {kFile}),
              QStringList({QStringLiteral("4|0|2026-04-02 09:00:00|0|档-7|") + kOtherEmp + u'|' + kAdminEmp}));

    // Clears the answers of the filing, so value(0) below is the case list of the restore dialog.
    // The notices are kept on purpose: the check at the end expects one from each action.
    log = {};
    // The second user is stored as "wang" and typed here as "WANG". The restore must find him all
    // the same, and the log entry keeps both ids as they were typed: "zhang，WANG".
    const QString restoreRow =
        RowXml(RestoreRow(kOwnCase, QStringLiteral("zhang"), QStringLiteral("zhang-secret"), QStringLiteral("WANG"),
                          QStringLiteral("wang-secret")));
    {
        Dlg::Registered<CaseActionRestoreFactory> dialogs(log, {Dlg::ListCases(kAdminEmp), Dlg::Add(kRestore, restoreRow)});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseRestore({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
        // The result cannot be compared with restoreRow, as the other actions do with their rows,
        // because the passwords must have been taken out of it. The test checks that there is a
        // result and that no password is in it.
        EXPECT_FALSE(result.isEmpty());
        EXPECT_FALSE(result.contains(QStringLiteral("secret"))) << result.toStdString();
    }
    EXPECT_TRUE(log.answers.value(0).contains(kOwnCase)) << log.answers.value(0).toStdString();
    EXPECT_EQ(Status(kOwnCase), QStringLiteral("60"));
    // The row names the two users by id only. The log entry must hold the employees behind them,
    // the first in action_emp_guid and the second in action_emp_guid2.
    EXPECT_EQ(Rows(QStringLiteral("SELECT action_type, action_result_code, action_result, action_emp_guid, action_emp_guid2, "
                                  "action_remark FROM d_case_action_log WHERE _guid_ = $1"),
                   {kRestore}),
              QStringList({QStringLiteral("5|0|zhang，WANG|") + kZhangEmp + u'|' + kWangEmp + QStringLiteral("|重新审理")}));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], QStringLiteral("1|2000|") + kFile + u'|' + fileRow);
    EXPECT_TRUE(notices[1].startsWith(QStringLiteral("1|2000|") + kRestore + u'|'));
    EXPECT_FALSE(notices[1].contains(QStringLiteral("secret"))) << notices[1].toStdString();
    EXPECT_FALSE(notices[1].contains(QStringLiteral("pwd"))) << notices[1].toStdString();
}

TEST_P(CaseUtilsOnFirmDatabase, StateTableRefusesMovesItDoesNotAllow)
{
    AddRestoreUsers();
    // One attempted move: the state the case starts in, the action tried ('C' close, 'F' file, 'R'
    // restore) and whether it must be stored.
    struct Case
    {
        const char *name;
        qint32 status;
        char op;
        bool stored;
    };
    const Case cases[] = {
        {"filing a case in process", 30, 'F', false}, {"restoring a closed case", 40, 'R', false},
        {"closing a filed case", 50, 'C', false},     {"closing a restored case", 60, 'C', true},
        {"filing a restored case", 60, 'F', true},    {"closing a closed case again", 40, 'C', true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case goes to 60 before its fields are cleared, because a filed case accepts no
        // change to them. The starting state is set last. Without this order, the round after one
        // that leaves the case at 50 could not reset close_date and file_no.
        SetStatus(kOwnCase, 60);
        Execute(QStringLiteral("DELETE FROM d_case_action_log"));
        Execute(QStringLiteral("DELETE FROM d_pm_alert"));
        Execute(QStringLiteral("UPDATE d_case SET close_date = NULL, file_no = NULL WHERE _guid_ = $1"), {kOwnCase});
        SetStatus(kOwnCase, c.status);
        log = {};
        notices.clear();
        auto utils = Utils();
        QString result;
        bool ok = false;
        if (c.op == 'C') {
            Dlg::Registered<CaseActionCloseFactory> d(log, {Dlg::Add(kClose, RowXml(CloseRow(kOwnCase)))});
            ok = utils->CaseClose({}, {}, result, nullptr);
        } else if (c.op == 'F') {
            Dlg::Registered<CaseActionFileFactory> d(log, {Dlg::Add(kFile, RowXml(FileRow(kOwnCase)))});
            ok = utils->CaseFile({}, {}, result, nullptr);
        } else {
            Dlg::Registered<CaseActionRestoreFactory> d(
                log, {Dlg::Add(kRestore, RowXml(RestoreRow(kOwnCase, QStringLiteral("zhang"), QStringLiteral("zhang-secret"),
                                                           QStringLiteral("wang"), QStringLiteral("wang-secret"))))});
            ok = utils->CaseRestore({}, {}, result, nullptr);
        }
        // The dialog itself opened; a refused store keeps it open and then it is cancelled.
        EXPECT_TRUE(ok) << utils->GetLastError().toStdString();
        // A refusal shows here and not in ok, which is true in every row because the dialog did
        // open. Filing a case at 30 gives ok true, an empty result, one error, no log entry, no
        // notice, and a case still at 30.
        EXPECT_EQ(result.isEmpty(), !c.stored);
        EXPECT_EQ(log.errors.size(), c.stored ? 0 : 1);
        EXPECT_EQ(LogCount(kOwnCase), c.stored ? 1 : 0);
        EXPECT_EQ(notices.size(), c.stored ? 1 : 0);
        if (!c.stored) {
            EXPECT_EQ(Status(kOwnCase), QString::number(c.status));
            // Both columns were set to NULL above, so an untouched case gives "--". Each part
            // needs its own COALESCE, since joining text with NULL gives NULL for the whole.
            EXPECT_EQ(Rows(QStringLiteral("SELECT COALESCE(pelk_datetimetext(close_date), '-') || COALESCE(file_no, '-') "
                                          "FROM d_case WHERE _guid_ = $1"),
                           {kOwnCase}),
                      QStringList({QStringLiteral("--")}));
            EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM d_pm_alert")).isEmpty());
        }
    }
    // Checked once after all rounds, so neither the stored moves nor the refused ones may leave a
    // row behind in this table.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM s_case_status_move")).isEmpty());
}

TEST_P(CaseUtilsOnFirmDatabase, RestoreNeedsTwoDifferentActiveUsersWithTheirPasswords)
{
    AddRestoreUsers();
    const QString refused = QStringLiteral("输入的用户名或密码错误。");
    struct Case
    {
        const char *name;
        QString uid1, pwd1, uid2, pwd2;
        QString error;
    };
    // A wrong password, an unknown id and an empty id are all answered with the same text, so the
    // answer does not tell which part was wrong. The row with one user twice types him as "zhang"
    // and "Zhang": the check for two different users must not be misled by letter case. The
    // disabled user gives his right password and is still refused, with a text of his own.
    const Case cases[] = {
        {"both right", QStringLiteral("zhang"), QStringLiteral("zhang-secret"), QStringLiteral("wang"), QStringLiteral("wang-secret"), {}},
        {"second password wrong", QStringLiteral("zhang"), QStringLiteral("zhang-secret"), QStringLiteral("wang"), QStringLiteral("zhang-secret"), refused},
        {"first password wrong", QStringLiteral("zhang"), QStringLiteral("x"), QStringLiteral("wang"), QStringLiteral("wang-secret"), refused},
        {"unknown id", QStringLiteral("nobody"), QStringLiteral("zhang-secret"), QStringLiteral("wang"), QStringLiteral("wang-secret"), refused},
        {"empty id", QString(), QString(), QStringLiteral("wang"), QStringLiteral("wang-secret"), refused},
        {"one user twice", QStringLiteral("zhang"), QStringLiteral("zhang-secret"), QStringLiteral("Zhang"), QStringLiteral("zhang-secret"),
         QStringLiteral("恢复卷宗需要两个不同的用户确认。")},
        {"a disabled user", QStringLiteral("old"), QStringLiteral("old-secret"), QStringLiteral("wang"), QStringLiteral("wang-secret"),
         QStringLiteral("该用户已被停用。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Going to 60 and back to 50 gives each row a filed case, whether the row before it
        // restored the case or left it filed.
        SetStatus(kOwnCase, 60);
        Execute(QStringLiteral("DELETE FROM d_case_action_log"));
        SetStatus(kOwnCase, 50);
        // Each row on its own, not as one more of a run of refusals.
        Execute(QStringLiteral("DELETE FROM s_logon_session WHERE module_name = 'case.restore'"));
        log = {};
        notices.clear();
        Dlg::Registered<CaseActionRestoreFactory> d(log, {Dlg::Add(kRestore, RowXml(RestoreRow(kOwnCase, c.uid1, c.pwd1, c.uid2, c.pwd2)))});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseRestore({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
        // Compares the whole list, so a refusal must give its one message and no second one, and
        // the row with both users right must give none.
        EXPECT_EQ(log.errors, c.error.isEmpty() ? QStringList() : QStringList({c.error}));
        EXPECT_EQ(Status(kOwnCase), c.error.isEmpty() ? QStringLiteral("60") : QStringLiteral("50"));
        EXPECT_EQ(LogCount(kOwnCase), c.error.isEmpty() ? 1 : 0);
        EXPECT_FALSE(result.contains(QStringLiteral("secret")));
        for (const QString &notice : notices)
            EXPECT_FALSE(notice.contains(QStringLiteral("secret"))) << notice.toStdString();
        // Reads the stored log text itself, because a password could be kept there even when the
        // result and the notices are free of it.
        EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM d_case_action_log WHERE action_result LIKE '%secret%' "
                                        "OR action_remark LIKE '%secret%'"))
                        .isEmpty());
    }
}

// The stores take only a case the user's own picker offers: the ordinary user on another lawyer's
// case, and the administrator on a case he may only look at, store nothing.
TEST_P(CaseUtilsOnFirmDatabase, FilingAndRestoringTakeOnlyACaseThePickerOffers)
{
    AddRestoreUsers();
    const QString notFound = QStringLiteral("指定的卷宗没有找到。");
    // Rows with clerk true run as the ordinary user, the others as the administrator. Status 0
    // marks the rows where no case exists to be prepared or compared afterwards: one names an
    // unknown GUID, the other names none.
    struct Case
    {
        const char *name;
        bool clerk;
        QString caseGuid;
        qint32 status;
        char op;
        QString error;
    } cases[] = {
        {"clerk files another lawyer's closed case", true, kOtherCase, 40, 'F', notFound},
        {"clerk files another lawyer's restored case", true, kOtherCase, 60, 'F', notFound},
        {"clerk restores another lawyer's filed case", true, kOtherCase, 50, 'R', notFound},
        {"clerk files a case that does not exist", true, Guid('A', 9), 0, 'F', notFound},
        {"clerk names no case", true, QString(), 0, 'F', notFound},
        {"a viewer files a case not offered", false, kViewCase, 30, 'F', QStringLiteral("抱歉，您没有该卷宗的相应权限。")},
        {"a viewer restores a case not offered", false, kViewCase, 40, 'R', QStringLiteral("抱歉，您没有该卷宗的相应权限。")},
    };
    // Each row logs on anew, and Utils() is called after that, so the helper is given the host of
    // the user the row is about.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clerk)
            ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
        else
            ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // Status 0: no such case.
        if (c.status != 0)
            SetStatus(c.caseGuid, 60);
        // "OLD" is there to be overwritten: a filing that got through would replace it with the
        // number from FileRow. It is written while the case is at 60, before a row that needs 50
        // makes the case unchangeable. For the rows without a case the statement matches nothing.
        Execute(QStringLiteral("UPDATE d_case SET file_no = 'OLD' WHERE _guid_ = $1"), {c.caseGuid});
        if (c.status != 0)
            SetStatus(c.caseGuid, c.status);
        log = {};
        notices.clear();
        auto utils = Utils();
        QString result;
        if (c.op == 'F') {
            Dlg::Registered<CaseActionFileFactory> d(log, {Dlg::Add(kFile, RowXml(FileRow(c.caseGuid)))});
            ASSERT_TRUE(utils->CaseFile({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
        } else {
            Dlg::Registered<CaseActionRestoreFactory> d(
                log, {Dlg::Add(kRestore, RowXml(RestoreRow(c.caseGuid, QStringLiteral("zhang"), QStringLiteral("zhang-secret"),
                                                           QStringLiteral("wang"), QStringLiteral("wang-secret"))))});
            ASSERT_TRUE(utils->CaseRestore({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
        }
        EXPECT_TRUE(result.isEmpty());
        // The clerk is told that the case was not found, even for one that exists but belongs to
        // another lawyer. The administrator, who may look at kViewCase, is told instead that the
        // right is missing.
        EXPECT_EQ(log.errors, QStringList({c.error}));
        EXPECT_TRUE(notices.isEmpty());
        if (c.status != 0) {
            EXPECT_EQ(Status(c.caseGuid), QString::number(c.status));
            EXPECT_EQ(Rows(QStringLiteral("SELECT file_no FROM d_case WHERE _guid_ = $1"), {c.caseGuid}),
                      QStringList({QStringLiteral("OLD")}));
        }
        // Counts the whole table and not the entries of one case, because two of the rows have no
        // existing case to count by.
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM d_case_action_log")), QStringList({QStringLiteral("0")}));
        // No password was tried for a case the user may not restore.
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM s_logon_session WHERE module_name = 'case.restore'")),
                  QStringList({QStringLiteral("0")}));
    }
}

// Guessing the two passwords: every refused confirmation is recorded under the logged-on user, and
// after the log-on's five no confirmation is tried any more, right passwords included.
TEST_P(CaseUtilsOnFirmDatabase, RefusedRestoreConfirmationsAreRecordedAndStopAtTheLimit)
{
    AddRestoreUsers();
    SetStatus(kOwnCase, 50);
    const QString refused = QStringLiteral("输入的用户名或密码错误。");
    const QString limit = QStringLiteral("恢复卷宗的用户确认已经被拒绝5次，达到限值，请退出重新进入。");
    // One complete restore per call: a new dialog, a new helper and a cleared log, so the returned
    // errors are those of this attempt. Since the helper does not live on between attempts, the
    // count of refusals cannot be kept inside it.
    const auto attempt = [&](const QString &sPwd2) {
        log = {};
        Dlg::Registered<CaseActionRestoreFactory> d(
            log, {Dlg::Add(kRestore, RowXml(RestoreRow(kOwnCase, QStringLiteral("zhang"), QStringLiteral("zhang-secret"),
                                                       QStringLiteral("wang"), sPwd2)))});
        auto utils = Utils();
        QString result;
        EXPECT_TRUE(utils->CaseRestore({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
        return log.errors;
    };
    // Sorted by id, so the rows come in the order in which they were recorded.
    const auto recorded = [&] {
        return Rows(QStringLiteral("SELECT user_guid, user_id, result_code FROM s_logon_session "
                                   "WHERE module_name = 'case.restore' ORDER BY id"));
    };
    // Recorded against the account whose password was guessed, not the first one typed.
    const QString entry = kAdminUser + QStringLiteral("|wang|2");
    // The first password is right and only the second is guessed, so each attempt is one refusal
    // and adds one row: after attempt 3 there are three rows.
    for (qint32 n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(attempt(QStringLiteral("guess-%1").arg(n)), QStringList({refused}));
        EXPECT_EQ(recorded().size(), n);
    }
    // The fifth refusal is still a real attempt and is recorded. It answers with the usual text
    // and the limit text, joined by a line break; from then on the limit text comes alone.
    EXPECT_EQ(attempt(QStringLiteral("guess-5")), QStringList({refused + QStringLiteral("\r\n") + limit}));
    EXPECT_EQ(recorded(), QStringList(5, entry));
    // Stopped: the right passwords are not even tried, and nothing more is recorded.
    EXPECT_EQ(attempt(QStringLiteral("wang-secret")), QStringList({limit}));
    EXPECT_EQ(recorded().size(), 5);
    EXPECT_EQ(Status(kOwnCase), QStringLiteral("50"));
    EXPECT_EQ(LogCount(kOwnCase), 0);
    // Nothing typed as a password is kept.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM s_logon_session WHERE user_id LIKE '%guess%' OR result_str LIKE '%guess%' "
                                    "OR extra_info LIKE '%guess%'"))
                    .isEmpty());

    // A new log-on starts a new count.
    ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin2"), kAdminEmp));
    // The same user has logged on again, and the five old rows have not been deleted. The right
    // passwords are accepted now, so the count belongs to the log-on and not to the user or the
    // table as a whole.
    EXPECT_EQ(attempt(QStringLiteral("wang-secret")), QStringList());
    EXPECT_EQ(Status(kOwnCase), QStringLiteral("60"));
}

// A firm with fewer than two active users can never confirm a restore: it is told so before any
// password is asked.
TEST_P(CaseUtilsOnFirmDatabase, RestoreSaysWhyAFirmWithOneActiveUserCannotGoOn)
{
    SetStatus(kOwnCase, 50);
    // Leaves the administrator as the only active user, which is the 1 in the expected message.
    // AddRestoreUsers is not called here, since it would add two more active users.
    Execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1 WHERE _guid_ = $1"), {kClerkUser});
    Dlg::Registered<CaseActionRestoreFactory> d(
        log, {Dlg::Add(kRestore, RowXml(RestoreRow(kOwnCase, QStringLiteral("admin"), QStringLiteral("x"),
                                                   QStringLiteral("li"), QStringLiteral("y"))))});
    auto utils = Utils();
    QString result;
    ASSERT_TRUE(utils->CaseRestore({}, {}, result, nullptr)) << utils->GetLastError().toStdString();
    EXPECT_EQ(log.errors, QStringList({QStringLiteral("恢复归档卷宗需要两个不同用户的用户名和密码确认，本所目前只有1个有效用户，"
                                                      "因此无法恢复。请系统管理员先添加用户。")}));
    EXPECT_EQ(Status(kOwnCase), QStringLiteral("50"));
    // The passwords "x" and "y" are wrong, so an attempt to check them would have left a row. That
    // there is none shows that the number of users is checked first.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM s_logon_session WHERE module_name = 'case.restore'")).isEmpty());
}

TEST_P(CaseUtilsOnFirmDatabase, FailingLastCallLeavesTheCloseUnstored)
{
    // The replaced function inserts a log entry whose action_type is NULL, so that the insert
    // fails. arg fills only %1, the function name, and %2, further parameters; %caseguid% has no
    // number after the percent sign and stays in the text as the function's own placeholder.
    const QString failing = QStringLiteral(
        "<functiondef name='%1'><paramdef><param name='caseguid' type='text' value='x'/>%2</paramdef>"
        "<function name='public.executesql'><param name='sql'>INSERT INTO d_case_action_log (case_guid, action_type) "
        "VALUES ('%caseguid%', NULL)</param></function></functiondef>");
    ReplaceFunction(QStringLiteral("case.addCloseCaseActionLog"), failing.arg(QStringLiteral("case.addCloseCaseActionLog"), QString()));
    // This function is given two parameters more, empguid and apprstatus, which its replacement
    // declares as well; otherwise it fails in the same way as the one above.
    ReplaceFunction(QStringLiteral("case.setclosecasestask"),
                    failing.arg(QStringLiteral("case.setclosecasestask"),
                                QStringLiteral("<param name='empguid' type='text' value='x'/>"
                                               "<param name='apprstatus' type='integer' value='0'/>")));
    // Both ways of closing are tried with the same replaced functions: the plain row is stored
    // directly, and the row with an approver becomes a request.
    for (const bool request : {false, true}) {
        SCOPED_TRACE(request ? "close request" : "direct close");
        SetStatus(kOwnCase, 30);
        log = {};
        notices.clear();
        Cols row = CloseRow(kOwnCase);
        if (request)
            row.emplace_back(QStringLiteral("need_approval_emp_guid"), kOtherEmp);
        Dlg::Registered<CaseActionCloseFactory> d(log, {Dlg::Add(kClose, RowXml(row))});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseClose({}, {}, result, nullptr));
        EXPECT_TRUE(result.isEmpty());
        ASSERT_EQ(log.errors.size(), 1);
        EXPECT_FALSE(log.errors[0].isEmpty());
        // The calls before the failing one may already have written to the case. State, log and
        // case_developer_name must all be as before, which holds only when the whole close runs in
        // one transaction. CloseRow names a developer, so a part that stayed would show up in the
        // last query.
        EXPECT_EQ(Status(kOwnCase), QStringLiteral("30"));
        EXPECT_EQ(LogCount(kOwnCase), 0);
        EXPECT_EQ(Rows(QStringLiteral("SELECT COALESCE(case_developer_name, '-') FROM d_case WHERE _guid_ = $1"), {kOwnCase}),
                  QStringList({QStringLiteral("-")}));
        EXPECT_TRUE(notices.isEmpty());
    }
}

TEST_P(CaseUtilsOnFirmDatabase, CloseApprovalOptionReachesTheDialogUnchanged)
{
    for (const QString &approval : {QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(approval.toStdString());
        SetStatus(kOwnCase, 30);
        // Both rounds store their log entry under kClose, so the entry of the first round has to
        // go before the second one stores its own.
        Execute(QStringLiteral("DELETE FROM d_case_action_log"));
        log = {};
        const QString options = RowXml({{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("closeapproval"), approval}});
        Dlg::Registered<CaseActionCloseFactory> d(log, {Dlg::Add(kClose, RowXml(CloseRow(kOwnCase)))});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseClose(options, options, result, nullptr));
        EXPECT_EQ(log.calls.value(0), QStringLiteral("SetOption(") + options + u')');
        // The option routes nothing: the close without an approver is stored at once.
        EXPECT_EQ(Status(kOwnCase), QStringLiteral("40"));
    }
}

TEST_P(CaseUtilsOnFirmDatabase, CloseRequestWaitsForTheApproverAndTheDecisionSettlesIt)
{
    SetStatus(kOwnCase, 30);
    Cols row = CloseRow(kOwnCase);
    // Naming an approver turns the close into a request. The same row without this column is
    // stored as a finished close in the tests above.
    row.emplace_back(QStringLiteral("need_approval_emp_guid"), kOtherEmp);
    row.emplace_back(QStringLiteral("need_approval_flag"), QStringLiteral("1"));
    Dlg::Registered<CaseActionCloseFactory> d(log, {Dlg::Add(kClose, RowXml(row))});
    auto utils = Utils();
    QString result;
    ASSERT_TRUE(utils->CaseClose({}, {}, result, nullptr));
    EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(u';').toStdString();
    EXPECT_FALSE(result.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    // A request moves the case to 35 and records who has to approve it, but close_date stays
    // empty, shown as "-", although the row names a date. That date comes only with the decision.
    EXPECT_EQ(Rows(QStringLiteral("SELECT case_status, need_approval_flag, need_approval_emp_guid, COALESCE(pelk_datetimetext(close_date), '-') "
                                  "FROM d_case WHERE _guid_ = $1"),
                   {kOwnCase}),
              QStringList({QStringLiteral("35|1|") + kOtherEmp + QStringLiteral("|-")}));
    // The entry keeps only the day of the request: 10:30:00 in the row becomes 00:00:00 here,
    // while a direct close keeps the time.
    EXPECT_EQ(Rows(QStringLiteral("SELECT action_type, action_sub_name, pelk_datetimetext(action_date), action_result, action_remark, "
                                  "action_emp_guid FROM d_case_action_log WHERE _guid_ = $1"),
                   {kClose}),
              QStringList({QStringLiteral("6|结案申请|2026-03-01 00:00:00|等待审批|[申请审批]|") + kOtherEmp}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT emp_guid, task_status, case_related_flag FROM d_pm_task WHERE case_guid = $1"), {kOwnCase}),
              QStringList({kOtherEmp + QStringLiteral("|0|1")}));

    struct Decision
    {
        const char *code;
        const char *status;
    };
    // "0" sends the case back to 30, and "1" and "True" close it at 40. The spelled-out form is
    // there because the code may arrive as a number or as a word.
    for (const Decision &decision : {Decision{"0", "30"}, Decision{"1", "40"}, Decision{"True", "40"}}) {
        SCOPED_TRACE(decision.code);
        // The decision before this one has moved the case to 30 or 40, so it is put back to
        // waiting first.
        SetStatus(kOwnCase, 35);
        // Gives each decision a log entry of its own, from the length of the code plus the first
        // digit of the state: "0" gives 1 + 3 = 4, "1" gives 1 + 4 = 5, and "True" gives 4 + 4 =
        // 8. A new row in the table must not produce one of these numbers again.
        const QString guid = Guid('7', QString::fromLatin1(decision.code).size() + (decision.status[0] - '0'));
        const QString decisionRow = RowXml({{QStringLiteral("_guid_"), guid},
                                            {QStringLiteral("case_guid"), kOwnCase},
                                            {QStringLiteral("appr_result_code"), QString::fromLatin1(decision.code)},
                                            {QStringLiteral("appr_date"), QStringLiteral("2026-03-05 08:00:00")},
                                            {QStringLiteral("appr_result"), QStringLiteral("同意")},
                                            {QStringLiteral("appr_remark"), QStringLiteral("无")},
                                            {QStringLiteral("appr_emp_guid"), kOtherEmp},
                                            {QStringLiteral("up_appr_emp_guid"), kClerkEmp},
                                            {QStringLiteral("issue_emp_guid"), kAdminEmp}});
        ASSERT_TRUE(utils->prvSaveCloseApproval({}, decisionRow)) << utils->GetLastError().toStdString();
        EXPECT_EQ(Rows(QStringLiteral("SELECT case_status, pelk_datetimetext(close_date) FROM d_case WHERE _guid_ = $1"), {kOwnCase}),
                  QStringList({QString::fromLatin1(decision.status) + QStringLiteral("|2026-03-05 08:00:00")}));
        // The stored result code is the settled one and not the text received: "True" is expected
        // as 1. The employee in up_appr_emp_guid goes to action_emp_guid2.
        EXPECT_EQ(Rows(QStringLiteral("SELECT action_type, action_sub_name, action_result_code, action_emp_guid2, issue_emp_guid "
                                      "FROM d_case_action_log WHERE _guid_ = $1"),
                       {guid}),
                  QStringList({QStringLiteral("7|结案审批|") + (decision.status[0] == '4' ? u'1' : u'0') + u'|' + kClerkEmp + u'|' + kAdminEmp}));
    }
    SetStatus(kOwnCase, 35);
    // A code that is neither yes nor no must fail the call. Were it taken as a refusal, the case
    // would fall back to 30, so the check below expects 35.
    EXPECT_FALSE(utils->prvSaveCloseApproval({}, RowXml({{QStringLiteral("case_guid"), kOwnCase},
                                                         {QStringLiteral("appr_result_code"), QStringLiteral("maybe")}})));
    EXPECT_EQ(Status(kOwnCase), QStringLiteral("35"));
}

TEST_P(CaseUtilsOnFirmDatabase, ClosingAndSettingsNeedTheEditRightOnTheCase)
{
    SetStatus(kViewCase, 30);
    // The row is needed for the query at the end, which joins it to the case, and it gives the
    // statistics dialog an old value that must survive.
    Execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, sfb_category_guid) VALUES ($1, 'SFB-OLD')"), {kViewCase});
    const QString sfb = RowXml({{QStringLiteral("sfb_category_guid"), QStringLiteral("SFB-NEW")}});
    const QString la = RowXml({{QStringLiteral("la_aid_type"), QStringLiteral("2")}});
    const QString rates = QStringLiteral("<data><row><col name='emp_guid' value='%1'/><col name='commission_rate' value='0.5'/></row></data>").arg(kAdminEmp);
    const QString charge = RowXml({{QStringLiteral("charge_type"), QStringLiteral("3")}});
    // Each operation is held as a function, so one loop can make the same checks on five dialogs
    // of different types. The registration sits inside the function and therefore lasts just for
    // its own call.
    struct Case
    {
        const char *name;
        std::function<bool(clsCaseUtils &, QString &)> run;
    };
    const Case cases[] = {
        {"close", [&](clsCaseUtils &u, QString &r) {
             Dlg::Registered<CaseActionCloseFactory> d(log, {Dlg::Add(kClose, RowXml(CloseRow(kViewCase)))});
             return u.CaseClose({}, {}, r, nullptr);
         }},
        {"statistics", [&](clsCaseUtils &u, QString &r) {
             Dlg::Registered<CaseSFBCategoryFactory> d(log, {Dlg::Update(kViewCase, sfb)});
             return u.CaseSFB({}, {}, r, nullptr);
         }},
        {"legal aid", [&](clsCaseUtils &u, QString &r) {
             Dlg::Registered<CaseLAInfoFactory> d(log, {Dlg::Update(kViewCase, la)});
             return u.CaseLA({}, {}, r, nullptr);
         }},
        {"commission", [&](clsCaseUtils &u, QString &r) {
             Dlg::Registered<CaseCommissionRateFactory> d(log, {Dlg::Update(kViewCase, rates)});
             return u.CaseCommissionRate({}, {}, r, nullptr);
         }},
        {"charge type", [&](clsCaseUtils &u, QString &r) {
             Dlg::Registered<CaseChargeTypeFactory> d(log, {Dlg::Update(kViewCase, charge)});
             return u.CaseChargeType({}, {}, r, nullptr);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        notices.clear();
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(c.run(*utils, result));
        EXPECT_TRUE(result.isEmpty());
        EXPECT_EQ(log.errors, QStringList({kNoCaseRight}));
        EXPECT_TRUE(notices.isEmpty());
    }
    // Each attempted value differs from the one expected here: 40 for the state, 3 for the charge
    // type, SFB-NEW for the category and 2 for the aid type. One store that got through would
    // change the line.
    EXPECT_EQ(Rows(QStringLiteral("SELECT c.case_status, c.charge_type, s.sfb_category_guid, s.la_aid_type FROM d_case c "
                                  "JOIN d_case_sfb s ON s.case_guid = c._guid_ WHERE c._guid_ = $1"),
                   {kViewCase}),
              QStringList({QStringLiteral("30|1|SFB-OLD|0")}));
    EXPECT_EQ(LogCount(kViewCase), 0);
    EXPECT_TRUE(Rows(QStringLiteral("SELECT 1 FROM d_case_commission_rate")).isEmpty());
}

TEST_P(CaseUtilsOnFirmDatabase, StatisticsAndLegalAidEachKeepTheOther)
{
    // A case stored without a statistics row gets one on its first save.
    const QString sfb = RowXml({{QStringLiteral("sfb_category_guid"), QStringLiteral("SFB-1")}, {QStringLiteral("la_aid_type"), QStringLiteral("9")}});
    // Both rows also carry a column that belongs to the other dialog: the statistics row has
    // la_aid_type 9 and this one has SFB-X. Neither may be stored, so each dialog must write its
    // own columns alone.
    const QString la = RowXml({{QStringLiteral("sfb_category_guid"), QStringLiteral("SFB-X")},
                               {QStringLiteral("la_aid_type"), QStringLiteral("2")},
                               {QStringLiteral("la_death_flag"), QStringLiteral("1")},
                               {QStringLiteral("la_from_type"), QStringLiteral("3")}});
    {
        Dlg::Registered<CaseSFBCategoryFactory> d(log, {Dlg::Update(kOwnCase, sfb)});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseSFB({}, {}, result, nullptr));
        EXPECT_EQ(result, sfb);
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT sfb_category_guid, la_aid_type FROM d_case_sfb WHERE case_guid = $1"), {kOwnCase}),
              QStringList({QStringLiteral("SFB-1|0")}));
    {
        Dlg::Registered<CaseLAInfoFactory> d(log, {Dlg::Update(kOwnCase, la)});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseLA({}, {}, result, nullptr));
    }
    // SFB-1 is still there, and the aid type has gone from 0 to 2. A save that replaced the whole
    // row would have lost the category or put SFB-X in its place.
    EXPECT_EQ(Rows(QStringLiteral("SELECT sfb_category_guid, la_aid_type, la_death_flag, la_from_type FROM d_case_sfb "
                                  "WHERE case_guid = $1"),
                   {kOwnCase}),
              QStringList({QStringLiteral("SFB-1|2|1|3")}));
    {
        // Without a listener the store still happens and nothing is announced.
        Dlg::Registered<CaseSFBCategoryFactory> d(log, {Dlg::Update(kOwnCase, RowXml({{QStringLiteral("sfb_category_guid"), QStringLiteral("SFB-2")}}))});
        auto utils = Utils(false);
        QString result;
        ASSERT_TRUE(utils->CaseSFB({}, {}, result, nullptr));
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT sfb_category_guid, la_aid_type FROM d_case_sfb WHERE case_guid = $1"), {kOwnCase}),
              QStringList({QStringLiteral("SFB-2|2")}));
    EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(u';').toStdString();
    // Three stores give two notices, since the third ran without a listener. The id tells the two
    // dialogs apart, 2007 for statistics and 2008 for legal aid, and the GUID is that of the case.
    EXPECT_EQ(notices, QStringList({QStringLiteral("1|2007|") + kOwnCase + u'|' + sfb, QStringLiteral("1|2008|") + kOwnCase + u'|' + la}));
}

TEST_P(CaseUtilsOnFirmDatabase, CommissionRatesSkipZeroSharesClearAndKeepOldRowsOnFailure)
{
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) VALUES ($1, $2, '王律师', 2)"),
            {kOwnCase, kOtherEmp});
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) VALUES ($1, $2, '管理员', 1)"),
            {kOwnCase, kAdminEmp});
    // Reads the table afresh at each call, so one function serves to compare the rates before and
    // after each save.
    const auto stored = [this] {
        return Rows(QStringLiteral("SELECT emp_guid, commission_rate FROM d_case_commission_rate WHERE case_guid = $1 ORDER BY emp_guid"),
                    {kOwnCase});
    };
    // Opens the dialog, reads the rates and saves, all with a new helper. The caller clears log
    // when it wants the errors of one save alone; the notices add up over all three.
    const auto save = [this](const QString &sRates) {
        Dlg::Registered<CaseCommissionRateFactory> d(log, {Dlg::ReadRates(kOwnCase), Dlg::Update(kOwnCase, sRates)});
        auto utils = Utils();
        QString result;
        EXPECT_TRUE(utils->CaseCommissionRate({}, {}, result, nullptr));
        return result;
    };
    // Three rows of which one may be stored: row 0 has no columns, row 1 gives 0.6 and row 2 gives
    // a share of 0. The list is wrapped in a dataset here, while the saves below send a bare data
    // element, so both forms are covered.
    const QString rates = QStringLiteral("<dataset><data guid='D'><row index='0'/><row index='1'><col name='emp_guid' value='%1'/>"
                                         "<col name='contact_name' value='管理员'/><col name='commission_rate' value='0.6'/></row>"
                                         "<row index='2'><col name='emp_guid' value='%2'/><col name='commission_rate' value='0'/></row>"
                                         "</data></dataset>")
                              .arg(kAdminEmp, kOtherEmp);
    EXPECT_EQ(save(rates), rates);
    // Both lawyers were offered, neither with a share yet.
    ASSERT_EQ(log.answers.size(), 1);
    EXPECT_TRUE(log.answers[0].contains(kAdminEmp) && log.answers[0].contains(kOtherEmp)) << log.answers[0].toStdString();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored()[0].startsWith(kAdminEmp + QStringLiteral("|0.6"))) << stored()[0].toStdString();

    // A refused row keeps the rates as they were.
    log = {};
    // The unknown column makes the insert fail. The old rates must still be there afterwards, so
    // removing them and inserting the new ones has to succeed or fail as one.
    save(QStringLiteral("<data><row><col name='emp_guid' value='%1'/><col name='commission_rate' value='0.3'/>"
                        "<col name='no_such_column' value='1'/></row></data>").arg(kOtherEmp));
    EXPECT_EQ(log.errors.size(), 1);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored()[0].startsWith(kAdminEmp)) << stored()[0].toStdString();

    // An empty list clears them.
    log = {};
    save(QStringLiteral("<data/>"));
    EXPECT_TRUE(log.errors.isEmpty());
    EXPECT_TRUE(stored().isEmpty());
    // Three saves, one of them refused: the first one and the clearing are announced, and the
    // failed one is not.
    EXPECT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.value(0).startsWith(QStringLiteral("1|2009|") + kOwnCase));
}

TEST_P(CaseUtilsOnFirmDatabase, ChargeTypeStoresTermsWithAndWithoutHourRates)
{
    SetStatus(kOwnCase, 30);
    // The state "10" and the number "X-1" are not for this dialog to change. The case is expected
    // to keep 30 and 2026-0001, and only the charge type and the terms are taken over.
    const QString caseRow = RowXml({{QStringLiteral("_guid_"), kOwnCase},
                                    {QStringLiteral("case_status"), QStringLiteral("10")},
                                    {QStringLiteral("case_id"), QStringLiteral("X-1")},
                                    {QStringLiteral("charge_type"), QStringLiteral("3")},
                                    {QStringLiteral("charge_terms"), QStringLiteral("按小时")}});
    const QString hours = QStringLiteral("<data><row><col name='emp_guid' value='%1'/><col name='display_name' value='管理员'/>"
                                         "<col name='hour_rate' value='800'/></row><row><col name='emp_guid' value='%2'/>"
                                         "<col name='hour_rate' value='500'/></row></data>")
                              .arg(kAdminEmp, kOtherEmp);
    // The order matters: the second round sends no rates after the first has stored two, so its
    // count of 0 shows that the old ones are removed and not merely that none were added.
    for (const QString &rates : {hours, QString()}) {
        SCOPED_TRACE(rates.isEmpty() ? "without hour rates" : "with hour rates");
        log = {};
        Dlg::Registered<CaseChargeTypeFactory> d(log, {Dlg::ReadCharge(kOwnCase), Dlg::Update(kOwnCase, caseRow, rates)});
        auto utils = Utils();
        QString result;
        ASSERT_TRUE(utils->CaseChargeType({}, {}, result, nullptr));
        EXPECT_EQ(result, caseRow);
        EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(u';').toStdString();
        // The helper was called with empty options, so the call with two texts is logged as its
        // separator alone.
        EXPECT_EQ(log.calls.value(1), QStringLiteral("SetData(|)"));
        EXPECT_EQ(Rows(QStringLiteral("SELECT case_status, case_id, charge_type, charge_terms FROM d_case WHERE _guid_ = $1"), {kOwnCase}),
                  QStringList({QStringLiteral("30|2026-0001|3|按小时")}));
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_rate WHERE case_guid = $1"), {kOwnCase}).value(0),
                  rates.isEmpty() ? QStringLiteral("0") : QStringLiteral("2"));
    }
    EXPECT_EQ(notices.size(), 2);
    EXPECT_EQ(notices.value(1), QStringLiteral("1|2010|") + kOwnCase + u'|' + caseRow);
}

// Two users' commission dialogs on one case, each on its own workstation: the shares are one whole
// (they sum to 100%), so the dialog that read the shares before the other user stored his stores
// nothing and says so; reopened, it stores.
TEST_P(CaseUtilsOnFirmDatabase, TwoSessionsCommissionSharesRefuseTheStaleDialog)
{
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) VALUES ($1, $2, '王律师', 2), "
                           "($1, $3, '管理员', 1)"),
            {kOwnCase, kOtherEmp, kAdminEmp});
    // A second session of the same user, with a host of its own. A save through it counts as
    // another user's, so what matters is the session and not the person.
    std::unique_ptr<clsHostObj> other = OtherSession(kAdminUser, QStringLiteral("admin2"), kAdminEmp);
    const auto shares = [](const char *sAdmin, const char *sOther) {
        return QStringLiteral("<data><row><col name='emp_guid' value='%1'/><col name='commission_rate' value='%2'/></row>"
                              "<row><col name='emp_guid' value='%3'/><col name='commission_rate' value='%4'/></row></data>")
            .arg(kAdminEmp, QLatin1String(sAdmin), kOtherEmp, QLatin1String(sOther));
    };
    // The share is read as a whole percent, 0.6 as 60, so that the number of decimals a backend
    // writes plays no part in the comparison.
    const auto stored = [this] {
        QStringList rows = Rows(QStringLiteral("SELECT emp_guid, CAST(commission_rate * 100 AS INTEGER) FROM d_case_commission_rate "
                                               "WHERE case_guid = $1 ORDER BY emp_guid"),
                                {kOwnCase});
        return rows;
    };
    // The other user's whole dialog, opened and confirmed while this one is open.
    Dlg::Log theirLog;
    // Returns a step that runs a second, complete dialog while the first one is still open.
    // sShares is captured by value because the step is called after this function has returned.
    // The inner guard replaces the registered factory and clears it at its end, which does no
    // harm: the outer dialog has already been made by then.
    const auto theirSave = [&](const QString &sShares) {
        return [&, sShares](Dlg &) {
            Dlg::Registered<CaseCommissionRateFactory> d(theirLog, {Dlg::ReadRates(kOwnCase), Dlg::Update(kOwnCase, sShares)});
            // This helper is given no listener, so the notices hold what the first session alone
            // announces.
            auto theirs = std::make_unique<clsCaseUtils>();
            theirs->SetHostObj(other.get());
            QString result;
            EXPECT_TRUE(theirs->CaseCommissionRate({}, {}, result, nullptr));
        };
    };
    {
        // The order of the steps makes the first dialog stale: it reads the shares, the other
        // session stores 60 and 40, and only then does it try to store 50 and 50.
        Dlg::Registered<CaseCommissionRateFactory> d(
            log, {Dlg::ReadRates(kOwnCase), theirSave(shares("0.6", "0.4")), Dlg::Update(kOwnCase, shares("0.5", "0.5"))});
        auto mine = Utils();
        QString result;
        EXPECT_TRUE(mine->CaseCommissionRate({}, {}, result, nullptr));
        EXPECT_TRUE(result.isEmpty()) << result.toStdString();
    }
    EXPECT_TRUE(theirLog.errors.isEmpty()) << theirLog.errors.join(u';').toStdString();
    EXPECT_EQ(log.errors, QStringList{QStringLiteral("分成比例已被其他用户修改，请重新打开后再保存。")});
    EXPECT_EQ(stored(), (QStringList{kAdminEmp + QStringLiteral("|60"), kOtherEmp + QStringLiteral("|40")}));
    EXPECT_TRUE(notices.isEmpty());

    log = {};
    {
        // The same shares as before are accepted now, because this dialog has read them after the
        // other session stored its own.
        Dlg::Registered<CaseCommissionRateFactory> d(log, {Dlg::ReadRates(kOwnCase), Dlg::Update(kOwnCase, shares("0.5", "0.5"))});
        auto mine = Utils();
        QString result;
        EXPECT_TRUE(mine->CaseCommissionRate({}, {}, result, nullptr));
    }
    EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(u';').toStdString();
    EXPECT_EQ(stored(), (QStringList{kAdminEmp + QStringLiteral("|50"), kOtherEmp + QStringLiteral("|50")}));
}

// Two users' charge-method dialogs on one case at once: rates of different lawyers both stay; a rate
// or a charge method the other user changed since this dialog read it refuses the whole store.
TEST_P(CaseUtilsOnFirmDatabase, TwoSessionsChargeMethodMergesRatesAndRefusesChangedRows)
{
    Execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, display_name, hour_rate) VALUES ($1, $2, '管理员', 800), "
                           "($1, $3, '王律师', 500)"),
            {kOwnCase, kAdminEmp, kOtherEmp});
    std::unique_ptr<clsHostObj> other = OtherSession(kAdminUser, QStringLiteral("admin2"), kAdminEmp);
    const auto rates = [](const char *sAdmin, const char *sOther, const char *sOtherRemark = "") {
        return QStringLiteral("<data><row><col name='emp_guid' value='%1'/><col name='hour_rate' value='%2'/></row>"
                              "<row><col name='emp_guid' value='%3'/><col name='hour_rate' value='%4'/>"
                              "<col name='remark' value='%5'/></row></data>")
            .arg(kAdminEmp, QLatin1String(sAdmin), kOtherEmp, QLatin1String(sOther), QString::fromUtf8(sOtherRemark));
    };
    // One line for each lawyer, sorted by employee, with the charge type repeated in front. A case
    // without any rate would give no line at all, so its charge type could not be seen here.
    const auto stored = [this] {
        return Rows(QStringLiteral("SELECT c.charge_type, CAST(h.hour_rate AS INTEGER), COALESCE(h.remark, '') FROM d_case c "
                                   "JOIN d_case_hour_rate h ON h.case_guid = c._guid_ WHERE c._guid_ = $1 ORDER BY h.emp_guid"),
                    {kOwnCase});
    };
    const auto chargeRow = [](const char *sType) { return RowXml({{QStringLiteral("charge_type"), QLatin1String(sType)}}); };
    // The case row of a dialog's read (its answer "case row|rates"), as the dialog hands it back.
    const auto readRow = [](const Dlg::Log &cLog) { return cLog.answers.value(0).section(u'|', 0, 0); };
    // Cuts the second lawyer out of the list: split at "<row>", parts 0 and 1 are the opening tag
    // and the administrator's row. The closing tag was in the part dropped and is added again.
    // What is left is one rate, 1000.
    const QString adminOnly = rates("1000", "600").section(QStringLiteral("<row>"), 0, 1) + QStringLiteral("</data>");
    const QString kRateChanged = QStringLiteral("小时费率已被其他用户修改，请重新打开后再保存。");
    const QString kChargeChanged = QStringLiteral("收费方式已被其他用户修改，请重新打开后再保存。");
    struct Case
    {
        const char *name;
        // The other user's dialog, stored while this one is open: its charge type (none: the case row
        // as read) and rates; then this dialog's.
        const char *theirType;
        QString theirRates;
        const char *myType;
        QString myRates;
        QString error;
        // Charge type, rate and remark of each lawyer afterwards.
        QStringList after;
    };
    // The rows build on each other, since nothing is reset between them. The first starts at 800
    // and 500: they store 900, this dialog changes only 500 to 600, and both stay. The second
    // starts at 900 and 600, and both dialogs change the administrator's rate, so this one is
    // refused, with its remark. In the third the other user has removed the lawyer this dialog
    // changes. The fourth starts with one rate of 1000 and meets a changed charge type.
    const Case cases[] = {
        {"different lawyers' rates", nullptr, rates("900", "500"), nullptr, rates("800", "600"), {},
         {QStringLiteral("1|900|"), QStringLiteral("1|600|")}},
        {"the same lawyer's rate", nullptr, rates("1000", "600"), nullptr, rates("950", "600", "周末"), kRateChanged,
         {QStringLiteral("1|1000|"), QStringLiteral("1|600|")}},
        {"a lawyer the other removed", nullptr, adminOnly, nullptr, rates("1000", "700"), kRateChanged,
         {QStringLiteral("1|1000|")}},
        {"the charge method", "2", adminOnly, "3", rates("1000", "800"), kChargeChanged, {QStringLiteral("2|1000|")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        Dlg::Log theirLog;
        const Dlg::Step theirSave = [&](Dlg &) {
            Dlg::Registered<CaseChargeTypeFactory> d(
                theirLog, {Dlg::ReadCharge(kOwnCase), [&](Dlg &dialog) {
                               // The update is built when the step runs and not when the list of
                               // steps is made, because the case row comes from the answer that
                               // the read step before it has just logged. Built earlier, it would
                               // carry an empty row.
                               Dlg::Update(kOwnCase, c.theirType ? chargeRow(c.theirType) : readRow(theirLog),
                                           c.theirRates)(dialog);
                           }});
            auto theirs = std::make_unique<clsCaseUtils>();
            theirs->SetHostObj(other.get());
            QString result;
            EXPECT_TRUE(theirs->CaseChargeType({}, {}, result, nullptr));
        };
        {
            Dlg::Registered<CaseChargeTypeFactory> d(
                log, {Dlg::ReadCharge(kOwnCase), theirSave, [&](Dlg &dialog) {
                          // Reads the row from this dialog's own log. It therefore hands back the
                          // case as it was before the other session stored, which is what makes
                          // its data stale.
                          Dlg::Update(kOwnCase, c.myType ? chargeRow(c.myType) : readRow(log), c.myRates)(dialog);
                      }});
            auto mine = Utils();
            QString result;
            EXPECT_TRUE(mine->CaseChargeType({}, {}, result, nullptr));
        }
        EXPECT_TRUE(theirLog.errors.isEmpty()) << theirLog.errors.join(u';').toStdString();
        EXPECT_EQ(log.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_P(CaseUtilsOnFirmDatabase, ProgressEntryOpensInItsModeOnlyForAnEntryOfTheCase)
{
    Execute(QStringLiteral("INSERT INTO d_case_prog (_guid_, case_guid, title) VALUES ($1, $2, '立案'), ($3, $4, '开庭')"),
            {kProg, kOwnCase, kProgElsewhere, kOtherCase});
    struct Case
    {
        const char *name;
        QString mode;
        QString prog;
        bool opens;
        QString error;
    };
    // "-" stands for leaving the mode out, and "x" is sent as it is; both must end in the same
    // type error. The last two rows name an entry that does not exist and one that belongs to
    // kOtherCase, and both are answered alike.
    const Case cases[] = {
        {"no mode", QStringLiteral("-"), kProg, false, QStringLiteral("类型不匹配(ERR#: 13)")},
        {"mode not a number", QStringLiteral("x"), kProg, false, QStringLiteral("类型不匹配(ERR#: 13)")},
        {"new", QStringLiteral("0"), QString(), true, {}},
        {"edit", QStringLiteral("1"), kProg, true, {}},
        {"view", QStringLiteral("2"), kProg, true, {}},
        {"unknown entry", QStringLiteral("1"), Guid('C', 9), false, QStringLiteral("读取卷宗进展列表记录出错。")},
        {"another case's entry", QStringLiteral("2"), kProgElsewhere, false, QStringLiteral("读取卷宗进展列表记录出错。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        Cols options{{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("progguid"), c.prog}};
        if (c.mode != u"-")
            options.emplace_back(QStringLiteral("mode"), c.mode);
        const QString optionXml = RowXml(options);
        // There are no steps, so the dialog opens and closes again. The test looks only at whether
        // it was made and what it was given.
        Dlg::Registered<CaseProgNewFactory> d(log, {});
        auto utils = Utils();
        QString result;
        EXPECT_EQ(utils->NewProgCase(optionXml, optionXml, result, nullptr), c.error.isEmpty());
        EXPECT_EQ(utils->GetLastError(), c.error);
        // A refused request must not even make the dialog, so mode and entry have to be checked
        // before the factory is asked for one.
        EXPECT_EQ(log.made, c.opens ? 1 : 0);
        if (!c.opens)
            continue;
        // The mode comes before the options, and the entry follows last. A new entry has nothing
        // to show, so its dialog gets two calls, while edit and view get a third with the stored
        // row.
        EXPECT_EQ(log.calls.value(0), QStringLiteral("SetMode(") + c.mode + u')');
        EXPECT_EQ(log.calls.value(1), QStringLiteral("SetOption(") + optionXml + u')');
        if (c.mode == u"0") {
            EXPECT_EQ(log.calls.size(), 2);
        } else {
            EXPECT_TRUE(log.calls.value(2).startsWith(QStringLiteral("SetData(<row>"))) << log.calls.value(2).toStdString();
            EXPECT_TRUE(log.calls.value(2).contains(QStringLiteral("立案")));
        }
    }
}

TEST_P(CaseUtilsOnFirmDatabase, ProgressEntriesAreAddedChangedAndDeletedWithinTheirCase)
{
    Execute(QStringLiteral("INSERT INTO d_case_prog (_guid_, case_guid, title, create_emp_guid, create_time) VALUES "
                           "($1, $2, '立案', $5, '2026-01-02 03:04:05'), ($3, $4, '开庭', $5, '2026-01-02 03:04:05')"),
            {kProg, kOwnCase, kProgElsewhere, kOtherCase, kOtherEmp});
    const QString added = RowXml({{QStringLiteral("_guid_"), Guid('C', 5)},
                                  {QStringLiteral("case_guid"), kOwnCase},
                                  {QStringLiteral("title"), QStringLiteral("调解")},
                                  {QStringLiteral("prog_time"), QStringLiteral("2026-02-01 09:00:00")}});
    // Tries to change who created the entry and when, to the administrator and 2030. The stored
    // entry must keep kOtherEmp and 2026-01-02, and only the title and update_emp_guid may change.
    const QString changed = RowXml({{QStringLiteral("_guid_"), kProg},
                                    {QStringLiteral("case_guid"), kOwnCase},
                                    {QStringLiteral("title"), QStringLiteral("立案（改）")},
                                    {QStringLiteral("create_emp_guid"), kAdminEmp},
                                    {QStringLiteral("create_time"), QStringLiteral("2030-01-01 00:00:00")}});
    // Names an entry of kOtherCase but claims it for kOwnCase. A save that looked for the entry by
    // its GUID alone would change the other case.
    const QString elsewhere = RowXml({{QStringLiteral("_guid_"), kProgElsewhere},
                                      {QStringLiteral("case_guid"), kOwnCase},
                                      {QStringLiteral("title"), QStringLiteral("篡改")}});
    {
        // One dialog plays all three saves, although it was opened for a new entry. The refusal of
        // the last save must leave the two before it stored.
        Dlg::Registered<CaseProgNewFactory> d(log, {Dlg::AddProgress(added), Dlg::UpdateProgress(changed), Dlg::UpdateProgress(elsewhere)});
        auto utils = Utils();
        QString result;
        const QString options = RowXml({{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("mode"), QStringLiteral("0")}});
        ASSERT_TRUE(utils->NewProgCase(options, options, result, nullptr)) << utils->GetLastError().toStdString();
    }
    // An entry named with another case is none of this case's: its save is refused, as for one deleted.
    EXPECT_EQ(log.errors, QStringList{QStringLiteral("该卷宗进展已被其他用户删除。")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT title, create_emp_guid FROM d_case_prog WHERE _guid_ = $1"), {Guid('C', 5)}),
              QStringList({QStringLiteral("调解|") + kAdminEmp}));
    // A change keeps who created the entry and when, and touches no entry of another case.
    EXPECT_EQ(Rows(QStringLiteral("SELECT title, create_emp_guid, pelk_datetimetext(create_time), update_emp_guid FROM d_case_prog "
                                  "WHERE _guid_ = $1"),
                   {kProg}),
              QStringList({QStringLiteral("立案（改）|") + kOtherEmp + QStringLiteral("|2026-01-02 03:04:05|") + kAdminEmp}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT title, case_guid FROM d_case_prog WHERE _guid_ = $1"), {kProgElsewhere}),
              QStringList({QStringLiteral("开庭|") + kOtherCase}));
    // Both saves are announced as an addition with an empty id, the change included. A receiver
    // has only the row text to tell which entry is meant.
    EXPECT_EQ(notices.value(0), QStringLiteral("0|2000||") + added);
    EXPECT_EQ(notices.value(1), QStringLiteral("0|2000||") + changed);

    {
        log = {};
        Dlg::Registered<CaseProgMgmtFactory> d(log, {Dlg::ListProgress(kOwnCase)});
        auto utils = Utils();
        QString result;
        const QString options = RowXml({{QStringLiteral("case_guid"), kOwnCase}});
        ASSERT_TRUE(utils->ProgCase(options, options, result, nullptr));
        // The list window is given the listener itself, as the second call after its options.
        EXPECT_EQ(log.calls.value(1), QStringLiteral("SetDataChangeListener(set)"));
        ASSERT_EQ(log.answers.size(), 1);
        EXPECT_TRUE(log.answers[0].contains(QStringLiteral("调解")) && !log.answers[0].contains(QStringLiteral("开庭")));
    }

    notices.clear();
    auto utils = Utils();
    QString result;
    // An entry named with another case is not deleted.
    ASSERT_TRUE(utils->DeleteProgCase(RowXml({{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("progguid"), kProgElsewhere}}),
                                      {}, result, nullptr));
    ASSERT_TRUE(utils->DeleteProgCase(RowXml({{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("progguid"), kProg}}), {},
                                      result, nullptr));
    // The entry just added and the one of the other case are left. The first delete found nothing,
    // as its entry belongs to another case, yet it succeeded like the second.
    EXPECT_EQ(Rows(QStringLiteral("SELECT _guid_ FROM d_case_prog ORDER BY _guid_")), QStringList({kProgElsewhere, Guid('C', 5)}));
    // Both deletes are announced in the same form, the one that removed nothing included, and
    // without an id or a row.
    EXPECT_EQ(notices, QStringList({QStringLiteral("0|2000||"), QStringLiteral("0|2000||")}));
}

TEST_P(CaseUtilsOnFirmDatabase, OperationWithoutItsDialogFailsWithTheCommand)
{
    // No dialog is registered in this test, so the helper has no factory to ask and must report
    // the command it could not carry out.
    auto utils = Utils();
    // Starts with a text in it to show that a failing call empties the result and does not leave
    // what the caller had there.
    QString result = QStringLiteral("stale");
    const QString options = RowXml({{QStringLiteral("case_guid"), kOwnCase}});
    EXPECT_FALSE(utils->CaseFile(options, options, result, nullptr));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(utils->GetLastError().startsWith(QStringLiteral("系统不支持该命令：<cmd name=\"case.file\">")))
        << utils->GetLastError().toStdString();
    EXPECT_TRUE(utils->GetLastError().contains(kOwnCase));
    EXPECT_FALSE(utils->ProgCase(options, options, result, nullptr));
    EXPECT_TRUE(utils->GetLastError().contains(QStringLiteral("case.prog"))) << utils->GetLastError().toStdString();
}

TEST_P(CaseUtilsOnFirmDatabase, CommandLibraryRunsTheHelperWithItsListener)
{
    // From here on the helper is made by the command library and not by the test, so these
    // commands go the way of a real one. No filing dialog is registered, and the first command
    // must bring the helper's error back in its answer.
    CaseClassFactory<ICaseUtils>::SetFactory([] { return std::make_unique<clsCaseUtils>(); });
    const Answer missing = Run(Cmd(QStringLiteral("case.file"), {{QStringLiteral("case_guid"), kOwnCase}}));
    EXPECT_EQ(missing.code, RCR_RESULT_ERROR);
    EXPECT_TRUE(missing.errMsg.startsWith(QStringLiteral("系统不支持该命令：<cmd name=\"case.file\">")))
        << missing.errMsg.toStdString();

    SetStatus(kOwnCase, 30);
    QStringList heard;
    // Listens on the library's own listener for cases. The fixture's listener is not connected to
    // this helper, so notices would stay empty here.
    QObject::connect(Listener(PELK_DATACHANGE_ID_CASE), &DataChangeListener::DataUpdated,
                     [&heard](qint32 id, const QString &d, const QString &) { heard.append(QString::number(id) + u'|' + d); });
    Dlg::Registered<CaseActionCloseFactory> d(log, {Dlg::Add(kClose, RowXml(CloseRow(kOwnCase)))});
    const Answer closed = Run(Cmd(QStringLiteral("case.close"), {{QStringLiteral("case_guid"), kOwnCase}}));
    EXPECT_EQ(closed.code, RCR_RESULT_SUCCESS) << closed.errMsg.toStdString();
    EXPECT_EQ(closed.result, RowXml(CloseRow(kOwnCase)));
    // The command names nothing but the case. The option closeapproval must have been added on the
    // way to the dialog.
    EXPECT_TRUE(log.calls.value(0).contains(QStringLiteral("closeapproval"))) << log.calls.value(0).toStdString();
    EXPECT_EQ(Status(kOwnCase), QStringLiteral("40"));
    EXPECT_EQ(heard, QStringList({QStringLiteral("2000|") + kClose}));
}

// Runs each test above once for each backend, with the backend in the test's name. SQL added to
// this file must therefore be understood by both, which is why dates are read through
// pelk_datetimetext and not in a backend's own format.
INSTANTIATE_TEST_SUITE_P(Backends, CaseUtilsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
