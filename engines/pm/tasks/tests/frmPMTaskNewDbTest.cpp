// SPDX-License-Identifier: GPL-3.0-or-later
// The task entry dialog itself on a seeded firm database, both backends, offscreen: its modes, the
// fold, the case option, the checks as the user meets them, the case and owner handling, the SMS
// numbers, the keys and skin icons, its texts uncut, and "继续添加" through the host's RunCmd.
#include "PMEngineDbFixture.h"
#include "PMTestRows.h"

#include "PMTaskFormRules.h"
#include "clsPMTaskHelper.h"
#include "frmPMTaskNew.h"

#include "../../../access/tests/ModalDriver.h"

#include "HostTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PucContactSelector.h"
#include "PucDateInput.h"
#include "PucMobileNoInput.h"
#include "PucTimeInput.h"

#include <QtGui/QPixmap>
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

using pmtest::rowOf;

} // namespace

// Tests drive the dialog in two ways. Those that go through a command let the engine create it and
// steer it from a ModalDriver callback while the command waits; the others call Open and hold the
// form themselves. Both rest on the same seeded host, the fixed clock, the two cases stored here
// and the notices list that the fixture gathers.
class PMTaskForm : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The base set-up creates the host used below. If it fails, the macro returns here, so the
        // lines that follow do not run on a host that was not built.
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        // The engine's own dialog, at a fixed moment.
        PMTaskWindowFactory::SetFactory({});
        // The employee list the host's start registers.
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        // A failed registration ends the set-up with the manager's own error text, instead of
        // surfacing later as an empty owner box.
        ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral("<list><item name='nl.emplist' value='d_emp'/></list>")))
            << lookup->GetLastError().toStdString();
        // The expected times in the tests are worked out from this moment. After a reset, 14:35:20
        // gives a start of 15:35 and a deadline of 16:35, with the seconds dropped; changing the
        // clock means changing those values too.
        PMTaskFormRules::SetClock([] { return QDateTime(QDate(2031, 3, 4), QTime(14, 35, 20)); });
        // $2 is bound once and used for both creator and person in charge, so this case belongs
        // wholly to the admin employee, under whom the tests work. Typing 2031-0001 is therefore
        // expected to find it.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, '2031-0001', '买卖合同纠纷', 20, $2, $2)"),
                {kOwnCase, kAdminEmp});
        // The same kind of row, but created by and in the charge of another employee. The tests
        // use it as a case that exists and still must not be found by its number.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, '2031-0002', '借款纠纷', 20, $2, $2)"),
                {kForeignCase, kOtherEmp});
    }

    void TearDown() override
    {
        // The clock is set through a static call and so outlives the fixture object. Handing back
        // an empty function keeps the fixed moment from leaking into later tests in the same
        // process.
        PMTaskFormRules::SetClock({});
        PMOnFirmDatabase::TearDown();
    }

    // The cast yields null for a dialog of another type. EXPECT is used because the ASSERT macros
    // return without a value and so cannot stand in a function that returns one.
    static frmPMTaskNew *formOf(QDialog *dialog)
    {
        auto *form = qobject_cast<frmPMTaskNew *>(dialog);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // A dialog as the helper makes one, with a helper on the fixture's host behind it.
    std::unique_ptr<frmPMTaskNew> Open(qint32 nMode, const QString &sOptionXml, const QString &sDataXml)
    {
        // The order of the calls below matters: events, host and option are in place before Load,
        // and the data comes last because the row replaces the times that Load has preset. The
        // form keeps working with the fixture's helper, which outlives it, since each test holds
        // the form in a local variable.
        auto form = std::make_unique<frmPMTaskNew>();
        helper.SetHostObj(host.get());
        // The mode test expects "added" and "updated" notices from forms opened this way, so the
        // helper is given the host's own listener for PM tasks. The cast gives null if the host
        // hands out some other object.
        helper.SetDataChangeListener(
            qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PMTASK)));
        form->SetEvents(&helper);
        form->SetHostObj(host.get());
        form->SetOption(sOptionXml);
        form->Load();
        form->SetMode(nMode);
        form->SetData(sDataXml);
        return form;
    }

    // Stores a task without going through the dialog. An empty sEmp makes the admin employee the
    // owner, while the creator is the admin in either case; an empty sCase is bound as NULL, not
    // as an empty string. The deadline is at midnight, which the dialog shows as a date without a
    // time, and the lead time of -1 stands for no alert.
    void StoreTask(const QString &sGuid, const QString &sEmp = {}, const QString &sCase = {})
    {
        Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, task_type, task_subject, task_from_time, task_to_time, "
                               "emp_guid, create_emp_guid, case_guid, alert_offset_minute) "
                               "VALUES ($1, 1, '阅卷', '2031-05-06 09:00:00', '2031-05-07 00:00:00', $2, $3, $4, -1)"),
                {sGuid, sEmp.isEmpty() ? kAdminEmp : sEmp, kAdminEmp, sCase.isEmpty() ? QVariant() : QVariant(sCase)});
    }

    // Packs five columns into one string, so a single comparison covers the whole row. Case and
    // numbers go through COALESCE because joining a NULL with || would turn the entire result into
    // NULL. A task with no case and no alert reads as subject|owner||-1| with nothing after the
    // last bar.
    QString Stored(const QString &sGuid)
    {
        return Value(QStringLiteral("SELECT task_subject || '|' || emp_guid || '|' || COALESCE(case_guid, '') || '|' || "
                                    "alert_offset_minute || '|' || COALESCE(alert_mobile, '') FROM d_pm_task WHERE _guid_ = $1"),
                     {sGuid});
    }

    // The box is clicked only when it is unticked, since a click on a ticked one would switch the
    // alert off. A text missing from the list makes findText return -1, which leaves no lead time
    // selected.
    static void ChooseLead(frmPMTaskNew *f, const char *text)
    {
        if (!f->chkAlert->isChecked())
            f->chkAlert->click();
        f->icAlertOffset->setCurrentIndex(f->icAlertOffset->findText(QString::fromUtf8(text)));
    }

    static inline const QString kOwnCase = Guid('C', 1);
    static inline const QString kForeignCase = Guid('C', 2);
    // One helper per test, shared by all forms the test opens through Open. As a fixture member it
    // is destroyed after the test body's local forms.
    clsPMTaskHelper helper;
};

// The plain command opens with all four pickers empty (the row given replaces the times preset at
// load); each "继续添加" stores and announces, keeps owner, case, flags and alert, empties the texts,
// presets the times from the clock and gets a new GUID; cancel then answers user-cancelled.
TEST_P(PMTaskForm, ContinueTwiceThenCancelStoresTwoAndAnswersCancelled)
{
    MessageRecorder messages;
    QStringList noticesWhileOpen;
    QStringList guids;
    // HandleCmd does not return while the dialog is open, so everything the user would do happens
    // in this callback, and it has to end by closing the dialog.
    ModalDriver driver({[&](QDialog *d) {
        frmPMTaskNew *f = formOf(d);
        EXPECT_TRUE(f->cmdAddNew->isVisible());
        for (QWidget *picker : std::initializer_list<QWidget *>{f->dtpFromDate, f->dtpToDate})
            EXPECT_FALSE(static_cast<PucDateInput *>(picker)->HasDate()) << picker->objectName().toStdString();
        EXPECT_FALSE(f->dtpFromTime->HasTime());
        EXPECT_FALSE(f->dtpToTime->HasTime());
        EXPECT_FALSE(f->dtpFromTime->isEnabled());
        f->cmdMoreOption->click();
        f->txtCaseID->setText(QStringLiteral("2031-0001"));
        // In Qt, setText does not emit editingFinished, so the signal is raised by hand to set off
        // the look-up that leaving the box would start.
        Q_EMIT f->txtCaseID->editingFinished();
        f->chkCaseRelated->click();
        ChooseLead(f, "15 分钟");
        // The first pass saves with empty pickers; the reset after it fills in the preset times,
        // and the second pass saves those. That is why the two stored rows differ in start time
        // and in number of alerts although the loop body is the same.
        for (const char *subject : {"起草起诉状", "整理证据"}) {
            f->txtSubject->setText(QString::fromUtf8(subject));
            f->txtPlace->setText(QStringLiteral("律所"));
            // The status is moved off its default in each pass; otherwise the check for 未开始 after
            // the save would hold even without a reset. The stored rows show 1 for this choice.
            f->icStatus->setCurrentIndex(f->icStatus->findText(QStringLiteral("进行中")));
            f->cmdAddNew->click();
            EXPECT_TRUE(f->isVisible());
            // Ready for the next one.
            EXPECT_EQ(f->txtSubject->text(), QString());
            EXPECT_EQ(f->txtPlace->text(), QString());
            EXPECT_EQ(f->icStatus->currentText(), QStringLiteral("未开始"));
            EXPECT_EQ(f->dtpFromDate->Date(), QDate(2031, 3, 4));
            // One hour after the clock's 14:35:20, cut to the minute; the deadline follows one
            // hour after that. The second pass finds the same values because the clock does not
            // move.
            EXPECT_EQ(f->dtpFromTime->Time(), QTime(15, 35));
            EXPECT_EQ(f->dtpToTime->Time(), QTime(16, 35));
            EXPECT_EQ(f->txtCaseID->text(), QStringLiteral("2031-0001"));
            EXPECT_TRUE(f->chkCaseRelated->isChecked());
            EXPECT_TRUE(f->chkAlert->isChecked());
            EXPECT_EQ(f->icAlertOffset->currentText(), QStringLiteral("15 分钟"));
            EXPECT_GE(f->icEmp->currentIndex(), 0);
            // Saving through this button does not count as an accepted input, which is why the
            // later cancel can still answer user-cancelled although two tasks were stored.
            EXPECT_FALSE(f->InputOK());
        }
        // Copied before the dialog closes. Comparing it with the final list shows that each task
        // was announced when it was saved and that closing added no further notice.
        noticesWhileOpen = notices;
        f->cmdCancel->click();
    }});
    // Starts with a marker, so the empty answer checked below must have been written by the
    // command and cannot be a leftover initial value.
    QString answer = QStringLiteral("x");
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.newtask")), answer, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(messages.texts(), QStringList());
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT _guid_) FROM d_pm_task")), 2);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(noticesWhileOpen, notices);
    // A notice has three parts divided by spaces, such as "5002 added {guid}". Section 2 takes
    // everything from the third part on, which is the GUID, in the order of saving.
    for (const QString &notice : notices)
        guids << notice.section(u' ', 2);
    // The first one had no times (none given, none typed): no alert for it. The second took the
    // reset's times: its alert is due 15 minutes before 15:35.
    QStringList stored;
    // Reads both rows in one query, with a subquery counting each task's alerts. An empty start
    // time becomes an empty string, so it keeps its place between the bars. Compared by code
    // point, 起 (U+8D77) is above 整 (U+6574), so the descending order puts the first saved task
    // first, matching the order of guids.
    for (auto rs = conn->execute(pelk::db::Statement{
             QStringLiteral("SELECT t._guid_, t.task_subject, COALESCE(pelk_datetimetext(t.task_from_time), ''), "
                            "t.task_status, t.case_guid, t.case_related_flag, t.alert_offset_minute, t.create_emp_guid, "
                            "t.task_type, (SELECT COUNT(*) FROM d_pm_alert a WHERE a.ref_guid = t._guid_) "
                            "FROM d_pm_task t ORDER BY t.task_subject DESC"),
             {}});
         !rs->atEnd(); rs->moveNext()) {
        QStringList fields;
        // Ten is the number of columns selected above and has to change with them.
        for (int i = 0; i < 10; ++i)
            fields << rs->field(i).value().toString();
        stored << fields.join(u'|');
    }
    // The last two fields are the task type and the alert count: the task without a start ends in
    // |1|0, the one starting at 15:35 in |1|1. Case, case flag and lead time are equal in both
    // rows, which shows that they were carried over to the second task.
    EXPECT_EQ(stored, QStringList({guids.value(0) + QStringLiteral("|起草起诉状||1|") + kOwnCase + QStringLiteral("|1|15|") +
                                       kAdminEmp + QStringLiteral("|1|0"),
                                   guids.value(1) + QStringLiteral("|整理证据|2031-03-04 15:35:00|1|") + kOwnCase +
                                       QStringLiteral("|1|15|") + kAdminEmp + QStringLiteral("|1|1")}));
    // Each save its own GUID, in braces.
    EXPECT_NE(guids.value(0), guids.value(1));
    // A GUID in text form has 36 characters, and the two braces make 38.
    for (const QString &guid : guids)
        EXPECT_EQ(guid.size(), 38) << guid.toStdString();
    EXPECT_EQ(AlertOf(guids.value(1)), QStringLiteral("2 0 2031-03-04 15:20:00 ") + kAdminEmp);
}

// The desktop's preset (today's date without a time, the zero date-time as deadline): today is not
// past, so nothing is asked and the task is saved at once, the deadline empty; a start of yesterday
// without a time is asked about.
TEST_P(PMTaskForm, TheDesktopsPresetOfTodayIsSavedWithoutAQuestion)
{
    // With No as the prepared answer, an unexpected question would leave the dialog open, so a
    // wrongly asked question shows up twice: in the recorded texts and in openAfterOK.
    MessageRecorder messages(pelk::MessageAnswer::No);
    QStringList asked;
    // Preset to the opposite of what is expected, so the check fails if the callback does not run
    // to its end.
    bool openAfterOK = true;
    ModalDriver driver({[&](QDialog *d) {
        frmPMTaskNew *f = formOf(d);
        EXPECT_EQ(f->dtpFromDate->Date(), QDate(2031, 3, 4));
        EXPECT_FALSE(f->dtpFromTime->HasTime());
        EXPECT_FALSE(f->dtpToDate->HasDate());
        f->txtSubject->setText(QStringLiteral("今日事项"));
        f->cmdOK->click();
        asked = messages.texts();
        openAfterOK = f->isVisible();
    }});
    QString result;
    // The start has no time and is stored as 00:00:00, which lies before the clock's 14:35:20.
    // That no question comes shows that a date without a time is compared by day and not as
    // midnight.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newtask"), {{"task_from_time", "2031-03-04"},
                                                       {"task_to_time", "1899-12-30 00:00:00"}}),
                    &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(asked, QStringList());
    EXPECT_FALSE(openAfterOK);
    EXPECT_EQ(colOf(result, "task_from_time"), QStringLiteral("2031-03-04 00:00:00"));
    EXPECT_EQ(colOf(result, "task_to_time"), QString());
    EXPECT_EQ(notices.size(), 1);

    // Yesterday's date is past: asked, and No keeps the dialog open.
    QStringList afterNo;
    bool openAfterNo = false;
    ModalDriver yesterday({[&](QDialog *d) {
        frmPMTaskNew *f = formOf(d);
        f->txtSubject->setText(QStringLiteral("昨日事项"));
        f->cmdOK->click();
        afterNo = messages.texts();
        openAfterNo = f->isVisible();
        // The dialog is still open after the No, so it has to be cancelled here or the command
        // would not return.
        f->cmdCancel->click();
    }});
    messages.shown.clear();
    // The outcome of Run is not checked, because this dialog ends in a cancel; what counts was
    // captured in the callback.
    Run(Cmd(QStringLiteral("pm.newtask"), {{"task_from_time", "2031-03-03"}, {"task_to_time", "1899-12-30 00:00:00"}}),
        &result);
    EXPECT_EQ(afterNo, QStringList{QStringLiteral("你输入的任务开始时间已经过期，确定继续吗？")});
    EXPECT_TRUE(openAfterNo);
}

// The checks as the user meets them: each text once, the focus where the control can take it (not
// into the folded panel), nothing saved.
TEST_P(PMTaskForm, FailedChecksShowTheirTextAndMoveTheFocusOnlyWhereItCanGo)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMTaskNew> f = Open(0, {}, QStringLiteral("<row/>"));
    // focusWidget reports a widget only while its window is the active one, so the focus checks
    // below depend on the form being activated here.
    ASSERT_TRUE(ShowActive(f.get()));
    struct Case
    {
        const char *name;
        std::function<void(frmPMTaskNew *)> input;
        QString message;
        // The widget expected to hold the focus after the message. Null means that the focus must
        // stay where the loop put it, on the cancel button.
        QWidget *focus;
    };
    const std::vector<Case> cases = {
        {"blank subject", [](frmPMTaskNew *w) { w->txtSubject->setText(QStringLiteral("   ")); },
         QStringLiteral("请输入该任务的主题。"), f->txtSubject},
        {"start after the deadline",
         [](frmPMTaskNew *w) {
             // One minute too late on the same day is the smallest difference the pickers can
             // express. The day lies after the fixed clock, so the question about an expired start
             // does not get in the way.
             w->dtpFromDate->SetDate(QDate(2031, 3, 5));
             w->dtpFromTime->SetTime(QTime(10, 1));
             w->dtpToDate->SetDate(QDate(2031, 3, 5));
             w->dtpToTime->SetTime(QTime(10, 0));
         },
         QStringLiteral("任务开始时间超过了结束时间，请检查。"), f->dtpToDate->DateEdit()},
        {"lead time missing while folded",
         [](frmPMTaskNew *w) {
             // The panel is opened to tick the alert and clear the lead time, then folded again,
             // leaving the faulty box hidden when OK is clicked. The tick is not undone
             // afterwards, so the next case still has an alert without a lead time. It expects
             // just the owner message, which means the owner is checked before the lead time; keep
             // this in mind when reordering the cases.
             w->cmdMoreOption->click();
             w->chkAlert->click();
             w->icAlertOffset->setCurrentIndex(-1);
             w->cmdLessOption->click();
         },
         QStringLiteral("请选择提醒的提前时间。"), nullptr},
        {"no owner", [](frmPMTaskNew *w) { w->icEmp->setCurrentIndex(-1); }, QStringLiteral("请选择该任务所属员工。"),
         f->icEmp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Brings subject and dates back to a valid state before each case spoils one thing, so a
        // message can be traced to that case's own input.
        f->txtSubject->setText(QStringLiteral("开庭准备"));
        f->dtpFromDate->SetDate({});
        f->dtpToDate->SetDate({});
        c.input(f.get());
        // Parks the focus on a neutral widget, so a move to the faulty control can be told from no
        // move at all.
        f->cmdCancel->setFocus();
        messages.shown.clear();
        f->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        // The next line reads element 0, so the test has to stop here if nothing was recorded.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_EQ(QApplication::focusWidget(), c.focus ? c.focus : f->cmdCancel);
        EXPECT_TRUE(f->isVisible());
        // Undoes the "no owner" case, so that a case placed after it would start with an owner
        // again.
        f->icEmp->setCurrentIndex(0);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_task")), 0);
    EXPECT_TRUE(notices.isEmpty());
    f->Unload();
}

// Dates and times typed after a click into the box, nothing selected, are taken: Qt dropped the
// digits until the text was selected.
TEST_P(PMTaskForm, DatesAndTimesTypedAfterAClickAreTaken)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMTaskNew> f = Open(0, {}, QStringLiteral("<row/>"));
    ASSERT_TRUE(ShowActive(f.get()));
    // Dates are set before times because a time box is enabled only when its date is filled. The
    // values of 2030 differ from what is typed, so digits that were dropped would show as an
    // unchanged value.
    f->dtpFromDate->SetDate(QDate(2030, 1, 2));
    f->dtpToDate->SetDate(QDate(2030, 1, 2));
    f->dtpFromTime->SetTime(QTime(9, 0));
    f->dtpToTime->SetTime(QTime(9, 0));
    // Typing four digits replaces the year alone: 2030-01-02 becomes 2031-01-02, with month and
    // day kept.
    ClickAndTypeDateTime(f->dtpFromDate->DateEdit(), QStringLiteral("2031"));
    ClickAndTypeDateTime(f->dtpFromTime->TimeEdit(), QStringLiteral("10:00"));
    ClickAndTypeDateTime(f->dtpToDate->DateEdit(), QStringLiteral("2031-04-06"));
    // Typed without the colon, the four digits still have to come out as 17:45.
    ClickAndTypeDateTime(f->dtpToTime->TimeEdit(), QStringLiteral("1745"));
    EXPECT_EQ(f->dtpFromDate->Date(), QDate(2031, 1, 2));
    EXPECT_EQ(f->dtpFromTime->Text(), QStringLiteral("10:00"));
    EXPECT_EQ(f->dtpToDate->Date(), QDate(2031, 4, 6));
    EXPECT_EQ(f->dtpToTime->Text(), QStringLiteral("17:45"));
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
}

// The modes: what takes input, what OK raises, whether "继续添加" shows; the fold works in every mode.
TEST_P(PMTaskForm, ModesDecideInputAndButtons)
{
    const QString guid = Guid('T', 1);
    StoreTask(guid);
    struct Case
    {
        qint32 mode;
        bool editable;
        bool ownerEditable;
        bool addNewShown;
        QString notice; // what OK raises
    };
    // Mode 0 adds, and mode 1 edits with the owner fixed. Mode 2 takes no input, and 7, a number
    // with no meaning of its own here, has to behave like 2. An empty notice means that OK must do
    // nothing.
    for (const Case &c : {Case{0, true, true, true, QStringLiteral("5002 added ")},
                          Case{1, true, false, false, QStringLiteral("5002 updated ")}, Case{2, false, false, false, {}},
                          Case{7, false, false, false, {}}}) {
        SCOPED_TRACE(c.mode);
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        // The list belongs to the fixture and would otherwise still hold the notice of the
        // previous mode.
        notices.clear();
        const QString row = c.mode == 0 ? QStringLiteral("<row/>")
                                        : rowOf({{"_guid_", guid}, {"task_subject", QStringLiteral("阅卷")},
                                                 {"emp_guid", kAdminEmp}, {"task_from_time", QStringLiteral("2031-05-06 09:00:00")}});
        std::unique_ptr<frmPMTaskNew> f = Open(c.mode, {}, row);
        f->show();
        if (c.mode == 0)
            f->txtSubject->setText(QStringLiteral("新任务"));
        // Text boxes are made read-only while the other controls are disabled, so the two groups
        // are checked by different properties.
        for (QLineEdit *box : {f->txtSubject, f->txtPlace, f->txtRemark, f->txtCaseID})
            EXPECT_EQ(!box->isReadOnly(), c.editable) << box->objectName().toStdString();
        EXPECT_EQ(!f->txtDesc->isReadOnly(), c.editable);
        // A read-only box takes the button colour as its background, so it looks locked although
        // it is not disabled.
        EXPECT_EQ(f->txtSubject->palette().color(QPalette::Base),
                  c.editable ? f->palette().color(QPalette::Base) : f->palette().color(QPalette::Button));
        for (QWidget *w : std::initializer_list<QWidget *>{f->dtpFromDate, f->dtpToDate, f->icStatus, f->icPriority,
                                                          f->chkCaseRelated, f->chkContactLog, f->chkAlert, f->cmdOK})
            EXPECT_EQ(w->isEnabled(), c.editable) << w->objectName().toStdString();
        EXPECT_EQ(f->PcsCustomer->Enabled(), c.editable);
        // The start time follows its date; the deadline has none in the stored row.
        EXPECT_EQ(f->dtpFromTime->isEnabled(), c.editable && f->dtpFromDate->HasDate());
        EXPECT_FALSE(f->dtpToTime->isEnabled() && !f->dtpToDate->HasDate());
        // Neither row carries a lead time, so the alert box is unticked, and the controls that
        // depend on it stay disabled even in the modes that take input.
        EXPECT_FALSE(f->icAlertOffset->isEnabled());
        EXPECT_FALSE(f->chkAlertMobile->isEnabled());
        EXPECT_EQ(f->icEmp->isEnabled(), c.ownerEditable);
        EXPECT_EQ(f->cmdAddNew->isVisible(), c.addNewShown);
        EXPECT_TRUE(f->cmdCancel->isEnabled());
        // The fold buttons work in every mode, one shown at a time.
        EXPECT_FALSE(f->picMoreOption->isVisible());
        // Measured while the form is shown and folded. Unfolding has to make the form taller, and
        // folding again has to give back exactly this height.
        const int folded = f->height();
        f->cmdMoreOption->click();
        EXPECT_TRUE(f->picMoreOption->isVisible());
        EXPECT_TRUE(f->cmdLessOption->isVisible());
        EXPECT_FALSE(f->cmdMoreOption->isVisible());
        EXPECT_GT(f->height(), folded);
        f->cmdLessOption->click();
        EXPECT_FALSE(f->picMoreOption->isVisible());
        EXPECT_EQ(f->height(), folded);
        // In the modes without input the button is disabled, and Qt ignores click() on a disabled
        // button. Hence no notice, a form that is still open and InputOK false.
        f->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList());
        if (c.notice.isEmpty()) {
            EXPECT_EQ(notices, QStringList());
            EXPECT_TRUE(f->isVisible());
            EXPECT_FALSE(f->InputOK());
        } else {
            ASSERT_EQ(notices.size(), 1);
            // Just the start is compared, since the GUID that follows is made at the time of
            // saving in mode 0.
            EXPECT_TRUE(notices[0].startsWith(c.notice)) << notices[0].toStdString();
            EXPECT_TRUE(f->InputOK());
        }
        f->Unload();
    }
}

// "case_input": without it the case box takes a number and the dialog opens folded; "0", empty or
// not a number lock the box, disable the case flag and open the panel, showing the caller's case.
TEST_P(PMTaskForm, TheCaseInputOptionLocksTheCaseAndUnfolds)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, QString>> options;
        bool caseInput;
    };
    // A missing option and an empty one are different cases: without the attribute the case box is
    // open, while an attribute with an empty value locks it just as "0" and "x" do.
    const std::vector<Case> cases = {
        {"missing", {}, true}, {"0", {{"case_input", "0"}}, false}, {"empty", {{"case_input", ""}}, false},
        {"x", {{"case_input", "x"}}, false}, {"1", {{"case_input", "1"}}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        // A copy, since the case table is const. The caller's case and the case flag are added to
        // each variant, so the option is the one thing that differs between the runs.
        std::vector<std::pair<const char *, QString>> options = c.options;
        options.emplace_back("case_guid", kOwnCase);
        options.emplace_back("case_related_flag", QStringLiteral("1"));
        const QString row = rowOf(options);
        // The same row serves as option and as data: the option side decides about locking, the
        // data side brings the case to be shown.
        std::unique_ptr<frmPMTaskNew> f = Open(0, row, row);
        f->show();
        EXPECT_EQ(f->picMoreOption->isVisible(), !c.caseInput);
        EXPECT_EQ(f->cmdLessOption->isVisible(), !c.caseInput);
        EXPECT_EQ(f->cmdMoreOption->isVisible(), c.caseInput);
        EXPECT_EQ(f->txtCaseID->isReadOnly(), !c.caseInput);
        EXPECT_EQ(f->chkCaseRelated->isEnabled(), c.caseInput);
        EXPECT_TRUE(f->chkCaseRelated->isChecked());
        // The row holds the case's GUID only; the number in the box is the result of looking it
        // up, and this has to work while the box is locked too.
        EXPECT_EQ(f->txtCaseID->text(), QStringLiteral("2031-0001"));
        EXPECT_EQ(messages.texts(), QStringList());
        f->Unload();
    }
}

// A typed number of a case the employee may not view, or that does not exist: one message, the box
// emptied, no case; an own case's number links it; an emptied box unlinks it on OK.
TEST_P(PMTaskForm, ATypedCaseNumberLinksOnlyAVisibleCaseAndAnEmptiedBoxUnlinks)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMTaskNew> f = Open(0, {}, QStringLiteral("<row/>"));
    f->cmdMoreOption->click();
    f->show();
    struct Case
    {
        const char *typed;
        QString shown;
        QString linked;
        QStringList messages;
    };
    const QString notFound = QStringLiteral("指定的卷宗没有找到。");
    // The second number exists but belongs to the other employee, and it gets the same answer as
    // one that does not exist. The third has blanks around it, which are trimmed before the
    // look-up. It comes last on purpose of the steps below, which need a linked case to take away.
    for (const Case &c : {Case{"2031-9999", {}, {}, {notFound}}, Case{"2031-0002", {}, {}, {notFound}},
                          Case{" 2031-0001 ", QStringLiteral("2031-0001"), kOwnCase, {}}}) {
        SCOPED_TRACE(c.typed);
        messages.shown.clear();
        f->txtCaseID->setText(QString::fromUtf8(c.typed));
        Q_EMIT f->txtCaseID->editingFinished();
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(f->txtCaseID->text(), c.shown);
        EXPECT_EQ(f->Rules().record.sCaseGUID, c.linked);
    }
    // No editingFinished is raised this time, so it is OK itself that has to notice the empty box
    // and drop the link made by the last case.
    f->txtCaseID->clear();
    f->txtSubject->setText(QStringLiteral("无卷宗"));
    f->cmdOK->click();
    EXPECT_TRUE(f->InputOK());
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(case_guid, '') FROM d_pm_task WHERE task_subject = '无卷宗'")), QString());
    f->Unload();
}

// A stored case gone from the employee's view: the open shows the look-up's text and the edit keeps
// the task on its case. An owner no longer listed stays the owner and does not block OK.
TEST_P(PMTaskForm, AStoredCaseAndOwnerNoLongerVisibleStayThroughAnEdit)
{
    const QString guid = Guid('T', 2);
    const QString gone = Guid('E', 9);
    // The owner is a GUID with no employee behind it and the case is the other employee's, so
    // neither can be found by the dialog when it opens.
    StoreTask(guid, gone, kForeignCase);
    Execute(QStringLiteral("UPDATE d_pm_task SET task_desc = $1 WHERE _guid_ = $2"),
            {QStringLiteral("第一行\r\n第二行"), guid});
    MessageRecorder messages;
    QStringList atOpen;
    ModalDriver driver({[&](QDialog *d) {
        frmPMTaskNew *f = formOf(d);
        // Taken before any input, to separate what the opening reports from what the save might
        // add.
        atOpen = messages.texts();
        EXPECT_EQ(f->txtCaseID->text(), QString());
        EXPECT_FALSE(f->icEmp->isEnabled());
        // The box still has a selected entry for the unlisted owner. An index of -1 would trigger
        // the message about a missing owner on OK.
        EXPECT_GE(f->icEmp->currentIndex(), 0);
        // A stored deadline at 00:00 shows as a date without a time.
        EXPECT_EQ(f->dtpToDate->Date(), QDate(2031, 5, 7));
        EXPECT_FALSE(f->dtpToTime->HasTime());
        // The text widget uses a bare LF between lines, so the stored CR LF is seen as \n here and
        // has to be restored on saving.
        EXPECT_EQ(f->txtDesc->toPlainText(), QStringLiteral("第一行\n第二行"));
        f->txtSubject->setText(QStringLiteral("改了主题"));
        f->cmdOK->click();
        EXPECT_FALSE(f->isVisible());
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(atOpen, QStringList{QStringLiteral("指定的卷宗没有找到。")});
    // Nothing new was recorded, so OK did not repeat the case message although the box was still
    // empty.
    EXPECT_EQ(messages.texts(), atOpen);
    EXPECT_EQ(colOf(result, "case_guid"), kForeignCase);
    EXPECT_EQ(colOf(result, "emp_guid"), gone);
    EXPECT_EQ(colOf(result, "task_to_time"), QStringLiteral("2031-05-07 00:00:00"));
    // Lines end in CR LF again.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_desc FROM d_pm_task WHERE _guid_ = $1"), {guid}),
              QStringLiteral("第一行\r\n第二行"));
    // The middle fields hold the unlisted owner and the other employee's case, both unchanged,
    // with only the subject rewritten. This reads the table itself, whereas the checks above read
    // the row returned by the command.
    EXPECT_EQ(Stored(guid), QStringLiteral("改了主题|") + gone + u'|' + kForeignCase + QStringLiteral("|-1|"));
}

// Stored SMS numbers fill the number input, so a ticked box passes unretyped; an emptied input is
// refused by the input's own message, once, and nothing is saved.
TEST_P(PMTaskForm, StoredSmsNumbersPassAndAnEmptiedInputStopsTheSave)
{
    const QString guid = Guid('T', 3);
    StoreTask(guid);
    // The stored form ends each number with a semicolon, the last one too. The checks at the end
    // expect it back character for character.
    Execute(QStringLiteral("UPDATE d_pm_task SET alert_offset_minute = 30, alert_mobile = '13800000000;13900000000;' "
                           "WHERE _guid_ = $1"),
            {guid});
    MessageRecorder messages;
    QStringList refusal;
    // Begins with a marker entry, so an empty list afterwards proves that the callback ran and
    // that no notice had been raised by then.
    QStringList noticesAfterRefusal = {QStringLiteral("x")};
    ModalDriver driver({[&](QDialog *d) {
        frmPMTaskNew *f = formOf(d);
        EXPECT_TRUE(f->chkAlertMobile->isChecked());
        EXPECT_TRUE(f->pucNoInput->isEnabled());
        EXPECT_FALSE(f->pucNoInput->InputEdit()->text().isEmpty());
        f->pucNoInput->InputEdit()->clear();
        f->cmdOK->click();
        refusal = messages.texts();
        noticesAfterRefusal = notices;
        EXPECT_TRUE(f->isVisible());
        f->cmdCancel->click();
    }});
    QString answer = QStringLiteral("x");
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), answer, nullptr),
              RCR_RESULT_USERCANCELED);
    // Only the number of messages is checked here, since the wording belongs to the number input
    // and not to this dialog.
    EXPECT_EQ(refusal.size(), 1) << refusal.join(u'|').toStdString();
    EXPECT_EQ(noticesAfterRefusal, QStringList());
    EXPECT_EQ(answer, QString());

    // The recorder lives through both halves of the test, so the refusal has to be removed before
    // the second half can expect silence.
    messages.shown.clear();
    ModalDriver second({[&](QDialog *d) {
        frmPMTaskNew *f = formOf(d);
        f->txtSubject->setText(QStringLiteral("号码照旧"));
        f->cmdOK->click();
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.edittask"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(messages.texts(), QStringList());
    // The empty field between the two bars is the missing case. The numbers must be found both in
    // the task and, below, in its alert row.
    EXPECT_EQ(Stored(guid), QStringLiteral("号码照旧|") + kAdminEmp + QStringLiteral("||30|13800000000;13900000000;"));
    EXPECT_EQ(Value(QStringLiteral("SELECT alert_mobile FROM d_pm_alert WHERE ref_guid = $1"), {guid}),
              QStringLiteral("13800000000;13900000000;"));
}

// Unticking the alert takes the SMS box and the number input with it; the row then holds -1 and no
// numbers. Enter moves on as Tab does; the description keeps it as a new line. The skin's icons.
TEST_P(PMTaskForm, AlertBoxesEnterAndSkinIcons)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMTaskNew> f = Open(0, {}, rowOf({{"alert_offset_minute", "30"}, {"alert_mobile", "13800000000;"}}));
    f->cmdMoreOption->click();
    ASSERT_TRUE(ShowActive(f.get()));
    EXPECT_TRUE(f->chkAlert->isChecked());
    EXPECT_TRUE(f->chkAlertMobile->isChecked());
    EXPECT_TRUE(f->pucNoInput->isEnabled());
    // A single click has to clear and disable the SMS box and disable both the number input and
    // the lead time.
    f->chkAlert->click();
    EXPECT_FALSE(f->chkAlertMobile->isChecked());
    EXPECT_FALSE(f->chkAlertMobile->isEnabled());
    EXPECT_FALSE(f->pucNoInput->isEnabled());
    EXPECT_FALSE(f->icAlertOffset->isEnabled());
    f->txtSubject->setText(QStringLiteral("无提醒"));
    f->cmdOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    // No WHERE is needed, as this is the sole task stored so far. An offset of 30 and a number
    // were given at opening, so -1 and an empty text show that the save followed the boxes and not
    // the original row.
    EXPECT_EQ(Value(QStringLiteral("SELECT alert_offset_minute || '|' || COALESCE(alert_mobile, '') FROM d_pm_task")),
              QStringLiteral("-1|"));

    // A fresh form is needed for the key checks, since the first one was accepted by OK.
    std::unique_ptr<frmPMTaskNew> g = Open(0, {}, QStringLiteral("<row/>"));
    ASSERT_TRUE(ShowActive(g.get()));
    g->txtSubject->setFocus();
    QTest::keyClick(g->txtSubject, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g->txtDesc);
    // In the description the same key has to insert a line and leave the focus where it is.
    QTest::keyClick(g->txtDesc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g->txtDesc);
    EXPECT_EQ(g->txtDesc->toPlainText(), QStringLiteral("\n"));
    g->txtRemark->setFocus();
    // Ctrl with Enter has to move on as well, without leaving anything in the box.
    QTest::keyClick(g->txtRemark, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), g->txtRemark);
    EXPECT_EQ(g->txtRemark->text(), QString());
    g->icStatus->setFocus();
    QTest::keyClick(g->icStatus, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), g->icStatus);

    FakeSkin skin(QStringLiteral("test"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Icons are supplied for two buttons and left out for cancel, so one call of SetSkin covers
    // both outcomes.
    skin.icons[QStringLiteral("btn.ok.gif")] = QIcon(red);
    skin.icons[QStringLiteral("btn.addnew.gif")] = QIcon(red);
    g->SetSkin(&skin);
    EXPECT_FALSE(g->cmdOK->icon().isNull());
    EXPECT_FALSE(g->cmdAddNew->icon().isNull());
    // No icon in the skin: the button keeps what it had.
    EXPECT_TRUE(g->cmdCancel->icon().isNull());
    // The recorded mask shows that the dialog did ask the skin for the cancel icon, so its empty
    // icon comes from the skin having none and not from a skipped button.
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.cancel.gif")), QStringLiteral("@pic"));
    f->Unload();
    g->Unload();
}

// Every label, check box and button shows its whole Chinese text in the three modes, folded and
// unfolded; the pictures are grabbed for review.
TEST_P(PMTaskForm, ScreenshotsShowEveryTextUncut)
{
    MessageRecorder messages;
    const QString guid = Guid('T', 4);
    StoreTask(guid);
    // Both times, a lead time and a number are filled in, so that the pickers and alert controls
    // are measured with real contents in modes 1 and 2.
    const QString stored = rowOf({{"_guid_", guid}, {"task_subject", QStringLiteral("准备开庭材料")}, {"emp_guid", kAdminEmp},
                                  {"task_from_time", QStringLiteral("2031-05-06 09:00:00")},
                                  {"task_to_time", QStringLiteral("2031-05-06 17:30:00")},
                                  {"alert_offset_minute", "30"}, {"alert_mobile", "13800000000;"}});
    // Keys are object names, used for finding the widgets below. The short labels are padded with
    // full-width spaces, and these count in the exact comparison.
    const std::map<QString, QString> labels = {
        {"lblSubject", "任　　务："}, {"lblDesc", "详细描述："}, {"lblPlace", "地　　点："}, {"lblRemark", "备　　注："},
        {"lblFromTime", "任务开始："}, {"lblStatus", "任务状态："}, {"lblToTime", "任务限期："}, {"lblPriority", "优先级："},
        {"lblEmp", "任务属于："}, {"lblCaseID", "相关卷宗："}, {"lblCustomer", "相关客户："}};
    const std::map<QString, QString> buttons = {
        {"cmdMoreOption", "更多选项 >>"}, {"cmdLessOption", "<< 精简选项"}, {"chkCaseRelated", "加入卷宗任务安排"},
        {"chkContactLog", "加入客户联络记录"}, {"chkAlert", "需要提醒，输入提前时间："},
        {"chkAlertMobile", "同时发送短信提醒，号码："}, {"cmdAddNew", "继续添加"}, {"cmdOK", "确定"}, {"cmdCancel", "取消"}};
    for (qint32 mode : {0, 1, 2}) {
        for (bool open : {false, true}) {
            SCOPED_TRACE(QStringLiteral("mode %1 %2").arg(mode).arg(open).toStdString());
            std::unique_ptr<frmPMTaskNew> f = Open(mode, {}, mode == 0 ? QStringLiteral("<row/>") : stored);
            if (open)
                f->cmdMoreOption->click();
            f->show();
            // Lets pending layout work finish, as the sizes measured below are not settled before
            // that.
            QApplication::processEvents();
            EXPECT_EQ(f->windowTitle(), QStringLiteral("任务定义"));
            EXPECT_EQ(f->fraRemind->title(), QStringLiteral("提醒"));
            for (const auto &[name, text] : labels) {
                auto *label = f->findChild<QLabel *>(name);
                ASSERT_NE(label, nullptr) << name.toStdString();
                EXPECT_EQ(label->text(), text);
                // Asks whether the label would be seen within the form, which is false inside the
                // folded panel. Its text has been compared by then; its size is left for the
                // unfolded round.
                if (!label->isVisibleTo(f.get()))
                    continue;
                SCOPED_TRACE(name.toStdString());
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
                // The position is translated into the form's coordinates, because a label may sit
                // in a nested container. This catches a label that is wide enough itself but
                // reaches over the form's edge.
                EXPECT_TRUE(f->rect().contains(QRect(label->mapTo(f.get(), QPoint()), label->size())));
            }
            for (const auto &[name, text] : buttons) {
                auto *button = f->findChild<QAbstractButton *>(name);
                ASSERT_NE(button, nullptr) << name.toStdString();
                EXPECT_EQ(button->text(), text);
                if (!button->isVisibleTo(f.get()))
                    continue;
                SCOPED_TRACE(name.toStdString());
                // A check box needs room for its tick mark besides the text, so 20 pixels are
                // added; a push button gets no such allowance.
                const int indicator = qobject_cast<const QCheckBox *>(button) ? 20 : 0;
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + indicator, button->width());
                EXPECT_TRUE(f->rect().contains(QRect(button->mapTo(f.get(), QPoint()), button->size())));
            }
            // The pickers' texts beside their tick boxes and buttons.
            for (QAbstractSpinBox *picker : std::initializer_list<QAbstractSpinBox *>{
                     f->dtpFromDate->DateEdit(), f->dtpToDate->DateEdit(), f->dtpFromTime->TimeEdit(),
                     f->dtpToTime->TimeEdit()})
                EXPECT_GE(picker->width(), picker->fontMetrics().horizontalAdvance(picker->text()) + 30)
                    << picker->parentWidget()->objectName().toStdString();
            EXPECT_LE(f->txtSubject->fontMetrics().horizontalAdvance(f->txtSubject->text()),
                      f->txtSubject->contentsRect().width());
            EXPECT_LE(f->fraRemind->fontMetrics().horizontalAdvance(f->fraRemind->title()) + 20, f->fraRemind->width());
            // The mode and the fold state are part of the name, as in frmPMTaskNew-mode1-open, so
            // the six pictures per backend do not share a name.
            GrabForReview(f.get(), QStringLiteral("frmPMTaskNew-mode%1-%2").arg(mode).arg(open ? QStringLiteral("open")
                                                                                               : QStringLiteral("folded")));
            f->Unload();
        }
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Runs every test above once for each backend and puts the backend into the test's name, so a
// failure on one of them can be told apart.
INSTANTIATE_TEST_SUITE_P(Backends, PMTaskForm, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
