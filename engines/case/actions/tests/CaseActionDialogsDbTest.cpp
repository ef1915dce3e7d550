// SPDX-License-Identifier: GPL-3.0-or-later
// The close, filing and restore dialogs with the case actions helper on a seeded firm database, both
// backends: the status rules, the checks, the rows stored, the two-user restore and the commands.
#include "CaseCmdTestFixture.h"
#include "CaseDialogTestSupport.h"
#include "CaseDataClasses.h"
#include "CaseUtilsDialogs.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "clsCaseUtils.h"
#include "frmCaseActionClose.h"
#include "frmCaseActionFile.h"
#include "frmCaseActionRestore.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PelkConvert.h"
#include "PelkPassword.h"

#include "PucBlockTextInput.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// Drives the close, filing and restore dialogs against a seeded database and checks what they
// show, the row they return and what is stored. A dialog blocks its caller, so each test queues
// its actions on a zero timer that fires inside the dialog's event loop. SetUp seeds cases in
// states 10, 30, 40, 50 and 60, and the expected texts and dates come from exactly those rows. A
// MessageRecorder catches the messages and supplies the answers, so it has to exist before the
// dialog opens. Most tests call clsCaseUtils directly; the last two go through the commands.
const QString kC10 = CaseCmdsOnFirmDatabase::Guid('B', 10);
const QString kC30 = CaseCmdsOnFirmDatabase::Guid('B', 30);
const QString kC31 = CaseCmdsOnFirmDatabase::Guid('B', 31);
const QString kC40 = CaseCmdsOnFirmDatabase::Guid('B', 40);
const QString kC50 = CaseCmdsOnFirmDatabase::Guid('B', 50);
const QString kC60 = CaseCmdsOnFirmDatabase::Guid('B', 60);
// These two employees get their rows in AddRestoreUsers, not in SetUp, so a test that needs them
// has to call it first.
const QString kZhangEmp = CaseCmdsOnFirmDatabase::Guid('E', 7);
const QString kWangEmp = CaseCmdsOnFirmDatabase::Guid('E', 8);

// Builds the option and init rows handed to the dialogs; Col and ColNames read the same row and
// col form back from a result.
QString Items(const std::vector<std::pair<QString, QString>> &cCols)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : cCols)
        row.Add(name, value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Reads one value of a result row. It does not show whether the column exists, so tests of the
// row's shape use ColNames.
QString Col(const QString &sRowXml, const char *sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QString::fromLatin1(sName));
}

QStringList ColNames(const QString &sRowXml)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    QStringList names;
    // Items count from 1, so the loop includes Count() itself. The names keep the row's order,
    // which lets a test compare the order of columns as well.
    for (qint32 i = 1; i <= row.Count(); ++i)
        names.append(row.Item(i)->Name());
    return names;
}

// Chooses the combo's item of that key, as a click in its list does.
void Choose(QComboBox *combo, const QString &sKey)
{
    for (int i = 0; i < combo->count(); ++i) {
        // Items carry a key generated from the ID, not the ID itself, so the wanted one goes
        // through the same conversion before comparing. Letter case is ignored.
        if (combo->itemData(i, PcuDataCtrlHelper::KeyRole).toString().compare(PcuDataCtrlHelper::GenerateKeyFromIDString(sKey), Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            // Setting the index in code does not raise activated, which Qt sends only for a user's
            // choice, so it is emitted by hand for the handlers that wait for it.
            Q_EMIT combo->activated(i);
            return;
        }
    }
    // An unknown key leaves nothing chosen, so a wrong key in a test shows up as a missing choice
    // and not as the item selected before.
    combo->setCurrentIndex(-1);
}

// A case number typed into the picker and confirmed, as leaving the picker does.
void Type(QComboBox *picker, const QString &sText)
{
    // Clearing the index comes first because it also empties the edit text; done after setEditText
    // it would erase the typed number.
    picker->setCurrentIndex(-1);
    picker->setEditText(sText);
    // The index -1 says that no list item was picked, so the typed text is what there is to look
    // up.
    Q_EMIT picker->activated(-1);
}

} // namespace

// Adds cases in known states to the base fixture's firm database, with helpers that run one dialog
// operation and read single values back. As a parameterised fixture it is seeded anew for each
// test and each backend.
class CaseActionDialogsOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The connection, host and lookup used below come from the base fixture, so a fatal
        // failure there ends the set-up here too.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        // The lists are loaded up front; the tests choose entries by key from the close type,
        // result type and employee combos.
        for (const char *list : {"s_s_case_status", "s_l_case_close_type", "s_l_case_result_type", "nl.emplist",
                                 "s_s_case_action_type"})
            ASSERT_TRUE(lookup->AddLookupData(QString::fromLatin1(list))) << list;
        RegisterCaseDataClasses();
        // Cases led by the logged-on employee in each state; 30 is litigation, 31 not.
        AddStateCase(kC10, "2026-0110", 10, 1);
        AddStateCase(kC30, "2026-0130", 30, 1);
        // Type 2 is what makes this case skip the trial result: its twin kC30 has the same state
        // and type 1.
        AddStateCase(kC31, "2026-0131", 30, 2);
        AddStateCase(kC40, "2026-0140", 40, 1);
        // The filed case is filed once its close and filing data stand: nothing of it changes after.
        AddStateCase(kC50, "2026-0150", 40, 1);
        AddStateCase(kC60, "2026-0160", 60, 2);
        // Values the tests look for later: 1234.5 is shown as "1,234.5" in the amount box, and the
        // dates have a time part although the boxes show "2025-12-01", "2025-12-02" and
        // "2026-02-03".
        Execute(QStringLiteral("UPDATE d_case SET case_close_type = 2, case_trial_type = 1, avoid_lost = 1234.5, "
                               "return_owe = -5, close_emp_guid = $1, close_date = '2026-02-03 00:00:00', "
                               "case_summary = '总结甲', create_date = '2025-12-01 09:00:00', file_no = 'F-40', "
                               "start_date = '2025-12-02 10:00:00' "
                               "WHERE _guid_ = $2"),
                {kAdminEmp, kC40});
        // The close date is written without a time and the other two with one. The restore test
        // expects all three as plain dates, for example 2026-01-05 and 2026-01-20.
        Execute(QStringLiteral("UPDATE d_case SET close_date = '2026-01-05', file_no = 'F-50', "
                               "file_date = '2026-01-20 00:00:00', start_date = '2025-11-03 00:00:00' WHERE _guid_ = $1"),
                {kC50});
        Execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kC50});
        // Another employee becomes the lead here, so a test can tell a default taken from the
        // case's lead from one taken from the logged-on user.
        Execute(QStringLiteral("UPDATE d_case SET charge_emp_guid = $1, file_no = 'F-60' WHERE _guid_ = $2"),
                {kOtherEmp, kC60});
        // The other employee shares the restored case so that the logged-on one still may file it.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '管理员', 2)"),
                {kC60, kAdminEmp});
    }

    void TearDown() override
    {
        // The dialogs go before the base fixture takes down what they were opened with.
        for (const char *name : {"frmCaseActionClose", "frmCaseActionFile", "frmCaseActionRestore"})
            DeleteTopLevelWindows(QString::fromLatin1(name));
        CaseCmdsOnFirmDatabase::TearDown();
    }

    void AddStateCase(const QString &sGuid, const char *sCaseID, qint32 nStatus, qint32 nType)
    {
        // $6 is used twice, so the logged-on employee is both creator and lead of each case until
        // SetUp changes it.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, $2, $3, $4, $5, $6, $6)"),
                {sGuid, QString::fromLatin1(sCaseID), QString(QStringLiteral("案件 ") + QString::fromLatin1(sCaseID)), nStatus,
                 nType, kAdminEmp});
    }

    // Returns the first field of the first row as text. No row gives an empty string and a NULL
    // gives "-", so the two can be told apart in an expectation.
    QString One(const QString &sSql, const QVariantList &cValues)
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return {};
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("-") : value.toString();
    }

    QString Status(const QString &sCase)
    {
        return One(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {sCase});
    }

    qint32 LogCount(const QString &sCase)
    {
        return One(QStringLiteral("SELECT COUNT(*) FROM d_case_action_log WHERE case_guid = $1"), {sCase}).toInt();
    }

    void AddRestoreUsers()
    {
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E7', '张律师', 3), "
                               "($2, 'E8', '王律师', 3)"),
                {kZhangEmp, kWangEmp});
        // The placeholders are out of order because both users share the role in $5. Each has an
        // employee of their own, and only hashes go into the table, while the test types the plain
        // passwords.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, password_hash, "
                               "obsolete_flag) VALUES ($1, 'zhang', '张律师', $2, $5, $3, 0), "
                               "($4, 'wang', '王律师', $6, $5, $7, 0)"),
                {Guid('F', 7), kZhangEmp, pelk::crypto::hashPassword(QStringLiteral("zhang-secret")), Guid('F', 8),
                 QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}"), kWangEmp,
                 pelk::crypto::hashPassword(QStringLiteral("wang-secret"))});
    }

    // Runs one operation of the helper; act works on the dialog while it is shown (it is then
    // cancelled when act left it open).
    template <class Op>
    bool Show(Op op, const std::function<void(QDialog *)> &act, QString &sResult)
    {
        clsCaseUtils utils;
        utils.SetHostObj(host.get());
        bool shown = false;
        // Queued before the operation starts: op does not return until its dialog closes, and its
        // event loop is what fires this timer.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Without an active modal dialog nothing is touched and shown stays false, which fails
            // the check after the call.
            if (!dialog)
                return;
            shown = true;
            act(dialog);
            // A dialog left open would keep op from returning and hang the test.
            if (dialog->isVisible())
                dialog->reject();
        });
        const bool done = op(utils, sResult);
        EXPECT_TRUE(shown);
        // Cancelling counts as success too, with an empty result, so this expectation also holds
        // for tests that only look at the dialog.
        EXPECT_TRUE(done) << utils.GetLastError().toStdString();
        return done;
    }

    // Only the close passes options, since its tests vary case_input and read_only; File and
    // Restore leave them empty.
    bool Close(const QString &sOptions, const QString &sInit, const std::function<void(QDialog *)> &act, QString &sResult)
    {
        return Show([&](clsCaseUtils &u, QString &r) { return u.CaseClose(sOptions, sInit, r, nullptr); }, act, sResult);
    }
    bool File(const QString &sInit, const std::function<void(QDialog *)> &act, QString &sResult)
    {
        return Show([&](clsCaseUtils &u, QString &r) { return u.CaseFile({}, sInit, r, nullptr); }, act, sResult);
    }
    bool Restore(const QString &sInit, const std::function<void(QDialog *)> &act, QString &sResult)
    {
        return Show([&](clsCaseUtils &u, QString &r) { return u.CaseRestore({}, sInit, r, nullptr); }, act, sResult);
    }
};

// One row for each combination of case state and options. It checks that the dialog is locked or
// open as a whole, with the right message and the right values loaded.
TEST_P(CaseActionDialogsOnFirmDatabase, CloseDialogAppliesTheStatusRules)
{
    // The shared end of the status message. The draft row puts the case number and the name of its
    // state in front of it.
    const QString general = QStringLiteral("该状态下的卷宗不可以进行结案或结案修改，请检查你的输入。");
    struct Case
    {
        const char *name;
        // case_input "1" lets the user pick a case and "0" fixes it, which the picker's enabled
        // state has to follow. read_only "1" asks for the view of a stored close.
        QString caseInput, readOnly;
        QString guid, typed;    // the case given, or typed into the picker
        QString message;        // the one message shown; empty: none
        bool locked;
        QString picker;         // the picker's text
        QString closeEmp;       // the close person shown
        QDate date;             // the close date shown
        QString avoidLost;      // the amount box
    } cases[] = {
        {"list: the first case loaded", "1", "0", {}, {}, {}, false, "2026-0130", kAdminEmp, QDate::currentDate(), "0"},
        {"in process: a new close", "0", "0", kC30, {}, {}, false, "2026-0130", kAdminEmp, QDate::currentDate(), "0"},
        {"closed: the stored close to change", "0", "0", kC40, {}, {}, false, "2026-0140", kAdminEmp, QDate(2026, 2, 3), "1,234.5"},
        {"closed, read only: view", "0", "1", kC40, {}, {}, true, "2026-0140", kAdminEmp, QDate(2026, 2, 3), "1,234.5"},
        {"restored without close person: the lead", "0", "0", kC60, {}, {}, false, "2026-0160", kOtherEmp, QDate::currentDate(), "0"},
        {"filed: refused", "0", "0", kC50, {}, "卷宗已经归档，只能查看结案结果，不可以再进行修改操作。", true, "2026-0150", kAdminEmp, QDate::currentDate(), "0"},
        {"filed, read only: view", "0", "1", kC50, {}, {}, true, "2026-0150", kAdminEmp, QDate(2026, 1, 5), "0"},
        {"in process, read only: refused", "0", "1", kC30, {}, "卷宗尚未结案，不可以查看结案结果。", true, "2026-0130", kAdminEmp, QDate::currentDate(), "0"},
        {"draft: the general text", "0", "0", kC10, {}, "卷宗[2026-0110]目前处于“草稿”状态。" + general, true, "2026-0110", kAdminEmp, QDate::currentDate(), "0"},
        {"unknown number typed", "1", "0", {}, "2099-9999", "指定的卷宗没有找到。", true, "", kAdminEmp, QDate::currentDate(), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, opened before the dialog, so messages raised while it loads
        // count for this row alone.
        MessageRecorder messages;
        const QString options = Items({{QStringLiteral("case_input"), c.caseInput}, {QStringLiteral("read_only"), c.readOnly},
                                       {QStringLiteral("closeapproval"), QStringLiteral("0")}});
        // Without a GUID the init text is empty and the dialog takes the first case of its list.
        // That is 2026-0130, so the draft 2026-0110 is not offered.
        const QString init = c.guid.isEmpty() ? QString() : Items({{QStringLiteral("case_guid"), c.guid}});
        QString result;
        Close(options, init,
              [&](QDialog *d) {
                  auto *picker = Ctl<QComboBox>(d, "icCaseID");
                  EXPECT_EQ(picker->isEnabled(), c.caseInput == QStringLiteral("1"));
                  if (!c.typed.isEmpty()) {
                      // Drops what was said for the case loaded at opening, so that only the
                      // reaction to the typed number is compared.
                      messages.shown.clear();
                      // Moves the focus off the picker, as a user does who types a number and goes
                      // on to OK.
                      Ctl<QPushButton>(d, "cmdOK")->setFocus();
                      Type(picker, c.typed);
                  }
                  auto *dialog = static_cast<frmCaseActionClose *>(d);
                  // Compares the whole list, so a second message fails the row just as a missing
                  // one does.
                  EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
                  EXPECT_EQ(dialog->Locked(), c.locked);
                  EXPECT_EQ(Ctl<QPushButton>(d, "cmdOK")->isEnabled(), !c.locked);
                  EXPECT_EQ(Ctl<QComboBox>(d, "icCloseType")->isEnabled(), !c.locked);
                  EXPECT_EQ(Ctl<QLineEdit>(d, "txtAvoidLost")->isReadOnly(), c.locked);
                  EXPECT_EQ(picker->currentText(), c.picker);
                  // GUIDs are compared in upper case, since the letter case of the stored text is
                  // not what is being tested.
                  EXPECT_EQ(dialog->Record().closeEmpGuid.toUpper(), c.closeEmp.toUpper());
                  // A refused case must not show its stored close: kC50 shows today when refused,
                  // but its own 2026-01-05 when opened for viewing.
                  EXPECT_EQ(Ctl<QDateEdit>(d, "dtpCloseDate")->date(), c.date);
                  EXPECT_EQ(Ctl<QLineEdit>(d, "txtAvoidLost")->text(), c.avoidLost);
                  Click(d, "cmdCancel");
              },
              result);
        // Cancel hands back no row, whatever was loaded.
        EXPECT_TRUE(result.isEmpty());
    }
}

// Walks one dialog through each refusal, a No, a failed store and at last a successful one, then
// compares the returned row with the database.
TEST_P(CaseActionDialogsOnFirmDatabase, CloseChecksRunInOrderAndTheRowIsStoredOnYes)
{
    struct Step
    {
        const char *name;
        std::function<void(QDialog *)> set;
        QString message;
    };
    // The steps build on each other: each one mends what the step before it broke and breaks the
    // next field. The second chooses a close type and clears the trial result, for example, so
    // their order cannot be changed.
    const std::vector<Step> steps = {
        {"no close type", [](QDialog *d) { Ctl<QComboBox>(d, "icCloseType")->setCurrentIndex(-1); }, "请选择结案方式。"},
        {"litigation without trial result", [](QDialog *d) {
             Choose(Ctl<QComboBox>(d, "icCloseType"), QStringLiteral("1"));
             Ctl<QComboBox>(d, "icResultType")->setCurrentIndex(-1);
         }, "请选择该卷宗的审理结果。"},
        {"no close person", [](QDialog *d) {
             Choose(Ctl<QComboBox>(d, "icResultType"), QStringLiteral("2"));
             Ctl<QComboBox>(d, "icCloseEmp")->setCurrentIndex(-1);
         }, "请选择卷宗的结案人。"},
        {"not the lead lawyer", [this](QDialog *d) { Choose(Ctl<QComboBox>(d, "icCloseEmp"), kOtherEmp); },
         "只有卷宗的负责律师才可以结案。"},
    };
    // Starts with No, so that the first complete OK reaches the question and stops there.
    MessageRecorder messages(pelk::MessageAnswer::No);
    QString result;
    QString firstGuid;
    Close(Items({{QStringLiteral("case_input"), QStringLiteral("0")}}), Items({{QStringLiteral("case_guid"), kC30}}),
          [&](QDialog *d) {
              auto *dialog = static_cast<frmCaseActionClose *>(d);
              for (const Step &s : steps) {
                  SCOPED_TRACE(s.name);
                  messages.shown.clear();
                  s.set(d);
                  Click(d, "cmdOK");
                  // Exactly one message for each step shows that checking ends at the first
                  // failure and that the question is not reached.
                  EXPECT_EQ(messages.texts(), QStringList{s.message});
                  EXPECT_TRUE(d->isVisible());
              }
              // Puts back the lead, whom the last step had replaced, so that the checks pass from
              // here on.
              Choose(Ctl<QComboBox>(d, "icCloseEmp"), kAdminEmp);
              Ctl<QLineEdit>(d, "txtAvoidLost")->setText(QStringLiteral("1,234.5"));
              Ctl<PucBlockTextInput>(d, "pbtSummary")->SetText(QStringLiteral("总结：\n两行"));
              Ctl<QDateEdit>(d, "dtpCloseDate")->setDate(QDate(2026, 3, 9));
              // No to the question stores nothing and keeps the dialog open.
              messages.shown.clear();
              Click(d, "cmdOK");
              ASSERT_EQ(messages.shown.size(), 1U);
              EXPECT_EQ(messages.shown[0].text,
                        QStringLiteral("确定现在对该卷宗进行结案吗？请仔细核对结案信息无误后按“是”进行结案。"));
              EXPECT_EQ(messages.shown[0].defaultButton, 2);
              EXPECT_TRUE(d->isVisible());
              EXPECT_EQ(Status(kC30), QStringLiteral("30"));
              // A refused store (the case was filed meanwhile) keeps the dialog and its record GUID.
              firstGuid = dialog->RecordGUID();
              EXPECT_FALSE(firstGuid.isEmpty());
              // Changes the case behind the open dialog, so its own checks still pass and the
              // refusal comes when it stores.
              Execute(QStringLiteral("UPDATE d_case SET case_status = 50 WHERE _guid_ = $1"), {kC30});
              messages.answer = pelk::MessageAnswer::Yes;
              messages.shown.clear();
              Click(d, "cmdOK");
              // Two messages: the question, answered with Yes, and then the refusal.
              EXPECT_EQ(messages.shown.size(), 2U);
              EXPECT_TRUE(d->isVisible());
              // The refused store must not leave a log entry behind.
              EXPECT_EQ(LogCount(kC30), 0);
              // Out of the filed state only by the restore's move.
              Execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kC30});
              Execute(QStringLiteral("UPDATE d_case SET case_status = 30 WHERE _guid_ = $1"), {kC30});
              Click(d, "cmdOK");
              EXPECT_FALSE(d->isVisible());
              // The GUID has outlived a No, a refused store and the final success, and the log row
              // checked below has it as well.
              EXPECT_EQ(dialog->RecordGUID(), firstGuid);
          },
          result);
    // Fixes all thirteen columns and their order, so a column that is added, dropped or moved
    // fails here.
    EXPECT_EQ(ColNames(result),
              QStringList({"_guid_", "case_guid", "case_id", "case_developer_guid", "case_developer_name", "case_close_type",
                           "case_trial_type", "avoid_lost", "return_owe", "case_summary", "case_experience",
                           "close_emp_guid", "close_date"}));
    EXPECT_EQ(Col(result, "_guid_"), firstGuid);
    // Amounts are normalised: "1,234.5" loses its separator and gets two decimals, and the amount
    // that was never touched becomes "0.00".
    EXPECT_EQ(Col(result, "avoid_lost"), QStringLiteral("1234.50"));
    EXPECT_EQ(Col(result, "return_owe"), QStringLiteral("0.00"));
    EXPECT_EQ(Col(result, "case_trial_type"), QStringLiteral("2"));
    EXPECT_EQ(Col(result, "close_date"), QStringLiteral("2026-03-09"));
    EXPECT_EQ(Status(kC30), QStringLiteral("40"));
    EXPECT_EQ(One(QStringLiteral("SELECT _guid_ FROM d_case_action_log WHERE case_guid = $1"), {kC30}).toUpper(),
              firstGuid.toUpper());
    // Only the date part is compared, because the stored value may be read back with a time after
    // it.
    EXPECT_TRUE(One(QStringLiteral("SELECT close_date FROM d_case WHERE _guid_ = $1"), {kC30}).startsWith(QStringLiteral("2026-03-09")));
    EXPECT_EQ(One(QStringLiteral("SELECT case_summary FROM d_case WHERE _guid_ = $1"), {kC30}), QStringLiteral("总结：\n两行"));
}

// Closes the case that is not litigation, where the trial result must be neither asked for nor
// stored.
TEST_P(CaseActionDialogsOnFirmDatabase, NonLitigationCloseStoresNoTrialResult)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    QString result;
    // Names the case by its number instead of its GUID, so this way of opening the dialog is
    // covered too.
    Close(Items({{QStringLiteral("case_input"), QStringLiteral("0")}}), Items({{QStringLiteral("case_id"), QStringLiteral("2026-0131")}}),
          [&](QDialog *d) {
              EXPECT_FALSE(Ctl<QComboBox>(d, "icResultType")->isEnabled());
              EXPECT_FALSE(Ctl<QLabel>(d, "lblResultType")->isEnabled());
              EXPECT_EQ(Ctl<QComboBox>(d, "icResultType")->currentIndex(), -1);
              Choose(Ctl<QComboBox>(d, "icCloseType"), QStringLiteral("1"));
              Click(d, "cmdOK");
          },
          result);
    // The one message is the final question. A demand for the trial result would have added
    // another and left the case open.
    EXPECT_EQ(messages.shown.size(), 1U) << messages.texts().join(u'|').toStdString();
    // The disabled combo has no choice, and the row carries 0 for it, not an empty value.
    EXPECT_EQ(Col(result, "case_trial_type"), QStringLiteral("0"));
    EXPECT_EQ(Col(result, "close_date"), pelk::conv::dateText(QDate::currentDate()));
    EXPECT_EQ(Status(kC31), QStringLiteral("40"));
}

// Covers the filing dialog from an empty list through a refused number, a blank filing number and
// a No up to the stored filing.
TEST_P(CaseActionDialogsOnFirmDatabase, FilingPicksChecksAndStores)
{
    const QString status30 = QStringLiteral("卷宗[2026-0130]目前处于“办理中”状态。只有已结案或恢复中的卷宗才可以归档，请检查你的输入。");
    {
        SCOPED_TRACE("empty list");
        // The picker offers only closed and restored cases, states 40 and 60, so moving those to
        // 30 empties it.
        Execute(QStringLiteral("UPDATE d_case SET case_status = 30 WHERE case_status IN (40, 60)"), QVariantList{});
        MessageRecorder messages;
        QString result;
        File({}, [&](QDialog *d) {
                 EXPECT_EQ(Ctl<QComboBox>(d, "icCaseID")->count(), 0);
                 Click(d, "cmdOK");
                 EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请指定待归档的卷宗编号。")});
             },
             result);
        // Puts both cases back to their own states, which the rest of the test counts on.
        Execute(QStringLiteral("UPDATE d_case SET case_status = 40 WHERE _guid_ = $1"), {kC40});
        Execute(QStringLiteral("UPDATE d_case SET case_status = 60 WHERE _guid_ = $1"), {kC60});
    }
    MessageRecorder messages(pelk::MessageAnswer::No);
    QString result;
    File({}, [&](QDialog *d) {
             auto *picker = Ctl<QComboBox>(d, "icCaseID");
             // The two are kC40 and kC60; the first is loaded at once, so its filing number and
             // dates stand in the boxes without a click.
             EXPECT_EQ(picker->count(), 2);
             EXPECT_EQ(picker->currentText(), QStringLiteral("2026-0140"));
             EXPECT_EQ(Ctl<QLineEdit>(d, "txtCaseFileNo")->text(), QStringLiteral("F-40"));
             EXPECT_EQ(Ctl<QLineEdit>(d, "txtCreateDate")->text(), QStringLiteral("2025-12-01"));
             EXPECT_EQ(Ctl<QLineEdit>(d, "txtStartDate")->text(), QStringLiteral("2025-12-02"));
             EXPECT_EQ(Ctl<QLineEdit>(d, "txtCloseDate")->text(), QStringLiteral("2026-02-03"));
             EXPECT_TRUE(Ctl<QLineEdit>(d, "txtCloseDate")->isReadOnly());
             // A typed case in process is refused with its status and the picker cleared.
             Type(picker, QStringLiteral("2026-0130"));
             EXPECT_EQ(messages.texts(), QStringList{status30});
             // The refused number does not stay in the picker, so OK cannot act on it.
             EXPECT_EQ(picker->currentText(), QString());
             // Another case: its number, dates, filing number and its lead as filing employee.
             picker->setCurrentIndex(1);
             Q_EMIT picker->activated(1);
             EXPECT_EQ(picker->currentText(), QStringLiteral("2026-0160"));
             EXPECT_EQ(Ctl<QLineEdit>(d, "txtCaseFileNo")->text(), QStringLiteral("F-60"));
             // This case has no close date, so the box must be emptied and not keep the 2026-02-03
             // of the case shown before.
             EXPECT_EQ(Ctl<QLineEdit>(d, "txtCloseDate")->text(), QString());
             auto *emp = Ctl<QComboBox>(d, "icFileEmp");
             EXPECT_TRUE(emp->currentText().contains(QStringLiteral("王律师"))) << emp->currentText().toStdString();
             messages.shown.clear();
             // The filing number is judged after trimming: three blanks count as none, and "
             // A-2026-7 " further down is stored as "A-2026-7".
             Ctl<QLineEdit>(d, "txtCaseFileNo")->setText(QStringLiteral("   "));
             Click(d, "cmdOK");
             EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入该卷宗的归档编号。")});
             Ctl<QLineEdit>(d, "txtCaseFileNo")->setText(QStringLiteral(" A-2026-7 "));
             messages.shown.clear();
             Click(d, "cmdOK");
             ASSERT_EQ(messages.shown.size(), 1U);
             EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("\r\n\r\n你现在确定对该卷宗进行归档操作吗？")));
             EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("当一个卷宗已经结案时")));
             EXPECT_EQ(messages.shown[0].title, QStringLiteral("警告"));
             EXPECT_EQ(messages.shown[0].defaultButton, 2);
             // The No left the case in its state with the dialog still open, so the same input can
             // be confirmed next.
             EXPECT_EQ(Status(kC60), QStringLiteral("60"));
             messages.answer = pelk::MessageAnswer::Yes;
             Ctl<QDateEdit>(d, "dtpFileDate")->setDate(QDate(2026, 4, 1));
             Click(d, "cmdOK");
         },
         result);
    // The filing row is smaller than the close row: six columns, again with their order fixed.
    EXPECT_EQ(ColNames(result), QStringList({"_guid_", "case_guid", "case_id", "file_no", "file_emp_guid", "file_date"}));
    EXPECT_EQ(Col(result, "file_no"), QStringLiteral("A-2026-7"));
    EXPECT_EQ(Col(result, "file_date"), QStringLiteral("2026-04-01"));
    // The filing employee is the case's lead, taken over when the case was picked, and not the
    // logged-on user.
    EXPECT_EQ(Col(result, "file_emp_guid").toUpper(), kOtherEmp.toUpper());
    EXPECT_EQ(Status(kC60), QStringLiteral("50"));
    EXPECT_EQ(One(QStringLiteral("SELECT file_no FROM d_case WHERE _guid_ = $1"), {kC60}), QStringLiteral("A-2026-7"));
}

// Restores the filed case only after a statement and the passwords of two different users; each
// failed try must leave state 50 untouched.
TEST_P(CaseActionDialogsOnFirmDatabase, RestoreNeedsAStatementAndTwoUsers)
{
    AddRestoreUsers();
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    QString result;
    Restore({}, [&](QDialog *d) {
                auto *picker = Ctl<QComboBox>(d, "icCaseID");
                // kC50 is the only filed case of the seed, so it is loaded at opening without
                // being named.
                EXPECT_EQ(picker->currentText(), QStringLiteral("2026-0150"));
                EXPECT_EQ(Ctl<QLineEdit>(d, "txtFileNo")->text(), QStringLiteral("F-50"));
                EXPECT_EQ(Ctl<QLineEdit>(d, "txtFileDate")->text(), QStringLiteral("2026-01-20"));
                EXPECT_EQ(Ctl<QLineEdit>(d, "txtStartDate")->text(), QStringLiteral("2025-11-03"));
                EXPECT_EQ(Ctl<QLineEdit>(d, "txtCloseDate")->text(), QStringLiteral("2026-01-05"));
                EXPECT_TRUE(Ctl<QLineEdit>(d, "txtUID1")->isVisible());
                auto *pwd1 = Ctl<QLineEdit>(d, "txtPWD1");
                auto *pwd2 = Ctl<QLineEdit>(d, "txtPWD2");
                EXPECT_TRUE(pwd1->isVisible());
                // The password box hides its text, takes at most 16 characters and keeps input
                // methods off, so keystrokes arrive as typed.
                EXPECT_EQ(pwd1->echoMode(), QLineEdit::Password);
                EXPECT_EQ(pwd1->maxLength(), 16);
                EXPECT_FALSE(pwd1->testAttribute(Qt::WA_InputMethodEnabled));

                // A closed case cannot be restored. The filed one has to be typed in again
                // afterwards, because the tries below work on the case in the picker.
                Type(picker, QStringLiteral("2026-0140"));
                EXPECT_EQ(messages.texts(),
                          QStringList{QStringLiteral("卷宗[2026-0140]目前处于“已结案”状态。只有归档卷宗才可以进行恢复操作，请检查你的输入。")});
                Type(picker, QStringLiteral("2026-0150"));
                struct Try
                {
                    const char *name;
                    // Each try breaks one rule and keeps the others. The third writes the same
                    // user ID in capitals, so the two IDs have to be compared without regard to
                    // case.
                    QString uid1, pwd1, uid2, pwd2, remark, message;
                } tries[] = {
                    {"blank statement", "zhang", "zhang-secret", "wang", "wang-secret", "  \n ", "请输入卷宗恢复的情况说明。"},
                    {"wrong password", "zhang", "zhang-secret", "wang", "nope", "误归档", "输入的用户名或密码错误。"},
                    {"the same user twice", "zhang", "zhang-secret", "ZHANG", "zhang-secret", "误归档", "恢复卷宗需要两个不同的用户确认。"},
                };
                for (const Try &t : tries) {
                    SCOPED_TRACE(t.name);
                    messages.shown.clear();
                    Ctl<QLineEdit>(d, "txtUID1")->setText(t.uid1);
                    Ctl<QLineEdit>(d, "txtUID2")->setText(t.uid2);
                    pwd1->setText(t.pwd1);
                    pwd2->setText(t.pwd2);
                    Ctl<QPlainTextEdit>(d, "txtRemark")->setPlainText(t.remark);
                    Click(d, "cmdOK");
                    // Looks at the last message only, as others may come before it. With no
                    // message at all the index is -1, and value() then gives an empty string,
                    // which fails the comparison without a crash.
                    EXPECT_EQ(messages.texts().value(messages.texts().size() - 1), t.message);
                    EXPECT_TRUE(d->isVisible());
                    EXPECT_EQ(Status(kC50), QStringLiteral("50"));
                }
                // A failed try clears both passwords. The first user ID is still filled from the
                // last try, so only the second one and the passwords are entered again.
                EXPECT_TRUE(pwd1->text().isEmpty());
                EXPECT_TRUE(pwd2->text().isEmpty());
                messages.shown.clear();
                Ctl<QLineEdit>(d, "txtUID2")->setText(QStringLiteral("wang"));
                pwd1->setText(QStringLiteral("zhang-secret"));
                pwd2->setText(QStringLiteral("wang-secret"));
                Ctl<QPlainTextEdit>(d, "txtRemark")->setPlainText(QStringLiteral("误归档\n需补充材料"));
                Click(d, "cmdOK");
                // The single message is the final question; a good pair of users raises nothing
                // else.
                ASSERT_EQ(messages.shown.size(), 1U);
                EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("\r\n\r\n确定现在对该卷宗进行归档恢复操作吗？")));
                EXPECT_FALSE(d->isVisible());
            },
            result);
    EXPECT_EQ(Status(kC50), QStringLiteral("60"));
    // Both passwords contain this word, so one search shows that neither of them travels in the
    // returned row.
    EXPECT_FALSE(result.contains(QStringLiteral("secret")));
    EXPECT_TRUE(Col(result, "pwd1").isEmpty());
    EXPECT_EQ(Col(result, "remark"), QStringLiteral("误归档\n需补充材料"));
    // The statement reaches the log with its line break intact.
    EXPECT_EQ(One(QStringLiteral("SELECT action_remark FROM d_case_action_log WHERE case_guid = $1"), {kC50}),
              QStringLiteral("误归档\n需补充材料"));
}

// Every text a dialog shows in its boxes, in the order of its children.
QStringList ShownTexts(QDialog *d)
{
    QStringList texts;
    // Each text is prefixed with its object name, so equal texts in different boxes stay distinct.
    // The search also finds the inner line edits of date boxes and editable combos, so dates are
    // covered without a loop of their own.
    for (QLineEdit *edit : d->findChildren<QLineEdit *>())
        texts.append(edit->objectName() + u'=' + edit->text());
    for (QPlainTextEdit *edit : d->findChildren<QPlainTextEdit *>())
        texts.append(edit->objectName() + u'=' + edit->toPlainText());
    for (QComboBox *combo : d->findChildren<QComboBox *>())
        texts.append(combo->objectName() + u'=' + combo->currentText());
    return texts;
}

// The ordinary user on the administrator's cases: a case named by GUID or typed by number shows as
// one that does not exist, in every box and in the one message, and nothing is stored.
TEST_P(CaseActionDialogsOnFirmDatabase, AnotherLawyersCaseReadsAsNotFoundInEveryActionDialog)
{
    // From here on the session belongs to a user who is neither lead nor contact of the seeded
    // cases.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
    // Gives the case one more text that would be noticed if it leaked into a box.
    Execute(QStringLiteral("UPDATE d_case SET case_experience = '经验甲' WHERE _guid_ = $1"), {kC40});
    const QString unknownGuid = Guid('B', 99);
    struct Case
    {
        const char *name;
        const char *command;
        // Each row fills either guid or typed, and unknown holds a key of the same kind that
        // matches no case.
        QString guid;    // named by the command's case_guid, or
        QString typed;   // typed into the picker
        QString unknown; // the same given for a case that does not exist
    } cases[] = {
        {"close, by GUID", "case.close", kC40, {}, unknownGuid},
        {"close, typed", "case.close", {}, QStringLiteral("2026-0140"), QStringLiteral("2099-9999")},
        {"file, by GUID", "case.file", kC40, {}, unknownGuid},
        {"file, typed", "case.file", {}, QStringLiteral("2026-0160"), QStringLiteral("2099-9999")},
        {"restore, by GUID", "case.restore", kC50, {}, unknownGuid},
        {"restore, typed", "case.restore", {}, QStringLiteral("2026-0150"), QStringLiteral("2099-9999")},
    };
    // Answers Yes to everything, so a dialog that wrongly got as far as its question would really
    // store and fail the counts at the end.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    // What the dialog shows and says for the key, after trying to confirm it.
    const auto shown = [&](const char *sCommand, const QString &sGuid, const QString &sTyped) {
        QStringList seen;
        messages.shown.clear();
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (!sTyped.isEmpty()) {
                Ctl<QPushButton>(d, "cmdOK")->setFocus();
                Type(Ctl<QComboBox>(d, "icCaseID"), sTyped);
            }
            // Taken before the statement is filled in and OK is pressed, so the list holds what
            // the dialog itself loaded.
            seen = ShownTexts(d);
            // Not each of the dialogs has this box, hence the lookup that may find nothing.
            // Filling it keeps a blank statement from being what stops the restore.
            if (auto *remark = d->findChild<QPlainTextEdit *>(QStringLiteral("txtRemark")))
                remark->setPlainText(QStringLiteral("说明"));
            Click(d, "cmdOK");
            if (d->isVisible())
                d->reject();
        });
        Run(Cmd(QString::fromLatin1(sCommand), sGuid.isEmpty() ? std::vector<std::pair<QString, QString>>{}
                                                                : std::vector<std::pair<QString, QString>>{
                                                                      {QStringLiteral("case_guid"), sGuid}}));
        return seen << messages.texts();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts come from a run with a key that does not exist, not from constants,
        // so any difference at all would give away that the other case is there.
        const QStringList expected = c.guid.isEmpty() ? shown(c.command, {}, c.unknown) : shown(c.command, c.unknown, {});
        const QStringList seen = shown(c.command, c.guid, c.typed);
        EXPECT_EQ(seen, expected);
        // Equal lists alone could also mean that both runs showed nothing, so the not-found
        // message is required as well.
        EXPECT_TRUE(seen.join(u'|').contains(QStringLiteral("指定的卷宗没有找到。"))) << seen.join(u'|').toStdString();
        // These are values seeded for the three cases, and none of them may turn up in a box or a
        // message.
        for (const char *secret : {"总结甲", "经验甲", "F-40", "F-50", "F-60", "2026-01-20", "2026-02-03"})
            EXPECT_FALSE(seen.join(u'|').contains(QString::fromUtf8(secret))) << secret;
    }
    EXPECT_EQ(Status(kC40), QStringLiteral("40"));
    EXPECT_EQ(Status(kC50), QStringLiteral("50"));
    EXPECT_EQ(Status(kC60), QStringLiteral("60"));
    // Counts the whole log, not one case's part of it, so an entry under any case would be found.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM d_case_action_log"), {}), QStringLiteral("0"));
}

// The three commands from the case library with the helper and the dialogs registered as the engine
// registers them; each window is grabbed once for a look.
TEST_P(CaseActionDialogsOnFirmDatabase, CommandsRunEndToEnd)
{
    AddRestoreUsers();
    // The window pictures go into a folder below the system's temporary directory; no check
    // depends on them.
    const QString shots = QDir::temp().filePath(QStringLiteral("shots-t49"));
    QDir().mkpath(shots);
    QStringList heard;
    // Notes each update notice as number and data, for instance "2000|" followed by a GUID, so
    // both the count and the order can be checked at the end.
    QObject::connect(Listener(PELK_DATACHANGE_ID_CASE), &DataChangeListener::DataUpdated,
                     [&heard](qint32 id, const QString &d, const QString &) { heard.append(QString::number(id) + u'|' + d); });
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    // Runs one command with its dialog and returns the answer together with the dialog's record
    // GUID, which the notices are compared with.
    const auto run = [&](const QString &sCmd, const QString &sCase, const std::function<void(QDialog *)> &act) {
        QString guid;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<frmCaseActionBase *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->grab().save(shots + u'/' + d->objectName() + QStringLiteral(".png"));
            act(d);
            // Read after act, when OK has been pressed, and before the command returns, while the
            // dialog object still exists.
            guid = d->RecordGUID();
            if (d->isVisible())
                d->reject();
        });
        const Answer answer = Run(Cmd(sCmd, {{QStringLiteral("case_guid"), sCase}}));
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString() << messages.texts().join(u'|').toStdString();
        return std::pair{answer, guid};
    };
    // The three runs take the same case from 30 to 40, 50 and 60. Each needs the state that the
    // one before it left.
    const auto [closed, closeGuid] = run(QStringLiteral("case.close"), kC30, [&](QDialog *d) {
        Choose(Ctl<QComboBox>(d, "icCloseType"), QStringLiteral("1"));
        Choose(Ctl<QComboBox>(d, "icResultType"), QStringLiteral("1"));
        Click(d, "cmdOK");
    });
    EXPECT_EQ(Status(kC30), QStringLiteral("40"));
    const auto [filed, fileGuid] = run(QStringLiteral("case.file"), kC30, [&](QDialog *d) {
        // The case GUID given with the command decides what the picker shows, although kC40 could
        // be filed as well.
        EXPECT_EQ(Ctl<QComboBox>(d, "icCaseID")->currentText(), QStringLiteral("2026-0130"));
        Ctl<QLineEdit>(d, "txtCaseFileNo")->setText(QStringLiteral("G-1"));
        Click(d, "cmdOK");
    });
    EXPECT_EQ(Status(kC30), QStringLiteral("50"));
    const auto [restored, restoreGuid] = run(QStringLiteral("case.restore"), kC30, [&](QDialog *d) {
        Ctl<QLineEdit>(d, "txtUID1")->setText(QStringLiteral("zhang"));
        Ctl<QLineEdit>(d, "txtPWD1")->setText(QStringLiteral("zhang-secret"));
        Ctl<QLineEdit>(d, "txtUID2")->setText(QStringLiteral("wang"));
        Ctl<QLineEdit>(d, "txtPWD2")->setText(QStringLiteral("wang-secret"));
        Ctl<QPlainTextEdit>(d, "txtRemark")->setPlainText(QStringLiteral("复查"));
        Click(d, "cmdOK");
    });
    EXPECT_EQ(Status(kC30), QStringLiteral("60"));
    EXPECT_FALSE(restored.result.contains(QStringLiteral("secret")));
    EXPECT_EQ(LogCount(kC30), 3);
    // Together with the total of three above, this shows that no log entry of another type was
    // written on the way.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM d_case_action_log WHERE case_guid = $1 AND action_type IN (3, 4, 5)"), {kC30}),
              QStringLiteral("3"));
    // Exactly one notice for each command, in the order they ran, each with the GUID of the record
    // that its dialog made.
    EXPECT_EQ(heard, QStringList({QStringLiteral("2000|") + closeGuid, QStringLiteral("2000|") + fileGuid,
                                  QStringLiteral("2000|") + restoreGuid}));
}

// Runs each TEST_P above once per backend and puts the backend into the test's name, so a failure
// tells which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, CaseActionDialogsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
