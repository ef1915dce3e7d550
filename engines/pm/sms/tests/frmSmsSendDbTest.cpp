// SPDX-License-Identifier: GPL-3.0-or-later
// The SMS outbox on a seeded firm database: the commands through the host's RunCmd with the engine's
// own send dialog driven as a user would, the firm's setting that switches SMS on, who may change,
// read and delete a message, the notices, and the dialog's texts in every mode.
#include "PMEngineDbFixture.h"
#include "PMTestRows.h"

#include "PMSmsSendRules.h"
#include "clsSmsHelper.h"
#include "frmSmsSend.h"

#include "../../../access/tests/ModalDriver.h"

#include "CaseContactRules.h"
#include "HostOptionNames.h"
#include "HostTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PucBlockTextInput.h"
#include "PucListEnums.h"
#include "PucMobileNoInput.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <optional>

namespace {

using pmtest::colOf;

// A fixed clock makes the picker defaults and the past-time question predictable. The 30 seconds
// matter: a planned 09:20 lies before this moment and 09:21 after it, and an hour later is
// 10:20:30.
const QDateTime kNow(QDate(2031, 3, 4), QTime(9, 20, 30));

} // namespace

// Every test starts with the clock held at kNow and SMS switched on for the firm. The tests then
// run commands or call clsSmsHelper directly, and read the outcome back from d_pm_sms, the
// recorded notices and the host's last error.
class PMSmsOutbox : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function only ends that function. The wrapper also ends
        // SetUp, so nothing below runs without a host and database.
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        PMSmsSendRules::SetClock([] { return kNow; });
        ASSERT_NO_FATAL_FAILURE(SetSmsCapacity(QStringLiteral("1")));
    }

    void TearDown() override
    {
        // The clock is set on the class and not on a test object, so it is given back here;
        // otherwise it would stay at kNow for whatever runs next in the process.
        PMSmsSendRules::SetClock({});
        PMOnFirmDatabase::TearDown();
    }

    // The firm's row of s_sys_config (none for nullopt), downloaded as the start-up does.
    void SetSmsCapacity(const std::optional<QString> &value)
    {
        // Deleting first lets the function be called repeatedly within one test, and makes nullopt
        // mean that no row exists, as opposed to a row with an empty value.
        Execute(QStringLiteral("DELETE FROM s_sys_config WHERE option_name = 'sms_capacity'"));
        if (value)
            Execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value, remark) "
                                   "VALUES ('general', 'sms_capacity', $1, '短信功能')"),
                    {*value});
        // The settings held from an earlier call go first. Without this, a case with no row could
        // still see the previous case's "1".
        option.RemoveSection(phost::opt::kSectionDatabase);
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        // The table is loaded into the lookup data again after the change above, and the settings
        // are then downloaded. Both steps assert, so callers wrap this function in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_sys_config"), {}, true)) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(host->Startup().DownloadSysSettings()) << host->GetLastError().toStdString();
    }

    static frmSmsSend *formOf(QDialog *dialog)
    {
        // ASSERT cannot be used in a function that returns a value, so a dialog of another type is
        // recorded as a failure and nullptr is returned.
        auto *form = qobject_cast<frmSmsSend *>(dialog);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Replaces both inputs as a whole. The tests pass recipients either as name(number); or as a
    // bare number.
    static void Fill(frmSmsSend *f, const QString &sRecipients, const QString &sText)
    {
        f->pucNoInput->InputEdit()->setText(sRecipients);
        f->pbtContent->SetText(sText);
    }

    // A message stored directly, as queued earlier or by another user, or handled by the sender.
    void StoreSms(const QString &sGuid, const QString &sEmp, qint32 nStatus = 1, qint32 nLock = 0)
    {
        // Goes past the store's rules on purpose: any owner, state and lock can be set up, and no
        // notice arises. The planned time stays NULL, and the defaults 1 and 0 mean waiting and
        // unlocked.
        Execute(QStringLiteral("INSERT INTO d_pm_sms (_guid_, empguid, recipient, mobileno, content, smsstatus, "
                               "lockstatus) VALUES ($1, $2, '乙;', '13800000001;', '明天开庭', $3, $4)"),
                {sGuid, sEmp, nStatus, nLock});
    }

    QString Stored(const QString &sGuid)
    {
        // One comparable string: owner|names|numbers|text|planned time|state|lock. A NULL operand
        // would turn the whole concatenation into NULL, hence the COALESCE: a message without a
        // planned time reads ...|明天开庭||1|0, with nothing between the two bars.
        return Value(QStringLiteral("SELECT empguid || '|' || recipient || '|' || mobileno || '|' || content || '|' || "
                                    "COALESCE(pelk_datetimetext(plansendtime), '') || '|' || smsstatus || '|' || "
                                    "lockstatus FROM d_pm_sms WHERE _guid_ = $1"),
                     {sGuid});
    }

    // Counts the whole table whoever owns the rows, so a stray insert for another employee would
    // show too.
    qint32 Rows() { return Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms")); }
};

// The setting is the firm's row of the system configuration, exactly "1"; anything else, or a "1"
// only in a configuration file of the user's, refuses before any window opens.
TEST_P(PMSmsOutbox, OnlyTheFirmsSettingOfOneOpensTheDialog)
{
    // firm is what the database row holds, with nullopt for no row at all. userOne adds a contrary
    // value in the user's section, and held skips the database and its trimming.
    const struct
    {
        const char *name;
        std::optional<QString> firm;
        bool userOne;
        bool opens;
        // A value put straight into the firm's settings as the host holds them.
        std::optional<QString> held = std::nullopt;
    } cases[] = {
        {"1", QStringLiteral("1"), false, true},
        {"empty", QString(), false, false},
        {"missing", std::nullopt, false, false},
        {"0", QStringLiteral("0"), false, false},
        {"yes", QStringLiteral("yes"), false, false},
        // The host's download trims the stored values (the general items' reader): a blank reaches
        // the option only when it is held so.
        {"blank and 1", std::nullopt, false, false, QStringLiteral(" 1")},
        {"1 and blank", std::nullopt, false, false, QStringLiteral("1 ")},
        {"1 in the user's configuration only", std::nullopt, true, false},
        {"the user's 0 does not switch the firm's off", QStringLiteral("1"), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This rebuilds the database section, so it has to come before the held value is set; the
        // other way round, the held value would be wiped.
        ASSERT_NO_FATAL_FAILURE(SetSmsCapacity(c.firm));
        if (c.held)
            option.SetOption(QStringLiteral("sms_capacity"), *c.held, phost::opt::kSectionDatabase,
                             QStringLiteral("general"));
        // Clears what an earlier case put into the user's section, so that only userOne decides
        // whether one is there.
        option.RemoveSection(phost::opt::kSectionUser);
        if (c.userOne) {
            // The user's value always opposes the firm's: "0" where the firm has a row, "1" where
            // it has none. If the user's section had any say, the outcome would flip.
            const QString value = c.firm ? QStringLiteral("0") : QStringLiteral("1");
            // The value is stored under two groups, general and, for the empty entry, sms, so the
            // group name cannot be the reason that it is ignored.
            for (const QString &group : {QStringLiteral("general"), QString()})
                option.SetOption(QStringLiteral("sms_capacity"), value, phost::opt::kSectionUser,
                                 group.isEmpty() ? QStringLiteral("sms") : group);
        }
        MessageRecorder messages;
        // The driver acts on a dialog only if one appears and counts it in shown, so a refused
        // command leaves the count at 0.
        ModalDriver driver({[](QDialog *d) { formOf(d)->cmdCancel->click(); }});
        QString result = QStringLiteral("x");
        const bool done = Run(Cmd(QStringLiteral("pm.sendsms")), &result);
        // An opened dialog is cancelled here and Run still answers true; false therefore stands
        // for the refusal and not for the cancel.
        EXPECT_EQ(done, c.opens) << host->GetLastError().toStdString();
        EXPECT_EQ(driver.shown, c.opens ? 1 : 0);
        if (!c.opens) {
            EXPECT_EQ(host->GetLastError(), QStringLiteral("系统尚未开通短信功能。"));
        }
        // Holds for both outcomes, since a cancelled dialog stores as little as a refused command.
        EXPECT_EQ(Rows(), 0);
    }
}

// The planned day and time typed over their whole text are the planned time stored.
TEST_P(PMSmsOutbox, ThePlannedDayAndTimeTypedOverTheirTextAreStored)
{
    MessageRecorder messages;
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        f->chkSign->setChecked(false);
        Fill(f, QStringLiteral("甲(13800000001);"), QStringLiteral("明天开庭"));
        f->chkTime->setChecked(true);
        // Only the digits are typed; the two text checks below show that the pickers place them
        // around their own separators.
        TypeOverDateTime(f->dtpDate, QStringLiteral("20310506"));
        TypeOverDateTime(f->dtpTime, QStringLiteral("1430"));
        EXPECT_EQ(f->dtpDate->text(), QStringLiteral("2031-05-06"));
        EXPECT_EQ(f->dtpTime->text(), QStringLiteral("14:30"));
        f->cmdSend->click();
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.sendsms")), &result)) << host->GetLastError().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    // The first 16 characters reach to the minute, as in 2031-05-06 14:30. The picker shows no
    // seconds, so they are left out of the comparison.
    EXPECT_EQ(Value(QStringLiteral("SELECT pelk_datetimetext(plansendtime) FROM d_pm_sms WHERE _guid_ = $1"),
                    {colOf(result, "_guid_")})
                  .left(16),
              QStringLiteral("2031-05-06 14:30"));
}

// Continue stores a message and keeps the dialog open, while Send stores and closes. The command's
// result describes only the last message, so the first two are checked through the table and the
// notices.
TEST_P(PMSmsOutbox, ContinueTwiceThenSendQueuesThreeAndAnswersTheLast)
{
    MessageRecorder messages;
    QStringList noticesWhileOpen;
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        // A failed ASSERT in here leaves only the lambda, not the test; the checks after Run are
        // still made.
        ASSERT_TRUE(f->cmdAddNew->isVisible());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("发送短信"));
        f->chkSign->setChecked(false);
        Fill(f, QStringLiteral("甲(13800000001);"), QStringLiteral("第一条"));
        f->chkTime->setChecked(true);
        f->cmdAddNew->click();
        // Ready for the next: recipients, text and timed sending cleared, the signature choice kept.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->pucNoInput->InputEdit()->text(), QString());
        EXPECT_EQ(f->pbtContent->Text(), QString());
        EXPECT_FALSE(f->chkTime->isChecked());
        EXPECT_FALSE(f->chkSign->isChecked());
        // After Continue the date picker stands at 2031-03-05, a day after the clock, whereas a
        // newly opened dialog shows today.
        EXPECT_EQ(f->dtpDate->date(), kNow.date().addDays(1));
        f->chkSign->setChecked(true);
        f->txtSign->setText(QStringLiteral("张律师"));
        Fill(f, QStringLiteral("乙(13800000002);"), QStringLiteral("第二条"));
        f->cmdAddNew->click();
        EXPECT_TRUE(f->chkSign->isChecked());
        EXPECT_EQ(f->txtSign->text(), QStringLiteral("张律师"));
        // The last recipient has no closing semicolon. The stored names and numbers have one after
        // every entry, so this input becomes 丙;丁; and 13800000003;13800000004;.
        Fill(f, QStringLiteral("丙(13800000003);丁(13800000004)"), QStringLiteral("第三条"));
        f->cmdSend->click();
        // Copied while the dialog's step is still running. Comparing it later with the final list
        // shows that each message was announced when it was stored, and none only after the dialog
        // had ended.
        noticesWhileOpen = notices;
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.sendsms")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(Rows(), 3);
    // Counting distinct GUIDs proves that Continue gives each message its own, and that all three
    // are waiting and unlocked.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT _guid_) FROM d_pm_sms WHERE smsstatus = 1 AND lockstatus = 0")),
              3);
    const QString last = colOf(result, "_guid_");
    EXPECT_EQ(colOf(result, "recipient"), QStringLiteral("丙;丁;"));
    // The signature follows the text after an empty line, that is, two line breaks.
    EXPECT_EQ(colOf(result, "content"), QStringLiteral("第三条\n\n张律师"));
    EXPECT_EQ(Stored(last), kAdminEmp + QStringLiteral("|丙;丁;|13800000003;13800000004;|第三条\n\n张律师||1|0"));
    // The first message went out with the signature off, so switching it on later must not reach
    // back to it.
    EXPECT_EQ(Value(QStringLiteral("SELECT content FROM d_pm_sms WHERE recipient = '甲;'")), QStringLiteral("第一条"));
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(noticesWhileOpen, notices);
    for (const QString &notice : notices)
        EXPECT_TRUE(notice.startsWith(QStringLiteral("5005 added {"))) << notice.toStdString();
    EXPECT_EQ(notices[2], QStringLiteral("5005 added ") + last);
    // noticeRows runs parallel to notices: the row announced for the last message is the same text
    // as the command's result.
    EXPECT_EQ(noticeRows[2], result);
    // The confirmed send keeps the signature choice.
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("SmsSend")),
              QStringLiteral("<group><option name=\"bSign\" value=\"1\"/><option name=\"sSigntext\" value=\"张律师\"/></group>"));
}

// Cancel ends the dialog but does not take back what Continue has already stored. The caller is
// told only of the cancel, and the signature choice is remembered solely by a confirmed Send.
TEST_P(PMSmsOutbox, ContinueThenCancelKeepsOneAnswersCancelledAndWritesNoHistory)
{
    MessageRecorder messages;
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        f->chkSign->setChecked(true);
        f->txtSign->setText(QStringLiteral("不留"));
        Fill(f, QStringLiteral("13800000001"), QStringLiteral("第一条"));
        f->cmdAddNew->click();
        f->cmdCancel->click();
    }});
    QString result;
    // HandleCmd is called directly because the exact return code matters here; Run reports only
    // true or false.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.sendsms")), result, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Rows(), 1);
    // The single notice belongs to the message stored by Continue; the cancel adds none.
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("SmsSend")), QString());

    // The next dialog starts from the default signature: department "-" name of the user.
    ModalDriver again({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        EXPECT_FALSE(f->chkSign->isChecked());
        // The department part is empty for this user, so the text begins with the dash.
        EXPECT_EQ(f->txtSign->text(), QStringLiteral("-admin name"));
        EXPECT_FALSE(f->txtSign->isEnabled());
    }});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.sendsms")), &result));
    EXPECT_EQ(again.shown, 1);
    EXPECT_EQ(messages.texts(), QStringList());
}

// The dialog's rules on what is stored: the signature's room and its one copy, timed sending, the
// past-time question and the number of recipients.
TEST_P(PMSmsOutbox, TheDialogsRulesDecideWhatIsQueued)
{
    // Every question in this test is answered No, which the past-time check below depends on.
    MessageRecorder messages(pelk::MessageAnswer::No);
    QStringList numbers;
    // Builds 13900000000 to 13900000050: the index is padded to eight digits, which gives 51
    // different numbers of eleven digits.
    for (int i = 0; i < 51; ++i)
        numbers << QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        EXPECT_EQ(f->lblContent->text(), QStringLiteral("内　容：   (最多180字)"));
        // Timed sending off: the pickers show today and an hour from now, disabled.
        EXPECT_EQ(f->dtpDate->date(), kNow.date());
        // The clock's 09:20:30 plus one hour, seconds included.
        EXPECT_EQ(f->dtpTime->time(), QTime(10, 20, 30));
        EXPECT_FALSE(f->dtpDate->isEnabled());
        // 175 characters fit the limit of 180 without a signature but not the smaller one with it,
        // so switching the signature on has to cut the text.
        f->pbtContent->SetText(QString(175, u'字'));
        f->txtSign->setText(QStringLiteral("甲所-张三律"));
        f->chkSign->setChecked(true);
        EXPECT_TRUE(f->txtSign->isEnabled());
        // The signature has 6 characters and the two line breaks before it count as well: 180 - 6
        // - 2 = 172. Text beyond the new limit is cut from the end at once.
        EXPECT_EQ(f->lblContent->text(), QStringLiteral("内　容：   (最多172字)"));
        EXPECT_EQ(f->pbtContent->Text(), QString(172, u'字'));

        // 51 distinct numbers are refused; the same number twice counts once.
        f->pucNoInput->InputEdit()->setText(numbers.join(u';'));
        f->cmdSend->click();
        // The count is asserted before the entry is read, because indexing an empty list would be
        // undefined.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("收件人不能多于50个。 "));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("收件人过多"));
        EXPECT_EQ(Rows(), 0);
        // 51 entries but 50 distinct numbers, exactly the limit. That it is accepted further down
        // shows that duplicates are dropped before counting.
        f->pucNoInput->InputEdit()->setText(QStringList(numbers.mid(0, 50) + numbers.mid(0, 1)).join(u';'));

        // A planned time in the current minute asks; No keeps the dialog and stores nothing.
        f->chkTime->setChecked(true);
        EXPECT_TRUE(f->dtpTime->isEnabled());
        f->dtpDate->setDate(kNow.date());
        // The picked minute means 09:20:00, which is 30 seconds before the clock, so the dialog
        // asks.
        f->dtpTime->setTime(QTime(9, 20));
        f->cmdSend->click();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].text, QStringLiteral("预定发送时间早于当前时间，你确定继续吗？  "));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(Rows(), 0);
        // 09:21:00 is 30 seconds ahead of the clock, so no further question comes and the recorded
        // count stays at 2.
        f->dtpTime->setTime(QTime(9, 21));
        f->cmdAddNew->click();
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(Rows(), 1);

        // Timed sending off stores no planned time, whatever the pickers show.
        f->pucNoInput->InputEdit()->setText(QStringLiteral("13800000001"));
        // Continue has cleared the recipients, text and timed sending but kept the signature,
        // which this text already carries at its end.
        f->pbtContent->SetText(QStringLiteral("明天开庭\n\n甲所-张三律"));
        EXPECT_FALSE(f->chkTime->isChecked());
        // The picker is disabled but can still be set from code. A date left in it must not be
        // stored while the check box is off.
        f->dtpDate->setDate(QDate(2031, 5, 6));
        f->cmdSend->click();
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.sendsms")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(messages.shown.size(), 2u);
    ASSERT_EQ(Rows(), 2);
    // Only the message stored by Continue has a planned time, so this finds it without knowing its
    // GUID.
    const QString timed = Value(QStringLiteral("SELECT _guid_ FROM d_pm_sms WHERE plansendtime IS NOT NULL"));
    EXPECT_EQ(Value(QStringLiteral("SELECT pelk_datetimetext(plansendtime) FROM d_pm_sms WHERE _guid_ = $1"), {timed}),
              QStringLiteral("2031-03-04 09:21:00"));
    const QString content = Value(QStringLiteral("SELECT content FROM d_pm_sms WHERE _guid_ = $1"), {timed});
    // The full length: 172 characters of text, 2 line breaks and 6 of signature.
    EXPECT_EQ(content.size(), 180);
    EXPECT_EQ(content, QString(172, u'字') + QStringLiteral("\n\n甲所-张三律"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms WHERE _guid_ = $1 AND mobileno LIKE '%;%'"), {timed}), 1);
    // Each number is followed by one semicolon, so 50 of them mean 50 numbers, and the repeated
    // one was stored once.
    EXPECT_EQ(Value(QStringLiteral("SELECT mobileno FROM d_pm_sms WHERE _guid_ = $1"), {timed}).count(u';'), 50);
    // The text already ending with the signature gets no second copy.
    EXPECT_EQ(colOf(result, "content"), QStringLiteral("明天开庭\n\n甲所-张三律"));
    EXPECT_EQ(colOf(result, "plansendtime"), QString());
    // For a bare number without a name, the number itself is stored as the recipient's name too.
    EXPECT_EQ(Stored(colOf(result, "_guid_")), kAdminEmp + QStringLiteral("|13800000001;|13800000001;|明天开庭\n\n甲所-张三律||1|0"));
}

// A signature that leaves no room is refused at Send, and the limit stays at 0.
TEST_P(PMSmsOutbox, ASignatureLeavingNoRoomIsRefused)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        Fill(f, QStringLiteral("13800000001"), QStringLiteral("明天开庭"));
        f->chkSign->setChecked(true);
        // 190 characters and the two line breaks exceed 180. The limit is held at 0 instead of
        // going negative, and the text already entered is cut to nothing.
        f->txtSign->setText(QString(190, u'签'));
        EXPECT_EQ(f->lblContent->text(), QStringLiteral("内　容：   (最多0字)"));
        EXPECT_EQ(f->pbtContent->Text(), QString());
        f->cmdSend->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        // The text is empty as well by now, yet the message is about the signature: that is the
        // reason the user can act on, and it is reported first.
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("签名太长，短信已没有可写内容的字数，请缩短签名。"));
        EXPECT_TRUE(f->isVisible());
        // Shortened, it goes.
        f->txtSign->setText(QString(170, u'签'));
        // 180 - 170 - 2 = 8. The text has to be entered anew, as the cut above removed it.
        EXPECT_EQ(f->lblContent->text(), QStringLiteral("内　容：   (最多8字)"));
        f->pbtContent->SetText(QStringLiteral("明天开庭"));
        f->cmdSend->click();
        EXPECT_FALSE(f->isVisible());
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.sendsms")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(colOf(result, "content"), QStringLiteral("明天开庭\n\n") + QString(170, u'签'));
}

// The edit right: asked when the dialog opens and again at Send; only the sender's own message still
// waiting and not locked.
TEST_P(PMSmsOutbox, AnEditIsAskedAtOpeningAndAgainAtSend)
{
    const QString own = Guid('S', 1);
    StoreSms(own, kAdminEmp);
    // StoreSms leaves the planned time empty; it is set here so that the edit opens with timed
    // sending on.
    Execute(QStringLiteral("UPDATE d_pm_sms SET plansendtime = '2031-05-06 14:30:00' WHERE _guid_ = $1"), {own});
    const struct
    {
        const char *name;
        QString guid;
        QString emp;
        qint32 status;
        qint32 lock;
        QString refusal;
    } refused[] = {
        {"another user's", Guid('S', 2), kOtherEmp, 1, 0, QStringLiteral("指定的项目没有找到。")},
        {"sent", Guid('S', 3), kAdminEmp, 2, 0, QStringLiteral("只能修改待发送的短信。")},
        {"failed", Guid('S', 4), kAdminEmp, 3, 0, QStringLiteral("只能修改待发送的短信。")},
        {"locked", Guid('S', 5), kAdminEmp, 1, 1, QStringLiteral("该短信正在发送，不能修改。")},
        {"none", Guid('S', 6), QString(), 0, 0, QStringLiteral("指定的项目没有找到。")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        if (!c.emp.isEmpty())
            StoreSms(c.guid, c.emp, c.status, c.lock);
        // The step does nothing; the driver is there to show through its count that the refusal
        // came before any dialog.
        ModalDriver driver({[](QDialog *) {}});
        EXPECT_FALSE(Run(Cmd(QStringLiteral("pm.editsms"), {{"guid", c.guid}})));
        EXPECT_EQ(host->GetLastError(), c.refusal);
        EXPECT_EQ(driver.shown, 0);
    }

    MessageRecorder messages;
    bool checked = false;
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("修改短信"));
        EXPECT_FALSE(f->cmdAddNew->isVisible());
        // The dialog joins the separately stored names and numbers into its input form: 乙; and
        // 13800000001; become 乙(13800000001);.
        EXPECT_EQ(f->pucNoInput->InputEdit()->text(), QStringLiteral("乙(13800000001);"));
        EXPECT_EQ(f->pbtContent->Text(), QStringLiteral("明天开庭"));
        EXPECT_TRUE(f->chkTime->isChecked());
        EXPECT_EQ(f->dtpDate->date(), QDate(2031, 5, 6));
        EXPECT_EQ(f->dtpTime->time(), QTime(14, 30));
        f->pbtContent->SetText(QStringLiteral("开庭改期"));
        // The sender takes the message while the dialog is open: Send shows why and stays.
        Execute(QStringLiteral("UPDATE d_pm_sms SET lockstatus = 1 WHERE _guid_ = $1"), {own});
        f->cmdSend->click();
        // The refusal is shown in a message box, the dialog stays with the user's text, and
        // nothing is announced.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该短信正在发送，不能修改。")});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(notices, QStringList());
        Execute(QStringLiteral("UPDATE d_pm_sms SET lockstatus = 0 WHERE _guid_ = $1"), {own});
        // Switching timed sending off in an edit must clear the planned time stored before, which
        // Stored() later shows as an empty field.
        f->chkTime->setChecked(false);
        f->cmdSend->click();
        // Still the one message from the refused attempt, so the second Send went through without
        // a word.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该短信正在发送，不能修改。")});
        EXPECT_FALSE(f->isVisible());
        // Set as the last step, so the check after Run proves that the whole sequence was carried
        // out.
        checked = true;
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editsms"), {{"guid", own}}), &result)) << host->GetLastError().toStdString();
    EXPECT_TRUE(checked);
    EXPECT_EQ(colOf(result, "_guid_"), own);
    EXPECT_EQ(Stored(own), kAdminEmp + QStringLiteral("|乙;|13800000001;|开庭改期||1|0"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("5005 updated ") + own});
    // The refused messages must have kept their text as well; the case without a stored row is
    // skipped.
    for (const auto &c : refused) {
        if (!c.emp.isEmpty()) {
            EXPECT_EQ(Value(QStringLiteral("SELECT content FROM d_pm_sms WHERE _guid_ = $1"), {c.guid}),
                      QStringLiteral("明天开庭"));
        }
    }
}

// Delete takes the sender: another's message and a locked one read as not found; the result names
// the GUID escaped.
TEST_P(PMSmsOutbox, OnlyTheSendersUnlockedMessageIsDeleted)
{
    const QString others = Guid('S', 1);
    const QString locked = Guid('S', 2);
    // Contains the five characters that XML reserves, to exercise the escaping of the result and
    // the passing of the value to the database.
    const QString odd = QStringLiteral("{0A55'&<>\"}");
    StoreSms(others, kOtherEmp);
    StoreSms(locked, kAdminEmp, 1, 1);
    // State 2 shows that a deletion, unlike an edit, does not require the message to be waiting;
    // only owner and lock count.
    StoreSms(odd, kAdminEmp, 2);
    // The last GUID was never stored. All three cases give the same answer.
    for (const QString &guid : {others, locked, Guid('S', 9)}) {
        SCOPED_TRACE(guid.toStdString());
        QString result = QStringLiteral("x");
        EXPECT_FALSE(Run(Cmd(QStringLiteral("pm.delsms"), {{"guid", guid}}), &result));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("指定的项目没有找到。"));
    }
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(notices, QStringList());

    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.delsms"), {{"guid", odd}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{0A55&apos;&amp;&lt;&gt;&quot;}'/></row></data>"));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms WHERE _guid_ = $1"), {odd}), 0);
    // The notice carries the GUID as it is, while the result above has it escaped for XML.
    EXPECT_EQ(notices, QStringList{QStringLiteral("5005 deleted ") + odd});
    // A deletion is announced with an empty row, as there is no message left to describe.
    EXPECT_EQ(noticeRows, QStringList{QString()});
}

// A look stores nothing and locks every input; another's message is not there to look at.
TEST_P(PMSmsOutbox, AViewStoresNothing)
{
    const QString own = Guid('S', 1);
    // State 2 would refuse an edit; a view opens all the same.
    StoreSms(own, kAdminEmp, 2);
    StoreSms(Guid('S', 2), kOtherEmp);
    const QString before = Stored(own);
    MessageRecorder messages;
    ModalDriver driver({[&](QDialog *d) {
        frmSmsSend *f = formOf(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("查看短信"));
        EXPECT_FALSE(f->cmdAddNew->isVisible());
        // The element type is spelled out because the controls are of different classes, from
        // which no common type can be deduced.
        for (QWidget *control : std::initializer_list<QWidget *>{f->chkSign, f->txtSign, f->chkTime, f->dtpDate,
                                                                 f->dtpTime, f->cmdSend})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        // The recipients are read-only and not disabled, unlike the controls above.
        EXPECT_TRUE(f->pucNoInput->InputEdit()->isReadOnly());
        EXPECT_FALSE(f->chkTime->isChecked());
        EXPECT_EQ(f->pbtContent->Text(), QStringLiteral("明天开庭"));
        // Qt ignores click() on a disabled button, so this must neither store nor announce
        // anything.
        f->cmdSend->click();
    }});
    QString result = QStringLiteral("x");
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.viewsms"), {{"guid", own}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(driver.shown, 1);
    // The result was preset to x, so an empty one shows that the command cleared it.
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Stored(own), before);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(notices, QStringList());
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("SmsSend")), QString());

    ModalDriver none({[](QDialog *) {}});
    EXPECT_FALSE(Run(Cmd(QStringLiteral("pm.viewsms"), {{"guid", Guid('S', 2)}})));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("指定的项目没有找到。"));
    EXPECT_EQ(none.shown, 0);
}

// The command as the contact management window sends it (the focused contact's name and mobile
// number) opens with the recipient preset; a contact without a number opens with none.
TEST_P(PMSmsOutbox, TheContactWindowsCommandPresetsTheRecipient)
{
    MessageRecorder messages;
    // The steps are used up in order: the first serves the command with a number, the second the
    // one without.
    ModalDriver driver({[&](QDialog *d) {
                            frmSmsSend *f = formOf(d);
                            EXPECT_EQ(f->pucNoInput->InputEdit()->text(), QStringLiteral("乙先生(13800000000);"));
                            // The count is returned as text, not as a number.
                            EXPECT_EQ(f->pucNoInput->GetNoCount(), QStringLiteral("1"));
                            f->pbtContent->SetText(QStringLiteral("您好"));
                            f->chkSign->setChecked(false);
                            f->cmdSend->click();
                        },
                        [&](QDialog *d) {
                            // The contact has a name but an empty number, and a name alone is not
                            // preset.
                            EXPECT_EQ(formOf(d)->pucNoInput->InputEdit()->text(), QString());
                        }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.sendsms"), {{"recipient", QStringLiteral("乙先生")},
                                                       {"mobileno", QStringLiteral("13800000000")}}),
                    &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(Stored(colOf(result, "_guid_")), kAdminEmp + QStringLiteral("|乙先生;|13800000000;|您好||1|0"));
    // The case window's contacts tab builds its command from the row of the contact.
    const auto command = CaseContactRules::ContextCommand(
        PCMI_SENDSMS, Guid('K', 1),
        QStringLiteral("<row><col name='display_name' value='甲公司'/><col name='tel_m' value=''/></row>"));
    // The builder may return no command, so this is asserted before it is dereferenced below.
    ASSERT_TRUE(command);
    ASSERT_TRUE(Run(command->Xml(), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(driver.shown, 2);
    EXPECT_EQ(messages.texts(), QStringList());
}

// Every label, check box and button shows its whole Chinese text, new and in a look, at the smallest
// size and larger.
TEST_P(PMSmsOutbox, ScreenshotsShowEveryTextUncut)
{
    MessageRecorder messages;
    const QString stored = QStringLiteral("<row><col name='_guid_' value='{A}'/><col name='recipient' value='乙;'/>"
                                          "<col name='mobileno' value='13800000001;'/><col name='content' value='明天开庭'/>"
                                          "<col name='plansendtime' value='2031-05-06 14:30:00'/></row>");
    // Captions expected in every mode; 继续发送 is checked apart because only mode 0 shows it.
    const QStringList captions = {QStringLiteral("收件人："), QStringLiteral("使用签名"), QStringLiteral("定时发送"),
                                  QStringLiteral("发送"), QStringLiteral("取消")};
    for (qint32 mode : {0, 1, 2}) {
        for (bool larger : {false, true}) {
            SCOPED_TRACE(QStringLiteral("mode %1 %2").arg(mode).arg(larger).toStdString());
            // A new form for each mode and size, so no layout or state carries over from the
            // previous pass.
            frmSmsSend f;
            f.SetHostObj(host.get());
            f.Load();
            f.SetMode(mode);
            f.SetData(mode == 0 ? QStringLiteral("<row/>") : stored);
            f.show();
            f.resize(larger ? QSize(760, 480) : f.minimumSize());
            // Lets the pending resize and layout events run; the measurements below would
            // otherwise see the old geometry.
            QApplication::processEvents();
            EXPECT_GE(f.width(), 500);
            EXPECT_GE(f.height(), 300);
            QStringList seen;
            for (const QLabel *label : f.findChildren<QLabel *>()) {
                // Hidden and empty labels have no text that could be cut. The seen list thus holds
                // only what the user can read.
                if (!label->isVisibleTo(&f) || label->text().isEmpty())
                    continue;
                SCOPED_TRACE(label->objectName().toStdString());
                seen << label->text();
                // Compares the width the text needs in the label's own font with the room inside
                // its margins.
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
                // The position is mapped into the form first, since a label may sit in a nested
                // container with coordinates of its own.
                EXPECT_TRUE(f.rect().contains(QRect(label->mapTo(&f, QPoint()), label->size())));
            }
            for (const QAbstractButton *button : f.findChildren<QAbstractButton *>()) {
                if (!button->isVisibleTo(&f) || button->text().isEmpty())
                    continue;
                SCOPED_TRACE(button->objectName().toStdString());
                seen << button->text();
                // A check box shares its width with the box beside the text, for which 20 pixels
                // are allowed.
                const int indicator = qobject_cast<const QCheckBox *>(button) ? 20 : 0;
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + indicator, button->width());
                EXPECT_TRUE(f.rect().contains(QRect(button->mapTo(&f, QPoint()), button->size())));
            }
            for (const QString &caption : captions)
                EXPECT_TRUE(seen.contains(caption)) << caption.toStdString();
            EXPECT_EQ(seen.contains(QStringLiteral("继续发送")), mode == 0);
            EXPECT_TRUE(seen.contains(QStringLiteral("内　容：   (最多180字)")));
            // The pickers are neither labels nor buttons, so the loops above miss them. They must
            // leave 36 pixels beyond their text.
            for (QAbstractSpinBox *picker : std::initializer_list<QAbstractSpinBox *>{f.dtpDate, f.dtpTime})
                EXPECT_GE(picker->width(), picker->fontMetrics().horizontalAdvance(picker->text()) + 36)
                    << picker->objectName().toStdString();
            // The buttons bottom right, the options bottom left.
            EXPECT_GT(f.picButtons->x(), f.picOption->x() + f.picOption->width() - 1);
            EXPECT_GE(f.picOption->y(), f.pbtContent->y() + f.pbtContent->height());
            // The picture's name holds mode and size, so the six passes do not overwrite each
            // other.
            GrabForReview(&f, QStringLiteral("frmSmsSend-mode%1-%2").arg(mode).arg(larger ? QStringLiteral("larger")
                                                                                          : QStringLiteral("smallest")));
            f.Unload();
        }
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Without a listener the outbox class stores and deletes the same and announces nothing; a
// confirmed add answers its row, a cancelled edit nothing.
TEST_P(PMSmsOutbox, WithoutAListenerNothingIsAnnounced)
{
    MessageRecorder messages;
    const QString own = Guid('S', 1);
    StoreSms(own, kAdminEmp);
    clsSmsHelper helper;
    helper.SetHostObj(host.get());
    // The helper is used directly, without the command handling, and is told explicitly that
    // nobody listens.
    helper.SetDataChangeListener(nullptr);
    ModalDriver driver({[&](QDialog *d) {
                            frmSmsSend *f = formOf(d);
                            Fill(f, QStringLiteral("13800000002"), QStringLiteral("下午三点"));
                            f->cmdSend->click();
                        },
                        [&](QDialog *d) {
                            frmSmsSend *f = formOf(d);
                            f->pbtContent->SetText(QStringLiteral("不存"));
                            f->cmdCancel->click();
                        }});
    QString result;
    ASSERT_TRUE(helper.AddItem({}, QStringLiteral("<row/>"), result)) << helper.GetLastError().toStdString();
    EXPECT_EQ(colOf(result, "content"), QStringLiteral("下午三点"));
    const QString added = colOf(result, "_guid_");
    EXPECT_EQ(Rows(), 2);
    ASSERT_TRUE(helper.EditItem(own, {}, result)) << helper.GetLastError().toStdString();
    // result still held the added row before this call. A cancelled edit counts as success, so the
    // empty result is what tells the caller that nothing changed.
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT content FROM d_pm_sms WHERE _guid_ = $1"), {own}), QStringLiteral("明天开庭"));
    QString deleted;
    ASSERT_TRUE(helper.DeleteItem(own, &deleted)) << helper.GetLastError().toStdString();
    EXPECT_EQ(deleted, QStringLiteral("<data><row><col name='guid' value='") + own + QStringLiteral("'/></row></data>"));
    // The result argument may be left out when the caller does not need it.
    EXPECT_TRUE(helper.DeleteItem(added)) << helper.GetLastError().toStdString();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(driver.shown, 2);
    EXPECT_EQ(notices, QStringList());
    EXPECT_EQ(messages.texts(), QStringList());
}

// Whatever row reaches the store, a new message is the logged-on employee's, waiting and unlocked,
// and an edit changes the message only: never its owner, state, lock or send time.
TEST_P(PMSmsOutbox, AStoreKeepsTheSenderAndTheStateTheDatabasesOwn)
{
    const QString guid = Guid('S', 1);
    // Everything a caller might try to set: a foreign owner, a sent state, a lock and a send time.
    // The mixed case of SmsStatus and Categories also shows that spelling a name differently does
    // not get a state through.
    const QString forged = QStringLiteral("<row><col name='_guid_' value='") + guid +
                           QStringLiteral("'/><col name='empguid' value='") + kOtherEmp +
                           QStringLiteral("'/><col name='recipient' value='乙;'/><col name='mobileno' value='13800000001;'/>"
                                          "<col name='content' value='改过'/><col name='plansendtime' value=''/>"
                                          "<col name='SmsStatus' value='2'/><col name='Categories' value='1'/>"
                                          "<col name='lockstatus' value='1'/><col name='priority' value='0'/>"
                                          "<col name='sendtime' value='2031-01-01 08:00:00'/></row>");
    clsSmsHelper helper;
    helper.SetHostObj(host.get());
    QString error;
    helper.DataToAddAction(guid, forged, error);
    // The store action reports through the text alone: empty means stored.
    ASSERT_EQ(error, QString());
    EXPECT_EQ(Stored(guid), kAdminEmp + QStringLiteral("|乙;|13800000001;|改过||1|0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(pelk_datetimetext(sendtime), '') || '|' || categories FROM d_pm_sms "
                                   "WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("|1"));
    // The replacement works on a copy, because QString::replace changes the string it is called on
    // and forged is needed again below.
    helper.DataToUpdateAction(guid, QString(forged).replace(QStringLiteral("改过"), QStringLiteral("再改")), error);
    ASSERT_EQ(error, QString());
    EXPECT_EQ(Stored(guid), kAdminEmp + QStringLiteral("|乙;|13800000001;|再改||1|0"));

    // Nobody logged on stores nothing.
    QObject *user = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_USER, user));
    // Resetting the user object empties the current employee. The assert that follows makes sure
    // of it, as the refusal below would otherwise prove nothing.
    qobject_cast<PdsUser *>(user)->Reset();
    ASSERT_EQ(host->GetCurrentEmpGUID(), QString());
    // The row gets a new GUID too, so a clash with the message already stored cannot be what
    // causes the error.
    helper.DataToAddAction(Guid('S', 2), QString(forged).replace(guid, Guid('S', 2)), error);
    EXPECT_EQ(error, QStringLiteral("发送手机短信出错。"));
    EXPECT_EQ(Rows(), 1);
}

// The store refuses the numbers the dialog refuses, in the dialog's words, new or edited.
TEST_P(PMSmsOutbox, TheStoreRefusesTheNumbersTheDialogRefuses)
{
    QString many;
    // Builds 13800000000 to 13800000050, each followed by a semicolon: 51 numbers, one over the
    // limit.
    for (qint32 n = 0; n < 51; ++n)
        many += QStringLiteral("138%1;").arg(n, 8, 10, QLatin1Char('0'));
    // The return type is written out so that the caller gets a finished QString. The numbers are
    // inserted without escaping, so a case with a quote has to write it as an XML entity.
    const auto row = [](const QString &sGuid, const QString &sNumbers) -> QString {
        return QStringLiteral("<row><col name='_guid_' value='") + sGuid +
               QStringLiteral("'/><col name='recipient' value='乙;'/><col name='mobileno' value='") + sNumbers +
               QStringLiteral("'/><col name='content' value='开庭'/><col name='plansendtime' value=''/></row>");
    };
    const struct
    {
        const char *name;
        QString numbers;
        QString error;
    } cases[] = {
        {"51 numbers", many, QStringLiteral("收件人不能多于50个。")},
        {"a shell command", QStringLiteral("13800000001;$(reboot);"), QStringLiteral("请输入正确的手机号码(必须是数字)。")},
        {"SQL", QStringLiteral("1380000&apos;); DELETE FROM d_pm_sms;--"), QStringLiteral("请输入正确的手机号码(必须是数字)。")},
        {"no number", QStringLiteral(";;"), QStringLiteral("请输入收件人的号码。")},
    };
    clsSmsHelper helper;
    helper.SetHostObj(host.get());
    const QString kept = Guid('S', 9);
    QString error;
    // A valid message stored first: the refused updates aim at it, and it must remain the only
    // row, unchanged.
    helper.DataToAddAction(kept, row(kept, QStringLiteral("13800000001;")), error);
    ASSERT_EQ(error, QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString guid = Guid('S', 8);
        helper.DataToAddAction(guid, row(guid, c.numbers), error);
        EXPECT_EQ(error, c.error);
        // The same numbers sent as an edit must give the same words, so the rule cannot be passed
        // by first storing a valid message.
        helper.DataToUpdateAction(kept, row(kept, c.numbers), error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Rows(), 1);
        EXPECT_EQ(Stored(kept), kAdminEmp + QStringLiteral("|乙;|13800000001;|开庭||1|0"));
    }
    // Fifty numbers, the dialog's limit, are queued.
    const QString fifty = many.section(u';', 0, 49) + u';';
    helper.DataToAddAction(Guid('S', 7), row(Guid('S', 7), fifty), error);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Rows(), 2);
}

// Data that does not parse shows the parser's message and changes nothing; a planned time that is
// no date opens with timed sending off and the pickers at today and an hour from now.
TEST_P(PMSmsOutbox, DataThatDoesNotParseOrHasNoPlannedDateKeepsTheDefaults)
{
    // Only the first case is broken XML, its col element being left open. The other two parse, and
    // their planned time is treated as absent without a message.
    const struct
    {
        const char *name;
        QString data;
        bool parses;
    } cases[] = {
        {"not XML", QStringLiteral("<row><col name='content' value='x'></row>"), false},
        {"an empty planned time", QStringLiteral("<row><col name='plansendtime' value=''/></row>"), true},
        {"a planned time that is no date", QStringLiteral("<row><col name='plansendtime' value='明天下午'/></row>"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        frmSmsSend f;
        f.SetHostObj(host.get());
        f.Load();
        f.SetMode(0);
        // The return value tells only whether the data parsed; an unusable date is no failure.
        EXPECT_EQ(f.SetData(c.data), c.parses);
        EXPECT_EQ(messages.shown.size(), c.parses ? 0u : 1u);
        EXPECT_FALSE(f.chkTime->isChecked());
        EXPECT_FALSE(f.dtpDate->isEnabled());
        EXPECT_EQ(f.dtpDate->date(), kNow.date());
        EXPECT_EQ(f.dtpTime->time(), QTime(10, 20, 30));
        // The broken row held the text x, which must not appear: nothing is taken from data that
        // fails to parse.
        EXPECT_EQ(f.pbtContent->Text(), QString());
        f.Unload();
    }
}

// Runs each test above once per database backend and puts the backend's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, PMSmsOutbox, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
