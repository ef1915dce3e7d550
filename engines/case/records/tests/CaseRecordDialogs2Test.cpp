// SPDX-License-Identifier: GPL-3.0-or-later
// The visit, phone and external-materials record dialogs offscreen with a scripted owner, a recording
// host, cached lookup lists and contacts read through a stand-in of the data access: their checks in
// order, their rows, the names taken at saving, their case look-up and their windows in every mode.
#include "CaseRecordTestSupport.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "CaseRecordDialogs.h"
#include "CaseRecordState.h"
#include "frmCaseDocDHLog.h"
#include "frmCaseDocHMLog.h"
#include "frmCaseDocREFLog.h"

#include "PucContactSelector.h"
#include "PucListEnums.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// GUIDs of the two contacts that the fixture's data access offers; tests put them into a selector
// or a row and look for the name that belongs to them.
const QString kWang = QStringLiteral("{A0000000-0000-0000-0000-000000000001}");
const QString kZhao = QStringLiteral("{A0000000-0000-0000-0000-000000000002}");

// The category list of the external-materials dialog. Sorted as numbers the rows come out as 1, 2,
// 3, 10; sorted as text they would be 1, 10, 2, 3. The entry 10 is what tells the two apart, and
// REFLogCategories relies on finding it at index 3.
QList<TestRow> DocTypeRows()
{
    // Ids and flags are plain ASCII, the names are UTF-8 literals, hence the two conversions.
    const auto type = [](const char *id, const char *name, const char *protect) {
        return TestRow{{QStringLiteral("_type_"), QString::fromLatin1(id)}, {QStringLiteral("_name_"), QString::fromUtf8(name)},
                       {QStringLiteral("protect_flag"), QString::fromLatin1(protect)},
                       {QStringLiteral("addable_flag"), QStringLiteral("1")}};
    };
    // Out of order on purpose: the dialog sorts by the number.
    return {type("3", "证据原件", "1"), type("1", "一般资料", "0"), type("10", "合同文本", "0"), type("2", "卷宗副本", "0")};
}

} // namespace

// Common ground of the tests below: one known case, two contacts and the cached employee and
// category lists. A test opens a dialog on a row, works its controls and then reads what reached
// the scripted owner, the message recorder or the contact data.
class CaseRecordDialog2Test : public CaseRecordDialogFixture
{
protected:
    // The lists go to the base fixture at construction, so a test that needs other employees
    // derives a fixture and passes them here, as CaseRecordDialogNoEmployees does.
    explicit CaseRecordDialog2Test(QList<TestRow> employees = EmployeeRows())
        : CaseRecordDialogFixture({{QStringLiteral("nl.emplist"), employees}, {QStringLiteral("s_s_doc_type"), DocTypeRows()}})
    {
        // The host keeps the address of a member of this fixture, so contacts added or calls made
        // during a test are seen on both sides.
        host.dataAccess = &contacts;
        contacts.contacts = {Person(kWang, QStringLiteral("K1"), QStringLiteral("王五")),
                             Person(kZhao, QStringLiteral("K2"), QStringLiteral("赵六"))};
        // The one case the owner knows: its GUID, its case number and the document number that the
        // look-up puts into txtDocID. A case number other than 2026-001 is not found.
        owner.cases = {{kCase1, QStringLiteral("2026-001"), QStringLiteral("2026-001-007")}};
    }

    // The name of the control that has the focus, or of the selector it lies in.
    static QString FocusOwner(QWidget *d)
    {
        // In a selector the focus lies on an inner control, so its own name would say little. The
        // walk goes up through the parents and stops at the dialog.
        QWidget *focus = QApplication::focusWidget();
        for (QWidget *w = focus; w && w != d; w = w->parentWidget()) {
            if (qobject_cast<PucContactSelector *>(w))
                return w->objectName();
        }
        // Outside a selector the focused control's own name counts. With no focus at all the
        // result is empty, which makes a comparison with an expected control fail.
        return focus ? focus->objectName() : QString();
    }

    // Runs OK after the change and tells what came of it: the message shown and the focused control,
    // or "saved".
    template <class T>
    QString OkAfter(const QString &row, const std::function<void(T *)> &fill, const std::function<void(T *)> &change)
    {
        // Several runs share one fixture, so messages and rows of an earlier run must go before
        // the outcome of this one is read.
        messages.shown.clear();
        owner.rows.clear();
        auto d = Open<T>(0, row);
        // The fill makes a record that passes and the change then breaks or alters one point of
        // it. In the other order the fill would cover the change up again.
        fill(d.get());
        change(d.get());
        // Moves the focus away from the fields first. A field that still had it from the change
        // would otherwise look as if the check had focused it.
        Ctl<QPushButton>(d.get(), "cmdCancel")->setFocus();
        Click(d.get(), "cmdOK");
        // Without a message exactly one row must have reached the owner. "nothing" stands for no
        // row and also for more than one.
        if (messages.texts().isEmpty())
            return owner.rows.size() == 1 ? QStringLiteral("saved") : QStringLiteral("nothing");
        // Several messages are joined with "|", so a second box after the expected one shows up as
        // a different outcome.
        return messages.texts().join(u'|') + QStringLiteral(" @") + FocusOwner(d.get());
    }

    // A named change on top of the fill and what OK comes to after it.
    template <class T>
    struct Check
    {
        // Shown in the trace of a failure, to tell which entry of a table went wrong.
        const char *name;
        std::function<void(T *)> change;
        // Either "saved" or the message, a blank, "@" and the name of the focused control, just as
        // OkAfter builds it.
        QString outcome;
    };

    // Runs OK on the row after the fill and each change in turn, expecting each one's outcome.
    template <class T, std::size_t N>
    void ExpectChecks(const QString &row, const std::function<void(T *)> &fill, const Check<T> (&checks)[N])
    {
        // OkAfter opens a new dialog for each entry, so the entries do not build on one another.
        // Callers name T themselves, because a lambda cannot be matched to std::function by
        // deduction; N still comes from the array.
        for (const Check<T> &check : checks) {
            SCOPED_TRACE(check.name);
            // EXPECT and not ASSERT, so one wrong entry does not keep the later ones from running.
            EXPECT_EQ(OkAfter<T>(row, fill, check.change), check.outcome);
        }
    }

    // Holds the contacts that selectors can find and records the calls made to find them.
    ContactTestData contacts;
};

namespace {

// A row with the case and nothing else. It has no "_guid_", and the remaining fields show what the
// dialog presets by itself.
QString NewRowOfCase()
{
    return RowOf({{QStringLiteral("case_guid"), kCase1}});
}

} // namespace

// ---- the visit record ----

TEST_F(CaseRecordDialog2Test, HMLogChecksRunInOrder)
{
    // A visit that passes: it ends at 09:00, an hour before kNow, which is 10:00 on the same day.
    // The receiving lawyer is not set, as the dialog presets the current user's employee.
    const auto fill = [](frmCaseDocHMLog *d) {
        Ctl<PucContactSelector>(d, "pcsCustomer")->SetContactData(kWang);
        Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("签约"));
        Ctl<QDateTimeEdit>(d, "dtpFromTime")->setDateTime(at("2026-03-05 08:00:00"));
        Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(at("2026-03-05 09:00:00"));
    };
    // Two different messages put the focus on the same control, dtpToTime, so the text is what
    // tells which of the two time checks failed.
    const QString order = QStringLiteral("会面的开始时间不应该比结束时间晚。 @dtpToTime");
    const QString future = QStringLiteral("请输入正确的会面开始结束时间（会面记录不可以发生在将来）。 @dtpToTime");
    // The returned lambda runs later, inside OkAfter, when the parameter t is gone. It therefore
    // holds a copy.
    const auto from = [](const QDateTime &t) {
        return [t](frmCaseDocHMLog *d) { Ctl<QDateTimeEdit>(d, "dtpFromTime")->setDateTime(t); };
    };
    const auto to = [](const QDateTime &t) {
        return [t](frmCaseDocHMLog *d) { Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(t); };
    };
    // The entries follow the order of the checks. A start moved to 09:00 equals the filled end and
    // is refused. An end at 10:00 equals kNow and is refused as well, while 09:59 is saved, so
    // both limits are strict.
    const Check<frmCaseDocHMLog> rows[] = {
        {"valid", [](frmCaseDocHMLog *) {}, QStringLiteral("saved")},
        {"no visitor", [](frmCaseDocHMLog *d) { Ctl<PucContactSelector>(d, "pcsCustomer")->SetContactData({}); },
         QStringLiteral("请输入来访人员。 @pcsCustomer")},
        {"no lawyer", [](frmCaseDocHMLog *d) { Ctl<QComboBox>(d, "icEmp")->setCurrentIndex(-1); },
         QStringLiteral("请从指定接待律师。 @icEmp")},
        {"blank subject", [](frmCaseDocHMLog *d) { Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral(" ")); },
         QStringLiteral("请输入会面主题。 @txtSubject")},
        {"start equal to end", from(at("2026-03-05 09:00:00")), order},
        {"start after end, the end in the future too",
         [](frmCaseDocHMLog *d) {
             // Breaks both time rules at once, with the end at 11:00 and the start at 12:00. The
             // message about the order must come, which shows that this check runs before the one
             // against the present moment.
             Ctl<QDateTimeEdit>(d, "dtpToTime")->setDateTime(kNow.addSecs(3600));
             Ctl<QDateTimeEdit>(d, "dtpFromTime")->setDateTime(kNow.addSecs(7200));
         },
         order},
        {"end now", to(kNow), future},
        {"end later", to(kNow.addSecs(1)), future},
        {"end one minute before now", to(kNow.addSecs(-60)), QStringLiteral("saved")},
        {"empty others, summary and remark",
         [](frmCaseDocHMLog *d) {
             // These three fields have no check of their own, so a record without them is saved.
             Ctl<QLineEdit>(d, "txtExtraPerson")->clear();
             Ctl<QPlainTextEdit>(d, "txtDesc")->clear();
             Ctl<QLineEdit>(d, "txtRemark")->clear();
         },
         QStringLiteral("saved")},
    };
    ExpectChecks<frmCaseDocHMLog>(NewRowOfCase(), fill, rows);
}

TEST_F(CaseRecordDialog2Test, HMLogOffersPersonsOnly)
{
    auto d = Open<frmCaseDocHMLog>(0, NewRowOfCase());
    auto *selector = Ctl<PucContactSelector>(d.get(), "pcsCustomer");
    EXPECT_EQ(selector->ContactListStyle(), PCLS_PERSON_ONLY);
    // The text field belongs to the selector, so the search for it starts there and not at the
    // dialog.
    auto *field = Ctl<QLineEdit>(selector, "txtContact");
    // Works the field as a user would: a part of the name typed in, then Return to start the
    // search.
    field->setFocus();
    field->insert(QStringLiteral("王"));
    QTest::keyClick(field, Qt::Key_Return);
    // Has to stop the test when it fails, because last() on an empty list is not allowed.
    ASSERT_FALSE(contacts.calls.isEmpty());
    // The restriction must reach the data access as flags, with companies off and persons on.
    // Checking the list style alone would not show that the search uses it.
    EXPECT_TRUE(contacts.calls.last().contains(QStringLiteral("|inccompany=0|incperson=1|")))
        << contacts.calls.last().toStdString();
    QString guid;
    // Of the two contacts just one has the typed character in its name, so the search settles on
    // it without a further choice.
    EXPECT_TRUE(selector->GetContactData(guid));
    EXPECT_EQ(guid, kWang);
}

TEST_F(CaseRecordDialog2Test, HMLogRowTakesTheNamesChosenAtSavingAndKeepsSeconds)
{
    // The stored names are outdated on purpose. They differ from those in the employee list and
    // the contact data, so the saved row shows which source was used.
    auto d = Open<frmCaseDocHMLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord},
                                             {QStringLiteral("case_guid"), kCase1},
                                             {QStringLiteral("case_id"), QStringLiteral("2026-001")},
                                             {QStringLiteral("emp_guid"), kEmpLi},
                                             {QStringLiteral("emp_name"), QStringLiteral("旧律师")},
                                             {QStringLiteral("customer_guid"), kWang},
                                             {QStringLiteral("customer_name"), QStringLiteral("旧名字")},
                                             {QStringLiteral("extra_person"), QStringLiteral("秘书")},
                                             {QStringLiteral("from_time"), QStringLiteral("2026-03-04 09:00:41")},
                                             {QStringLiteral("to_time"), QStringLiteral("2026-03-04 10:30:17")},
                                             {QStringLiteral("subject"), QStringLiteral("签约")},
                                             {QStringLiteral("desc"), QStringLiteral("一\n二")},
                                             {QStringLiteral("remark"), QStringLiteral("无")},
                                             {QStringLiteral("doc_file_type"), QStringLiteral("9")},
                                             {QStringLiteral("doc_file_extname"), QStringLiteral("hmlog")}}));
    // The selector shows the contact's code in brackets, two blanks and the current name, not the
    // name stored in the row.
    EXPECT_EQ(Ctl<PucContactSelector>(d.get(), "pcsCustomer")->Text(), QStringLiteral("[K1]  王五"));
    // Neither the outdated names nor the seconds nor the bare line feed in the summary may count
    // as a change made by the user.
    EXPECT_FALSE(d->IsDataChanged());
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    // Entries read name=value/type text/extra value, and the comparison covers their order too.
    // GUIDs have no type text. The seconds 41 and 17 are still there, the line feed has become CR
    // LF, and the file type 9 of the row is carried through.
    EXPECT_EQ(ItemsOf(owner.rows.front(), true),
              (QStringList{QStringLiteral("_guid_=") + kRecord + QStringLiteral("//"),
                           QStringLiteral("case_guid=") + kCase1 + QStringLiteral("//"),
                           QStringLiteral("case_id=2026-001/卷宗编号/"),
                           QStringLiteral("emp_guid=") + kEmpLi + QStringLiteral("//"),
                           QStringLiteral("emp_name=李华/接待律师/"),
                           QStringLiteral("customer_guid=") + kWang + QStringLiteral("//"),
                           QStringLiteral("customer_name=王五/来访人员/"),
                           QStringLiteral("extra_person=秘书/其他人员/"),
                           QStringLiteral("from_time=2026-03-04 09:00:41/开始时间/"),
                           QStringLiteral("to_time=2026-03-04 10:30:17/结束时间/"),
                           QStringLiteral("subject=签约/会面主题/"),
                           QStringLiteral("desc=一\r\n二/会面摘要/"),
                           QStringLiteral("remark=无/备注/"),
                           QStringLiteral("doc_file_type=9//"),
                           QStringLiteral("doc_file_extname=hmlog//")}));
}

TEST_F(CaseRecordDialog2Test, HMLogDefaultsAndChangeTest)
{
    // The clock is set before the dialog opens, because the start time is preset from it.
    now = at("2026-03-05 10:00:00");
    auto d = Open<frmCaseDocHMLog>(0, NewRowOfCase());
    EXPECT_EQ(Ctl<QComboBox>(d.get(), "icEmp")->currentIndex(), 0) << "the current user's employee";
    EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpFromTime")->dateTime(), now);
    auto e = Open<frmCaseDocHMLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord}, {QStringLiteral("case_guid"), kCase1},
                                             {QStringLiteral("customer_guid"), kWang}}));
    // The row has no times, so the dialog must hold the same value that it shows for them;
    // otherwise a record just opened would count as changed.
    EXPECT_FALSE(e->IsDataChanged());
    Ctl<PucContactSelector>(e.get(), "pcsCustomer")->SetContactData(kZhao);
    EXPECT_TRUE(e->IsDataChanged());
    // Takes the first change back, so that the next result can come from the time alone.
    Ctl<PucContactSelector>(e.get(), "pcsCustomer")->SetContactData(kWang);
    // A difference of one second is enough to count as a change.
    Ctl<QDateTimeEdit>(e.get(), "dtpToTime")->setDateTime(now.addSecs(-1));
    EXPECT_TRUE(e->IsDataChanged());
}

// ---- the phone record ----

TEST_F(CaseRecordDialog2Test, DHLogChecksRunInOrder)
{
    // Sets neither receiver nor callee, since both combos are preset with the current user's
    // employee. The call at 09:00 lies an hour before kNow.
    const auto fill = [](frmCaseDocDHLog *d) {
        Ctl<PucContactSelector>(d, "pcsCaller")->SetContactData(kZhao);
        Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("开庭时间"));
        Ctl<QDateTimeEdit>(d, "dtpCallTime")->setDateTime(at("2026-03-05 09:00:00"));
    };
    const QString future = QStringLiteral("请输入正确的来电时间（不应该为将来时间）。 @dtpCallTime");
    // One entry for each required field, in the order of the checks, then the limit of the time. A
    // call at exactly kNow is refused just like one a day later.
    const Check<frmCaseDocDHLog> rows[] = {
        {"valid", [](frmCaseDocDHLog *) {}, QStringLiteral("saved")},
        {"no caller", [](frmCaseDocDHLog *d) { Ctl<PucContactSelector>(d, "pcsCaller")->SetContactData({}); },
         QStringLiteral("请输入来电人员（查找或者新建联系人）。 @pcsCaller")},
        {"no receiver", [](frmCaseDocDHLog *d) { Ctl<QComboBox>(d, "icReceiverEmp")->setCurrentIndex(-1); },
         QStringLiteral("请从列表中选择来电接听人员。 @icReceiverEmp")},
        {"no callee", [](frmCaseDocDHLog *d) { Ctl<QComboBox>(d, "icCalleeEmp")->setCurrentIndex(-1); },
         QStringLiteral("请从列表中选择对方要找的律师。 @icCalleeEmp")},
        {"blank subject", [](frmCaseDocDHLog *d) { Ctl<QLineEdit>(d, "txtSubject")->clear(); },
         QStringLiteral("请输入电话主题。 @txtSubject")},
        {"call now", [](frmCaseDocDHLog *d) { Ctl<QDateTimeEdit>(d, "dtpCallTime")->setDateTime(kNow); }, future},
        {"call later", [](frmCaseDocDHLog *d) { Ctl<QDateTimeEdit>(d, "dtpCallTime")->setDateTime(kNow.addDays(1)); },
         future},
        {"empty summary, call-back number and remark",
         [](frmCaseDocDHLog *d) {
             // Summary, call-back number and remark are optional, so clearing them together still
             // ends in a saved row.
             Ctl<QPlainTextEdit>(d, "txtDesc")->clear();
             Ctl<QLineEdit>(d, "txtCallbackTelNo")->clear();
             Ctl<QLineEdit>(d, "txtRemark")->clear();
         },
         QStringLiteral("saved")},
    };
    ExpectChecks<frmCaseDocDHLog>(NewRowOfCase(), fill, rows);
}

TEST_F(CaseRecordDialog2Test, DHLogUntouchedInitialCallTimePassesOnceTimeHasMoved)
{
    auto d = Open<frmCaseDocDHLog>(0, NewRowOfCase());
    // At this moment the preset time equals the clock, a value that the check would refuse, as the
    // entry "call now" above shows.
    EXPECT_EQ(Ctl<QDateTimeEdit>(d.get(), "dtpCallTime")->dateTime(), kNow);
    Ctl<PucContactSelector>(d.get(), "pcsCaller")->SetContactData(kZhao);
    Ctl<QLineEdit>(d.get(), "txtSubject")->setText(QStringLiteral("开庭时间"));
    // Both combos show the current user's employee.
    EXPECT_EQ(Ctl<QComboBox>(d.get(), "icReceiverEmp")->currentIndex(), 0);
    EXPECT_EQ(Ctl<QComboBox>(d.get(), "icCalleeEmp")->currentIndex(), 0);
    // Twenty seconds pass before OK. The untouched 10:00:00 now lies before 10:00:20 and the check
    // lets it through.
    now = kNow.addSecs(20);
    Click(d.get(), "cmdOK");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(owner.rows.size(), 1);
    // The saved time is the one from the opening of the dialog; it does not move along with the
    // clock.
    EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("call_time")), QStringLiteral("2026-03-05 10:00:00"));
}

TEST_F(CaseRecordDialog2Test, DHLogRowTakesTheNamesChosenAtSaving)
{
    // The row mixes several cases: outdated names, a receiver with a name but no GUID, a date with
    // slashes and single digits, and a summary with outer blanks.
    auto d = Open<frmCaseDocDHLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord},
                                             {QStringLiteral("case_guid"), kCase1},
                                             {QStringLiteral("case_id"), QStringLiteral("2026-001")},
                                             {QStringLiteral("callee_emp_guid"), kEmpLi},
                                             {QStringLiteral("callee_emp_name"), QStringLiteral("旧名")},
                                             {QStringLiteral("caller_guid"), kZhao},
                                             {QStringLiteral("caller_name"), QStringLiteral("旧来电人")},
                                             {QStringLiteral("receiver_emp_name"), QStringLiteral("旧接听人")},
                                             {QStringLiteral("callback_telno"), QStringLiteral("13800001111")},
                                             {QStringLiteral("call_time"), QStringLiteral("2026/3/4 16:05:09")},
                                             {QStringLiteral("subject"), QStringLiteral("开庭时间")},
                                             {QStringLiteral("desc"), QStringLiteral(" 改期\n再议 ")},
                                             {QStringLiteral("remark"), QStringLiteral("急")}}));
    // No receiver in the row: the current user's employee stays.
    EXPECT_EQ(Ctl<QComboBox>(d.get(), "icReceiverEmp")->currentIndex(), 0);
    // The outer blanks are gone as soon as the text is shown, while the line break inside stays.
    EXPECT_EQ(Ctl<QPlainTextEdit>(d.get(), "txtDesc")->toPlainText(), QStringLiteral("改期\n再议"));
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    // The stored receiver name is dropped, as the GUID and name of the preset employee are saved
    // together. 2026/3/4 comes back as 2026-03-04 with the seconds kept. The row had no file type
    // or extension, so 0 and the dialog's own "dhlog" stand in their place.
    EXPECT_EQ(ItemsOf(owner.rows.front(), true),
              (QStringList{QStringLiteral("_guid_=") + kRecord + QStringLiteral("//"),
                           QStringLiteral("case_guid=") + kCase1 + QStringLiteral("//"),
                           QStringLiteral("case_id=2026-001/卷宗编号/"),
                           QStringLiteral("callee_emp_guid=") + kEmpLi + QStringLiteral("//"),
                           QStringLiteral("callee_emp_name=李华/致电对象/"),
                           QStringLiteral("caller_guid=") + kZhao + QStringLiteral("//"),
                           QStringLiteral("caller_name=赵六/来电人员/"),
                           QStringLiteral("receiver_emp_guid=") + kEmpZhang + QStringLiteral("//"),
                           QStringLiteral("receiver_emp_name=张明/接听人员/"),
                           QStringLiteral("callback_telno=13800001111/回电号码/"),
                           QStringLiteral("call_time=2026-03-04 16:05:09/来电时间/"),
                           QStringLiteral("subject=开庭时间/电话主题/"),
                           QStringLiteral("desc=改期\r\n再议/电话摘要/"),
                           QStringLiteral("remark=急/备注/"),
                           QStringLiteral("doc_file_type=0//"),
                           QStringLiteral("doc_file_extname=dhlog//")}));
}

TEST_F(CaseRecordDialog2Test, DHLogCallTimeThatIsNoDateKeepsTheItemsBeforeIt)
{
    // A first row that can be taken gives the dialog values which the failing second row could
    // overwrite.
    auto d = Open<frmCaseDocDHLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord},
                                             {QStringLiteral("case_guid"), kCase1},
                                             {QStringLiteral("caller_guid"), kZhao},
                                             {QStringLiteral("call_time"), QStringLiteral("2026-03-04 16:05:00")},
                                             {QStringLiteral("subject"), QStringLiteral("开庭时间")}}));
    // Opening the dialog may have left messages and owner calls behind. Both lists are emptied so
    // that what follows belongs to the second SetData.
    messages.shown.clear();
    owner.calls.clear();
    const QString other = QStringLiteral("{D0000000-0000-0000-0000-00000000000B}");
    // Differs from the first row in each item, with a word in place of the date. Whatever GetData
    // returns afterwards can thus be traced to one row or the other.
    EXPECT_FALSE(d->SetData(RowOf({{QStringLiteral("_guid_"), other},
                                  {QStringLiteral("case_guid"), QStringLiteral("{C0000000-0000-0000-0000-000000000009}")},
                                  {QStringLiteral("case_id"), QStringLiteral("2026-009")},
                                  {QStringLiteral("doc_file_type"), QStringLiteral("4")},
                                  {QStringLiteral("doc_file_extname"), QStringLiteral("rml")},
                                  {QStringLiteral("doc_id"), QStringLiteral("X-1")},
                                  {QStringLiteral("callee_emp_guid"), kEmpLi},
                                  {QStringLiteral("caller_guid"), kWang},
                                  {QStringLiteral("call_time"), QStringLiteral("vorgestern")},
                                  {QStringLiteral("subject"), QStringLiteral("新主题")}})));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("vorgestern")));
    // The case GUID is new, yet SetData ends at the error before it asks the owner about that
    // case.
    EXPECT_TRUE(owner.calls.isEmpty()) << "no case look-up";
    EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtSubject")->text(), QStringLiteral("开庭时间"));
    QString row;
    // The failed SetData does not make the dialog unusable: it still gives a row, built from what
    // it holds.
    ASSERT_TRUE(d->GetData(row));
    QStringList items = ItemsOf(row);
    // The pattern is anchored at the start and ends at "=", so just whole item names match.
    // Record, case and file items come from the second row. Callee, caller and subject are still
    // those from before, the callee being the preset employee.
    EXPECT_EQ(items.filter(QRegularExpression(QStringLiteral("^(_guid_|case_guid|case_id|doc_file_type|doc_file_extname|callee_emp_guid|caller_guid|subject)="))),
              (QStringList{QStringLiteral("_guid_=") + other,
                           QStringLiteral("case_guid={C0000000-0000-0000-0000-000000000009}"),
                           QStringLiteral("case_id=2026-009"),
                           QStringLiteral("callee_emp_guid=") + kEmpZhang,
                           QStringLiteral("caller_guid=") + kZhao,
                           QStringLiteral("subject=开庭时间"),
                           QStringLiteral("doc_file_type=4"),
                           QStringLiteral("doc_file_extname=rml")}));
    // The document number is read from the state because the filter above does not include it. It
    // too has come from the second row.
    EXPECT_EQ(d->State().docId, QStringLiteral("X-1"));
}

TEST_F(CaseRecordDialog2Test, DHLogPrintAsksOnlyAfterAChange)
{
    // The recorder answers a question with No, which for Print means going on without saving.
    messages.answer = pelk::MessageAnswer::No;
    auto d = Open<frmCaseDocDHLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord},
                                             {QStringLiteral("case_guid"), kCase1},
                                             {QStringLiteral("caller_guid"), kZhao},
                                             {QStringLiteral("call_time"), QStringLiteral("2026-03-04 16:05:00")},
                                             {QStringLiteral("subject"), QStringLiteral("开庭时间")}}));
    Click(d.get(), "cmdPrint");
    EXPECT_TRUE(messages.texts().isEmpty());
    // Nothing was changed, so the report runs at once, with the GUIDs of the case and the record
    // as its parameters.
    EXPECT_EQ(printed, QStringList{QStringLiteral("rpt.runmodal case_guid=") + kCase1 + QStringLiteral(" doc_guid=") +
                                   kRecord + QStringLiteral(" query_param=0 rpt_id=PelkRptService.CaseDHLog")});
    // Picks the second employee. The row had no callee, so the preset first one was held, and this
    // makes the dialog count as changed.
    Ctl<QComboBox>(d.get(), "icCalleeEmp")->setCurrentIndex(1);
    Click(d.get(), "cmdPrint");
    EXPECT_EQ(messages.texts(), QStringList{kAskSave});
    // The second report ran as well: after No the question goes away but printing is not given up.
    EXPECT_EQ(printed.size(), 2);
}

// Passes an empty employee list to the fixture. The current user's employee then has no entry that
// a combo could select.
class CaseRecordDialogNoEmployees : public CaseRecordDialog2Test
{
protected:
    CaseRecordDialogNoEmployees() : CaseRecordDialog2Test({}) {}
};

TEST_F(CaseRecordDialogNoEmployees, AnEmptyEmployeeListFailsAtTheFirstEmployeeCheck)
{
    // Fills what the phone record needs apart from its two employees, so no other check can fail
    // ahead of them.
    const auto caller = [](frmCaseDocDHLog *d) {
        Ctl<PucContactSelector>(d, "pcsCaller")->SetContactData(kZhao);
        Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("开庭时间"));
    };
    // Receiver and callee are both missing here. The message names the receiver, so that check
    // comes first.
    EXPECT_EQ(OkAfter<frmCaseDocDHLog>(NewRowOfCase(), caller, [](frmCaseDocDHLog *) {}),
              QStringLiteral("请从列表中选择来电接听人员。 @icReceiverEmp"));
    // Nothing is filled in, so subject and place are blank too. The message about the custodian
    // shows that this check runs ahead of theirs.
    EXPECT_EQ(OkAfter<frmCaseDocREFLog>(NewRowOfCase(), [](frmCaseDocREFLog *) {}, [](frmCaseDocREFLog *) {}),
              QStringLiteral("请从指定保管律师。 @icEmp"));
}

// ---- the external-materials record ----

TEST_F(CaseRecordDialog2Test, REFLogChecksRunInOrder)
{
    // The custodian is preset with the current user's employee and the category with number 1, so
    // two texts are enough for a record that passes.
    const auto fill = [](frmCaseDocREFLog *d) {
        Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("房产证原件"));
        Ctl<QLineEdit>(d, "txtPlace")->setText(QStringLiteral("档案室 3 号柜"));
    };
    // Texts made of blanks are refused like empty ones, which shows that the checks trim. The last
    // entry clears the category and is still saved, as that field is not required.
    const Check<frmCaseDocREFLog> rows[] = {
        {"valid", [](frmCaseDocREFLog *) {}, QStringLiteral("saved")},
        {"no custodian", [](frmCaseDocREFLog *d) { Ctl<QComboBox>(d, "icEmp")->setCurrentIndex(-1); },
         QStringLiteral("请从指定保管律师。 @icEmp")},
        {"blank subject", [](frmCaseDocREFLog *d) { Ctl<QLineEdit>(d, "txtSubject")->setText(QStringLiteral("   ")); },
         QStringLiteral("请输入资料说明。 @txtSubject")},
        {"blank place", [](frmCaseDocREFLog *d) { Ctl<QLineEdit>(d, "txtPlace")->setText(QStringLiteral("  ")); },
         QStringLiteral("请输入资料存放地点。 @txtPlace")},
        {"no category chosen", [](frmCaseDocREFLog *d) { Ctl<QComboBox>(d, "icDocType")->setCurrentIndex(-1); },
         QStringLiteral("saved")},
    };
    ExpectChecks<frmCaseDocREFLog>(NewRowOfCase(), fill, rows);
}

TEST_F(CaseRecordDialog2Test, REFLogCategories)
{
    struct Row
    {
        const char *name;
        // Items added to the basic row, here the stored category or nothing.
        QList<std::pair<QString, QString>> items;
        std::function<void(QComboBox *)> choose;
        // The combo's text right after opening, before choose has run.
        QString shown;
        // The doc_type in the saved row, which need not match what the combo shows at the end.
        QString saved;
    };
    // The index counts in the sorted list, so 3 means category 10 and -1 clears the choice.
    const auto pick = [](int index) { return [index](QComboBox *c) { c->setCurrentIndex(index); }; };
    // A choice replaces the stored number, but an empty combo does not erase it. Both the cleared
    // 3 and the 77 that the list does not know are saved again, the latter with nothing shown for
    // it.
    const Row rows[] = {
        {"new record: category 1", {}, [](QComboBox *) {}, QStringLiteral("一般资料"), QStringLiteral("1")},
        {"stored 3 kept", {{QStringLiteral("doc_type"), QStringLiteral("3")}}, [](QComboBox *) {},
         QStringLiteral("证据原件"), QStringLiteral("3")},
        {"stored 3, another chosen", {{QStringLiteral("doc_type"), QStringLiteral("3")}}, pick(3),
         QStringLiteral("证据原件"), QStringLiteral("10")},
        {"stored 3, nothing chosen keeps it", {{QStringLiteral("doc_type"), QStringLiteral("3")}}, pick(-1),
         QStringLiteral("证据原件"), QStringLiteral("3")},
        {"a category the list lacks shows none and is kept", {{QStringLiteral("doc_type"), QStringLiteral("77")}},
         [](QComboBox *) {}, QString(), QStringLiteral("77")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Needed because each round expects exactly one saved row.
        owner.rows.clear();
        // The least that passes the checks: the case, a subject and a place.
        QList<std::pair<QString, QString>> items{{QStringLiteral("case_guid"), kCase1},
                                                 {QStringLiteral("subject"), QStringLiteral("房产证原件")},
                                                 {QStringLiteral("place"), QStringLiteral("档案室")}};
        items += row.items;
        auto d = Open<frmCaseDocREFLog>(0, RowOf(items));
        auto *combo = Ctl<QComboBox>(d.get(), "icDocType");
        // Sorted by the number, each tagged with its protect flag.
        EXPECT_EQ(combo->count(), 4);
        EXPECT_EQ(combo->itemText(0), QStringLiteral("一般资料"));
        EXPECT_EQ(combo->itemText(3), QStringLiteral("合同文本"));
        // Must be read before the choice is made, since it tests what opening the record has
        // selected.
        EXPECT_EQ(combo->currentText(), row.shown);
        row.choose(combo);
        Click(d.get(), "cmdOK");
        // Stops here on failure, as front() below needs a row; the trace names the entry
        // concerned.
        ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(ItemValue(owner.rows.front(), QStringLiteral("doc_type")), row.saved);
    }
}

TEST_F(CaseRecordDialog2Test, REFLogRowAndTheCustodianChosenAtSaving)
{
    // The stored custodian name is outdated while the GUID is still in the employee list, which
    // gives the saved row a current name to take.
    auto d = Open<frmCaseDocREFLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord},
                                              {QStringLiteral("case_guid"), kCase1},
                                              {QStringLiteral("case_id"), QStringLiteral("2026-001")},
                                              {QStringLiteral("emp_guid"), kEmpLi},
                                              {QStringLiteral("emp_name"), QStringLiteral("早已离职")},
                                              {QStringLiteral("doc_type"), QStringLiteral("2")},
                                              {QStringLiteral("subject"), QStringLiteral("卷宗副本")},
                                              {QStringLiteral("place"), QStringLiteral("档案室")},
                                              {QStringLiteral("doc_file_extname"), QStringLiteral("reflog")}}));
    // The dialog has no report, and the button is missing altogether rather than hidden.
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("cmdPrint")), nullptr) << "no Print";
    Click(d.get(), "cmdOK");
    ASSERT_EQ(owner.rows.size(), 1) << messages.texts().join(u'\n').toStdString();
    // Description and remark were not in the row and are still written, as items with an empty
    // value. The category is saved as its number and not as the name the combo shows.
    EXPECT_EQ(ItemsOf(owner.rows.front(), true),
              (QStringList{QStringLiteral("_guid_=") + kRecord + QStringLiteral("//"),
                           QStringLiteral("case_guid=") + kCase1 + QStringLiteral("//"),
                           QStringLiteral("case_id=2026-001/卷宗编号/"),
                           QStringLiteral("emp_guid=") + kEmpLi + QStringLiteral("//"),
                           QStringLiteral("emp_name=李华/保管律师/"),
                           QStringLiteral("doc_type=2/资料类别/"),
                           QStringLiteral("subject=卷宗副本/资料说明/"),
                           QStringLiteral("desc=/详细情况/"),
                           QStringLiteral("place=档案室/存放地点/"),
                           QStringLiteral("remark=/备注/"),
                           QStringLiteral("doc_file_type=0//"),
                           QStringLiteral("doc_file_extname=reflog//")}));
}

// ---- what the three share ----

TEST_F(CaseRecordDialog2Test, TypedCaseNumberNotFound)
{
    struct Row
    {
        const char *name;
        std::function<std::unique_ptr<frmCaseDocRecordBase>()> open;
        // What txtCaseID holds after the failed look-up: nothing, or the text as it was typed.
        QString caseBox;
    };
    // The three dialogs differ in their answer to EmptyCaseIDOnFailedLookup. Each opener hands its
    // dialog on as a pointer to the common base, whose virtual destructor lets the right type be
    // deleted.
    const Row rows[] = {
        {"visit empties both", [this] { return std::unique_ptr<frmCaseDocRecordBase>(Open<frmCaseDocHMLog>(0, NewRowOfCase())); }, QString()},
        {"phone empties both", [this] { return std::unique_ptr<frmCaseDocRecordBase>(Open<frmCaseDocDHLog>(0, NewRowOfCase())); }, QString()},
        {"materials keep the typed text",
         [this] { return std::unique_ptr<frmCaseDocRecordBase>(Open<frmCaseDocREFLog>(0, NewRowOfCase())); },
         QStringLiteral("9999")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        auto d = row.open();
        // The document number must be there at first, or finding it empty later would prove
        // nothing.
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->text(), QStringLiteral("2026-001-007"));
        TypeCaseID(d.get(), QStringLiteral("9999"));
        EXPECT_EQ(messages.texts(), QStringList{kNotFound});
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtCaseID")->text(), row.caseBox);
        // The document number goes in all three dialogs, since it belonged to the case that is no
        // longer chosen.
        EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->text(), QString());
        // Even where the typed number is still visible, the dialog holds no case, so the text
        // alone must not be taken for a valid one.
        EXPECT_FALSE(d->State().HasCase());
    }
}

TEST_F(CaseRecordDialog2Test, SkinGoesToTheSelectorFirst)
{
    // Declared before the dialogs and therefore destroyed after them, so the skin is still there
    // while they exist.
    NotingSkin skin;
    // Has to be set before the dialog opens, as the requests are expected to come during opening.
    host.skin = &skin;
    auto d = Open<frmCaseDocHMLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord}, {QStringLiteral("case_guid"), kCase1}}));
    // The dialog's own requests begin with the Cancel picture. Whatever stands before that
    // position was asked for by the selector.
    const qsizetype cancel = skin.asked.indexOf(QStringLiteral("btn.cancel.gif|@pic"));
    // Fails both when the picture was never asked for, which gives -1, and when it came first,
    // which gives 0 and means the selector was not served ahead of the buttons.
    ASSERT_GT(cancel, 0) << skin.asked.join(u' ').toStdString();
    EXPECT_EQ(skin.asked.mid(cancel), (QStringList{QStringLiteral("btn.cancel.gif|@pic"), QStringLiteral("btn.ok.gif|@pic"),
                                                   QStringLiteral("btn.print.gif|@pic")}));
    // Empties the list so that the full comparison below sees the requests of the second dialog
    // alone.
    skin.asked.clear();
    auto r = Open<frmCaseDocREFLog>(1, RowOf({{QStringLiteral("_guid_"), kRecord}, {QStringLiteral("case_guid"), kCase1}}));
    // With neither a selector nor Print there are just two requests, and the list can be compared
    // from its start.
    EXPECT_EQ(skin.asked, (QStringList{QStringLiteral("btn.cancel.gif|@pic"), QStringLiteral("btn.ok.gif|@pic")}));
}

TEST_F(CaseRecordDialog2Test, RegisteredWithTheirFactories)
{
    // Fills the factories, so it has to run before Create is called.
    RegisterCaseRecordDialogs();
    // A dynamic_cast of a null pointer gives null again, so the test fails for a factory that
    // creates nothing as well as for one that creates another type.
    EXPECT_NE(dynamic_cast<frmCaseDocHMLog *>(CaseClassFactory<ICaseDocItemDialog, frmCaseDocHMLog>::Create().get()), nullptr);
    EXPECT_NE(dynamic_cast<frmCaseDocDHLog *>(CaseClassFactory<ICaseDocItemDialog, frmCaseDocDHLog>::Create().get()), nullptr);
    EXPECT_NE(dynamic_cast<frmCaseDocREFLog *>(CaseClassFactory<ICaseDocItemDialog, frmCaseDocREFLog>::Create().get()), nullptr);
}

TEST_F(CaseRecordDialog2Test, WindowsInEveryMode)
{
    struct Kind
    {
        const char *name;
        // Takes the mode, so that one entry serves for the three windows of its dialog.
        std::function<std::unique_ptr<frmCaseDocRecordBase>(qint32)> open;
        QString caption;
        // Names in the order in which Tab reaches them. A selector counts as one stop under its
        // own name.
        QStringList order;
        // Combos and time pickers, that is, the controls which are disabled for viewing instead of
        // being made read-only.
        QStringList combos;
        // Null for the dialog without a contact selector.
        const char *selector;
        bool print;
    };
    // One row for the three dialogs, with the items that any of them needs: customer and caller,
    // place, and the times of a visit and of a call.
    const QString row = RowOf({{QStringLiteral("_guid_"), kRecord}, {QStringLiteral("case_guid"), kCase1},
                               {QStringLiteral("customer_guid"), kWang}, {QStringLiteral("caller_guid"), kZhao},
                               {QStringLiteral("subject"), QStringLiteral("主题")}, {QStringLiteral("place"), QStringLiteral("档案室")},
                               {QStringLiteral("from_time"), QStringLiteral("2026-03-04 09:00:00")},
                               {QStringLiteral("to_time"), QStringLiteral("2026-03-04 10:00:00")},
                               {QStringLiteral("call_time"), QStringLiteral("2026-03-04 09:00:00")}});
    const Kind kinds[] = {
        {"hmlog", [&](qint32 m) { return std::unique_ptr<frmCaseDocRecordBase>(Open<frmCaseDocHMLog>(m, row)); },
         QStringLiteral("会面记录"),
         {"txtCaseID", "txtDocID", "dtpFromTime", "dtpToTime", "pcsCustomer", "icEmp", "txtExtraPerson", "txtSubject",
          "txtDesc", "txtRemark", "cmdOK", "cmdCancel", "cmdPrint"},
         {"icEmp", "dtpFromTime", "dtpToTime"}, "pcsCustomer", true},
        {"dhlog", [&](qint32 m) { return std::unique_ptr<frmCaseDocRecordBase>(Open<frmCaseDocDHLog>(m, row)); },
         QStringLiteral("电话记录"),
         {"txtCaseID", "txtDocID", "dtpCallTime", "icReceiverEmp", "pcsCaller", "icCalleeEmp", "txtCallbackTelNo",
          "txtSubject", "txtDesc", "txtRemark", "cmdOK", "cmdCancel", "cmdPrint"},
         {"icReceiverEmp", "icCalleeEmp", "dtpCallTime"}, "pcsCaller", true},
        {"reflog", [&](qint32 m) { return std::unique_ptr<frmCaseDocRecordBase>(Open<frmCaseDocREFLog>(m, row)); },
         QStringLiteral("卷宗外部文档资料记录"),
         {"txtCaseID", "txtDocID", "icEmp", "icDocType", "txtSubject", "txtDesc", "txtPlace", "txtRemark", "cmdOK",
          "cmdCancel"},
         {"icEmp", "icDocType"}, nullptr, false},
    };
    // Without this variable the name stays empty and no pictures are written; the tests themselves
    // do not depend on it.
    const QString screenshots = qEnvironmentVariable("PELK_SCREENSHOT_DIR");
    for (const Kind &kind : kinds) {
        for (qint32 mode : {0, 1, 2}) {
            SCOPED_TRACE(QString(QString::fromLatin1(kind.name) + u' ' + QString::number(mode)).toStdString());
            auto d = kind.open(mode);
            EXPECT_EQ(d->windowTitle(), kind.caption);
            // Mode 2 is for viewing. Modes 0 and 1 both allow input and differ in the document
            // number and the Print button.
            const bool view = mode == 2;
            QStringList chain;
            QWidget *w = Ctl<QWidget>(d.get(), "txtCaseID");
            // The focus chain is a ring without an end of its own. The walk stops when as many
            // names are found as expected, or after 200 steps if some are missing.
            for (int i = 0; i < 200 && chain.size() < kind.order.size(); ++i, w = w->nextInFocusChain()) {
                // A selector's own controls stand for it.
                QWidget *owner = w;
                // Climbs to the direct child of the dialog, so an inner control of a selector is
                // counted under the selector's name.
                while (owner->parentWidget() && owner->parentWidget() != d.get())
                    owner = owner->parentWidget();
                // Takes named children that Tab can reach, each of them once. Selectors are let in
                // by type, because the focus policy that counts there is the one of their inner
                // controls. The chain also holds labels and unnamed helpers, which drop out here.
                if (owner->parentWidget() == d.get() && !owner->objectName().isEmpty() &&
                    (owner->focusPolicy() & Qt::TabFocus || qobject_cast<PucContactSelector *>(owner)) &&
                    !chain.contains(owner->objectName()))
                    chain.append(owner->objectName());
            }
            EXPECT_EQ(chain, kind.order);
            for (const QString &name : kind.combos)
                EXPECT_EQ(d->findChild<QWidget *>(name)->isEnabled(), !view) << name.toStdString();
            if (kind.selector) {
                // The selector is locked for viewing and not disabled, so it is asked for its own
                // state.
                EXPECT_EQ(Ctl<PucContactSelector>(d.get(), kind.selector)->Locked(), view);
            }
            // In view mode the subject is read-only, unlike the combos, which are disabled.
            EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtSubject")->isReadOnly(), view);
            EXPECT_EQ(Ctl<QPushButton>(d.get(), "cmdOK")->isEnabled(), !view);
            auto *print = d->findChild<QPushButton *>(QStringLiteral("cmdPrint"));
            // Whether the button exists depends on the dialog; whether it is visible depends on
            // the mode. The two are therefore tested apart.
            EXPECT_EQ(print != nullptr, kind.print);
            if (print) {
                // Hidden in mode 0 and shown for both editing and viewing.
                EXPECT_EQ(print->isVisible(), mode != 0);
            }
            // The document number has a place in the window of a new record only; modes 1 and 2 do
            // not show it.
            EXPECT_EQ(Ctl<QLineEdit>(d.get(), "txtDocID")->isVisible(), mode == 0);
            const QImage image = d->grab().toImage();
            QWidget *subject = Ctl<QWidget>(d.get(), "txtSubject");
            // Takes a point six pixels from the right edge at half height, which the short subject
            // text does not reach, so the colour is that of the background. mapTo turns it into
            // the coordinates of the picture of the whole dialog.
            const QString colour =
                image.pixelColor(subject->mapTo(d.get(), QPoint(subject->width() - 6, subject->height() / 2))).name();
            // A locked field blends into the window, one open for input is white. Reading the
            // picture tests what is really painted and not just a property that was set.
            EXPECT_EQ(colour, view ? d->palette().color(QPalette::Window).name() : QStringLiteral("#ffffff"));
            if (!screenshots.isEmpty())
                image.save(screenshots + u'/' + QString::fromLatin1(kind.name) + QStringLiteral("-mode") +
                           QString::number(mode) + QStringLiteral(".png"));
        }
    }
}
