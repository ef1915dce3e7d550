// SPDX-License-Identifier: GPL-3.0-or-later
// "case.new" and "case.opendraft" through the case command library with the new-case wizard itself on a
// seeded firm database, both backends: the wizard filled as a user would, its agreement chosen, the
// case finished or saved as a draft and reopened; the agreement generated from a template chosen
// through the host with the classes the engine registers, and opened through the engine.
#include "CaseCmdTestSupport.h"

#include "CaseClassFactory.h"
#include "CaseDataClasses.h"
#include "CaseLib.h"
#include "ICaseDocGenerator.h"
#include "clsCaseDocGenerator.h"
#include "frmCaseDocTplVar.h"
#include "frmNewCase.h"
#include "frmNewCaseOK.h"

#include "HostRegistries.h"
#include "IPelkCmdHandlerLib.h"
#include "PcuDataCtrlHelper.h"
#include "PcuOption.h"
#include "PucContactSelector.h"
#include "PucMenuButton.h"
#include "PuDocUpdater.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtTest/QTest>

#include "XmlDocument.h"

#include <functional>

namespace {

// The kind letter and the number padded to 11 digits make up the last group: Guid('E', 1) gives
// {E2E0CA5E-0000-0000-0000-E00000000001}. Kinds such as 'P' and 'T' are not hexadecimal digits, so
// these ids work only where an id is handled as text.
QString Guid(char kind, int n)
{
    return QStringLiteral("{E2E0CA5E-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The lawyer has two ids: this one for his d_emp row, which the lead-lawyer combo and the hour
// rates use, and kEmpContact for his d_contact row, which the case contacts refer to. Mixing them
// up makes a lookup find nothing.
const QString kEmp = Guid('E', 1);
const QString kEmpContact = Guid('P', 1);
const QString kClient = Guid('C', 1);
const QString kOpposing = Guid('C', 2);
// This id and the next are not inserted by SetUp. They must already be in the lists it loads, or
// the selections in Fill fail.
const QString kSS = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
const QString kSfbCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");

// The wizard with the agreement file the test names in place of the file dialog.
class FileWizard : public frmNewCase
{
public:
    // Static because the wizard is created inside the command, where a test has no instance to
    // configure beforehand. SetUp sets it before the command runs.
    static inline QString file;

protected:
    QString SelectOpenFile(const QString &) override { return file; }
};

// The ASSERT leaves only this helper. The caller carries on, so a failed choice is reported but
// does not stop the steps after it.
void Choose(QComboBox *combo, const QString &sID)
{
    PcuDataCtrlHelper helper;
    ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(combo, sID)) << sID.toStdString();
    // QComboBox emits activated only for a choice made by the user, not when the index is set in
    // code. Without this line, slots connected to activated would not run and the wizard would not
    // react as it does to a real pick.
    Q_EMIT combo->activated(combo->currentIndex());
}

// Sets the contact and then mimics the user tabbing out of the field, since setting the data moves
// no real focus.
void ChooseContact(QWidget *w, const char *sSelector, const QString &sGuid)
{
    auto *selector = FindControl<PucContactSelector>(w, sSelector);
    ASSERT_TRUE(selector->SetContactData(sGuid));
    // The event goes to the focus proxy, the inner widget that takes the keyboard focus on the
    // selector's behalf, not to the selector itself.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(selector->focusProxy(), &out);
}

// Runs once the wizard shows modally.
void WhenWizardShown(std::function<void(frmNewCase &)> steps)
{
    // Must be called before Run, which blocks in the wizard's modal loop; the queued call is
    // delivered by that loop. The steps are copied into the call, but what they capture by
    // reference is not, so the test's locals must be declared outside them and outlive Run.
    QMetaObject::invokeMethod(
        qApp,
        [steps] {
            // If some other modal window is on top, or none, the cast gives null, the test fails
            // here and none of the steps run.
            auto *w = qobject_cast<frmNewCase *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            steps(*w);
            // A wizard still open after the steps, for instance because a test presses no finish
            // button, is rejected here. Otherwise its modal loop would keep Run from ever
            // returning.
            if (w->isVisible())
                w->done(QDialog::Rejected);
        },
        Qt::QueuedConnection);
}

// Base of the suites below. A test queues its wizard steps with WhenWizardShown, installs an
// answer for message boxes, calls Run, and then checks the rows the wizard left in the database.
// The steps store what they see in locals, so that it can be compared after the wizard has closed.
class NewCaseEndToEnd : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's SetUp. The macro passes it on,
        // so that nothing below works on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        // One person and two companies. The opposing party has neither phone numbers nor an
        // address, so the wizard also meets a contact with blank details. $4 is used by all three
        // rows, so four values fill them.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name, "
                               "tel_o, tel_m, tel_h, address, create_emp_guid) VALUES "
                               "($1, 'P1', 0, 2, '一律师', '010-1', '13900000001', '010-2', '北京', $4), "
                               "($2, 'C1', 1, 1, '甲公司', '010-3', '13800000001', '010-4', '上海', $4), "
                               "($3, 'C2', 1, 1, '乙公司', '', '', '', '', $4)"),
                {kEmpContact, kClient, kOpposing, kAdminEmp});
        // Links the employee to his contact row. The test of the preset lawyer gives the
        // administrator the same emp_type, 3, before it reloads the lawyer list.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type, emp_initials) "
                               "VALUES ($1, $2, '101', '一律师', 3, 'YL')"),
                {kEmp, kEmpContact});
        // The rate starts well before the intake date used below, so it is in force then. The
        // finished case is expected to have one rate row for this lawyer.
        Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, '2020-01-01', 300)"),
                {kEmp});
        // The lists the engine's start-up would have loaded.
        for (const char *list : {"s_s_case_abroad_type", "s_s_case_take_type", "s_l_case_phase", "s_l_case_role_type",
                                 "nl.plalist", "nl.emplist", "s_s_case_charge_type", "s_s_case_sfb_category",
                                 "s_s_case_la_type", "s_s_case_la_category", "s_s_case_la_from_type",
                                 "s_s_case_la_handler_type", "s_l_case_category", "s_l_case_reason_cat",
                                 "s_l_case_reason", "s_l_case_biztype_fs", "s_l_case_biztype_zc",
                                 "s_s_case_contact_type", "s_s_case_contact_side", "s_s_doc_file_type"})
            ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QLatin1String(list))) << list;
        // cleanPath removes a trailing separator, so exactly one is added whether or not the
        // host's answer had one. The folder is created before the engine is told to use it.
        QString tempFolder;
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        // The content is plain text in spite of the extension. That is enough here, because the
        // tests that choose this file check its recorded name and number, not its content.
        FileWizard::file = dir.path() + QStringLiteral("/协议.docx");
        QFile f(FileWizard::file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("agreement");
        f.close();
        // The command makes its wizard through this factory, so it has to be set before Run. The
        // derived fixture for templates registers the engine's classes afterwards, which replaces
        // it.
        NewCaseWizardFactory::SetFactory([] { return std::make_unique<FileWizard>(); });
        lib.SetHostObject(host.get());
    }

    void TearDown() override
    {
        // The order matters: the library lets go of the host and leftover wizard windows are
        // deleted while the base's objects still exist, and only then does the base tear down.
        lib.SetHostObject(nullptr);
        DeleteTopLevelWindows(QStringLiteral("frmNewCase"));
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // Blocks until the wizard has closed. The result text is dropped; tests judge the outcome by
    // the return code and the database.
    ENUM_CMD_RESULT Run(const QString &sCmdXml)
    {
        QString result;
        return lib.HandleCmd(sCmdXml, result, nullptr, &owner);
    }

    // A litigation case up to its charge page, with the agreement chosen.
    static void Fill(frmNewCase &w, const QString &sChargeType, bool bPickLawyer = true)
    {
        // The steps run in the order of a user's input. A failed ASSERT in here ends Fill early,
        // and the caller's steps then go on with a half-filled wizard.
        Choose(FindControl<QComboBox>(&w, "icCaseCat"), kSS);
        // The reason is typed as free text, not picked from the list.
        FindControl<QComboBox>(&w, "icReason")->setEditText(QStringLiteral("合同纠纷"));
        // Any valid entry will do for these three, so the first one is taken. Setting the index in
        // code emits no activated signal, unlike Choose.
        for (const char *name : {"icCaseAbroad", "icCasePhase", "icCaseRole"})
            FindControl<QComboBox>(&w, name)->setCurrentIndex(0);
        // With bPickLawyer false the combo keeps whatever the wizard preset, which is what the
        // preset-lawyer test is about.
        if (bPickLawyer)
            Choose(FindControl<QComboBox>(&w, "icChargeEmp"), kEmp);
        // The first selector holds the client and pcsContact2 the opposing party. Together with
        // the lead lawyer they make the three case contacts the tests count.
        ChooseContact(&w, "pcsContact0", kClient);
        ChooseContact(&w, "pcsContact2", kOpposing);
        FindControl<QLineEdit>(&w, "txtCaseName")->setText(QStringLiteral("甲公司 V. 乙公司合同纠纷"));
        Choose(FindControl<QComboBox>(&w, "icChargeType"), sChargeType);
        // Typed without separators; the reopened draft shows the same amount as 200,000.00.
        FindControl<QLineEdit>(&w, "txtCaseValue")->setText(QStringLiteral("200000"));
        FindControl<QLineEdit>(&w, "txtChargePercentage")->setText(QStringLiteral("5"));
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.TreeView_SelectItemByIDString(FindControl<QTreeWidget>(&w, "tvSFBCategory"), kSfbCivil));
    }

    static void ChooseAgreement(frmNewCase &w)
    {
        // Emitting the signal replaces opening the menu and clicking the entry. The wizard then
        // asks SelectOpenFile for a path, which FileWizard answers without a dialog. On an unsaved
        // case the wizard first asks to save, so the case has its row and its guid when this
        // returns.
        Q_EMIT FindControl<PucMenuButton>(&w, "cmdAgreement")->ItemClicked(QStringLiteral("BROWSE"), 2);
    }

    // Every question answered Yes, every other box OK; each text written down.
    static void AnswerYesWritingDown(QStringList &asked)
    {
        // The list is held by reference and must outlive the presenter's use. Tests call this
        // after creating their MessageRecorder, so that this presenter, set last, is the one that
        // answers.
        pelk::setMessagePresenter([&asked](const pelk::MessageRequest &r) {
            asked << r.text;
            return r.buttons == pelk::MessageButtons::YesNo || r.buttons == pelk::MessageButtons::YesNoCancel
                       ? pelk::MessageAnswer::Yes
                       : pelk::MessageAnswer::Ok;
        });
    }

    // 完成, then the case-created window: the number it shows, its OK closing it.
    static QString FinishReadingTheNumberShown(frmNewCase &w)
    {
        QString shown;
        // Queued before the click, because the click does not return while the case-created window
        // is open. The call runs in that window's own event loop, so capturing the local by
        // reference works.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto *ok = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                // Checked by object name, so that another dialog on top is reported as a failure
                // and its buttons are left alone.
                if (!ok || ok->objectName() != u"frmNewCaseOK") {
                    ADD_FAILURE() << "no case-created window";
                    return;
                }
                // Read before OK is clicked, while the window still exists.
                shown = ok->findChild<QLabel *>(QStringLiteral("lblCaseID"))->text();
                ok->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            },
            Qt::QueuedConnection);
        FindControl<QPushButton>(&w, "cmdFinish")->click();
        EXPECT_TRUE(w.InputOK());
        return shown;
    }

    // The library under test. It holds the host only between SetUp and TearDown.
    CaseLib lib;
    // Parent window handed to each command; it is never shown.
    QWidget owner;
};

} // namespace

// Covers the whole path with a file as agreement. Choosing the agreement saves the case as a
// draft, and the finish then turns that same row into a finished case, so the counts below also
// show that the second save did not duplicate contacts or rates.
TEST_P(NewCaseEndToEnd, ALitigationCaseFinishedWithItsAgreementAndHourRates)
{
    QString caseGuid;
    QString shownNumber;
    QStringList seen;
    WhenWizardShown([&](frmNewCase &w) {
        Fill(w, QStringLiteral("2"));
        ChooseAgreement(w);
        // Read after the agreement was chosen, because that step is what saved the case.
        caseGuid = w.caseguid();
        shownNumber = FinishReadingTheNumberShown(w);
    });
    // Created after the steps are queued but before Run, since the boxes appear while Run blocks.
    // It answers OK even to the save question, and the wizard takes that as consent.
    MessageRecorder messages(pelk::MessageAnswer::Ok);
    EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.new"))), RCR_RESULT_SUCCESS);
    // The exact list also proves what is absent: the question and the save notice come from
    // choosing the agreement, the third text from storing it, and the finish adds no message box
    // of its own.
    EXPECT_EQ(messages.texts(), (QStringList{"该卷宗尚未保存，你必须先保存卷宗之后才可以指定委托协议。现在保存吗？",
                                             "卷宗信息保存成功。", "更新卷宗委托代理协议成功。"}));
    ASSERT_FALSE(caseGuid.isEmpty());
    // 30 is the status of a finished case; a saved draft has 10, as the draft test checks.
    EXPECT_EQ(Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {caseGuid}), QStringLiteral("30"));
    // A missing row or a null becomes an empty string, which the next check reports, so the
    // comparison with the number shown cannot pass on two empty values.
    const QString number = Value(QStringLiteral("SELECT case_id FROM d_case WHERE _guid_ = $1"), {caseGuid}).value_or(QString());
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(shownNumber, number);
    EXPECT_EQ(Value(QStringLiteral("SELECT sfb_category_guid FROM d_case_sfb WHERE case_guid = $1"), {caseGuid}), kSfbCivil);
    // Lawyer, client and opposing party. Were the contacts inserted again at the finish instead of
    // being updated, the count would be above 3.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_contact WHERE case_guid = $1"), {caseGuid}), QStringLiteral("3"));
    // The lawyer, the client and the opposing party the pages named are the case's key contacts, the
    // ones the case window's general tab lists.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_contact WHERE case_guid = $1 AND key_contact_flag = 1"),
                    {caseGuid}),
              QStringLiteral("3"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_rate WHERE case_guid = $1 AND emp_guid = $2"),
                    {caseGuid, kEmp}),
              QStringLiteral("1"));
    // Followed in both directions: the case names the document, and that document's row must name
    // the same case.
    const QString agreement =
        Value(QStringLiteral("SELECT case_agreement_file_guid FROM d_case WHERE _guid_ = $1"), {caseGuid}).value_or(QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT file_name FROM d_case_doc WHERE _guid_ = $1 AND case_guid = $2"),
                    {agreement, caseGuid}),
              QStringLiteral("协议.docx"));
}

// The intake date entered on the last page is the date the case window and the case lists show as
// taken in; the agreement chosen while the case was a draft takes the case number as every other
// document of the case.
TEST_P(NewCaseEndToEnd, TheIntakeDateAndTheAgreementNumberFollowTheFinishedCase)
{
    QString caseGuid;
    WhenWizardShown([&](frmNewCase &w) {
        Fill(w, QStringLiteral("2"));
        ChooseAgreement(w);
        caseGuid = w.caseguid();
        // The date field is on the page with index 6, so that page is made current before the date
        // is entered and the wizard is finished.
        FindControl<QTabWidget>(&w, "tabNewCase")->setCurrentIndex(6);
        // The time of day is there to show that it does not disturb the date: the checks below
        // compare only 2026-03-05.
        FindControl<QDateTimeEdit>(&w, "dtpStart")->setDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        // Closes the case-created window. It has to be queued first, because the click below
        // blocks until that window is gone.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (auto *ok = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    ok->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            },
            Qt::QueuedConnection);
        QTest::mouseClick(FindControl<QPushButton>(&w, "cmdFinish"), Qt::LeftButton);
        EXPECT_TRUE(w.InputOK());
    });
    MessageRecorder messages(pelk::MessageAnswer::Ok);
    EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.new"))), RCR_RESULT_SUCCESS);
    ASSERT_FALSE(caseGuid.isEmpty());
    const QString number = Value(QStringLiteral("SELECT case_id FROM d_case WHERE _guid_ = $1"), {caseGuid}).value_or(QString());
    ASSERT_FALSE(number.isEmpty());
    // The date is turned into text in SQL, so that one expected string fits both backends whatever
    // type each returns for a date.
    EXPECT_EQ(Value(QStringLiteral("SELECT pelk_datetext(approval_date) FROM d_case WHERE _guid_ = $1"), {caseGuid}),
              QStringLiteral("2026-03-05"));
    // As the case window's general tab reads it.
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), caseGuid);
    params.Add(QStringLiteral("empguid"), kAdminEmp);
    QString general;
    // Goes through the named query instead of reading the table, so a query that took the date
    // from another column would be caught even though the row itself is right.
    ASSERT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("case.getcasedata_general"), &params, general, true));
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(general)) << general.toStdString();
    // Only the start is compared, because the value may carry a time after the date.
    EXPECT_TRUE(row.GetItemValueByName(QStringLiteral("approval_date")).startsWith(QStringLiteral("2026-03-05")))
        << general.toStdString();
    // The join starts at the case's agreement field, so it finds the document the case points to.
    // It must be the case number with -1 added, although the document was stored before the case
    // was finished.
    EXPECT_EQ(Value(QStringLiteral("SELECT d.doc_id FROM d_case_doc d JOIN d_case c ON c.case_agreement_file_guid = d._guid_ "
                                   "WHERE c._guid_ = $1"),
                    {caseGuid}),
              number + QStringLiteral("-1"));
}

// Two wizard runs on one row: the first saves a draft, the second opens it by its guid, reads the
// pages and saves a changed name.
TEST_P(NewCaseEndToEnd, ADraftSavedAndReopened)
{
    QString caseGuid;
    WhenWizardShown([&](frmNewCase &w) {
        Fill(w, QStringLiteral("1"));
        FindControl<QPushButton>(&w, "cmdSave")->click();
        caseGuid = w.caseguid();
        EXPECT_TRUE(w.InputOK());
    });
    {
        MessageRecorder messages(pelk::MessageAnswer::Ok);
        EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.new"))), RCR_RESULT_SUCCESS);
        // A single text: the user pressed save himself, so there is no question before it. The
        // recorder's block ends before the second run creates its own.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("卷宗信息保存成功。")});
    }
    ASSERT_FALSE(caseGuid.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {caseGuid}), QStringLiteral("10"));

    // Reopened: the pages show the draft; a save updates it.
    QString client;
    QString value;
    bool created = false;
    WhenWizardShown([&](frmNewCase &w) {
        // Read before anything is changed, so it tells how the wizard came up: a reopened draft
        // already counts as created.
        created = w.CaseCreated();
        client = FindControl<PucContactSelector>(&w, "pcsContact0")->Text();
        value = FindControl<QLineEdit>(&w, "txtCaseValue")->text();
        FindControl<QLineEdit>(&w, "txtCaseName")->setText(QStringLiteral("改过的名称"));
        FindControl<QPushButton>(&w, "cmdSave")->click();
    });
    {
        MessageRecorder messages(pelk::MessageAnswer::Ok);
        EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.opendraft"), {"guid=" + caseGuid})), RCR_RESULT_SUCCESS);
    }
    EXPECT_TRUE(created);
    EXPECT_TRUE(client.contains(QStringLiteral("甲公司"))) << client.toStdString();
    // 200000 was typed in the first run. The grouped form with two decimals shows that the field
    // was filled from the stored amount.
    EXPECT_EQ(value, QStringLiteral("200,000.00"));
    EXPECT_EQ(Value(QStringLiteral("SELECT case_name FROM d_case WHERE _guid_ = $1"), {caseGuid}), QStringLiteral("改过的名称"));
    // The row of this guid has the new name and no other row does. A save that inserted a second
    // case would make this 2.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE case_name = '改过的名称'")), QStringLiteral("1"));
}

// The logged-on lawyer the lead-lawyer combo shows is the case's lead lawyer and in its rates
// although nobody picked him again.
TEST_P(NewCaseEndToEnd, TheLawyerTheWizardPresetsIsTheLeadLawyerWithoutBeingPicked)
{
    // The administrator is the logged-on employee. He gets the lawyers' type and a rate of his
    // own, so that the wizard can preset him and the case can take over his rate.
    Execute(QStringLiteral("UPDATE d_emp SET emp_type = 3 WHERE _guid_ = $1"), {kAdminEmp});
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, '2020-01-01', 500)"),
            {kAdminEmp});
    // The base SetUp loaded this list before the type was changed; without the refresh the combo
    // would not offer him.
    ASSERT_TRUE(host->GetLookupDataMgr()->RefreshLookupData(QStringLiteral("nl.plalist"), true));
    const QString adminContact =
        Value(QStringLiteral("SELECT contact_guid FROM d_emp WHERE _guid_ = $1"), {kAdminEmp}).value_or(QString());
    ASSERT_FALSE(adminContact.isEmpty());
    QString caseGuid;
    QString shownLawyer;
    WhenWizardShown([&](frmNewCase &w) {
        PcuDataCtrlHelper helper;
        // Read before Fill touches any page, so it is the wizard's own preset and not a result of
        // the test's input.
        helper.ImageCombo_GetSelectedItemIDString(FindControl<QComboBox>(&w, "icChargeEmp"), shownLawyer);
        Fill(w, QStringLiteral("2"), false);
        ChooseAgreement(w);
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (auto *ok = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    ok->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            },
            Qt::QueuedConnection);
        FindControl<QPushButton>(&w, "cmdFinish")->click();
        caseGuid = w.caseguid();
        EXPECT_TRUE(w.InputOK());
    });
    MessageRecorder messages(pelk::MessageAnswer::Ok);
    EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.new"))), RCR_RESULT_SUCCESS);
    EXPECT_EQ(shownLawyer, kAdminEmp);
    EXPECT_EQ(messages.texts(), (QStringList{"该卷宗尚未保存，你必须先保存卷宗之后才可以指定委托协议。现在保存吗？",
                                             "卷宗信息保存成功。", "更新卷宗委托代理协议成功。"}));
    ASSERT_FALSE(caseGuid.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {caseGuid}), QStringLiteral("30"));
    // The guid here is that of his contact row, not his employee id. Type 1 is the lead lawyer
    // among the case's contacts.
    EXPECT_EQ(Value(QStringLiteral("SELECT case_contact_type FROM d_case_contact WHERE case_guid = $1 AND contact_guid = $2"),
                    {caseGuid, adminContact}),
              QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_rate WHERE case_guid = $1 AND emp_guid = $2"),
                    {caseGuid, kAdminEmp}),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Backends, NewCaseEndToEnd, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

namespace {

// The host asks a recording library for "doc.openexternal" (nothing is handed to the desktop), the
// engine itself for the case document commands, and the test's template finder for "tpl.find".
class NewCaseAgreementThroughTheHost : public NewCaseEndToEnd
{
protected:
    // The order of the entries matters: the recorder is named for a single command and stands
    // first, so it takes that one while the case commands go to the engine's library.
    QString LeadingLibs() const override
    {
        return HostFixture::LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=doc.openexternal")}) +
               HostFixture::LibXml(QStringLiteral("PelkCmdEngine2.CaseLib"), {QStringLiteral("cfgfile=caselib.cfg")}) +
               HostFixture::LibXml(QStringLiteral("HostTestLibs.TestTplFindLib"));
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NewCaseEndToEnd::SetUp());
        // The classes as the engine hands them out, the wizard among them.
        RegisterCaseDataClasses();
        // The host's library manager owns the modules, so the fixture keeps plain pointers and
        // must not delete them. They can be looked up only after the base SetUp has built the
        // host.
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        // The manager returns the module by its interface. The cast across to QObject gives access
        // to the dynamic properties through which the test scripts it.
        tplFinder = dynamic_cast<QObject *>(libs->GetModuleObject(QStringLiteral("HostTestLibs.TestTplFindLib")));
        ASSERT_NE(tplFinder, nullptr);
        desktop = dynamic_cast<QObject *>(libs->GetModuleObject(QStringLiteral("HostTestLibs.TestCmdLib")));
        ASSERT_NE(desktop, nullptr);
        for (const char *list : {"s_s_case_type", "s_s_contact_gender", "s_s_nationality", "s_s_nation"})
            ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QLatin1String(list))) << list;
    }

    void TearDown() override
    {
        // The factories are static and would outlast this test, so those set by the registration
        // are cleared before the base tears down.
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        CaseClassFactory<ICaseDocTplVarDialog>::SetFactory({});
        NewCaseEndToEnd::TearDown();
    }

    // A Word template of the administrator with a case-name property and the configuration given.
    void AddTemplate(const QString &sGuid, const QString &sName, const QString &sConfig)
    {
        const QString file = dir.filePath(QStringLiteral("tpl.docx"));
        // QFile::copy refuses to overwrite. A test that adds two templates uses the same working
        // file twice, so the earlier one must go first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/blank_docx.dat"), file));
        // The copy takes over the permissions of its source, which may be read-only, while the
        // updater below has to write to it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        PuDocUpdater updater;
        // Every property starts as x. A variable the generator failed to fill would still read x
        // in the stored agreement and so fail its comparison.
        ASSERT_TRUE(updater.SetDocProperties(PDED_WORD_DOC, file,
                                             QStringLiteral("<row><col name=\"$VMBT_CASE_NAME\" value=\"x\"/>"
                                                            "<col name=\"$VMBT_CASE_ID\" value=\"x\"/>"
                                                            "<col name=\"$VMBT_GEN_NAME\" value=\"x\"/>"
                                                            "<col name=\"$VMBT_GEN_ADDR\" value=\"x\"/>"
                                                            "<col name=\"$VMBT_GEN_TEL\" value=\"x\"/></row>")))
            << updater.GetLastError().toStdString();
        // Read only after the properties were written, so that the bytes stored in the database
        // contain them.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_file_type, tpl_config, emp_guid) "
                               "VALUES ($1, $2, 1, $3, $4)"),
                {sGuid, sName, sConfig, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_tpl_file (tpl_guid, file_category, file_content, file_size) "
                               "VALUES ($1, 1, $2, $3)"),
                {sGuid, bytes, qint64(bytes.size())});
    }

    // The row the template chooser answers for a template.
    static QString ChosenRow(const QString &sGuid, const QString &sName)
    {
        // The values go into the XML unescaped, so a name must not contain quotes, ampersands or
        // angle brackets. The file type matches the one AddTemplate stores.
        return QStringLiteral("<row><col name=\"_guid_\" value=\"%1\"/><col name=\"tpl_name\" value=\"%2\"/>"
                              "<col name=\"tpl_file_type\" value=\"1\"/><col name=\"tpl_release_date\" value=\"\"/></row>")
            .arg(sGuid, sName);
    }

    QObject *tplFinder = nullptr;
    QObject *desktop = nullptr;
};

// Cancels the variable-source dialog once it shows.
void CancelTplVarDialogWhenShown(int nTries = 200)
{
    // A single queued call would come too early, as the wizard is still the active window while
    // the case is being saved. So it looks every 10 ms, about 200 times, which gives the dialog
    // roughly two seconds to appear.
    QTimer::singleShot(10, qApp, [nTries] {
        auto *dialog = qobject_cast<frmCaseDocTplVar *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Giving up is a test failure, not a silent end, and it stops the timers from being
            // renewed for ever.
            if (nTries > 0)
                CancelTplVarDialogWhenShown(nTries - 1);
            else
                ADD_FAILURE() << "no variable-source dialog";
            return;
        }
        dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
}

} // namespace

// Tries the generation three times in one wizard: no template chosen, the variable dialog
// cancelled, and finally a full run. Only the last may leave a document, which is then followed
// from the database to the file handed over for opening.
TEST_P(NewCaseAgreementThroughTheHost, GeneratedFromAChosenTemplateStoredAndOpened)
{
    // The engine's factory hands out the real generator.
    {
        std::unique_ptr<ICaseDocGenerator> generator = CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::Create();
        EXPECT_NE(dynamic_cast<clsCaseDocGenerator *>(generator.get()), nullptr);
    }
    const QString withContact = Guid('T', 1);
    const QString caseOnly = Guid('T', 2);
    // This template asks for a contact variable, so generating from it brings up the
    // variable-source dialog, which is needed for the cancelled attempt. The second template has
    // contact set to 0 and is generated without that dialog.
    ASSERT_NO_FATAL_FAILURE(AddTemplate(withContact, QStringLiteral("委托代理协议（含委托人）"),
                                        QStringLiteral("<row><col name=\"case\" value=\"1\"/><col name=\"contact\" value=\"1\"/>"
                                                       "<col name=\"c1\" value=\"委托人\" type=\"3\"/></row>")));
    ASSERT_NO_FATAL_FAILURE(AddTemplate(caseOnly, QStringLiteral("委托代理协议"),
                                        QStringLiteral("<row><col name=\"case\" value=\"1\"/><col name=\"contact\" value=\"0\"/></row>")));

    // The firm's details as the firm set them on its own contact.
    const QString firm = Value(QStringLiteral("SELECT option_value FROM s_sys_config WHERE group_name = 'general' "
                                              "AND option_name = 'CustomerGUID'"))
                             .value_or(QString());
    ASSERT_FALSE(firm.isEmpty());
    // Known values for the firm's address and telephone, compared at the end with what the
    // generator wrote into the agreement.
    Execute(QStringLiteral("UPDATE d_contact SET address = '北京市东城区某某街8号', tel_o = '010-66668888' WHERE _guid_ = $1"),
            {firm});

    // The host knows the firm's contact from the database's options, as its start-up reads them.
    QObject *options = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_OPTION, options));
    ASSERT_NE(qobject_cast<PcuOption *>(options), nullptr);
    // The option is set in the host as well, since the earlier query only read the table.
    ASSERT_TRUE(qobject_cast<PcuOption *>(options)->SetOption(QStringLiteral("CustomerGUID"), firm,
                                                              QStringLiteral("@database"), QStringLiteral("general")));

    QStringList asked;
    QString caseGuid;
    QString shownNumber;
    QString stateAfterCancel;
    QString leftAfterCancel;
    // Starts as the opposite of what is expected, like openEnabled below. If the steps never ran,
    // the checks would fail instead of passing on the initial value.
    bool openAfterCancel = true;
    QString state;
    bool openEnabled = false;
    WhenWizardShown([&](frmNewCase &w) {
        Fill(w, QStringLiteral("1"));
        auto *menu = FindControl<PucMenuButton>(&w, "cmdAgreement");
        auto *text = FindControl<QLineEdit>(&w, "txtXieYi");
        // Nothing chosen in the template finder: no document, quietly.
        tplFinder->setProperty("row", QString());
        Q_EMIT menu->ItemClicked(QStringLiteral("AUTOGEN"), 0);
        // There is no document yet, but the wizard saved the case before asking for a template, so
        // the guid is already set.
        caseGuid = w.caseguid();
        // The variables' dialog cancelled: no document either.
        tplFinder->setProperty("row", ChosenRow(withContact, QStringLiteral("委托代理协议（含委托人）")));
        // Started before the signal is emitted, because the emission does not return until the
        // dialog has closed.
        CancelTplVarDialogWhenShown();
        Q_EMIT menu->ItemClicked(QStringLiteral("AUTOGEN"), 0);
        stateAfterCancel = text->text();
        QString temp;
        host->QueryData(QStringLiteral("@tempfolder"), temp);
        // The generated file is named after the template, in the host's temp folder. The path is
        // built here and checked after the run.
        leftAfterCancel = QDir(temp).filePath(QStringLiteral("委托代理协议（含委托人）.docx"));
        openAfterCancel = menu->Item(QStringLiteral("OPEN"))->Enabled();
        // Generated, stored and opened.
        tplFinder->setProperty("row", ChosenRow(caseOnly, QStringLiteral("委托代理协议")));
        Q_EMIT menu->ItemClicked(QStringLiteral("AUTOGEN"), 0);
        state = text->text();
        openEnabled = menu->Item(QStringLiteral("OPEN"))->Enabled();
        // No step presses the finish button. The number is therefore the one the draft received
        // for the agreement, and the wizard is rejected when the steps end.
        shownNumber = FindControl<QLineEdit>(&w, "txtCaseID")->text();
    });
    MessageRecorder quiet;
    // OK, Yes: save first, open the new agreement.
    AnswerYesWritingDown(asked);
    EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.new"))), RCR_RESULT_SUCCESS);
    // The three attempts add 2, 2 and 3 texts. Each asks to save and reports the save; the first
    // question differs because the case did not exist yet. The empty choice and the cancelled
    // dialog add nothing more, and only the successful run asks whether to open the agreement.
    EXPECT_EQ(asked, (QStringList{"该卷宗尚未保存，你必须先保存卷宗之后才可以自动生成委托协议。现在保存吗？", "卷宗信息保存成功。",
                                  "自动生成委托协议之前必须保存最新卷宗数据，否则协议将使用原始卷宗信息。现在保存吗？",
                                  "卷宗信息保存成功。",
                                  "自动生成委托协议之前必须保存最新卷宗数据，否则协议将使用原始卷宗信息。现在保存吗？",
                                  "卷宗信息保存成功。", "委托协议已经成功生成，需要现在打开吗？"}));
    ASSERT_FALSE(caseGuid.isEmpty());
    EXPECT_EQ(stateAfterCancel, QStringLiteral("协议未创建"));
    EXPECT_FALSE(openAfterCancel);
    // What the cancelled generation left in the temp folder is the host's to delete.
    EXPECT_TRUE(QFileInfo::exists(leftAfterCancel)) << leftAfterCancel.toStdString();
    EXPECT_TRUE(host->Registries().IsRegisteredTempFile(leftAfterCancel));
    EXPECT_EQ(state, QStringLiteral("协议已创建"));
    EXPECT_TRUE(openEnabled);

    // One document, the one of the template, recorded on the case.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE case_guid = $1"), {caseGuid}), QStringLiteral("1"));
    const QString doc =
        Value(QStringLiteral("SELECT case_agreement_file_guid FROM d_case WHERE _guid_ = $1"), {caseGuid}).value_or(QString());
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT case_agreement_tpl_guid FROM d_case WHERE _guid_ = $1"), {caseGuid}), caseOnly);
    // Read with one statement instead of Value, because the file content is needed as bytes. The
    // inner join also makes the row vanish if the document has no stored file.
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT d.case_guid, d.tpl_guid, d.doc_file_type, d.file_name, d.remark, d.doc_category, "
                       "f.file_content FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                       "WHERE d._guid_ = $1"),
        {doc}});
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toString(), caseGuid);
    EXPECT_EQ(rs->field(1).value().toString(), caseOnly);
    EXPECT_EQ(rs->field(2).value().toString(), QStringLiteral("1"));
    EXPECT_EQ(rs->field(3).value().toString(), QStringLiteral("委托代理协议.docx"));
    // The remark names the template the agreement came from, so the template's name is part of the
    // expected text.
    EXPECT_EQ(rs->field(4).value().toString(), QStringLiteral("*** 自动生成，模板：委托代理协议 ***"));
    EXPECT_EQ(rs->field(5).value().toString(), QStringLiteral("1"));
    const QByteArray stored = rs->field(6).value().toByteArray();
    // The stored file is the template's with the case's variables written.
    const QString copy = dir.filePath(QStringLiteral("stored.docx"));
    {
        // The block ends the file's life, which flushes and closes it, before the updater opens
        // the same path.
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
    }
    PuDocUpdater updater;
    QVariant value;
    // A return of 0 means the property was read. Fatal, because otherwise the value would be stale
    // or empty.
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, copy, QStringLiteral("$VMBT_CASE_NAME"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("甲公司 V. 乙公司合同纠纷"));
    // The draft took its number for the agreement, the one the wizard shows and the case keeps.
    const QString number = Value(QStringLiteral("SELECT case_id FROM d_case WHERE _guid_ = $1"), {caseGuid}).value_or(QString());
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(shownNumber, number);
    // Taking a number does not finish the case: the status is still that of a draft.
    EXPECT_EQ(Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {caseGuid}), QStringLiteral("10"));
    // Pairs of document property and expected value. The firm's name is read from the database,
    // because this test did not set it.
    const struct
    {
        const char *property;
        QString expected;
    } filled[] = {
        {"$VMBT_CASE_ID", number},
        {"$VMBT_GEN_NAME", Value(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {firm}).value_or(QString())},
        {"$VMBT_GEN_ADDR", QStringLiteral("北京市东城区某某街8号")},
        {"$VMBT_GEN_TEL", QStringLiteral("010-66668888")},
    };
    for (const auto &f : filled) {
        ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, copy, QLatin1String(f.property), value), 0) << f.property;
        // Guards the next line: an expected value that came back empty would match a property that
        // was left blank.
        EXPECT_FALSE(f.expected.isEmpty()) << f.property;
        EXPECT_EQ(value.toString(), f.expected) << f.property;
    }

    // Opened through "case.viewdocfile": the engine downloads the stored file and hands it on.
    pelk::xml::Document open;
    // The recording library keeps the last command it received in this property. Had the agreement
    // not been opened, there would be no command to parse here.
    ASSERT_TRUE(open.loadXml(desktop->property("lastCmd").toString())) << desktop->property("lastCmd").toString().toStdString();
    EXPECT_EQ(open.documentElement().attribute(QStringLiteral("name")), QStringLiteral("doc.openexternal"));
    const QString opened = open.selectSingleNode(QStringLiteral("/cmd/option[@name='file']/@value")).text();
    // A view: opened read-only, on a copy that takes no writes, so that no edit goes where nobody keeps it.
    EXPECT_EQ(open.selectSingleNode(QStringLiteral("/cmd/option[@name='readonly']/@value")).text(), QStringLiteral("1"));
    // The mode's bits: what the running account may do says nothing as root.
    EXPECT_EQ(QFileInfo(opened).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << opened.toStdString();
    // Beside the generated file, still the host's temp file, the download takes a name of its own.
    const QString openedName = QFileInfo(opened).fileName();
    EXPECT_TRUE(openedName.startsWith(QStringLiteral("委托代理协议")) && openedName.endsWith(QStringLiteral(".docx")))
        << opened.toStdString();
    QFile f(opened);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The opened copy must equal the stored content byte for byte, so the download neither changes
    // nor cuts it.
    EXPECT_EQ(f.readAll(), stored);
}

// A parameterised suite is instantiated by its own name, so the instance of the base fixture does
// not cover this one.
INSTANTIATE_TEST_SUITE_P(Backends, NewCaseAgreementThroughTheHost, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

namespace {

// The host hands "rpt.runmodal" to a recording library: the sheet's data is read as the report reads it.
class NewCaseIntakeSheetThroughTheHost : public NewCaseEndToEnd
{
protected:
    // The recorder takes only the report command, so the sheet is not really printed, while the
    // case commands still reach the engine.
    QString LeadingLibs() const override
    {
        return HostFixture::LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=rpt.runmodal")}) +
               HostFixture::LibXml(QStringLiteral("PelkCmdEngine2.CaseLib"), {QStringLiteral("cfgfile=caselib.cfg")});
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NewCaseEndToEnd::SetUp());
        printer = dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(QStringLiteral("HostTestLibs.TestCmdLib")));
        ASSERT_NE(printer, nullptr);
    }

    // The case number the intake sheet of the printed case shows.
    QString SheetNumber(const QString &sPrintCmd)
    {
        // Takes the case from the recorded print command, not from the wizard, so a sheet printed
        // for the wrong case would show the wrong number. Failures return marker texts in angle
        // brackets, which cannot equal a case number and name the stage that failed.
        pelk::xml::Document cmd;
        if (!cmd.loadXml(sPrintCmd))
            return QStringLiteral("<no print>");
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), cmd.selectSingleNode(QStringLiteral("/cmd/option[@name='case_guid']/@value")).text());
        // The query is run as the logged-on employee.
        params.Add(QStringLiteral("empguid"), host->GetCurrentEmpGUID());
        QString rowXml;
        if (!host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("case.rpt.getcaseinfobyguid"), &params, rowXml, true))
            return QStringLiteral("<no sheet>");
        PcuGeneralItems row;
        if (!row.Parse(rowXml))
            return QStringLiteral("<no sheet>");
        return row.GetItemValueByName(QStringLiteral("case_id"));
    }

    QObject *printer = nullptr;
};

} // namespace

// The intake sheet printed before the finish shows the number the wizard's box shows, and the
// finished case keeps it: the next number of the counter, or the one the user typed.
TEST_P(NewCaseIntakeSheetThroughTheHost, PrintedBeforeTheFinishWithTheNumberTheCaseKeeps)
{
    // The same steps run twice on one database: once with the number box left alone, once with a
    // number typed. An empty text stands for the first.
    const struct
    {
        const char *what;
        QString typed;
    } cases[] = {
        {"the counter's number", QString()},
        {"a number the user typed", QStringLiteral("2026-自-0009")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each pass. Otherwise a second pass that printed nothing would read the first
        // pass's command and look successful.
        printer->setProperty("lastCmd", QString());
        QString caseGuid;
        QString printCmd;
        QString sheetNumber;
        QString boxNumber;
        QString statusAtPrint;
        QString shownNumber;
        WhenWizardShown([&](frmNewCase &w) {
            Fill(w, QStringLiteral("2"));
            if (!c.typed.isEmpty())
                FindControl<QLineEdit>(&w, "txtCaseID")->setText(c.typed);
            // The case is still unsaved here, so the click first asks to save and then prints.
            // Guid, number and print command can be read only after it returns.
            FindControl<QPushButton>(&w, "cmdCaseInfo")->click();
            caseGuid = w.caseguid();
            printCmd = printer->property("lastCmd").toString();
            // Queried now, while the case is still a draft. After the finish the same query would
            // no longer show what the sheet had contained at printing.
            sheetNumber = SheetNumber(printCmd);
            boxNumber = FindControl<QLineEdit>(&w, "txtCaseID")->text();
            statusAtPrint = Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {caseGuid}).value_or(QString());
            // The case was already saved for the print, so this time the wizard stores the
            // agreement without asking to save first.
            ChooseAgreement(w);
            shownNumber = FinishReadingTheNumberShown(w);
        });
        QStringList asked;
        MessageRecorder quiet;
        AnswerYesWritingDown(asked);
        EXPECT_EQ(Run(HostFixture::Cmd(QStringLiteral("case.new"))), RCR_RESULT_SUCCESS);
        // One question before the print and one notice for the agreement. The list also shows that
        // the save for the print puts up no notice of its own.
        EXPECT_EQ(asked, (QStringList{"卷宗须保存之后才可以打印收案信息表，现在保存卷宗？",
                                      "更新卷宗委托代理协议成功。"}));
        ASSERT_FALSE(caseGuid.isEmpty());
        EXPECT_TRUE(printCmd.contains(QStringLiteral("PelkRptService.CaseInfoForm"))) << printCmd.toStdString();
        EXPECT_TRUE(printCmd.contains(caseGuid)) << printCmd.toStdString();
        // Printed from a draft: the number is the case's, not the finish's.
        EXPECT_EQ(statusAtPrint, QStringLiteral("10"));
        // Needed before the comparisons below, which would also hold if all the numbers were
        // empty.
        EXPECT_FALSE(boxNumber.isEmpty());
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(boxNumber, c.typed);
        }
        // From here the box's number is compared in turn with the sheet, the stored case and the
        // case-created window, so all four must agree.
        EXPECT_EQ(sheetNumber, boxNumber);
        EXPECT_EQ(Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {caseGuid}), QStringLiteral("30"));
        EXPECT_EQ(Value(QStringLiteral("SELECT case_id FROM d_case WHERE _guid_ = $1"), {caseGuid}), boxNumber);
        EXPECT_EQ(shownNumber, boxNumber);
    }
    // Two finished cases, each under a number of its own.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(DISTINCT case_id) FROM d_case WHERE case_status = 30")), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Backends, NewCaseIntakeSheetThroughTheHost, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

