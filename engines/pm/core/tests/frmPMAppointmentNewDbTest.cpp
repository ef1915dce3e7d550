// SPDX-License-Identifier: GPL-3.0-or-later
// The general appointment dialog itself on a seeded firm database: its modes, its case and owner
// handling, and the commands through the host's RunCmd with the dialog driven as a user would.
#include "PMEngineDbFixture.h"
#include "PMTestRows.h"

#include "PMAppointmentFormRules.h"
#include "clsPMAppointmentHelper.h"
#include "frmPMAppointmentNew.h"

#include "../../../access/tests/ModalDriver.h"

#include "HostTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PcuDataCtrlHelper.h"
#include "PucContactSelector.h"
#include "PucMobileNoInput.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {

using pmtest::colOf;

} // namespace

// Drives the real appointment dialog against a seeded database, once per backend. Tests reach it
// in two ways: Run sends a command through the host while a ModalDriver step plays the user on the
// modal dialog, or Open builds the form directly with the fixture's helper behind it. The results
// are then checked in four places: the answered row, the stored table, the recorded messages and
// the change notices.
class PMGeneralForm : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Execute below needs its database. A fatal failure
        // there ends this method too, so the inserts do not run without one.
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        // The engine's own dialogs, at a fixed moment.
        PMAppointmentWindowFactory::SetFactory({});
        // The dialog's default times and the alert times derive from this clock, so fixed
        // expectations are possible: at 09:20 a new appointment is offered from 10:00 to 11:00 on
        // the same day.
        PMAppointmentFormRules::SetClock([] { return QDateTime(QDate(2031, 3, 4), QTime(9, 20)); });
        // $2 is bound once and used for both the creator and the employee in charge, so this case
        // belongs wholly to the admin employee the tests run as.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, '2031-0001', '买卖合同纠纷', 20, $2, $2)"),
                {kOwnCase, kAdminEmp});
        // Differs from the first case in its owner, not in its status, so a refusal to link it
        // comes from who may see it.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, '2031-0002', '借款纠纷', 20, $2, $2)"),
                {kForeignCase, kOtherEmp});
    }

    void TearDown() override
    {
        // The clock is set through a static call and would outlast the fixture, so it is replaced
        // by an empty one before the base takes the database down.
        PMAppointmentFormRules::SetClock({});
        PMOnFirmDatabase::TearDown();
    }

    static frmPMAppointmentNew *formOf(QDialog *dialog)
    {
        // The cast gives null for a dialog of another class. EXPECT is used because an ASSERT
        // cannot stand in a function that returns a value.
        auto *form = qobject_cast<frmPMAppointmentNew *>(dialog);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // A subject and the first lead time; the times stay the reset's (10:00-11:00 of the clock's day).
    static void Fill(frmPMAppointmentNew *f, const QString &sSubject)
    {
        f->txtSubject->setText(sSubject);
        // A click toggles the box, so it is sent only when the box is unticked. After "继续添加" the
        // tick is kept, and a second click would switch the alert off.
        if (!f->chkAlert->isChecked())
            f->chkAlert->click();
        // An index below 0 means no lead time is chosen yet. One kept from the previous
        // appointment is left as it is.
        if (f->icAlertOffset->currentIndex() < 0)
            f->icAlertOffset->setCurrentIndex(f->icAlertOffset->findText(QStringLiteral("15 分钟")));
    }

    // A dialog as the helper makes one, with a helper on the fixture's host behind it.
    std::unique_ptr<frmPMAppointmentNew> Open(qint32 nMode, const QString &sOptionXml, const QString &sDataXml)
    {
        // The form keeps a pointer to the fixture's helper through SetEvents, so it must be
        // destroyed before the fixture; a local in the test body is. The events and the host are
        // set before Load, the mode before the data. The form comes back hidden, and a test that
        // checks isVisible must call show itself.
        auto form = std::make_unique<frmPMAppointmentNew>();
        helper.SetHostObj(host.get());
        form->SetEvents(&helper);
        form->SetHostObj(host.get());
        form->SetOption(sOptionXml);
        form->Load();
        form->SetMode(nMode);
        form->SetData(sDataXml);
        return form;
    }

    static QString RowOf(const std::vector<std::pair<const char *, QString>> &cols) { return pmtest::rowOf(cols); }

    QString StoredRow(const QString &sGuid)
    {
        // COALESCE is needed because joining NULL with || makes the whole text NULL in SQL. An
        // appointment without a case or an alert reads as subject, bar, owner, two bars and -1,
        // for example "开庭|<owner>||-1".
        return Value(QStringLiteral("SELECT app_subject || '|' || emp_guid || '|' || COALESCE(case_guid, '') || '|' || "
                                    "alert_offset_minute FROM d_pm_appointment WHERE _guid_ = $1"),
                     {sGuid});
    }

    // Created by and in the charge of kAdminEmp, so a typed number of this case may be linked.
    static inline const QString kOwnCase = Guid('C', 1);
    // Belongs to kOtherEmp. Looking it up as the admin employee must end just as for a number that
    // does not exist.
    static inline const QString kForeignCase = Guid('C', 2);
    // Stands behind the forms made by Open. It has no listener until a test sets one, which the
    // test of the modes does in order to see the notices.
    clsPMAppointmentHelper helper;
};

// One dialog stores three appointments. The command answers a single row, that of the last one
// saved with "确定".
TEST_P(PMGeneralForm, ContinueTwiceThenOKStoresThreeAndAnswersTheLast)
{
    MessageRecorder messages;
    // Copied inside the step, before the modal call returns, so that the comparison below shows
    // the notices come with each save and not at the closing.
    QStringList noticesWhileOpen;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        ASSERT_TRUE(f->cmdAddNew->isVisible());
        for (const char *subject : {"会见甲", "会见乙"}) {
            Fill(f, QString::fromUtf8(subject));
            f->cmdAddNew->click();
            EXPECT_TRUE(f->isVisible());
            // Ready for the next: the texts empty, the lead time kept.
            EXPECT_EQ(f->txtSubject->text(), QString());
            // The tick must survive "继续添加", since Fill relies on it in the next round.
            EXPECT_TRUE(f->chkAlert->isChecked());
        }
        Fill(f, QStringLiteral("会见丙"));
        f->cmdOK->click();
        noticesWhileOpen = notices;
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newapp")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(colOf(result, "app_subject"), QStringLiteral("会见丙"));
    // The default start for the fixed clock: 09:20 gives 10:00, and Fill does not touch the times.
    EXPECT_EQ(colOf(result, "app_from_time"), QStringLiteral("2031-03-04 10:00:00"));
    EXPECT_EQ(colOf(result, "emp_guid"), kAdminEmp);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment")), 3);
    // Together with the count above this shows that each save made its own GUID and did not reuse
    // that of the appointment before.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT _guid_) FROM d_pm_appointment")), 3);
    // One alert row for each of the three appointments, as the lead time was set in all of them.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE alert_type = 3")), 3);
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(noticesWhileOpen, notices);
    // The third notice and the answered row must name the same appointment, so the answer is the
    // last one stored and not the first.
    EXPECT_EQ(notices[2], QStringLiteral("5003 added ") + colOf(result, "_guid_"));
    // The alert falls the lead time before the start: 10:00 less 15 minutes is 09:45.
    EXPECT_EQ(AlertOf(colOf(result, "_guid_")), QStringLiteral("3 0 2031-03-04 09:45:00 ") + kAdminEmp);
}

TEST_P(PMGeneralForm, ContinueTwiceThenCancelKeepsTheTwoAndAnswersCancelled)
{
    MessageRecorder messages;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        for (const char *subject : {"会见甲", "会见乙"}) {
            Fill(f, QString::fromUtf8(subject));
            f->cmdAddNew->click();
        }
        // The third, unsaved appointment is dropped here. The first two were stored by their own
        // clicks and do not depend on how the dialog ends.
        f->cmdCancel->click();
    }});
    // Starts with a text, so the empty result below proves that the command cleared it.
    QString result = QStringLiteral("x");
    // For the host's Run a cancelled dialog is no failure: it returns true with an empty result.
    // The cancel is visible as a code of its own only in the direct HandleCmd call below.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newapp")), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment")), 2);
    EXPECT_EQ(notices.size(), 2);
    // The command itself answers cancelled.
    ModalDriver again({[&](QDialog *d) { formOf(d)->cmdCancel->click(); }});
    QString direct;
    // Calls the engine's library without the host's Run in between, so the raw return code can be
    // seen.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.newapp")), direct, nullptr), RCR_RESULT_USERCANCELED);
}

TEST_P(PMGeneralForm, AnEditIsStoredAndAnnouncedWhileTheDialogIsOpen)
{
    const QString guid = Guid('A', 1);
    // The last argument is the kind of the appointment; 1 is one this dialog handles. The row
    // starts at 2031-05-06 09:00 and has the subject "开庭".
    StoreAppointment(guid, kAdminEmp, 1);
    MessageRecorder messages;
    QStringList noticesWhileOpen;
    bool stillOpen = false;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        // The owner can be chosen when adding, not when editing.
        EXPECT_FALSE(f->icEmp->isEnabled());
        EXPECT_FALSE(f->cmdAddNew->isVisible());
        // The stored row has no end: an hour after its start is shown.
        EXPECT_EQ(f->dtpToTime->time(), QTime(10, 0));
        EXPECT_EQ(f->dtpToDate->date(), QDate(2031, 5, 6));
        f->txtSubject->setText(QStringLiteral("开庭改期"));
        f->cmdOK->click();
        // The step is still running at this point, so the command has not returned yet. The flag
        // also shows that the step got this far.
        stillOpen = true;
        noticesWhileOpen = notices;
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(noticesWhileOpen, QStringList{QStringLiteral("5003 updated ") + guid});
    EXPECT_EQ(notices, noticesWhileOpen);
    EXPECT_EQ(colOf(result, "app_subject"), QStringLiteral("开庭改期"));
    // The end shown as a default, 09:00 plus an hour, becomes part of the saved row although the
    // stored one had none.
    EXPECT_EQ(colOf(result, "app_to_time"), QStringLiteral("2031-05-06 10:00:00"));
    EXPECT_EQ(StoredRow(guid), QStringLiteral("开庭改期|") + kAdminEmp + QStringLiteral("||-1"));
    EXPECT_EQ(messages.texts(), QStringList());
}

// Two users on one appointment: B's dialog opened before A saved. B's change of another field is
// stored beside A's; B's change of the field A changed is refused plainly and stores nothing.
TEST_P(PMGeneralForm, AStaleSaveMergesOtherFieldsAndRefusesTheFieldAnotherChanged)
{
    // One conflict: what the colleague writes, whether the save is refused, and the place and
    // subject the table must hold afterwards.
    struct Row
    {
        const char *name;
        const char *colleagueSets; // what A stores while B's dialog is open
        bool refused;
        QString place;
        QString subject;
    };
    // The dialog sets the subject to "开庭改期" in all three rows. In the first the colleague changed
    // only the place, so both changes stand. In the second he wrote another subject, so his stays.
    // In the third he wrote the very same subject, which is no conflict because both want one
    // value.
    const Row rows[] = {
        {"A changed the place, B the subject", "app_place = '第二法庭'", false, QStringLiteral("第二法庭"),
         QStringLiteral("开庭改期")},
        {"A and B changed the subject", "app_subject = '同事的主题'", true, QStringLiteral("第一法庭"),
         QStringLiteral("同事的主题")},
        {"A set the subject B also chose", "app_subject = '开庭改期'", false, QStringLiteral("第一法庭"),
         QStringLiteral("开庭改期")},
    };
    int n = 10;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The three rows share one database, so each takes a GUID of its own: 11, 12 and 13.
        const QString guid = Guid('A', ++n);
        StoreAppointment(guid, kAdminEmp, 1);
        // Gives the place a known start, so that the second and third rows can show it untouched.
        Execute(QStringLiteral("UPDATE d_pm_appointment SET app_place = '第一法庭' WHERE _guid_ = $1"), {guid});
        notices.clear();
        MessageRecorder messages;
        bool refusedOpen = false;
        // The colleague's update goes straight to the table after the dialog has loaded its row,
        // so the dialog saves from values that are out of date.
        ModalDriver driver({[&](QDialog *d) {
            frmPMAppointmentNew *f = formOf(d);
            // Another workstation saves meanwhile.
            Execute(QStringLiteral("UPDATE d_pm_appointment SET %1 WHERE _guid_ = $1").arg(QString::fromUtf8(row.colleagueSets)),
                    {guid});
            f->txtSubject->setText(QStringLiteral("开庭改期"));
            f->cmdOK->click();
            // A dialog still visible after "确定" was refused. It must then be cancelled, or the
            // modal call, and with it Run, would not return.
            refusedOpen = f->isVisible();
            if (f->isVisible())
                f->cmdCancel->click();
        }});
        QString result;
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
        EXPECT_EQ(refusedOpen, row.refused);
        // In the first row the dialog still holds "第一法庭" as the place. Finding "第二法庭" here shows
        // that an unchanged field is not written back over the colleague's.
        EXPECT_EQ(Value(QStringLiteral("SELECT app_place FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), row.place);
        EXPECT_EQ(Value(QStringLiteral("SELECT app_subject FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), row.subject);
        if (row.refused) {
            // The sentence alone, as every other dialog tells a change made meanwhile.
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该预约已被其他用户修改，请重新打开后再保存。")});
            // A refused save must not announce a change, or other windows would reload for
            // nothing.
            EXPECT_EQ(notices, QStringList());
        } else {
            EXPECT_EQ(messages.texts(), QStringList());
            EXPECT_EQ(notices, QStringList{QStringLiteral("5003 updated ") + guid});
        }
    }
}

// The schedule's write-back of a drag names only the times: a colleague's subject stays.
TEST_P(PMGeneralForm, AWriteBackOfTimesKeepsAColleaguesOtherFields)
{
    const QString guid = Guid('A', 20);
    StoreAppointment(guid, kAdminEmp, 1);
    Execute(QStringLiteral("UPDATE d_pm_appointment SET app_subject = '同事改过' WHERE _guid_ = $1"), {guid});
    // Only the two times are given. Columns missing from the row must be left alone, not emptied.
    const QString times = RowOf({{"app_from_time", QStringLiteral("2031-05-07 09:00:00")},
                                 {"app_to_time", QStringLiteral("2031-05-07 10:00:00")}});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.updateappdata"), {{"guid", guid}, {"data", times}})))
        << host->GetLastError().toStdString();
    // The start moved from 6 to 7 May while the subject is still the colleague's.
    EXPECT_EQ(Value(QStringLiteral("SELECT app_subject || '|' || pelk_datetimetext(app_from_time) FROM d_pm_appointment "
                                   "WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("同事改过|2031-05-07 09:00:00"));
}

TEST_P(PMGeneralForm, AFailedUpdateKeepsTheDialogOpenAndCancelAnswersNothing)
{
    const QString guid = Guid('A', 2);
    StoreAppointment(guid, kAdminEmp, 1);
    // Makes the alert step of the save fail by inserting into a table that does not exist. The
    // appointment must then stay unchanged as well, so the test covers the save as a unit.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("pm.updaterelatedalertitem"),
        QStringLiteral("<functiondef name='pm.updaterelatedalertitem'><paramdef><param name='ref_guid' type='text'/>"
                       "<param name='alert_type' type='integer'/><param name='empguid' type='text'/></paramdef>"
                       "<function name='public.executesql'><param name='sql'>INSERT INTO d_pm_alert_missing (a) "
                       "VALUES ('%ref_guid%')</param></function></functiondef>")));
    MessageRecorder messages;
    bool openAfterFailure = false;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        f->txtSubject->setText(QStringLiteral("不会保存"));
        f->cmdOK->click();
        // Both conditions matter: the dialog stays open for another try, and it does not count as
        // confirmed, so the later cancel answers no row.
        openAfterFailure = f->isVisible() && !f->InputOK();
        f->cmdCancel->click();
    }});
    QString result = QStringLiteral("x");
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_TRUE(openAfterFailure);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The database's own error text must reach the user; the name of the missing table identifies
    // it.
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("d_pm_alert_missing"))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(result, QString());
    EXPECT_EQ(notices, QStringList());
    // The subject is still the stored one, so nothing of the failed save was kept.
    EXPECT_EQ(Value(QStringLiteral("SELECT app_subject FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), QStringLiteral("开庭"));
}

TEST_P(PMGeneralForm, AViewWritesNothing)
{
    const QString guid = Guid('A', 3);
    StoreAppointment(guid, kAdminEmp, 1);
    // Taken before the command, to be compared with the row after it.
    const QString before = StoredRow(guid);
    MessageRecorder messages;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        EXPECT_TRUE(f->txtSubject->isReadOnly());
        EXPECT_FALSE(f->cmdOK->isEnabled());
        EXPECT_FALSE(f->cmdAddNew->isVisible());
        // Qt ignores click() on a disabled button, so the dialog must stay open and raise nothing.
        f->cmdOK->click();
        EXPECT_TRUE(f->isVisible());
        f->cmdCancel->click();
    }});
    QString result = QStringLiteral("x");
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.viewapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    // Shows that a dialog did open. Without this the empty result and notices would also fit a
    // command that did nothing.
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(result, QString());
    EXPECT_EQ(notices, QStringList());
    EXPECT_EQ(StoredRow(guid), before);
}

// The dates and times typed are taken, as in every date and time box: typed over their whole text,
// and typed after a click into the box with nothing selected, where Qt dropped the digits.
TEST_P(PMGeneralForm, DatesAndTimesTypedAreTaken)
{
    // A way of typing: a name for the trace and a pointer to the function that sends the keys to
    // the box.
    struct Way
    {
        const char *name;
        void (*type)(QDateTimeEdit *, const QString &);
    };
    for (const Way &way : {Way{"over the selection", TypeOverDateTime}, Way{"after a click", ClickAndTypeDateTime}}) {
        SCOPED_TRACE(way.name);
        MessageRecorder messages;
        std::unique_ptr<frmPMAppointmentNew> f = Open(0, {}, QStringLiteral("<row/>"));
        // Typed keys need an active window, so the test stops here if the form cannot become one.
        ASSERT_TRUE(ShowActive(f.get()));
        // The start is typed as bare digits and the end with separators, so both forms are tried
        // in a date box and in a time box: "0830" must read 08:30 and "17:45" must stay as typed.
        way.type(f->dtpFromDate, QStringLiteral("20310405"));
        way.type(f->dtpFromTime, QStringLiteral("0830"));
        way.type(f->dtpToDate, QStringLiteral("2031-04-06"));
        way.type(f->dtpToTime, QStringLiteral("17:45"));
        EXPECT_EQ(f->dtpFromDate->date(), QDate(2031, 4, 5));
        EXPECT_EQ(f->dtpFromTime->text(), QStringLiteral("08:30"));
        EXPECT_EQ(f->dtpToDate->date(), QDate(2031, 4, 6));
        EXPECT_EQ(f->dtpToTime->text(), QStringLiteral("17:45"));
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    }
}

// A typed number the database does not have, or of a case the employee may not look at: one message,
// the box emptied, no case linked; an own case's number links it; an emptied box unlinks it.
TEST_P(PMGeneralForm, ATypedCaseNumberLinksOnlyAVisibleCase)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMAppointmentNew> f = Open(0, {}, QStringLiteral("<row/>"));
    // Unfolds the panel that holds the case number, so that the box can be shown and take the
    // focus.
    f->cmdMoreOption->click();
    f->show();
    struct Case
    {
        const char *typed;
        QString shown;
        QString linked;
        QStringList messages;
    };
    // One text serves for a missing case and for a forbidden one, so the message does not tell
    // that the second exists.
    const QString notFound = QStringLiteral("指定的卷宗没有找到。");
    // The order counts. The first two start with nothing linked and must leave it so, the third
    // links the own case after trimming the blanks around the number, and the last needs that link
    // in place to show that an emptied box removes it.
    for (const Case &c : {Case{"2031-9999", {}, {}, {notFound}}, Case{"2031-0002", {}, {}, {notFound}},
                          Case{" 2031-0001 ", QStringLiteral("2031-0001"), kOwnCase, {}},
                          Case{"", {}, {}, {}}}) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        f->txtCaseID->setFocus();
        f->txtCaseID->setText(QString::fromUtf8(c.typed));
        // setText does not emit editingFinished, so the signal that ends the user's typing is sent
        // by hand.
        Q_EMIT f->txtCaseID->editingFinished();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(f->txtCaseID->text(), c.shown);
        // Read from the dialog's own record; nothing is saved in this test.
        EXPECT_EQ(f->Rules().record.sCaseGUID, c.linked);
    }
}

// The stored case gone from the employee's view: the open shows the look-up's text, and the edit
// keeps the appointment on its case.
TEST_P(PMGeneralForm, AStoredCaseNoLongerVisibleStaysLinkedThroughAnEdit)
{
    const QString guid = Guid('A', 4);
    StoreAppointment(guid, kAdminEmp, 1);
    // Written straight into the table, because the dialog itself would not link this case.
    Execute(QStringLiteral("UPDATE d_pm_appointment SET case_guid = $1 WHERE _guid_ = $2"), {kForeignCase, guid});
    MessageRecorder messages;
    QStringList atOpen;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        // Copied before the save, so the message is known to come from opening the dialog.
        atOpen = messages.texts();
        EXPECT_EQ(f->txtCaseID->text(), QString());
        f->txtSubject->setText(QStringLiteral("改了主题"));
        f->cmdOK->click();
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(atOpen, QStringList{QStringLiteral("指定的卷宗没有找到。")});
    EXPECT_EQ(colOf(result, "case_guid"), kForeignCase);
    // The number box was empty all along, yet the case is still stored. An empty box unlinks a
    // case only when the user has edited it, not when the look-up failed.
    EXPECT_EQ(StoredRow(guid), QStringLiteral("改了主题|") + kAdminEmp + u'|' + kForeignCase + QStringLiteral("|-1"));
}

// An owner deleted since: kept as the combo's entry, and the disabled combo is not checked.
TEST_P(PMGeneralForm, AnOwnerNoLongerListedIsSavedUnchanged)
{
    const QString guid = Guid('A', 5);
    // A GUID for which this test creates no employee, so the combo cannot find it among the listed
    // ones.
    const QString gone = Guid('E', 9);
    StoreAppointment(guid, kAdminEmp, 1);
    Execute(QStringLiteral("UPDATE d_pm_appointment SET emp_guid = $1 WHERE _guid_ = $2"), {gone, guid});
    MessageRecorder messages;
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        EXPECT_FALSE(f->icEmp->isEnabled());
        // An index of 0 or more means the combo holds an entry for the unknown owner. With nothing
        // selected the owner could be lost in the save.
        EXPECT_GE(f->icEmp->currentIndex(), 0);
        f->txtSubject->setText(QStringLiteral("仍归原员工"));
        f->cmdOK->click();
        EXPECT_FALSE(f->isVisible());
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(colOf(result, "emp_guid"), gone);
    EXPECT_EQ(StoredRow(guid), QStringLiteral("仍归原员工|") + gone + QStringLiteral("||-1"));
}

// The modes: what takes input, what "确定" raises, whether "继续添加" shows.
TEST_P(PMGeneralForm, ModesDecideInputAndButtons)
{
    const QString guid = Guid('A', 6);
    StoreAppointment(guid, kAdminEmp, 1);
    // What one mode must allow, and the start of the notice it raises; an empty notice means "确定"
    // does nothing.
    struct Case
    {
        qint32 mode;
        bool editable;
        bool ownerEditable;
        bool addNewShown;
        QString notice; // what "确定" raises
    };
    // Modes 0, 1 and 2 add, edit and view. 7 is none of these and must behave as a view, so an
    // unknown mode does not open the fields for input.
    for (const Case &c : {Case{0, true, true, true, QStringLiteral("5003 added ")},
                          Case{1, true, false, false, QStringLiteral("5003 updated ")},
                          Case{2, false, false, false, {}}, Case{7, false, false, false, {}}}) {
        SCOPED_TRACE(c.mode);
        MessageRecorder messages;
        notices.clear();
        // Open bypasses the command, so the helper is given the host's appointment listener here.
        // Without it the saves would leave no entry in notices.
        helper.SetDataChangeListener(qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PMAPPOINTMENT)));
        const QString row = c.mode == 0 ? QStringLiteral("<row/>") : RowOf({{"_guid_", guid}, {"app_subject", QStringLiteral("开庭")},
                                                                         {"emp_guid", kAdminEmp},
                                                                         {"app_from_time", QStringLiteral("2031-05-06 09:00:00")},
                                                                         {"app_to_time", QStringLiteral("2031-05-06 12:00:00")}});
        std::unique_ptr<frmPMAppointmentNew> f = Open(c.mode, {}, row);
        f->show();
        // The rows of the other modes bring a subject along; the empty row of an add does not.
        if (c.mode == 0)
            f->txtSubject->setText(QStringLiteral("新预约"));
        EXPECT_EQ(!f->txtSubject->isReadOnly(), c.editable);
        EXPECT_EQ(!f->txtDesc->isReadOnly(), c.editable);
        // These are disabled outright in a view, while the text boxes above turn read-only.
        for (QWidget *w : std::initializer_list<QWidget *>{f->dtpFromDate, f->dtpToDate, f->icStatus, f->icPriority,
                                                          f->icAppearance, f->chkAllDay, f->chkMeeting, f->chkAlert,
                                                          f->chkContactLog, f->cmdOK})
            EXPECT_EQ(w->isEnabled(), c.editable) << w->objectName().toStdString();
        EXPECT_EQ(f->chkCaseRelated->isEnabled(), c.editable);
        EXPECT_EQ(!f->txtCaseID->isReadOnly(), c.editable);
        // The colour label and the unfolding button stay usable in all the modes, a view included.
        EXPECT_TRUE(f->clrLabel->isEnabled());
        EXPECT_TRUE(f->cmdMoreOption->isEnabled());
        EXPECT_EQ(f->icEmp->isEnabled(), c.ownerEditable);
        EXPECT_EQ(f->cmdAddNew->isVisible(), c.addNewShown);
        f->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList());
        if (c.notice.isEmpty()) {
            EXPECT_EQ(notices, QStringList());
            EXPECT_TRUE(f->isVisible());
        } else {
            ASSERT_EQ(notices.size(), 1);
            // Only the beginning is compared, since the GUID of an added appointment is not known
            // beforehand.
            EXPECT_TRUE(notices[0].startsWith(c.notice)) << notices[0].toStdString();
            EXPECT_TRUE(f->InputOK());
        }
        f->Unload();
    }
}

// "case_input" 0 with a case: the panel open, the number looked up and shown read-only, the
// case-related box disabled.
TEST_P(PMGeneralForm, ACaseFixedByTheCallerIsShownReadOnly)
{
    MessageRecorder messages;
    const QString row = RowOf({{"case_input", QStringLiteral("0")}, {"case_guid", kOwnCase},
                               {"case_related_flag", QStringLiteral("1")}});
    // The same row serves as option and as data, so the form finds "case_input" and the case in
    // either.
    std::unique_ptr<frmPMAppointmentNew> f = Open(0, row, row);
    f->show();
    // Nobody clicked to unfold it: the case given by the caller opens the panel.
    EXPECT_TRUE(f->picMoreOption->isVisible());
    EXPECT_TRUE(f->cmdLessOption->isVisible());
    EXPECT_FALSE(f->cmdMoreOption->isVisible());
    EXPECT_EQ(f->txtCaseID->text(), QStringLiteral("2031-0001"));
    EXPECT_TRUE(f->txtCaseID->isReadOnly());
    EXPECT_FALSE(f->chkCaseRelated->isEnabled());
    EXPECT_TRUE(f->chkCaseRelated->isChecked());
    EXPECT_EQ(messages.texts(), QStringList());
    // Folding and unfolding change the height by the panel's.
    const int open = f->height();
    f->cmdLessOption->click();
    EXPECT_FALSE(f->picMoreOption->isVisible());
    EXPECT_LT(f->height(), open);
    f->cmdMoreOption->click();
    // Unfolding must bring back exactly the height before the fold, or the dialog would grow or
    // shrink with every round.
    EXPECT_EQ(f->height(), open);
}

// Every label, box and button shows its whole Chinese text in the three modes, folded and open, at the
// dialog's smallest size and a larger one.
TEST_P(PMGeneralForm, ScreenshotsShowEveryTextUncut)
{
    MessageRecorder messages;
    const QString guid = Guid('A', 7);
    StoreAppointment(guid, kAdminEmp, 1);
    const QString stored = QStringLiteral("<row><col name='_guid_' value='") + guid +
                           QStringLiteral("'/><col name='app_subject' value='开庭准备'/><col name='emp_guid' value='") +
                           kAdminEmp + QStringLiteral("'/><col name='alert_offset_minute' value='30'/>"
                                                      "<col name='alert_mobile' value='13800000000;'/></row>");
    // Three modes, folded or open, in two sizes make twelve forms, each built anew so that no size
    // or state carries over.
    for (qint32 mode : {0, 1, 2}) {
        for (bool open : {false, true}) {
            for (bool larger : {false, true}) {
                SCOPED_TRACE(QStringLiteral("mode %1 %2 %3").arg(mode).arg(open).arg(larger).toStdString());
                std::unique_ptr<frmPMAppointmentNew> f = Open(mode, {}, mode == 0 ? QStringLiteral("<row/>") : stored);
                if (open)
                    f->cmdMoreOption->click();
                f->show();
                const QSize smallest = f->minimumSizeHint();
                f->resize(larger ? smallest + QSize(200, 80) : smallest);
                // Lets the resize and the layout take effect before anything is measured.
                QApplication::processEvents();
                EXPECT_EQ(f->windowTitle(), QStringLiteral("预约定义"));
                for (const QLabel *label : f->findChildren<QLabel *>()) {
                    // Labels in the folded panel have no place on the form and are skipped, as are
                    // those without text.
                    if (!label->isVisibleTo(f.get()) || label->text().isEmpty())
                        continue;
                    SCOPED_TRACE(label->objectName().toStdString());
                    // The width the text needs in the label's font must fit inside its contents; a
                    // cut text would be wider.
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
                    // The label's corner is mapped to the form's coordinates, so a label pushed
                    // past the form's edge fails even when its own text fits.
                    EXPECT_TRUE(f->rect().contains(QRect(label->mapTo(f.get(), QPoint()), label->size())));
                }
                for (const QAbstractButton *button : f->findChildren<QAbstractButton *>()) {
                    if (!button->isVisibleTo(f.get()) || button->text().isEmpty())
                        continue;
                    SCOPED_TRACE(button->objectName().toStdString());
                    // A tick box needs room for the tick besides its text, so 20 pixels are added
                    // for it.
                    const int indicator = qobject_cast<const QCheckBox *>(button) ? 20 : 0;
                    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + indicator, button->width());
                    EXPECT_TRUE(f->rect().contains(QRect(button->mapTo(f.get(), QPoint()), button->size())));
                }
                // The pickers' texts beside their buttons.
                for (QAbstractSpinBox *picker : std::initializer_list<QAbstractSpinBox *>{
                         f->dtpFromDate, f->dtpToDate, f->dtpFromTime, f->dtpToTime})
                    EXPECT_GE(picker->width(), picker->fontMetrics().horizontalAdvance(picker->text()) + 36)
                        << picker->objectName().toStdString();
                EXPECT_LE(f->txtSubject->fontMetrics().horizontalAdvance(f->txtSubject->text()),
                          f->txtSubject->contentsRect().width());
                EXPECT_LE(f->fraRemind->fontMetrics().horizontalAdvance(f->fraRemind->title()) + 20,
                          f->fraRemind->width());
                // The picture's name carries mode, fold and size, for example
                // "frmPMAppointmentNew-mode0-folded-smallest", so the twelve do not overwrite each
                // other.
                GrabForReview(f.get(), QStringLiteral("frmPMAppointmentNew-mode%1-%2-%3")
                                           .arg(mode)
                                           .arg(open ? QStringLiteral("open") : QStringLiteral("folded"))
                                           .arg(larger ? QStringLiteral("larger") : QStringLiteral("smallest")));
                f->Unload();
            }
        }
    }
}

// Stored SMS numbers fill the number input, so a ticked box passes unretyped; an emptied input is
// refused by the input's own message and nothing is raised.
TEST_P(PMGeneralForm, StoredSmsNumbersPassAndAnEmptiedInputIsRefused)
{
    const QString guid = Guid('A', 8);
    StoreAppointment(guid, kAdminEmp, 1);
    // Gives the row a lead time and two numbers, which must make the dialog open with the SMS box
    // ticked and the input filled.
    Execute(QStringLiteral("UPDATE d_pm_appointment SET alert_offset_minute = 30, alert_mobile = '13800000000;13900000000;', "
                           "app_to_time = '2031-05-06 10:00:00' WHERE _guid_ = $1"),
            {guid});
    MessageRecorder messages;
    QStringList refusal;
    // Starts filled, so the empty list checked later proves that the step ran and copied the
    // notices.
    QStringList noticesAfterRefusal = {QStringLiteral("x")};
    ModalDriver driver({[&](QDialog *d) {
                            frmPMAppointmentNew *f = formOf(d);
                            EXPECT_TRUE(f->chkAlertMobile->isChecked());
                            EXPECT_TRUE(f->pucNoInput->isEnabled());
                            // Read before the input is cleared; it must hold the stored numbers.
                            const QString typed = f->pucNoInput->InputEdit()->text();
                            f->pucNoInput->InputEdit()->clear();
                            f->cmdOK->click();
                            refusal = messages.texts();
                            noticesAfterRefusal = notices;
                            EXPECT_TRUE(f->isVisible());
                            f->cmdCancel->click();
                            EXPECT_FALSE(typed.isEmpty());
                        }});
    QString result = QStringLiteral("x");
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(refusal.size(), 1);
    EXPECT_EQ(noticesAfterRefusal, QStringList());
    EXPECT_EQ(result, QString());

    // The same recorder serves the second run, so the refusal's message is dropped first.
    messages.shown.clear();
    // The numbers are still stored, since the first dialog was refused and cancelled. This time
    // only the subject is changed.
    ModalDriver second({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        f->txtSubject->setText(QStringLiteral("号码照旧"));
        f->cmdOK->click();
    }});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(messages.texts(), QStringList());
    // Both numbers come back in the same order and with the closing semicolon, so passing through
    // the input does not alter them.
    EXPECT_EQ(colOf(result, "alert_mobile"), QStringLiteral("13800000000;13900000000;"));
    EXPECT_EQ(Value(QStringLiteral("SELECT alert_mobile FROM d_pm_appointment WHERE _guid_ = $1"), {guid}),
              QStringLiteral("13800000000;13900000000;"));
}

// All-day takes the times; a new end date gives the end time back. Unticking the alert takes the SMS
// box and the number input with it. Enter moves on as Tab does.
TEST_P(PMGeneralForm, AllDayAlertAndEnterFollowTheirBoxes)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMAppointmentNew> f = Open(0, {}, QStringLiteral("<row/>"));
    f->cmdMoreOption->click();
    f->show();
    f->chkAllDay->click();
    EXPECT_FALSE(f->dtpFromTime->isEnabled());
    EXPECT_FALSE(f->dtpToTime->isEnabled());
    // An end on a later day is the only change here; it must enable the end time alone, and the
    // start time stays disabled.
    f->dtpToDate->setDate(f->dtpToDate->date().addDays(1));
    EXPECT_TRUE(f->dtpToTime->isEnabled());
    EXPECT_FALSE(f->dtpFromTime->isEnabled());

    // The alert of a new appointment starts unticked, so this click turns it on. It has to come
    // before the SMS box, which is disabled without it.
    f->chkAlert->click();
    EXPECT_TRUE(f->icAlertOffset->isEnabled());
    f->chkAlertMobile->click();
    EXPECT_TRUE(f->pucNoInput->isEnabled());
    f->chkAlert->click();
    EXPECT_FALSE(f->chkAlertMobile->isChecked());
    EXPECT_FALSE(f->chkAlertMobile->isEnabled());
    EXPECT_FALSE(f->pucNoInput->isEnabled());
    EXPECT_FALSE(f->icAlertOffset->isEnabled());

    // focusWidget is meaningful only while the form's window is active.
    ASSERT_TRUE(ShowActive(f.get()));
    f->txtSubject->setFocus();
    QTest::keyClick(f->txtSubject, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtDesc);
    // The description keeps Enter as a new line.
    QTest::keyClick(f->txtDesc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtDesc);
    EXPECT_EQ(messages.texts(), QStringList());
}

// A kind the engine has no dialog for (the deadline kinds have theirs): adding, editing or viewing one
// fails with the helper's text, and nothing opens.
TEST_P(PMGeneralForm, AnUnknownKindFailsAndOpensNothing)
{
    const QString guid = Guid('A', 9);
    StoreAppointment(guid, kAdminEmp, 7);
    MessageRecorder messages;
    // The step does nothing; the driver is there to count dialogs, and the count must stay 0.
    ModalDriver driver({[](QDialog *) {}});
    // An add names the kind in the command, while an edit and a view take it from the stored row,
    // so both sources are tried.
    for (const QString &cmd : {Cmd(QStringLiteral("pm.newapp"), {{"app_type", "7"}}),
                               Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}),
                               Cmd(QStringLiteral("pm.viewapp"), {{"guid", guid}})}) {
        SCOPED_TRACE(cmd.toStdString());
        // Unlike a cancelled dialog, an unsupported kind makes Run return false.
        EXPECT_FALSE(Run(cmd));
        EXPECT_EQ(host->GetLastError(), QStringLiteral("不支持该类型的预约定义。"));
    }
    // Gives a dialog queued for later the chance to appear before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(driver.shown, 0);
    EXPECT_EQ(notices, QStringList());
}

// With the employees' list loaded (the host's start-up registers it), the owner chosen is stored by
// his GUID as the list keys it, and a stored owner reads back the same.
TEST_P(PMGeneralForm, TheChosenOwnerIsStoredByHisGuid)
{
    // Must come before the dialog opens, because the owner combo is filled from this list.
    ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
        << host->GetLookupDataMgr()->GetLastError().toStdString();
    MessageRecorder messages;
    ModalDriver add({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        // The entry is found by the key made from the GUID, not by its text, so the test follows
        // the list's own keying.
        const int other = f->icEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(kOtherEmp), PcuDataCtrlHelper::KeyRole);
        // On failure this leaves only the step, not the test body.
        ASSERT_GE(other, 0);
        f->icEmp->setCurrentIndex(other);
        Fill(f, QStringLiteral("替同事预约"));
        f->cmdOK->click();
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newapp")), &result)) << host->GetLastError().toStdString();
    // The combo holds keys, so the answered row shows whether the key was turned back into the
    // original GUID.
    EXPECT_EQ(colOf(result, "emp_guid"), kOtherEmp);
    const QString guid = colOf(result, "_guid_");
    EXPECT_EQ(Value(QStringLiteral("SELECT emp_guid FROM d_pm_appointment WHERE _guid_ = $1"), {guid}), kOtherEmp);

    const QString own = Guid('A', 10);
    StoreAppointment(own, kAdminEmp, 1);
    ModalDriver edit({[&](QDialog *d) {
        frmPMAppointmentNew *f = formOf(d);
        EXPECT_EQ(f->icEmp->currentText(), QStringLiteral("0000 系统管理员"));
        // Nothing is changed before "确定", so any difference in the stored row would come from the
        // owner's way through the combo and back.
        f->cmdOK->click();
    }});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", own}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(colOf(result, "emp_guid"), kAdminEmp);
    EXPECT_EQ(StoredRow(own), QStringLiteral("开庭|") + kAdminEmp + QStringLiteral("||-1"));
    EXPECT_EQ(messages.texts(), QStringList());
}

// Each test above runs once for every backend in the list, with the backend's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, PMGeneralForm, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
