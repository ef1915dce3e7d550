// SPDX-License-Identifier: GPL-3.0-or-later
// The five deadline dialogs on a seeded firm database: opened through the host's RunCmd as the case
// window's tasks tab and the appointment lists open them, driven as a user would, on both backends.
#include "PMEngineDbFixture.h"

#include "PMAppointmentFormRules.h"
#include "clsPMAppointmentHelper.h"
#include "frmPMAppointmentDeadline.h"

#include "../../../access/tests/ModalDriver.h"

#include "caseitem/tasks/CaseTaskRules.h"

#include "HostTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PcuDataCtrlHelper.h"
#include "PucMobileNoInput.h"
#include "PucTimeInput.h"

#include "PelkError.h"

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

// Reads one column of a row that the host returned. "<missing>" tells a column that was left out
// from one written empty.
QString colOf(const QString &sRowXml, const char *name)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    const PcuGeneralItemPtr item = row.GetItemByName(QLatin1String(name));
    return item ? item->Value() : QStringLiteral("<missing>");
}

// Chooses the entry of the key (an employee GUID) in a list; false when it has none.
bool choose(QComboBox *combo, const QString &sKey)
{
    // The list stores keys derived from the GUID, so the GUID has to be turned into such a key
    // before the search. When nothing is found, the index is -1, which clears the selection as
    // well.
    const int at = combo->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(sKey), PcuDataCtrlHelper::KeyRole);
    combo->setCurrentIndex(at);
    return at >= 0;
}

// For tests that treat the kinds alike; those with values of their own per kind have their own
// tables.
const QList<qint32> kKinds{PPAT_APP_TYPE_KTRQ, PPAT_APP_TYPE_HTDQ, PPAT_APP_TYPE_ZCCS, PPAT_APP_TYPE_CCBQ, PPAT_APP_TYPE_QTRQ};

} // namespace

// The base class supplies the host, the database and the collected notices. Tests reach a dialog
// in two ways: Run sends a command through the host and a ModalDriver handles the dialog while Run
// waits, or Open makes the dialog directly and the test works on it step by step.
class PMDeadlineForms : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // Everything below uses the host and the database of the base, so a failure there has to
        // end this set-up too.
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        // The engine's own dialogs, at a fixed moment.
        PMAppointmentWindowFactory::SetFactory({});
        // With 09:20 the next full hour is 10:00, the start that the tests of the timed kinds
        // expect. Without a fixed clock their stored times would depend on when they run.
        PMAppointmentFormRules::SetClock([] { return QDateTime(QDate(2031, 3, 4), QTime(9, 20)); });
        // The administrator is entered both as the creator and as the one in charge, hence $2
        // twice.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, '2031-0001', '买卖合同纠纷', 20, $2, $2)"),
                {kOwnCase, kAdminEmp});
        // The lawyer's employee GUID and contact GUID differ, which lets a test see which of the
        // two ended up in customer_guid.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type) "
                               "VALUES ($1, $2, 'E3', '李律师', 3)"),
                {kLawyer, kLawyerContact});
        // The employees' list is the host's own, which its start-up registers.
        ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << host->GetLookupDataMgr()->GetLastError().toStdString();
    }

    // Also runs when the set-up or the test stopped early, so the fixed clock does not reach the
    // next test.
    void TearDown() override
    {
        PMAppointmentFormRules::SetClock({});
        PMOnFirmDatabase::TearDown();
    }

    static frmPMAppointmentDeadline *formOf(QDialog *dialog)
    {
        // A dialog of another class gives null and is reported. It is an expectation and not an
        // assertion because a fatal assertion cannot be used in a function that returns a value.
        auto *form = qobject_cast<frmPMAppointmentDeadline *>(dialog);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // A dialog as the helper makes one, with a helper on the fixture's host behind it.
    std::unique_ptr<frmPMAppointmentDeadline> Open(qint32 nType, qint32 nMode, const QString &sDataXml)
    {
        std::unique_ptr<frmPMAppointmentDeadline> form = frmPMAppointmentDeadline::New(nType);
        EXPECT_NE(form, nullptr);
        helper.SetHostObj(host.get());
        form->SetEvents(&helper);
        // The host has to be there before Load, which fills the lists from its lookup data and
        // throws without it.
        form->SetHostObj(host.get());
        form->Load();
        form->SetMode(nMode);
        form->SetData(sDataXml);
        return form;
    }

    // Stores a deadline of the kind for the administrator, with its start and stored extras.
    void StoreDeadline(const QString &sGuid, qint32 nType, const QString &sSet = {}, const QVariantList &cValues = {})
    {
        // sSet numbers its own parameters from $1. The GUID is appended behind them, so its number
        // is the new count: with one value, as in "emp_guid = $1", the condition becomes "_guid_ =
        // $2".
        StoreAppointment(sGuid, kAdminEmp, nType);
        if (!sSet.isEmpty()) {
            QVariantList values = cValues;
            values << sGuid;
            Execute(QStringLiteral("UPDATE d_pm_appointment SET ") + sSet +
                        QStringLiteral(" WHERE _guid_ = $%1").arg(values.size()),
                    values);
        }
    }

    // Reads a column back as text. Names ending in _time go through pelk_datetimetext, so the
    // expected texts can be the same on both backends; app_from_time does, app_place is read as it
    // is.
    QString Stored(const QString &sGuid, const char *sColumn)
    {
        const QString column = QLatin1String(sColumn);
        const bool time = column.endsWith(QLatin1String("_time"));
        return Value(QStringLiteral("SELECT ") + (time ? QStringLiteral("pelk_datetimetext(%1)").arg(column) : column) +
                         QStringLiteral(" FROM d_pm_appointment WHERE _guid_ = $1"),
                     {sGuid});
    }

    // A form has either the place or the remark box, and the pointer to the other is null.
    static QLineEdit *textBox(frmPMAppointmentDeadline *f)
    {
        return f->txtPlace ? f->txtPlace : f->txtRemark;
    }

    static inline const QString kOwnCase = Guid('C', 1);
    static inline const QString kLawyer = Guid('E', 3);
    static inline const QString kLawyerContact = Guid('D', 3);
    // The dialogs keep a pointer to it as their events. As a member of the fixture it outlives the
    // dialogs a test body holds.
    clsPMAppointmentHelper helper;
};

// The court hearing the case window's tasks tab asks for: no lawyer chosen yet, so the first OK asks
// for one; then the row carries the case, and one alert and one notice follow the add.
TEST_P(PMDeadlineForms, AHearingFromTheCaseWindowStoresTheCaseAnAlertAndANotice)
{
    // The key is K followed by the number of the kind; 2 is the court hearing, as the app_type
    // below confirms.
    const std::optional<CaseTaskRules::Command> command = CaseTaskRules::AddCommand(QStringLiteral("K2"), {}, kOwnCase);
    ASSERT_TRUE(command.has_value());
    MessageRecorder messages;
    QStringList firstOk;
    QWidget *focusAfterFirstOk = nullptr;
    // The function is called with the open dialog while Run is still waiting, so the driver must
    // exist before Run. What is to be checked later is carried out through captured variables.
    ModalDriver driver({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        EXPECT_EQ(f->objectName(), QStringLiteral("frmPMAppointmentKTRQ"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("开庭日期"));
        // The reset had put the current employee in, but the command's row has no emp_guid, and
        // reading a row empties the owner then. So nobody is selected and the user has to choose.
        EXPECT_EQ(f->icEmp->currentIndex(), -1);
        EXPECT_TRUE(f->icEmp->isEnabled());
        EXPECT_EQ(f->dtpFromDate->date(), QDate(2031, 3, 4));
        EXPECT_EQ(f->dtpFromTime->Text(), QStringLiteral("10:00"));
        // Focus can be observed only in an active window.
        f->activateWindow();
        f->cmdOK->click();
        // Copied at this point, so that the comparison after Run shows the second OK added no
        // message.
        firstOk = messages.texts();
        focusAfterFirstOk = QApplication::focusWidget();
        EXPECT_TRUE(f->isVisible());
        f->txtPlace->setText(QStringLiteral("第三法庭"));
        f->txtDesc->setPlainText(QStringLiteral("带上证据原件"));
        ASSERT_TRUE(choose(f->icEmp, kAdminEmp));
        f->chkAlert->click();
        f->icAlertOffset->setCurrentIndex(f->icAlertOffset->findText(QStringLiteral("15 分钟")));
        // Now the lawyer and the lead time are there, so the save goes through and the dialog
        // closes; otherwise Run would go on waiting.
        f->cmdOK->click();
        EXPECT_FALSE(f->isVisible());
    }});
    QString result;
    ASSERT_TRUE(Run(command->Xml(), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(firstOk, QStringList{QStringLiteral("请选择该出庭律师。")});
    // Still the single message of the first OK.
    EXPECT_EQ(messages.texts(), firstOk);
    const QString guid = colOf(result, "_guid_");
    ASSERT_EQ(guid.size(), 38);
    EXPECT_EQ(colOf(result, "app_type"), QStringLiteral("2"));
    EXPECT_EQ(colOf(result, "app_subject"), QStringLiteral("开庭日期"));
    EXPECT_EQ(colOf(result, "case_guid"), kOwnCase);
    EXPECT_EQ(colOf(result, "case_related_flag"), QStringLiteral("1"));
    EXPECT_EQ(colOf(result, "app_from_time"), QStringLiteral("2031-03-04 10:00:00"));
    // Four hours after the start, which the user left at the proposed 10:00.
    EXPECT_EQ(colOf(result, "app_to_time"), QStringLiteral("2031-03-04 14:00:00"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment")), 1);
    EXPECT_EQ(Stored(guid, "case_guid"), kOwnCase);
    EXPECT_EQ(Stored(guid, "case_related_flag"), QStringLiteral("1"));
    EXPECT_EQ(Stored(guid, "app_type"), QStringLiteral("2"));
    EXPECT_EQ(Stored(guid, "app_priority"), QStringLiteral("10"));
    EXPECT_EQ(Stored(guid, "app_appearance"), QStringLiteral("1"));
    EXPECT_EQ(Stored(guid, "app_place"), QStringLiteral("第三法庭"));
    EXPECT_EQ(Stored(guid, "app_to_time"), QStringLiteral("2031-03-04 14:00:00"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert")), 1);
    // 15 minutes before 10:00 is 09:45, and the alert belongs to the lawyer chosen in the dialog.
    EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 2031-03-04 09:45:00 ") + kAdminEmp);
    EXPECT_EQ(notices, QStringList{QStringLiteral("5003 added ") + guid});
}

// Each kind added from the case window: its kind, caption and times; the date-only kinds store the
// date alone, start and end alike.
TEST_P(PMDeadlineForms, EachKindIsAddedWithItsTimes)
{
    struct Case
    {
        qint32 type;
        QString subject;
        QString from;
        QString to;
        QString allDay;
    };
    // The kinds with a time take 10:00 from the clock at 09:20; the hearing and the other deadline
    // end at 14:00, the resubmission at its start. The date-only kinds send the date alone, which
    // the database returns as 00:00:00.
    const QList<Case> cases{
        {PPAT_APP_TYPE_KTRQ, "开庭日期", "2031-03-04 10:00:00", "2031-03-04 14:00:00", "0"},
        {PPAT_APP_TYPE_HTDQ, "合同到期日", "2031-03-04 00:00:00", "2031-03-04 00:00:00", "1"},
        {PPAT_APP_TYPE_ZCCS, "再次呈送日期", "2031-03-04 10:00:00", "2031-03-04 10:00:00", "0"},
        {PPAT_APP_TYPE_CCBQ, "财产保全到期日", "2031-03-04 00:00:00", "2031-03-04 00:00:00", "1"},
        {PPAT_APP_TYPE_QTRQ, "申请执行期限", "2031-03-04 10:00:00", "2031-03-04 14:00:00", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The fixture collects notices over the whole test, so they are emptied to compare those
        // of one kind.
        notices.clear();
        MessageRecorder messages;
        ModalDriver driver({[&](QDialog *d) {
            frmPMAppointmentDeadline *f = formOf(d);
            // Only the other deadline has a subject box; for the remaining kinds the stored
            // subject must be the caption.
            if (f->txtSubject)
                f->txtSubject->setText(c.subject);
            ASSERT_TRUE(choose(f->icEmp, kAdminEmp));
            f->chkAlert->click();
            f->icAlertOffset->setCurrentIndex(f->icAlertOffset->findText(QStringLiteral("1 天")));
            f->cmdOK->click();
        }});
        // The key is built from the kind, so the other deadline is asked for as K100.
        const std::optional<CaseTaskRules::Command> command =
            CaseTaskRules::AddCommand(QStringLiteral("K%1").arg(c.type), {}, kOwnCase);
        ASSERT_TRUE(command.has_value());
        QString result;
        ASSERT_TRUE(Run(command->Xml(), &result)) << host->GetLastError().toStdString();
        EXPECT_EQ(messages.texts(), QStringList());
        const QString guid = colOf(result, "_guid_");
        EXPECT_EQ(Stored(guid, "app_type"), QString::number(c.type));
        EXPECT_EQ(Stored(guid, "app_subject"), c.subject);
        EXPECT_EQ(Stored(guid, "app_from_time"), c.from);
        EXPECT_EQ(Stored(guid, "app_to_time"), c.to);
        EXPECT_EQ(Stored(guid, "all_day_flag"), c.allDay);
        EXPECT_EQ(Stored(guid, "case_guid"), kOwnCase);
        // The choice "1 天" is stored in minutes.
        EXPECT_EQ(Stored(guid, "alert_offset_minute"), QStringLiteral("1440"));
        // The alert a day before the start.
        EXPECT_EQ(AlertOf(guid), QStringLiteral("3 0 ") + QDateTime::fromString(c.from, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                          .addDays(-1)
                                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                                     u' ' + kAdminEmp);
        EXPECT_EQ(notices, QStringList{QStringLiteral("5003 added ") + guid});
    }
    // One alert for each of the five entries, with none missing and none doubled.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert")), 5);
}

// An edit of each kind: the lists disabled, one update and one notice, the new-only columns left as
// stored; a view of each kind: everything locked, nothing written.
TEST_P(PMDeadlineForms, EachKindIsEditedOnceAndViewedWithoutAWrite)
{
    for (qint32 type : kKinds) {
        SCOPED_TRACE(type);
        // A row of its own for each kind, so the kinds cannot disturb one another within the one
        // database.
        const QString guid = Guid('A', type);
        // Priority 0 differs from the 10 that a new entry writes. If the edit sent the new-only
        // columns, the stored value would change and show it.
        StoreDeadline(guid, type, QStringLiteral("app_priority = 0, app_desc = '旧说明'"));
        notices.clear();
        MessageRecorder messages;
        ModalDriver edit({[&](QDialog *d) {
            frmPMAppointmentDeadline *f = formOf(d);
            // In an edit the owner can be seen but not changed, and the entry selected must still
            // be the stored one.
            EXPECT_FALSE(f->icEmp->isEnabled());
            EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(f->icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString()), kAdminEmp);
            // Only the resubmission has this second list.
            if (f->icCustomerEmp) {
                EXPECT_FALSE(f->icCustomerEmp->isEnabled());
            }
            // The start that StoreAppointment gave the row, not the clock's day, which would mean
            // the row was not read.
            EXPECT_EQ(f->dtpFromDate->date(), QDate(2031, 5, 6));
            if (f->txtSubject)
                f->txtSubject->setText(QStringLiteral("改过的期限"));
            textBox(f)->setText(QStringLiteral("改过的内容"));
            f->cmdOK->click();
        }});
        QString result;
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(notices, QStringList{QStringLiteral("5003 updated ") + guid});
        // The edit returns the row it sent, and that row has no app_type; the database below still
        // has the kind.
        EXPECT_EQ(colOf(result, "app_type"), QStringLiteral("<missing>"));
        EXPECT_EQ(Stored(guid, type == PPAT_APP_TYPE_KTRQ || type == PPAT_APP_TYPE_QTRQ ? "app_place" : "remark"),
                  QStringLiteral("改过的内容"));
        // The four kinds without a subject box send no subject, so the text stored by the fixture
        // stays, even though it is not their caption.
        EXPECT_EQ(Stored(guid, "app_subject"), type == PPAT_APP_TYPE_QTRQ ? QStringLiteral("改过的期限") : QStringLiteral("开庭"));
        EXPECT_EQ(Stored(guid, "app_priority"), QStringLiteral("0"));
        EXPECT_EQ(Stored(guid, "app_type"), QString::number(type));
        // The resubmission has no description box and writes the column empty, so an old text is
        // cleared by the save. The others send back what they had read.
        EXPECT_EQ(Stored(guid, "app_desc"), type == PPAT_APP_TYPE_ZCCS ? QString() : QStringLiteral("旧说明"));
        const bool dateOnly = type == PPAT_APP_TYPE_HTDQ || type == PPAT_APP_TYPE_CCBQ;
        // The stored start was 09:00. Saving a date-only kind drops the time, although nobody
        // touched the date.
        EXPECT_EQ(Stored(guid, "app_from_time"), dateOnly ? QStringLiteral("2031-05-06 00:00:00") : QStringLiteral("2031-05-06 09:00:00"));
        const bool fourHours = type == PPAT_APP_TYPE_KTRQ || type == PPAT_APP_TYPE_QTRQ;
        // The end is worked out again from the start at every save: 09:00 gives 13:00 where a kind
        // lasts four hours, and the start itself for the rest.
        EXPECT_EQ(Stored(guid, "app_to_time"), fourHours ? QStringLiteral("2031-05-06 13:00:00") : Stored(guid, "app_from_time"));

        // The stored texts and times joined into one value; the same expression after the viewing
        // must give the same result.
        const QString before = colOf(result, "app_to_time") + Stored(guid, "app_subject") + Stored(guid, "remark") +
                               Stored(guid, "app_place") + Stored(guid, "app_from_time");
        notices.clear();
        ModalDriver view({[&](QDialog *d) {
            frmPMAppointmentDeadline *f = formOf(d);
            EXPECT_FALSE(f->cmdOK->isEnabled());
            EXPECT_TRUE(textBox(f)->isReadOnly());
            if (f->txtDesc) {
                EXPECT_TRUE(f->txtDesc->isReadOnly());
            }
            if (f->txtSubject) {
                EXPECT_TRUE(f->txtSubject->isReadOnly());
            }
            for (QWidget *w : std::initializer_list<QWidget *>{f->dtpFromDate, f->icEmp, f->chkAlert, f->chkAlertMobile,
                                                              f->icAlertOffset})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_FALSE(f->pucNoInput->Enabled());
            if (f->dtpFromTime) {
                EXPECT_FALSE(f->dtpFromTime->isEnabled());
            }
            // A click on a disabled button has no effect, so the dialog must still be open
            // afterwards. Cancel then ends it, which Run is waiting for.
            f->cmdOK->click();
            EXPECT_TRUE(f->isVisible());
            f->cmdCancel->click();
            EXPECT_FALSE(f->InputOK());
        }});
        // Filled beforehand, so that the empty result below proves the command cleared it and did
        // not just leave it alone.
        QString viewed = QStringLiteral("x");
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.viewapp"), {{"guid", guid}}), &viewed)) << host->GetLastError().toStdString();
        EXPECT_EQ(view.shown, 1);
        EXPECT_EQ(viewed, QString());
        EXPECT_EQ(notices, QStringList());
        EXPECT_EQ(colOf(result, "app_to_time") + Stored(guid, "app_subject") + Stored(guid, "remark") + Stored(guid, "app_place") +
                      Stored(guid, "app_from_time"),
                  before);
    }
}

// A hearing whose place a colleague changed while this dialog was open: the change of the same
// field is refused with the sentence alone, as every other dialog tells it, and nothing is stored.
TEST_P(PMDeadlineForms, AStaleSaveOfTheFieldAnotherChangedIsRefusedWithTheSentenceAlone)
{
    const QString guid = Guid('A', 40);
    StoreDeadline(guid, PPAT_APP_TYPE_KTRQ, QStringLiteral("app_place = '第一法庭'"));
    notices.clear();
    MessageRecorder messages;
    bool stillOpen = false;
    ModalDriver edit({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        // Runs while the dialog is open and has already read the row with 第一法庭. This is what makes
        // the following save a stale one.
        Execute(QStringLiteral("UPDATE d_pm_appointment SET app_place = '第三法庭' WHERE _guid_ = $1"), {guid});
        f->txtPlace->setText(QStringLiteral("第二法庭"));
        f->cmdOK->click();
        stillOpen = f->isVisible();
        // If the dialog stayed open after the refusal, Run would never return. The state is noted
        // first, as Cancel would change it.
        if (stillOpen)
            f->cmdCancel->click();
    }});
    QString result;
    // The command itself succeeds: the refusal was shown in the dialog, which was then cancelled.
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该预约已被其他用户修改，请重新打开后再保存。")});
    // The colleague's value, neither the old one nor the one typed here.
    EXPECT_EQ(Stored(guid, "app_place"), QStringLiteral("第三法庭"));
    EXPECT_EQ(notices, QStringList());
}

// An employee deleted since: kept as the disabled list's entry, not checked, saved unchanged.
TEST_P(PMDeadlineForms, AnOwnerNoLongerListedIsSavedUnchanged)
{
    // No employee with this GUID is entered in the set-up, so the lookup list cannot supply the
    // entry.
    const QString gone = Guid('E', 9);
    for (qint32 type : {qint32(PPAT_APP_TYPE_KTRQ), qint32(PPAT_APP_TYPE_QTRQ)}) {
        SCOPED_TRACE(type);
        const QString guid = Guid('B', type);
        // The GUID of the vanished employee is $1 here; StoreDeadline adds the row's own GUID as
        // $2.
        StoreDeadline(guid, type, QStringLiteral("emp_guid = $1, app_subject = '调解'"), {gone});
        MessageRecorder messages;
        ModalDriver driver({[&](QDialog *d) {
            frmPMAppointmentDeadline *f = formOf(d);
            EXPECT_FALSE(f->icEmp->isEnabled());
            // The dialog has to add an entry for the unknown owner. With nothing selected, the
            // stored GUID would not be visible in the list.
            EXPECT_GE(f->icEmp->currentIndex(), 0);
            EXPECT_EQ(PcuDataCtrlHelper::GetIDStringFromKey(f->icEmp->currentData(PcuDataCtrlHelper::KeyRole).toString()), gone);
            f->txtDesc->setPlainText(QStringLiteral("仍归原律师"));
            // The lawyer check is skipped for a disabled list, so no message may keep the dialog
            // open.
            f->cmdOK->click();
            EXPECT_FALSE(f->isVisible());
        }});
        QString result;
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(colOf(result, "emp_guid"), gone);
        // The save sends the owner along, so it must be the unchanged GUID and not an empty value.
        EXPECT_EQ(Stored(guid, "emp_guid"), gone);
        EXPECT_EQ(Stored(guid, "app_desc"), QStringLiteral("仍归原律师"));
    }
}

// The submitting lawyer is stored as his person contact and selected back by it; an older row that
// holds his employee GUID shows him too, and its next save stores the contact.
TEST_P(PMDeadlineForms, TheSubmittingLawyerIsStoredAsHisContact)
{
    MessageRecorder messages;
    ModalDriver add({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        // The command's row names no customer, so the contact that the reset proposes has been
        // cleared by reading the row.
        EXPECT_EQ(f->icCustomerEmp->currentIndex(), -1);
        ASSERT_TRUE(choose(f->icEmp, kAdminEmp));
        // The list is keyed by employee. The dialog has to look up the contact that belongs to the
        // chosen one before it saves.
        ASSERT_TRUE(choose(f->icCustomerEmp, kLawyer));
        f->txtRemark->setText(QStringLiteral("补充材料"));
        f->cmdOK->click();
    }});
    QString result;
    ASSERT_TRUE(Run(CaseTaskRules::AddCommand(QStringLiteral("K4"), {}, kOwnCase)->Xml(), &result))
        << host->GetLastError().toStdString();
    const QString guid = colOf(result, "_guid_");
    // The contact's GUID, not the employee's that was chosen in the list.
    EXPECT_EQ(Stored(guid, "customer_guid"), kLawyerContact);
    EXPECT_EQ(Stored(guid, "emp_guid"), kAdminEmp);

    const QString older = Guid('B', 4);
    // The kind of row that holds the employee GUID in customer_guid.
    StoreDeadline(older, PPAT_APP_TYPE_ZCCS, QStringLiteral("customer_guid = $1"), {kLawyer});
    // The first row holds the contact and the second the employee; both must lead back to the same
    // entry of the list.
    for (const QString &stored : {guid, older}) {
        SCOPED_TRACE(stored.toStdString());
        QString shown;
        ModalDriver edit({[&](QDialog *d) {
            frmPMAppointmentDeadline *f = formOf(d);
            shown = PcuDataCtrlHelper::GetIDStringFromKey(f->icCustomerEmp->currentData(PcuDataCtrlHelper::KeyRole).toString());
            // Nothing is changed before OK, so the older row's new value comes from the save
            // alone.
            f->cmdOK->click();
        }});
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", stored}}), &result)) << host->GetLastError().toStdString();
        EXPECT_EQ(shown, kLawyer);
        EXPECT_EQ(Stored(stored, "customer_guid"), kLawyerContact);
    }
    // No submitting lawyer chosen: the check passes and none is stored.
    ModalDriver none({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        ASSERT_TRUE(choose(f->icEmp, kLawyer));
        f->cmdOK->click();
    }});
    ASSERT_TRUE(Run(CaseTaskRules::AddCommand(QStringLiteral("K4"), {}, kOwnCase)->Xml(), &result));
    EXPECT_EQ(Stored(colOf(result, "_guid_"), "customer_guid"), QString());
    EXPECT_EQ(messages.texts(), QStringList());
}

// The other deadline's cleared time box makes it whole-day; opened again the box is cleared, and
// ticked again in the edit it is timed with an end four hours on.
TEST_P(PMDeadlineForms, TheOtherDeadlinesTimeBoxDecidesWholeDay)
{
    MessageRecorder messages;
    ModalDriver add({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        // The other deadline's time can be switched off, and it starts switched on with the
        // proposed hour.
        EXPECT_TRUE(f->dtpFromTime->ShowCheckBox());
        EXPECT_TRUE(f->dtpFromTime->HasTime());
        f->txtSubject->setText(QStringLiteral("举证期限"));
        f->dtpFromDate->setDate(QDate(2031, 4, 30));
        // Clears the time. The date set before it stays and becomes both the start and the end.
        f->dtpFromTime->CheckBox()->click();
        ASSERT_TRUE(choose(f->icEmp, kAdminEmp));
        f->cmdOK->click();
    }});
    QString result;
    ASSERT_TRUE(Run(CaseTaskRules::AddCommand(QStringLiteral("K100"), {}, kOwnCase)->Xml(), &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(colOf(result, "all_day_flag"), QStringLiteral("1"));
    // Whole-day values are sent as the date alone, without 00:00:00.
    EXPECT_EQ(colOf(result, "app_from_time"), QStringLiteral("2031-04-30"));
    EXPECT_EQ(colOf(result, "app_to_time"), QStringLiteral("2031-04-30"));
    const QString guid = colOf(result, "_guid_");
    EXPECT_EQ(Stored(guid, "all_day_flag"), QStringLiteral("1"));
    EXPECT_EQ(Stored(guid, "app_from_time"), Stored(guid, "app_to_time"));

    ModalDriver edit({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        // The stored start is a midnight like any other, so the cleared box has to come from the
        // whole-day flag.
        EXPECT_FALSE(f->dtpFromTime->HasTime());
        EXPECT_EQ(f->dtpFromDate->date(), QDate(2031, 4, 30));
        // Ticked first, then given its time: the tick decides that there is a time at all, and the
        // time replaces whatever the box shows on being ticked.
        f->dtpFromTime->CheckBox()->click();
        f->dtpFromTime->SetTime(QTime(15, 30));
        f->cmdOK->click();
    }});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(colOf(result, "all_day_flag"), QStringLiteral("0"));
    EXPECT_EQ(Stored(guid, "all_day_flag"), QStringLiteral("0"));
    EXPECT_EQ(Stored(guid, "app_from_time"), QStringLiteral("2031-04-30 15:30:00"));
    // 15:30 and four hours.
    EXPECT_EQ(Stored(guid, "app_to_time"), QStringLiteral("2031-04-30 19:30:00"));
    EXPECT_EQ(messages.texts(), QStringList());
}

// OK checks in order, each failure with its message and focus; the number input's check speaks once.
TEST_P(PMDeadlineForms, ChecksRunInOrderWithTheirFocus)
{
    MessageRecorder messages;
    // Opened without Run, so no modal loop waits and the test can press OK as often as it needs.
    // The empty row leaves the lawyer unselected.
    std::unique_ptr<frmPMAppointmentDeadline> f = Open(PPAT_APP_TYPE_QTRQ, 0, QStringLiteral("<row/>"));
    // The steps compare the focus widget, which needs an active window.
    ASSERT_TRUE(ShowActive(f.get()));
    // act changes the form just before OK is pressed; a null focus means that the focus is not
    // compared for this step.
    struct Step
    {
        const char *name;
        std::function<void()> act;
        QStringList messages;
        QWidget *focus;
    };
    // The steps share one form and build on each other: each act cures the failure of the step
    // before, so the next check in line is the one that speaks. They cannot be reordered.
    const QList<Step> steps{
        {"no subject", [] {}, {QStringLiteral("请输入该限期事件的主题。")}, f->txtSubject},
        {"no lawyer", [&] { f->txtSubject->setText(QStringLiteral("上诉期限")); }, {QStringLiteral("请选择该限期事件的处理律师。")},
         f->icEmp},
        {"no lead time",
         [&] {
             choose(f->icEmp, kAdminEmp);
             f->chkAlert->click();
             f->chkAlertMobile->click();
         },
         {QStringLiteral("请选择提醒的提前时间。")}, f->icAlertOffset},
        {"no numbers", [&] { f->icAlertOffset->setCurrentIndex(f->icAlertOffset->findText(QStringLiteral("1 天"))); },
         {QStringLiteral("请输入收件人的号码。  ")}, nullptr},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        messages.shown.clear();
        // Puts the focus on OK first, so that finding it elsewhere later is the work of the check.
        f->cmdOK->setFocus();
        s.act();
        f->cmdOK->click();
        // Each failure speaks once: the number input's check is not run a second time.
        EXPECT_EQ(messages.texts(), s.messages);
        if (s.focus) {
            EXPECT_EQ(QApplication::focusWidget(), s.focus);
        }
        EXPECT_TRUE(f->isVisible());
        // The result must stay negative as long as no save went through, because the caller takes
        // it for whether there is anything to use.
        EXPECT_FALSE(f->InputOK());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment")), 0);
    messages.shown.clear();
    // The numbers are separated by a full-width semicolon, as a Chinese keyboard gives it. They
    // are stored with the plain one, and one more is added after the last number.
    f->pucNoInput->InputEdit()->setText(QStringLiteral("13800000000；13900000000"));
    f->cmdOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_TRUE(f->InputOK());
    // Made by the dialog at the save, so it has to be asked for afterwards.
    const QString guid = f->Rules().guid;
    EXPECT_EQ(Stored(guid, "alert_mobile"), QStringLiteral("13800000000;13900000000;"));
    EXPECT_EQ(Stored(guid, "alert_offset_minute"), QStringLiteral("1440"));
    f->Unload();

    // The lawyer's message of the four other kinds is the court hearing's.
    for (qint32 type : {qint32(PPAT_APP_TYPE_KTRQ), qint32(PPAT_APP_TYPE_HTDQ), qint32(PPAT_APP_TYPE_ZCCS), qint32(PPAT_APP_TYPE_CCBQ)}) {
        SCOPED_TRACE(type);
        messages.shown.clear();
        // With an empty row the lawyer is the first thing missing for these four kinds, as none of
        // them asks for a subject.
        std::unique_ptr<frmPMAppointmentDeadline> g = Open(type, 0, QStringLiteral("<row/>"));
        ASSERT_TRUE(ShowActive(g.get()));
        g->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择该出庭律师。")});
        EXPECT_EQ(QApplication::focusWidget(), g->icEmp);
        g->Unload();
    }
}

// Stored numbers are shown and kept through an edit; unticking the alert unticks the SMS box and
// stores no lead time and no numbers.
TEST_P(PMDeadlineForms, StoredNumbersAreKeptAndAnUntickedAlertClearsThem)
{
    const QString guid = Guid('A', 50);
    // 60 minutes must be found again as the list entry "1 小时", and the stored numbers must tick
    // the SMS box by themselves.
    StoreDeadline(guid, PPAT_APP_TYPE_CCBQ, QStringLiteral("alert_offset_minute = 60, alert_mobile = '13800000000;13900000000;'"));
    MessageRecorder messages;
    ModalDriver keep({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        EXPECT_TRUE(f->chkAlert->isChecked());
        EXPECT_EQ(f->icAlertOffset->currentText(), QStringLiteral("1 小时"));
        EXPECT_TRUE(f->chkAlertMobile->isChecked());
        EXPECT_TRUE(f->pucNoInput->Enabled());
        EXPECT_TRUE(f->pucNoInput->InputEdit()->text().contains(QStringLiteral("13900000000")));
        f->txtRemark->setText(QStringLiteral("查封房产"));
        // Neither the alert nor the numbers were touched; saving the remark must send them back
        // unchanged.
        f->cmdOK->click();
    }});
    QString result;
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(Stored(guid, "alert_mobile"), QStringLiteral("13800000000;13900000000;"));
    EXPECT_EQ(Stored(guid, "alert_offset_minute"), QStringLiteral("60"));

    ModalDriver untick({[&](QDialog *d) {
        frmPMAppointmentDeadline *f = formOf(d);
        // One click on the alert has to carry through to the SMS box, the lead time and the number
        // input, which make no sense without it.
        f->chkAlert->click();
        EXPECT_FALSE(f->chkAlertMobile->isChecked());
        EXPECT_FALSE(f->chkAlertMobile->isEnabled());
        EXPECT_FALSE(f->icAlertOffset->isEnabled());
        EXPECT_FALSE(f->pucNoInput->Enabled());
        f->cmdOK->click();
    }});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.editapp"), {{"guid", guid}}), &result)) << host->GetLastError().toStdString();
    // The cleared values are written out as -1 and an empty text. Leaving the columns out of the
    // row would keep the old alert in the database.
    EXPECT_EQ(colOf(result, "alert_offset_minute"), QStringLiteral("-1"));
    EXPECT_EQ(colOf(result, "alert_mobile"), QString());
    EXPECT_EQ(Stored(guid, "alert_offset_minute"), QStringLiteral("-1"));
    EXPECT_EQ(Stored(guid, "alert_mobile"), QString());
    EXPECT_EQ(messages.texts(), QStringList());
}

// The start shown by a new dialog follows the clock.
TEST_P(PMDeadlineForms, ANewDialogStartsAtTheNextFullHourOrToday)
{
    struct Case
    {
        qint32 type;
        QTime now;
        QDate date;
        QString time; // empty: the kind has no time
    };
    const QDate day(2031, 3, 4);
    // 10:00 sharp moves on to 11:00, and 23:40 gives 00:00 with the date of the next day, so date
    // and time box must change together. The date-only contract stays on today at 23:40.
    const QList<Case> cases{
        {PPAT_APP_TYPE_KTRQ, QTime(10, 20), day, "11:00"},  {PPAT_APP_TYPE_KTRQ, QTime(10, 0), day, "11:00"},
        {PPAT_APP_TYPE_KTRQ, QTime(23, 40), day.addDays(1), "00:00"}, {PPAT_APP_TYPE_QTRQ, QTime(23, 40), day.addDays(1), "00:00"},
        {PPAT_APP_TYPE_ZCCS, QTime(7, 59), day, "08:00"},  {PPAT_APP_TYPE_HTDQ, QTime(23, 40), day, {}},
        {PPAT_APP_TYPE_CCBQ, QTime(10, 20), day, {}},
    };
    MessageRecorder messages;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.type).arg(c.now.toString()).toStdString());
        // Replaces the fixture's clock and has to come before Open, in which the start is worked
        // out. The function refers to the table's entry, so it may be asked only while the table
        // exists; TearDown removes it.
        PMAppointmentFormRules::SetClock([&c, day] { return QDateTime(day, c.now); });
        std::unique_ptr<frmPMAppointmentDeadline> f =
            Open(c.type, 0, CaseTaskRules::AddCommand(QStringLiteral("K%1").arg(c.type), {}, kOwnCase)->Xml());
        EXPECT_EQ(f->dtpFromDate->date(), c.date);
        // The date-only kinds have no time box at all, and the null pointer counts as an empty
        // text.
        EXPECT_EQ(f->dtpFromTime ? f->dtpFromTime->Text() : QString(), c.time);
        f->Unload();
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Enter moves on as Tab does, but in the description.
TEST_P(PMDeadlineForms, EnterMovesToTheNextControl)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMAppointmentDeadline> f = Open(PPAT_APP_TYPE_KTRQ, 0, QStringLiteral("<row/>"));
    // Moving the focus can be observed only in an active window.
    ASSERT_TRUE(ShowActive(f.get()));
    f->txtPlace->setFocus();
    QTest::keyClick(f->txtPlace, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtDesc);
    // In the description Enter is text: the focus stays and a line break is added.
    QTest::keyClick(f->txtDesc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtDesc);
    EXPECT_EQ(f->txtDesc->toPlainText(), QStringLiteral("\n"));
    f->icEmp->setFocus();
    // Key_Enter is the key of the number pad and has to act like Key_Return.
    QTest::keyClick(f->icEmp, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f->chkAlert);
    // Only that the focus leaves is checked, not where it goes. The box must also not treat the
    // key as a reason to save or to speak, which the last two expectations cover.
    QTest::keyClick(f->chkAlert, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f->chkAlert);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(notices, QStringList());
}

// Every label, box and button of the five shows its whole Chinese text, new and view.
TEST_P(PMDeadlineForms, ScreenshotsShowEveryTextUncut)
{
    MessageRecorder messages;
    for (qint32 type : kKinds) {
        const QString guid = Guid('A', 60 + type);
        // Builds the stored row by hand in the form that SetData reads. The database is not
        // involved, as this test looks at the surface only.
        PcuGeneralItems row;
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QString>>{
                 {"_guid_", guid}, {"app_type", QString::number(type)}, {"app_subject", QStringLiteral("开庭")},
                 {"app_desc", QStringLiteral("说明")}, {"app_from_time", QStringLiteral("2031-05-06 09:00:00")},
                 {"emp_guid", kAdminEmp}, {"create_emp_guid", kAdminEmp}, {"alert_offset_minute", QStringLiteral("30")},
                 {"alert_mobile", QStringLiteral("13800000000;")}})
            row.Add(QLatin1String(name), value);
        QString stored;
        ASSERT_TRUE(row.Save(stored, QStringLiteral("row"), QStringLiteral("col")));
        // 0 is a new entry with an empty row, 2 the view of the filled one.
        for (qint32 mode : {0, 2}) {
            SCOPED_TRACE(QStringLiteral("kind %1 mode %2").arg(type).arg(mode).toStdString());
            std::unique_ptr<frmPMAppointmentDeadline> f = Open(type, mode, mode == 0 ? QStringLiteral("<row/>") : stored);
            f->show();
            // Lets the layout settle, since the widths and positions below are final only after
            // that.
            QApplication::processEvents();
            const PMDeadlineKind *kind = PMDeadlineKind::Of(type);
            EXPECT_EQ(f->windowTitle(), kind->caption);
            // The kind gives its size in twips, 1440 to the inch: at 96 dots per inch a width of
            // 7200 twips asks for at least 480 pixels. A wider form is allowed.
            EXPECT_GE(f->width(), kind->twips.width() * f->logicalDpiX() / 1440);
            QStringList labels;
            for (const QLabel *label : f->findChildren<QLabel *>()) {
                // Labels that are hidden or empty have no text to cut and are not among the kind's
                // labels.
                if (!label->isVisibleTo(f.get()) || label->text().isEmpty())
                    continue;
                SCOPED_TRACE(label->objectName().toStdString());
                labels << label->text();
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
                // The label's place is converted to the form's coordinates first, because a label
                // inside a frame counts from that frame.
                EXPECT_TRUE(f->rect().contains(QRect(label->mapTo(f.get(), QPoint()), label->size())));
            }
            QStringList expected;
            for (const PMDeadlineKind::Labelled &field : kind->fields)
                expected << field.label;
            // Compared unsorted, so the labels must also have been created in the order in which
            // the kind lists them.
            EXPECT_EQ(labels, expected);
            QStringList buttons;
            for (const QAbstractButton *button : f->findChildren<QAbstractButton *>()) {
                if (!button->isVisibleTo(f.get()) || button->text().isEmpty())
                    continue;
                SCOPED_TRACE(button->objectName().toStdString());
                buttons << button->text();
                // A check box needs part of its width for the tick mark, so the text has that much
                // less room than in a push button.
                const int indicator = qobject_cast<const QCheckBox *>(button) ? 20 : 0;
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + indicator, button->width());
                EXPECT_TRUE(f->rect().contains(QRect(button->mapTo(f.get(), QPoint()), button->size())));
            }
            // The order in which the buttons were created is of no interest here, so both lists
            // are sorted before they are compared.
            buttons.sort();
            // With the number input's contact button "…".
            QStringList expectedButtons{QStringLiteral("需要提醒，输入提前时间："), QStringLiteral("同时发送短信提醒，号码："),
                                        QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("…")};
            expectedButtons.sort();
            EXPECT_EQ(buttons, expectedButtons);
            EXPECT_EQ(f->fraRemind->title(), QStringLiteral("提醒"));
            EXPECT_LE(f->fraRemind->fontMetrics().horizontalAdvance(f->fraRemind->title()) + 20, f->fraRemind->width());
            EXPECT_GE(f->dtpFromDate->width(), f->dtpFromDate->fontMetrics().horizontalAdvance(f->dtpFromDate->text()) + 36);
            if (f->dtpFromTime) {
                EXPECT_GE(f->dtpFromTime->TimeEdit()->width(),
                          f->dtpFromTime->TimeEdit()->fontMetrics().horizontalAdvance(f->dtpFromTime->TimeEdit()->text()) + 36);
            }
            GrabForReview(f.get(), QStringLiteral("%1-mode%2").arg(f->objectName()).arg(mode));
            f->Unload();
        }
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// A refused add shows the helper's text and keeps the dialog with its input; the next OK sends the
// same GUID.
TEST_P(PMDeadlineForms, ARefusedAddKeepsTheDialogAndItsGuid)
{
    // Takes the helper's place behind the dialog: it refuses the first add, accepts the second,
    // and records what was sent. The error text is the answer, and an empty one means success.
    struct Refusing : IPMAppointmentEvents
    {
        void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override
        {
            guids << sGUID;
            rows << sDataXml;
            // The GUID was recorded just above, so the count is 1 during the first call.
            sErrMsg = guids.size() == 1 ? QStringLiteral("数据库忙，请稍后再试。") : QString();
        }
        // Neither this nor the next call is expected here; the "x" would turn up as a message if
        // the dialog made one.
        void DataToUpdateAction(const QString &, const QString &, QString &sErrMsg) override { sErrMsg = QStringLiteral("x"); }
        void RetrieveCaseDataAction(QString &, QString &, QString &, QString &sErrMsg) override { sErrMsg = QStringLiteral("x"); }
        QStringList guids;
        QStringList rows;
    } events;
    MessageRecorder messages;
    std::unique_ptr<frmPMAppointmentDeadline> f = Open(PPAT_APP_TYPE_HTDQ, 0, QStringLiteral("<row/>"));
    // Open has already connected the fixture's helper, so this must follow it to take its place.
    f->SetEvents(&events);
    f->show();
    ASSERT_TRUE(choose(f->icEmp, kLawyer));
    f->txtRemark->setText(QStringLiteral("房屋租赁合同"));
    f->cmdOK->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据库忙，请稍后再试。")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->InputOK());
    EXPECT_EQ(f->txtRemark->text(), QStringLiteral("房屋租赁合同"));
    // Pressed again without any change, so both attempts must carry the same data.
    f->cmdOK->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->InputOK());
    ASSERT_EQ(events.guids.size(), 2);
    EXPECT_EQ(events.guids[0].size(), 38);
    // The GUID is kept between the attempts. An add that had been stored in spite of the reported
    // error could then be recognised as the same entry.
    EXPECT_EQ(events.guids[1], events.guids[0]);
    EXPECT_EQ(events.rows[1], events.rows[0]);
    EXPECT_EQ(colOf(events.rows[0], "_guid_"), events.guids[0]);
    EXPECT_EQ(colOf(events.rows[0], "emp_guid"), kLawyer);
    // The creator is the employee signed on at the host, not the lawyer chosen as owner.
    EXPECT_EQ(colOf(events.rows[0], "create_emp_guid"), kAdminEmp);
    QString row;
    ASSERT_TRUE(f->GetData(row));
    // The caller gets exactly the row that was accepted.
    EXPECT_EQ(row, events.rows[1]);
    // The adds went to the recording object, so nothing can have reached the table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_pm_appointment")), 0);
    f->Unload();
}

// The skin gives OK and Cancel their icons, asked with the mask "@pic"; a skin without them leaves
// the buttons as they were. Without the host's lookup lists the dialog cannot load.
TEST_P(PMDeadlineForms, TheSkinDecoratesTheButtonsAndNoHostNoLoad)
{
    MessageRecorder messages;
    std::unique_ptr<frmPMAppointmentDeadline> f = Open(PPAT_APP_TYPE_ZCCS, 0, QStringLiteral("<row/>"));
    FakeSkin bare(QStringLiteral("bare"));
    f->SetSkin(&bare);
    EXPECT_TRUE(f->cmdOK->icon().isNull());
    FakeSkin skin(QStringLiteral("blue"));
    // The picture is filled because an icon made from an empty pixmap would be null, and the test
    // could not tell it from no icon.
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    skin.icons.insert(QStringLiteral("btn.ok.gif"), QIcon(picture));
    skin.icons.insert(QStringLiteral("btn.cancel.gif"), QIcon(picture));
    f->SetSkin(&skin);
    EXPECT_FALSE(f->cmdOK->icon().isNull());
    EXPECT_FALSE(f->cmdCancel->icon().isNull());
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.ok.gif")), QStringLiteral("@pic"));
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.cancel.gif")), QStringLiteral("@pic"));
    // The icons set by the skin before must survive a skin that has none.
    f->SetSkin(&bare);
    EXPECT_FALSE(f->cmdOK->icon().isNull());
    // The skins are declared after the form and so are destroyed before it. Taking the skin away
    // first keeps the form from holding a pointer to one that is gone.
    f->SetSkin(nullptr);
    f->Unload();

    std::unique_ptr<frmPMAppointmentDeadline> lone = frmPMAppointmentDeadline::New(PPAT_APP_TYPE_KTRQ);
    // This dialog was never given a host. Load reports that with an exception, so a caller must be
    // ready to catch it.
    EXPECT_THROW(lone->Load(), pelk::Error);
    // For a type that is no deadline there is no dialog, and the null pointer tells the caller so.
    EXPECT_EQ(frmPMAppointmentDeadline::New(PPAT_APP_TYPE_GENERAL), nullptr);
    EXPECT_EQ(messages.texts(), QStringList());
}

// Runs each of the tests above once per backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, PMDeadlineForms, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
