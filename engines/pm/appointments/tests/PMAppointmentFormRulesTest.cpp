// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMAppointmentFormRules.h"
#include "PMTestRows.h"

#include "IPMAppointmentWindows.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Rules = PMAppointmentFormRules;
using Focus = Rules::Focus;

// Tests the appointment rules without a dialog: a fixed clock stands in for the current time,
// CaseEvents for the helper's case look-up and a scripted lambda for the user's Yes or No. Most
// tests start from newRules, which leaves a freshly reset record, then change it through Parse,
// Reset, RetrieveCase or Complete and compare fields or the XML that Build writes. The clock is
// shared by all rules objects, so a test that depends on the time creates its Clock before
// newRules, whose Reset already reads it.
const QString kEmp = QStringLiteral("{0A550000-0000-0000-0000-E00000000001}");
const QString kCase = QStringLiteral("{0A550000-0000-0000-0000-C00000000001}");

QDateTime at(const char *text)
{
    // A text not in exactly this format yields an invalid QDateTime, so a typing slip in a table
    // would turn into the expectation "no time".
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The clock stands at the given moment for the test's lifetime.
struct Clock
{
    explicit Clock(const char *text)
    {
        const QDateTime when = at(text);
        // The lambda holds its own copy of the moment, because it outlives this constructor.
        Rules::SetClock([when] { return when; });
    }
    // The clock is static state of the rules class; handing back an empty function keeps the fixed
    // moment out of later tests. Two Clocks must not overlap, as the first to go would clear the
    // other's time.
    ~Clock() { Rules::SetClock({}); }
};

// The helper's look-up: the cases it knows by GUID and number; any other key is not found.
struct CaseEvents : IPMAppointmentEvents
{
    void DataToAddAction(const QString &, const QString &, QString &) override {}
    void DataToUpdateAction(const QString &, const QString &, QString &) override {}
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override
    {
        ++asked;
        // A number counts only when no GUID is given: an unknown GUID together with a known number
        // is still not found.
        if (sCaseGUID == kCase || (sCaseGUID.isEmpty() && sCaseID == u"2031-0001")) {
            sCaseGUID = kCase;
            sCaseID = QStringLiteral("2031-0001");
            sDataXml = QStringLiteral("<row><col name='case_id' value='2031-0001'/></row>");
        } else {
            // The GUID and number stay as they were passed in, so whatever a test sees afterwards
            // in the record is the doing of the rules and not of this fake.
            sErrMsg = QStringLiteral("指定的卷宗没有找到。");
        }
    }
    int asked = 0;
};

using pmtest::rowOf;

// Turns a row into a map by column name for comparison. The order of the columns is lost and a
// repeated name keeps its last value, so a test that cares about order has to walk the items
// itself.
std::map<QString, QString> colsOf(const QString &xml)
{
    PcuGeneralItems row;
    row.Parse(xml);
    std::map<QString, QString> cols;
    for (const PcuGeneralItemPtr &item : row)
        cols[item->Name()] = item->Value();
    return cols;
}

// Gives a rules object in the state of a just opened form. The employee is set before Reset(0),
// because that reset makes the current employee the owner of the record.
Rules newRules(qint32 mode = 0)
{
    Rules rules;
    rules.SetCurrentEmp(kEmp);
    rules.SetMode(mode);
    rules.Reset(0);
    return rules;
}

} // namespace

// The start is rounded up to the next full hour and the end lies one hour later: 14:00:05 and
// 14:35:00 both give 15:00 to 16:00. The last two rows carry the rounding over midnight, one into
// the next day and one into the next year.
TEST(PMAppointmentFormRules, ResetStartsAtTheNextFullHourForAnHour)
{
    struct Case
    {
        const char *now;
        const char *from;
        const char *to;
    };
    for (const Case &c : {Case{"2031-05-06 14:00:05", "2031-05-06 15:00:00", "2031-05-06 16:00:00"},
                          Case{"2031-05-06 14:35:00", "2031-05-06 15:00:00", "2031-05-06 16:00:00"},
                          Case{"2031-05-06 23:10:00", "2031-05-07 00:00:00", "2031-05-07 01:00:00"},
                          Case{"2031-12-31 23:59:59", "2032-01-01 00:00:00", "2032-01-01 01:00:00"}}) {
        SCOPED_TRACE(c.now);
        // Must stand before newRules, whose Reset takes the start from the clock.
        Clock clock(c.now);
        Rules rules = newRules();
        EXPECT_EQ(rules.record.dFromTime, at(c.from));
        EXPECT_EQ(rules.record.dToTime, at(c.to));
    }
}

// Contrasts the two resets. Reset(1) empties what belongs to one appointment, such as GUID,
// subject, all-day and meeting flags, status and label, but keeps owner, case, customer and alert.
// Reset(0) drops the kept ones as well.
TEST(PMAppointmentFormRules, TheNextOfContinueAddingKeepsOwnerCaseClientAndAlert)
{
    Clock clock("2031-05-06 09:20:00");
    Rules rules = newRules();
    // A reference to the member, so the checks after each Reset read the new values through it.
    PMAppointmentRecord &r = rules.record;
    r.sGuid = QStringLiteral("{G}");
    r.sSubject = QStringLiteral("会见");
    // Differs from kEmp on purpose of the comparison: after Reset(1) it shows the owner was kept,
    // after Reset(0) that the current employee was put back.
    r.sEmpGUID = QStringLiteral("{OTHER}");
    r.sCaseGUID = kCase;
    rules.caseId = QStringLiteral("2031-0001");
    r.sCustomerGUID = QStringLiteral("{CUST}");
    r.bCaseRelated = r.bContactLog = r.bAllDay = r.bMeeting = true;
    r.nAlertOffsetMinute = 30;
    r.sAlertMobile = QStringLiteral("13800000000;");
    r.nStatus = r.nLabel = 3;
    rules.Reset(1);
    EXPECT_EQ(r.sGuid, QString());
    EXPECT_EQ(r.sSubject, QString());
    EXPECT_EQ(r.sEmpGUID, QStringLiteral("{OTHER}"));
    EXPECT_EQ(r.sCaseGUID, kCase);
    EXPECT_EQ(rules.caseId, QStringLiteral("2031-0001"));
    EXPECT_EQ(r.sCustomerGUID, QStringLiteral("{CUST}"));
    EXPECT_TRUE(r.bCaseRelated && r.bContactLog);
    EXPECT_FALSE(r.bAllDay || r.bMeeting);
    EXPECT_EQ(r.nAlertOffsetMinute, 30);
    EXPECT_EQ(r.sAlertMobile, QStringLiteral("13800000000;"));
    EXPECT_EQ(r.nStatus, 0);
    EXPECT_EQ(r.nLabel, 0);
    // The times are not carried over but taken from the clock again: 09:20 gives 10:00.
    EXPECT_EQ(r.dFromTime, at("2031-05-06 10:00:00"));
    rules.Reset(0);
    EXPECT_EQ(r.sEmpGUID, kEmp);
    EXPECT_EQ(r.sCaseGUID, QString());
    EXPECT_EQ(rules.caseId, QString());
    // -1 stands for no lead time; 0 would be a lead of zero minutes.
    EXPECT_EQ(r.nAlertOffsetMinute, -1);
    EXPECT_EQ(r.sAlertMobile, QString());
}

// Builds straight after the reset. The GUID column is present but empty, since it is Complete that
// assigns one, and owner and creator are both the current employee.
TEST(PMAppointmentFormRules, TheRowRightAfterLoadIsANewOnesOf23Fields)
{
    Clock clock("2031-05-06 14:00:05");
    Rules rules = newRules();
    QString xml;
    QString error;
    ASSERT_TRUE(rules.Build(xml, error)) << error.toStdString();
    const auto cols = colsOf(xml);
    // The map holds distinct names, so 23 here means 23 different columns and not merely 23 items.
    EXPECT_EQ(cols.size(), 23u);
    EXPECT_EQ(cols.at(QStringLiteral("_guid_")), QString());
    EXPECT_EQ(cols.at(QStringLiteral("app_type")), QStringLiteral("1"));
    EXPECT_EQ(cols.at(QStringLiteral("alert_offset_minute")), QStringLiteral("-1"));
    EXPECT_EQ(cols.at(QStringLiteral("case_guid")), QString());
    EXPECT_EQ(cols.at(QStringLiteral("emp_guid")), kEmp);
    EXPECT_EQ(cols.at(QStringLiteral("create_emp_guid")), kEmp);
    EXPECT_EQ(cols.at(QStringLiteral("app_from_time")), QStringLiteral("2031-05-06 15:00:00"));
}

// A column the row lacks leaves the value from the reset, while a time column that is present but
// empty or unreadable makes that time invalid. A lead that is no number falls back to -1.
TEST(PMAppointmentFormRules, ParseTakesWhatTheRowHasAndKeepsTheResetsTimesAndCodes)
{
    Clock clock("2031-05-06 14:00:05");
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, QString>> cols;
        QDateTime from;
        QDateTime to;
        qint32 lead;
        qint32 status;
    };
    // With the clock at 14:00:05 the reset gives 15:00 to 16:00, so those two times in a row of
    // the table mean "untouched" and QDateTime() means "overwritten with nothing".
    const std::vector<Case> cases = {
        {"no start", {{"app_subject", QStringLiteral("开会")}}, at("2031-05-06 15:00:00"), at("2031-05-06 16:00:00"), -1, 0},
        {"abc start", {{"app_from_time", QStringLiteral("abc")}}, QDateTime(), at("2031-05-06 16:00:00"), -1, 0},
        {"empty end", {{"app_to_time", QString()}}, at("2031-05-06 15:00:00"), QDateTime(), -1, 0},
        {"lead 30", {{"alert_offset_minute", QStringLiteral("30")}, {"app_status", QStringLiteral("2")}},
         at("2031-05-06 15:00:00"), at("2031-05-06 16:00:00"), 30, 2},
        {"lead -1", {{"alert_offset_minute", QStringLiteral("-1")}}, at("2031-05-06 15:00:00"), at("2031-05-06 16:00:00"), -1, 0},
        {"lead not a number", {{"alert_offset_minute", QStringLiteral("soon")}}, at("2031-05-06 15:00:00"),
         at("2031-05-06 16:00:00"), -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules();
        QString error;
        QString caseError;
        // None of these rows names a case, so the parse gets by without an events object.
        ASSERT_TRUE(rules.Parse(rowOf(c.cols), nullptr, error, caseError)) << error.toStdString();
        EXPECT_EQ(rules.record.dFromTime, c.from);
        EXPECT_EQ(rules.record.dToTime, c.to);
        EXPECT_EQ(rules.record.nAlertOffsetMinute, c.lead);
        EXPECT_EQ(rules.record.nStatus, c.status);
        // No row carries emp_guid, so the owner from the reset must survive the parse.
        EXPECT_EQ(rules.record.sEmpGUID, kEmp);
    }
    // The end shown for an empty one is an hour after the start.
    Rules rules = newRules();
    QString error;
    QString caseError;
    ASSERT_TRUE(rules.Parse(rowOf({{"app_from_time", QStringLiteral("2031-05-08 09:30:00")}, {"app_to_time", {}}}),
                            nullptr, error, caseError));
    // 09:30 plus one hour. ShownEnd supplies this for display; the record's own end is invalid
    // after such a row, as the "empty end" case above checks.
    EXPECT_EQ(rules.ShownEnd(), at("2031-05-08 10:30:00"));
    // A text that is no row changes nothing.
    rules.record.sSubject = QStringLiteral("原主题");
    EXPECT_FALSE(rules.Parse(QStringLiteral("<row><col"), nullptr, error, caseError));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rules.record.sSubject, QStringLiteral("原主题"));
}

// A stored row must come back from Parse and Build with the same values, including the line feed
// in app_desc and both numbers in alert_mobile. The row has 24 columns, and the one outside the
// record's fields, case_name, must be gone.
TEST(PMAppointmentFormRules, ParseThenBuildKeepsExactlyThe23Fields)
{
    const QString stored = rowOf({{"_guid_", QStringLiteral("{A}")}, {"app_type", QStringLiteral("1")},
                                  {"app_subject", QStringLiteral("会见")}, {"app_desc", QStringLiteral("一\n二")},
                                  {"app_place", QStringLiteral("所里")}, {"remark", QStringLiteral("备")},
                                  {"app_from_time", QStringLiteral("2031-05-06 09:00:00")},
                                  {"app_to_time", QStringLiteral("2031-05-06 10:00:00")}, {"app_status", QStringLiteral("1")},
                                  {"app_label", QStringLiteral("2")}, {"app_appearance", QStringLiteral("3")},
                                  {"app_priority", QStringLiteral("10")}, {"emp_guid", QStringLiteral("{E}")},
                                  {"create_emp_guid", QStringLiteral("{C}")}, {"all_day_flag", QStringLiteral("0")},
                                  {"meeting_flag", QStringLiteral("1")}, {"private_flag", QStringLiteral("1")},
                                  {"case_related_flag", QStringLiteral("0")}, {"case_guid", QString()},
                                  {"contact_log_flag", QStringLiteral("1")}, {"customer_guid", QStringLiteral("{K}")},
                                  {"alert_offset_minute", QStringLiteral("15")},
                                  {"alert_mobile", QStringLiteral("13800000000;13900000000;")},
                                  {"case_name", QStringLiteral("多余的列")}});
    Rules rules = newRules(1);
    QString error;
    QString caseError;
    ASSERT_TRUE(rules.Parse(stored, nullptr, error, caseError));
    QString built;
    ASSERT_TRUE(rules.Build(built, error));
    auto expected = colsOf(stored);
    // The only difference allowed between input and output.
    expected.erase(QStringLiteral("case_name"));
    EXPECT_EQ(colsOf(built), expected);
    // The map comparison above cannot see the order of the columns, so the names are collected
    // again in the order written and held against FieldNames.
    PcuGeneralItems order;
    order.Parse(built);
    QStringList names;
    for (const PcuGeneralItemPtr &item : order)
        names << item->Name();
    EXPECT_EQ(names, PMAppointmentRecord::FieldNames());
}

// Loading and typing treat a failed look-up differently. A GUID from the stored row is kept, with
// an empty number and the message in caseError, so that saving does not cut the link; a typed
// number that is not found clears the link.
TEST(PMAppointmentFormRules, TheStoredCaseStaysLinkedWhenItsLookUpFails)
{
    CaseEvents events;
    struct Case
    {
        const char *name;
        QString caseGuid;
        QString guidAfter;
        QString idAfter;
        QString error;
    };
    // A GUID that CaseEvents does not know.
    const QString gone = QStringLiteral("{0A550000-0000-0000-0000-C00000000009}");
    for (const Case &c : {Case{"visible", kCase, kCase, QStringLiteral("2031-0001"), {}},
                          Case{"gone or hidden", gone, gone, {}, QStringLiteral("指定的卷宗没有找到。")},
                          Case{"none", {}, {}, {}, {}}}) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules(1);
        QString error;
        QString caseError;
        // Parse returns true even where the look-up fails: a case that cannot be shown is reported
        // through caseError and does not stop the row from loading.
        ASSERT_TRUE(rules.Parse(rowOf({{"case_guid", c.caseGuid}}), &events, error, caseError));
        EXPECT_EQ(rules.record.sCaseGUID, c.guidAfter);
        EXPECT_EQ(rules.caseId, c.idAfter);
        EXPECT_EQ(caseError, c.error);
    }
    // A typed number not found links nothing; an emptied box unlinks.
    Rules rules = newRules(1);
    QString error;
    // The flag tells how the key is to be read: false for a case number, true for a GUID.
    EXPECT_TRUE(rules.RetrieveCase(&events, QStringLiteral("2031-0001"), false, error));
    EXPECT_EQ(rules.record.sCaseGUID, kCase);
    // The link set by the call before is still there at this point, so the empty GUID below proves
    // that the failure removed it.
    EXPECT_FALSE(rules.RetrieveCase(&events, QStringLiteral("2031-9999"), false, error));
    EXPECT_EQ(error, QStringLiteral("指定的卷宗没有找到。"));
    EXPECT_EQ(rules.record.sCaseGUID, QString());
    EXPECT_EQ(rules.caseId, QString());
    // Links the case again, this time by GUID, so that ClearCase has something to remove.
    EXPECT_TRUE(rules.RetrieveCase(&events, kCase, true, error));
    rules.ClearCase();
    EXPECT_EQ(rules.record.sCaseGUID, QString());
}

// The case input is on unless the option's value, trimmed, is "0". The column name is matched
// without regard to case, and an empty text, one that is not XML or another value such as "no"
// leaves it on.
TEST(PMAppointmentFormRules, OptionsTurnTheCaseInputOffOnlyByZero)
{
    for (const auto &[text, on] : std::vector<std::pair<QString, bool>>{
             {QString(), true},
             {QStringLiteral("<row><col name='case_input' value='0'/></row>"), false},
             {QStringLiteral("<row><col name='CASE_INPUT' value=' 0 '/></row>"), false},
             {QStringLiteral("<row><col name='case_input' value='1'/></row>"), true},
             {QStringLiteral("<row><col name='case_input' value='no'/></row>"), true},
             {QStringLiteral("not xml"), true}}) {
        SCOPED_TRACE(text.toStdString());
        Rules rules;
        rules.ReadOptions(text);
        EXPECT_EQ(rules.CaseInput(), on);
    }
}

// Each row starts from a valid input, changes it and expects either a pass or the number, message
// and focus of the first check that fails. The questions about past times come up only in mode 0.
// A No there fails with an empty message, because the user has already seen the question.
TEST(PMAppointmentFormRules, ChecksRunInOrderWithTheirTextsAndFocus)
{
    Clock clock("2031-05-06 14:00:05");
    // Valid against the clock at 14:00:05: 15:00 to 16:00 today is still ahead, so a row that
    // leaves the times alone is asked nothing.
    const auto valid = [] {
        Rules::Input in;
        in.subject = QStringLiteral("会见客户");
        in.empChosen = true;
        in.from = at("2031-05-06 15:00:00");
        in.to = at("2031-05-06 16:00:00");
        return in;
    };
    struct Case
    {
        const char *name;
        qint32 mode;
        std::function<void(Rules::Input &)> change;
        std::vector<bool> answers; // the scripted Yes/No, in order
        qint32 number;             // 0: passes
        QString message;
        Focus focus;
        QStringList asked;
    };
    const QString q1 = QStringLiteral("你输入的预约开始时间已经过期，确定继续吗？");
    const QString q2 = QStringLiteral("你输入的预约已经过期，确定继续吗？");
    // The times decide which questions come. With only the start moved to yesterday the end is
    // still 16:00 today, so just q1 is asked; with both moved, a Yes to q1 leads on to q2. 00:00
    // today is past at 14:00:05 and asks q1, but the same time on an all-day appointment does not.
    // All-day also allows equal start and end, which otherwise fail as number 3.
    const std::vector<Case> cases = {
        {"valid", 0, [](Rules::Input &) {}, {}, 0, {}, Focus::None, {}},
        {"subject of blanks", 0, [](Rules::Input &in) { in.subject = QStringLiteral(" \t　"); }, {}, 1,
         QStringLiteral("请输入该预约的主题。"), Focus::Subject, {}},
        {"no owner", 0, [](Rules::Input &in) { in.empChosen = false; }, {}, 2, QStringLiteral("请选择该预约所属员工。"),
         Focus::Emp, {}},
        {"no owner, combo disabled", 1, [](Rules::Input &in) { in.empChosen = false; in.empEnabled = false; }, {}, 0, {},
         Focus::None, {}},
        {"start after end", 0, [](Rules::Input &in) { in.to = at("2031-05-06 14:30:00"); }, {}, 3,
         QStringLiteral("预约开始时间超过了结束时间，请检查。"), Focus::ToDate, {}},
        {"equal times", 0, [](Rules::Input &in) { in.to = in.from; }, {}, 3,
         QStringLiteral("预约开始时间超过了结束时间，请检查。"), Focus::ToDate, {}},
        {"equal times all-day", 0,
         [](Rules::Input &in) { in.allDay = true; in.from = in.to = at("2031-05-07 00:00:00"); }, {}, 0, {}, Focus::None, {}},
        {"yesterday, No", 0,
         [](Rules::Input &in) { in.from = at("2031-05-05 15:00:00"); }, {false}, 4, {}, Focus::FromDate, {q1}},
        {"yesterday, Yes", 0,
         [](Rules::Input &in) { in.from = at("2031-05-05 15:00:00"); }, {true}, 0, {}, Focus::None, {q1}},
        {"both yesterday, Yes then No", 0,
         [](Rules::Input &in) { in.from = at("2031-05-05 15:00:00"); in.to = at("2031-05-05 16:00:00"); },
         {true, false}, 5, {}, Focus::ToDate, {q1, q2}},
        {"00:00 today", 0,
         [](Rules::Input &in) { in.from = at("2031-05-06 00:00:00"); }, {false}, 4, {}, Focus::FromDate, {q1}},
        {"all-day today", 0,
         [](Rules::Input &in) { in.allDay = true; in.from = in.to = at("2031-05-06 00:00:00"); }, {}, 0, {}, Focus::None, {}},
        {"yesterday in edit", 1,
         [](Rules::Input &in) { in.from = at("2031-05-05 15:00:00"); in.to = at("2031-05-05 16:00:00"); }, {}, 0, {},
         Focus::None, {}},
        {"yesterday in view", 2,
         [](Rules::Input &in) { in.from = at("2031-05-05 15:00:00"); in.to = at("2031-05-05 16:00:00"); }, {}, 0, {},
         Focus::None, {}},
        {"alert without lead", 0, [](Rules::Input &in) { in.alert = true; }, {}, 6, QStringLiteral("请选择提醒的提前时间。"),
         Focus::AlertOffset, {}},
        {"SMS with an empty input", 0,
         [](Rules::Input &in) { in.alert = in.alertOffsetChosen = in.alertMobile = true; in.mobileNumbersOk = [] { return false; }; },
         {}, 7, {}, Focus::None, {}},
        {"SMS with numbers", 0,
         [](Rules::Input &in) { in.alert = in.alertOffsetChosen = in.alertMobile = true; in.mobileNumbersOk = [] { return true; }; },
         {}, 0, {}, Focus::None, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules(c.mode);
        Rules::Input in = valid();
        c.change(in);
        QStringList asked;
        std::size_t next = 0;
        const auto failure = rules.Check(in, [&](const QString &q) {
            asked << q;
            // A question beyond the script is answered No, and the size test keeps the index
            // inside the list. It is recorded in asked first, so it shows up in the comparison
            // below.
            return next < c.answers.size() && c.answers[next++];
        });
        // Compared before the split into passing and failing rows, so a passing row with a surplus
        // or missing question is caught too.
        EXPECT_EQ(asked, c.asked);
        if (c.number == 0) {
            // The streamed number is evaluated only when the expectation fails, which is when
            // there is a failure to read.
            EXPECT_FALSE(failure.has_value()) << failure->number;
            continue;
        }
        // ASSERT leaves the test here, so the lines below do not read an empty optional; the
        // remaining rows are then not run.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->number, c.number);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->focus, c.focus);
    }
}

// Translates between a label's code and its position in the list, which need not agree: code 4
// sits at index 1. An unknown code gives index 0, and an index outside the list gives code 0.
TEST(PMAppointmentFormRules, LabelsByCodeWithTheFirstForAnUnknownOne)
{
    Rules rules;
    // Before labels are loaded both directions already answer 0 instead of reading an empty list.
    EXPECT_EQ(rules.LabelCode(0), 0);
    EXPECT_EQ(rules.LabelIndex(4), 0);
    rules.LoadLabels(QStringLiteral("<data><row><col name='_type_' value='0'/><col name='_value_' value='255'/>"
                                    "<col name='_name_' value='无'/></row><row><col name='_type_' value='4'/>"
                                    "<col name='_value_' value='65280'/><col name='_name_' value='重要'/></row></data>"));
    // Has to hold before element 1 is read.
    ASSERT_EQ(rules.Labels().size(), 2);
    EXPECT_EQ(rules.Labels()[1].colour, 65280);
    EXPECT_EQ(rules.Labels()[1].caption, QStringLiteral("重要"));
    EXPECT_EQ(rules.LabelIndex(4), 1);
    EXPECT_EQ(rules.LabelIndex(7), 0);
    EXPECT_EQ(rules.LabelCode(1), 4);
    // One position past the end and one before the start; -1 is also what a combo without a
    // selection reports.
    EXPECT_EQ(rules.LabelCode(5), 0);
    EXPECT_EQ(rules.LabelCode(-1), 0);
}

// In mode 0 Complete fills in the kind, the creator and a GUID; in mode 1 it leaves the GUID empty
// and the stored creator as it is.
TEST(PMAppointmentFormRules, ANewRecordGetsItsCreatorKindAndOneGuid)
{
    Rules rules = newRules(0);
    // Kind and creator are emptied because the reset has already set them, so the values checked
    // below can only come from Complete.
    rules.record.nAppType = 0;
    rules.record.sCreateEmpGUID.clear();
    rules.Complete();
    EXPECT_EQ(rules.record.nAppType, 1);
    EXPECT_EQ(rules.record.sCreateEmpGUID, kEmp);
    const QString guid = rules.record.sGuid;
    // 36 characters of a GUID with its hyphens, plus the two braces.
    EXPECT_EQ(guid.size(), 38);
    // A second call must not make a new GUID, so the record keeps its identity when it is
    // completed again.
    rules.Complete();
    EXPECT_EQ(rules.record.sGuid, guid);
    Rules edit = newRules(1);
    // Differs from kEmp, so overwriting it with the current employee would show.
    edit.record.sCreateEmpGUID = QStringLiteral("{C}");
    edit.Complete();
    EXPECT_EQ(edit.record.sGuid, QString());
    EXPECT_EQ(edit.record.sCreateEmpGUID, QStringLiteral("{C}"));
}
