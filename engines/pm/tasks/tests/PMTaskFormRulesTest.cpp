// SPDX-License-Identifier: GPL-3.0-or-later
// The task entry form's rules without widgets: the task row in and out, the reset by an injected
// clock, the options, the case look-up and the checks in order with their texts and focus.
#include "PMTaskFormRules.h"
#include "PMTestRows.h"

#include "IPMTaskWindows.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Rules = PMTaskFormRules;
using Focus = Rules::Focus;

// The employee that newRules makes current; a column holding kOtherEmp therefore came from a row
// or from the test and not from the reset.
const QString kEmp = QStringLiteral("{0A550000-0000-0000-0000-E00000000001}");
const QString kOtherEmp = QStringLiteral("{0A550000-0000-0000-0000-E00000000002}");
// The one case that CaseEvents can find, by this GUID or by the number 2031-0001.
const QString kCase = QStringLiteral("{0A550000-0000-0000-0000-C00000000001}");

// A text that does not match the format gives an invalid QDateTime without any error, so a typing
// slip in a test moment acts like a missing time.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The clock stands at the given moment for the test's lifetime.
struct Clock
{
    explicit Clock(const char *text)
    {
        const QDateTime when = at(text);
        // The moment is captured by copy because the function is called long after this
        // constructor's local has gone. The clock is set on the class, not on an object, so it
        // must stand before the Rules whose reset is to read it.
        Rules::SetClock([when] { return when; });
    }
    // The clock is shared by all Rules objects, so the fixed moment is taken out here; otherwise
    // it would carry over into the next test.
    ~Clock() { Rules::SetClock({}); }
};

// The helper's look-up: the case it knows by GUID and number; any other key is not found.
struct CaseEvents : IPMTaskEvents
{
    void DataToAddAction(const QString &, const QString &, QString &) override {}
    void DataToUpdateAction(const QString &, const QString &, QString &) override {}
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override
    {
        // Logged before the arguments are overwritten, so the list holds what was asked for. A
        // look-up by GUID alone ends in the bar, one by number alone starts with it.
        keys << sCaseGUID + u'|' + sCaseID;
        // The number counts only when no GUID comes with it: an unknown GUID together with
        // 2031-0001 is not found.
        if (sCaseGUID == kCase || (sCaseGUID.isEmpty() && sCaseID == u"2031-0001")) {
            sCaseGUID = kCase;
            sCaseID = QStringLiteral("2031-0001");
            sDataXml = QStringLiteral("<row><col name='case_id' value='2031-0001'/></row>");
        } else {
            // On a miss the text alone is set; both keys and the data stay as the caller passed
            // them.
            sErrMsg = QStringLiteral("指定的卷宗没有找到。");
        }
    }
    QStringList keys;
};

using pmtest::rowOf;

// The row the rules build, by column, and its column order.
std::map<QString, QString> built(const Rules &rules, QStringList *order = nullptr)
{
    QString xml;
    QString error;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a failure the helper goes on and returns whatever columns it could read.
    EXPECT_TRUE(rules.Build(xml, error)) << error.toStdString();
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(xml));
    std::map<QString, QString> columns;
    for (const PcuGeneralItemPtr &item : row) {
        // The map sorts by name and lets a repeated column overwrite the earlier one, so neither
        // order nor duplicates show in it. The separate list keeps both visible.
        columns[item->Name()] = item->Value();
        if (order)
            *order << item->Name();
    }
    return columns;
}

// The employee is set before the reset because the reset copies it into the owner and creator
// columns. The reset also reads the clock, so a test that compares times creates its Clock first.
// Mode 0 is a new task, 1 an edit and 2 a view.
Rules newRules(qint32 nMode = 0)
{
    Rules rules;
    rules.SetCurrentEmp(kEmp);
    rules.SetMode(nMode);
    rules.Reset(0);
    return rules;
}

} // namespace

// At 14:35:20 the seconds are dropped and an hour is added, giving a start of 15:35:00; the
// deadline follows one hour later at 16:35:00. Level 0 clears the links to owner, case and
// customer, the two flags and the alert settings, while level 1 leaves them alone.
TEST(PMTaskFormRules, ResetTakesThePresentMinutePlusAnHourAndLevelOneKeepsTheLinks)
{
    Clock clock("2031-03-04 14:35:20");
    Rules rules = newRules();
    // The record is filled with values that a full reset does not give, so a field the reset
    // passes over shows up in the comparison.
    rules.record.sGuid = QStringLiteral("{OLD}");
    rules.record.sSubject = QStringLiteral("旧任务");
    rules.record.sDesc = QStringLiteral("旧描述");
    rules.record.sPlace = QStringLiteral("法院");
    rules.record.sRemark = QStringLiteral("备注");
    rules.record.nStatus = 2;
    rules.record.nPriority = 1;
    rules.record.sEmpGUID = kOtherEmp;
    rules.record.sCaseGUID = kCase;
    rules.caseId = QStringLiteral("2031-0001");
    rules.record.sCustomerGUID = QStringLiteral("{CUSTOMER}");
    rules.record.bCaseRelated = rules.record.bContactLog = true;
    rules.record.nAlertOffsetMinute = 30;
    rules.record.sAlertMobile = QStringLiteral("13800000000;");

    struct Case
    {
        qint32 level;
        std::map<QString, QString> expected;
    };
    // Eleven columns come out the same at both levels. The seven added to each copy below complete
    // the eighteen of the row.
    const std::map<QString, QString> common = {
        {"_guid_", ""},           {"task_type", "1"},   {"task_subject", ""},
        {"task_desc", ""},        {"task_place", ""},   {"remark", ""},
        {"task_from_time", "2031-03-04 15:35:00"},      {"task_to_time", "2031-03-04 16:35:00"},
        {"task_status", "0"},     {"task_priority", "0"}, {"create_emp_guid", kEmp},
    };
    std::map<QString, QString> kept = common;
    // A map's insert does not replace a key that is already there, so this works because the added
    // names do not occur in the common part. A column whose value depends on the level belongs in
    // both inserts, not in the common map.
    kept.insert({{"emp_guid", kOtherEmp}, {"case_guid", kCase}, {"customer_guid", "{CUSTOMER}"},
                 {"case_related_flag", "1"}, {"contact_log_flag", "1"}, {"alert_offset_minute", "30"},
                 {"alert_mobile", "13800000000;"}});
    std::map<QString, QString> fresh = common;
    fresh.insert({{"emp_guid", kEmp}, {"case_guid", ""}, {"customer_guid", ""}, {"case_related_flag", "0"},
                  {"contact_log_flag", "0"}, {"alert_offset_minute", "-1"}, {"alert_mobile", ""}});
    // Level 1 has to run first: both passes use the same object, and level 0 wipes the very links
    // that level 1 is expected to keep.
    for (const Case &c : {Case{1, kept}, Case{0, fresh}}) {
        SCOPED_TRACE(c.level);
        rules.Reset(c.level);
        QStringList order;
        EXPECT_EQ(built(rules, &order), c.expected);
        // Checked apart from the values, because the map above has lost the order in which the
        // columns were written.
        EXPECT_EQ(order, PMTaskRecord::FieldNames());
        // The case number is form state and not a column of the row, so the comparison of the
        // built row does not cover it.
        EXPECT_EQ(rules.caseId, c.level == 1 ? QStringLiteral("2031-0001") : QString());
    }

    // Without a host neither employee is set.
    Rules hostless;
    // Both columns are still written, just empty; at() would throw if one were left out.
    hostless.Reset(0);
    EXPECT_EQ(built(hostless).at("emp_guid"), QString());
    EXPECT_EQ(built(hostless).at("create_emp_guid"), QString());
}

// What each column of a given row reads as, and how the row is written back.
TEST(PMTaskFormRules, TheRowReadsOverTheResetAndWritesItsEighteenColumns)
{
    struct Case
    {
        const char *name;
        QString row;
        // The written columns that differ from the reset's.
        std::map<QString, QString> changed;
    };
    // A missing task_type reads as 0 and missing times as none, which is why most rows repeat the
    // preset's values for them. A missing status, priority, owner, creator or lead time keeps the
    // reset's value. Column names match in any letter case, as TASK_STATUS shows. For text that is
    // no number, the priority becomes 0, a flag becomes 0 and the lead time stays at -1; a flag of
    // 3 is written back as 1. The zero date-time 1899-12-30 00:00:00 and a word such as "明天" both
    // give an empty time.
    const std::vector<Case> cases = {
        // The row replaces the preset times: no times in it, none in the record.
        {"empty row", QStringLiteral("<row/>"),
         {{"task_type", "0"}, {"task_from_time", ""}, {"task_to_time", ""}}},
        {"the desktop's preset: a date and the zero date-time",
         rowOf({{"task_from_time", "2031-03-04"}, {"task_to_time", "1899-12-30 00:00:00"}}),
         {{"task_type", "0"}, {"task_from_time", "2031-03-04 00:00:00"}, {"task_to_time", ""}}},
        {"older forms and no date",
         rowOf({{"task_type", "x"}, {"task_from_time", "2031/3/5 9:05"}, {"task_to_time", "明天"}}),
         {{"task_type", "0"}, {"task_from_time", "2031-03-05 09:05:00"}, {"task_to_time", ""}}},
        {"status, priority and employees only when present",
         rowOf({{"task_type", "1"}, {"TASK_STATUS", "2"}, {"task_from_time", "2031-03-04 15:35:00"},
                {"task_to_time", "2031-03-04 16:35:00"}}),
         {{"task_status", "2"}}},
        {"numbers that are none",
         rowOf({{"task_type", "1"}, {"task_priority", "high"}, {"alert_offset_minute", "soon"},
                {"case_related_flag", "yes"}, {"contact_log_flag", "3"}, {"task_from_time", "2031-03-04 15:35:00"},
                {"task_to_time", "2031-03-04 16:35:00"}}),
         {{"task_priority", "0"}, {"contact_log_flag", "1"}}},
        {"texts as given, other columns dropped",
         rowOf({{"_guid_", "{T1}"}, {"task_type", "1"}, {"task_subject", "起诉状"}, {"task_desc", "一\r\n二"},
                {"emp_guid", kOtherEmp}, {"create_emp_guid", kOtherEmp}, {"read_flag", "1"},
                {"alert_offset_minute", "15"}, {"alert_mobile", "13800000000;"},
                {"task_from_time", "2031-03-04 15:35:00"}, {"task_to_time", "2031-03-04 16:35:00"}}),
         {{"_guid_", "{T1}"}, {"task_subject", "起诉状"}, {"task_desc", "一\r\n二"}, {"emp_guid", kOtherEmp},
          {"create_emp_guid", kOtherEmp}, {"alert_offset_minute", "15"}, {"alert_mobile", "13800000000;"}}},
    };
    Clock clock("2031-03-04 14:35:20");
    // The baseline comes from the rules themselves, so the cases below state differences only. Its
    // absolute values are pinned by the reset test above.
    const std::map<QString, QString> reset = built(newRules());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh object. Parsing leaves some absent columns as they were, so the
        // status 2 of one row would otherwise show up in the next.
        Rules rules = newRules();
        QString error;
        QString caseError;
        // No look-up object is needed, because none of these rows names a case; for the same
        // reason the case error has to stay empty.
        ASSERT_TRUE(rules.Parse(c.row, nullptr, error, caseError)) << error.toStdString();
        std::map<QString, QString> expected = reset;
        for (const auto &[name, value] : c.changed)
            expected[name] = value;
        EXPECT_EQ(built(rules), expected);
        EXPECT_EQ(caseError, QString());
    }

    // Not XML: the parser's text, the record as it was.
    Rules rules = newRules();
    QString error;
    QString caseError;
    EXPECT_FALSE(rules.Parse(QStringLiteral("<row><col"), nullptr, error, caseError));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(built(rules), reset);
}

// The input is on by default: a missing option or unreadable XML leaves it on. Once the option is
// there, its number decides, and an empty value or a text such as "x" counts as 0 and turns it
// off. The sign does not matter, so -2 is on.
TEST(PMTaskFormRules, CaseInputIsOnOnlyWithoutTheOptionOrWithANonZeroNumber)
{
    struct Case
    {
        const char *name;
        QString options;
        bool caseInput;
    };
    const Case cases[] = {
        {"missing", QStringLiteral("<row><col name='case_guid' value='{C}'/></row>"), true},
        {"not XML", QStringLiteral("<row"), true},
        {"1", rowOf({{"case_input", "1"}}), true},
        {"-2", rowOf({{"case_input", "-2"}}), true},
        {"0", rowOf({{"case_input", "0"}}), false},
        {"empty", rowOf({{"case_input", ""}}), false},
        {"x", rowOf({{"case_input", "x"}}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No mode, employee or reset is set up here; reading the options does not depend on them.
        Rules rules;
        rules.ReadOptions(c.options);
        EXPECT_EQ(rules.CaseInput(), c.caseInput);
    }
}

// A named case is looked up by its GUID; one the helper cannot find stays linked for the save.
// A typed number links only what the helper finds.
TEST(PMTaskFormRules, TheCaseLinkFollowsTheLookUp)
{
    Clock clock("2031-03-04 14:35:20");
    CaseEvents events;
    Rules rules = newRules(1);
    QString error;
    QString caseError;
    ASSERT_TRUE(rules.Parse(rowOf({{"case_guid", kCase}}), &events, error, caseError));
    // One look-up, by GUID with an empty number. The number expected next can only have come from
    // the helper's answer, as the row holds none.
    EXPECT_EQ(events.keys, QStringList{kCase + u'|'});
    EXPECT_EQ(rules.caseId, QStringLiteral("2031-0001"));
    EXPECT_EQ(caseError, QString());

    const QString hidden = QStringLiteral("{HIDDEN}");
    // Parsing still succeeds when the case is not found; the helper's text goes to the separate
    // case error. The same object is used again, so the number found before must also be gone.
    ASSERT_TRUE(rules.Parse(rowOf({{"case_guid", hidden}}), &events, error, caseError));
    EXPECT_EQ(caseError, QStringLiteral("指定的卷宗没有找到。"));
    EXPECT_EQ(rules.caseId, QString());
    EXPECT_EQ(built(rules).at("case_guid"), hidden);

    struct Typed
    {
        const char *number;
        bool found;
        QString linked;
    };
    // The unknown number comes first, while {HIDDEN} is still linked. The expected empty link
    // shows that a failed typed look-up drops the old link, unlike a failed look-up during
    // parsing.
    for (const Typed &t : {Typed{"2031-9999", false, {}}, Typed{"2031-0001", true, kCase}}) {
        SCOPED_TRACE(t.number);
        // The helper matches a number only when the GUID is empty, so the typed number must be
        // sent without the linked one.
        EXPECT_EQ(rules.RetrieveCase(&events, QLatin1String(t.number), false, error), t.found);
        // The error variable is shared by both rounds and still holds the first round's text,
        // which a successful look-up has to clear.
        EXPECT_EQ(error.isEmpty(), t.found);
        EXPECT_EQ(rules.record.sCaseGUID, t.linked);
    }
    // Link and shown number go together; a number left behind would name a case that the saved row
    // no longer carries.
    rules.ClearCase();
    EXPECT_EQ(built(rules).at("case_guid"), QString());
    EXPECT_EQ(rules.caseId, QString());
}

TEST(PMTaskFormRules, ChecksRunInOrderWithTheirTextsAndFocus)
{
    Clock clock("2031-03-04 14:35:20");
    struct Case
    {
        const char *name;
        qint32 mode;
        Rules::Input input;
        // Yes/No answers in the order asked; the questions asked are compared.
        std::vector<bool> answers;
        QStringList asked;
        // The checks in their order: 1 subject, 2 start after the deadline, 3 past start refused,
        // 4 past deadline refused, 5 owner, 6 lead time. Number 7, the SMS numbers, has its own
        // test below. Numbers 3 and 4 carry no message, as the user has just answered the
        // question.
        qint32 failure; // 0: passes
        QString message;
        Focus focus;
    };
    const QString pastStart = QStringLiteral("你输入的任务开始时间已经过期，确定继续吗？");
    const QString pastEnd = QStringLiteral("你输入的任务结束时间已经过期，确定继续吗？");
    // An input that passes every check. Each case changes a copy of it, so a failure can be traced
    // to that change alone.
    Rules::Input good;
    good.subject = QStringLiteral("准备起诉状");
    good.from = at("2031-03-04 15:35:00");
    good.to = at("2031-03-04 16:35:00");
    good.empChosen = true;
    const auto with = [&](auto change) {
        Rules::Input in = good;
        change(in);
        return in;
    };
    const Rules::Input noTimes = with([](Rules::Input &in) { in.from = in.to = {}; });
    // Start and deadline are compared with each other only when both are given, and equal ones
    // pass. A start of 14:35:00 already counts as past at 14:35:20, because the clock's seconds
    // take part. Midnight is the exception: it stands for the whole day, so 2031-03-04 00:00
    // raises no question on that day, while 2031-03-03 00:00 does. Edit and view ask nothing about
    // past times, yet the order of the times and the owner are still checked in edit.
    const std::vector<Case> cases = {
        {"passes", 0, good, {}, {}, 0, {}, Focus::None},
        {"no times pass", 0, noTimes, {}, {}, 0, {}, Focus::None},
        {"subject of blanks", 0, with([](Rules::Input &in) { in.subject = QStringLiteral(" 　 "); }),
         {}, {}, 1, QStringLiteral("请输入该任务的主题。"), Focus::Subject},
        {"subject before everything", 0,
         with([](Rules::Input &in) { in.subject.clear(); in.empChosen = false; in.from = at("2031-03-04 17:00:00"); }),
         {}, {}, 1, QStringLiteral("请输入该任务的主题。"), Focus::Subject},
        {"start a minute after the deadline", 1, with([](Rules::Input &in) { in.from = in.to.addSecs(60); }), {}, {},
         2, QStringLiteral("任务开始时间超过了结束时间，请检查。"), Focus::ToDate},
        {"start equal to the deadline", 0, with([](Rules::Input &in) { in.from = in.to; }), {}, {}, 0, {}, Focus::None},
        {"start without a deadline", 0, with([](Rules::Input &in) { in.to = {}; }), {}, {}, 0, {}, Focus::None},
        {"past start, No", 0, with([](Rules::Input &in) { in.from = at("2031-03-04 14:35:00"); }), {false},
         {pastStart}, 3, {}, Focus::FromDate},
        {"past start, Yes", 0, with([](Rules::Input &in) { in.from = at("2031-03-04 14:35:00"); }), {true},
         {pastStart}, 0, {}, Focus::None},
        // A date without a time is the whole day: today's is not past, yesterday's is.
        {"today without a time", 0,
         with([](Rules::Input &in) { in.from = in.to = Rules::ComposeTime(QDate(2031, 3, 4), {}); }), {}, {}, 0, {},
         Focus::None},
        {"yesterday without a time", 0,
         with([](Rules::Input &in) { in.from = Rules::ComposeTime(QDate(2031, 3, 3), {}); }), {false}, {pastStart}, 3,
         {}, Focus::FromDate},
        {"a deadline of yesterday without a time", 0,
         with([](Rules::Input &in) { in.from = {}; in.to = Rules::ComposeTime(QDate(2031, 3, 3), {}); }), {false},
         {pastEnd}, 4, {}, Focus::ToDate},
        {"past start Yes, past deadline No", 0,
         with([](Rules::Input &in) { in.from = at("2031-03-01 09:00:00"); in.to = at("2031-03-02 09:00:00"); }),
         {true, false}, {pastStart, pastEnd}, 4, {}, Focus::ToDate},
        {"past deadline alone", 0, with([](Rules::Input &in) { in.from = {}; in.to = at("2031-03-04 14:00:00"); }),
         {false}, {pastEnd}, 4, {}, Focus::ToDate},
        {"no question in edit", 1,
         with([](Rules::Input &in) { in.from = at("2031-03-01 09:00:00"); in.to = at("2031-03-02 09:00:00"); }), {},
         {}, 0, {}, Focus::None},
        {"no question in view", 2, with([](Rules::Input &in) { in.from = at("2031-03-01 09:00:00"); }), {}, {}, 0, {},
         Focus::None},
        {"no owner", 1, with([](Rules::Input &in) { in.empChosen = false; }), {}, {}, 5,
         QStringLiteral("请选择该任务所属员工。"), Focus::Emp},
        {"owner after the questions", 0,
         with([](Rules::Input &in) { in.empChosen = false; in.from = at("2031-03-04 10:00:00"); }), {true},
         {pastStart}, 5, QStringLiteral("请选择该任务所属员工。"), Focus::Emp},
        {"lead time missing", 0, with([](Rules::Input &in) { in.alert = true; }), {}, {}, 6,
         QStringLiteral("请选择提醒的提前时间。"), Focus::AlertOffset},
        {"lead time chosen", 0, with([](Rules::Input &in) { in.alert = in.alertOffsetChosen = true; }), {}, {}, 0, {},
         Focus::None},
        {"lead time unasked without the alert box", 0, with([](Rules::Input &in) { in.alertOffsetChosen = false; }),
         {}, {}, 0, {}, Focus::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules(c.mode);
        QStringList asked;
        std::size_t next = 0;
        // Every question is logged, and one beyond the prepared answers gets No. An unexpected
        // question thus shows in the comparison of the lists instead of reading past the end of
        // the answers.
        const auto ask = [&](const QString &question) {
            asked << question;
            return next < c.answers.size() ? c.answers[next++] : false;
        };
        const std::optional<Rules::Failure> failure = rules.Check(c.input, ask);
        EXPECT_EQ(asked, c.asked);
        // For a passing case this is the last comparison; its message and focus in the table are
        // not looked at.
        ASSERT_EQ(failure.has_value(), c.failure != 0);
        if (failure) {
            EXPECT_EQ(failure->number, c.failure);
            EXPECT_EQ(failure->message, c.message);
            EXPECT_EQ(failure->focus, c.focus);
        }
    }
}

// The number input's check runs once per save, only with the SMS box ticked, and its failure stops
// the save without a text of the form's own.
TEST(PMTaskFormRules, TheSmsNumbersAreCheckedOnceAndAFailureStopsTheSave)
{
    Clock clock("2031-03-04 14:35:20");
    struct Case
    {
        const char *name;
        bool ticked;
        bool numbersOk;
        int checks;
        bool passes;
    };
    // In the last case the numbers are marked faulty on purpose: it passes because the check is
    // not called at all while the box is unticked.
    for (const Case &c : {Case{"stored numbers pass", true, true, 1, true}, Case{"a faulty number", true, false, 1, false},
                          Case{"box not ticked", false, false, 0, true}}) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules(1);
        Rules::Input in;
        in.subject = QStringLiteral("开庭");
        in.empChosen = true;
        // The lead time counts as chosen so that check 6 passes and the SMS check is reached.
        in.alert = in.alertOffsetChosen = true;
        in.alertMobile = c.ticked;
        int checks = 0;
        // The lambda refers to the counter and the case, both of which outlive the call to Check
        // below. The count also shows a second call, which the result alone would hide.
        in.mobileNumbersOk = [&] {
            ++checks;
            return c.numbersOk;
        };
        // An empty question function is enough: the mode is edit and the input has no times, so
        // there is nothing to ask.
        const std::optional<Rules::Failure> failure = rules.Check(in, {});
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(!failure.has_value(), c.passes);
        if (failure) {
            EXPECT_EQ(failure->number, 7);
            EXPECT_EQ(failure->message, QString());
        }
    }
}

// After the controls are read: a new task is of kind 1, created by the current employee, and keeps
// the GUID it got at its first save; the next after "继续添加" gets a new one. An edit keeps all.
TEST(PMTaskFormRules, ANewTaskGetsItsGuidOnceAndTheNextOneANewOne)
{
    Clock clock("2031-03-04 14:35:20");
    Rules rules = newRules();
    // Kind and creator are set wrong first, to show that completing a new task overwrites them.
    rules.record.nTaskType = 0;
    rules.record.sCreateEmpGUID = kOtherEmp;
    rules.Complete();
    const QString first = rules.record.sGuid;
    // 38 characters are 32 hex digits, four hyphens and the two braces.
    EXPECT_TRUE(first.startsWith(u'{') && first.endsWith(u'}') && first.size() == 38) << first.toStdString();
    EXPECT_EQ(first, first.toUpper());
    EXPECT_EQ(rules.record.nTaskType, 1);
    EXPECT_EQ(rules.record.sCreateEmpGUID, kEmp);
    // A refused save: the retry sends the same GUID.
    rules.Complete();
    EXPECT_EQ(rules.record.sGuid, first);
    // Even the level 1 reset empties the GUID, and an empty GUID is what makes the next completion
    // create one. Without the reset the second task would be sent under the first one's GUID.
    rules.Reset(1);
    rules.Complete();
    EXPECT_NE(rules.record.sGuid, first);
    // Needed beside the comparison above, which an empty GUID would also satisfy.
    EXPECT_FALSE(rules.record.sGuid.isEmpty());

    // All three values differ from what a new task would get, so any of them being replaced in
    // edit mode would be noticed.
    Rules edit = newRules(1);
    edit.record.sGuid = QStringLiteral("{STORED}");
    edit.record.nTaskType = 3;
    edit.record.sCreateEmpGUID = kOtherEmp;
    edit.Complete();
    EXPECT_EQ(edit.record.sGuid, QStringLiteral("{STORED}"));
    EXPECT_EQ(edit.record.nTaskType, 3);
    EXPECT_EQ(edit.record.sCreateEmpGUID, kOtherEmp);
}

// A time without a date gives no date-time at all. Seconds are cut off and not rounded: 09:05:59
// becomes 09:05:00.
TEST(PMTaskFormRules, ComposedTimesDropSecondsAndADateAloneIsMidnight)
{
    struct Case
    {
        QDate date;
        QTime time;
        QDateTime expected;
    };
    // The empty QTime in the second case is an invalid time, not 00:00, and still has to yield
    // midnight of the given date.
    for (const Case &c : {Case{{}, QTime(9, 0), {}}, Case{QDate(2031, 3, 4), {}, at("2031-03-04 00:00:00")},
                          Case{QDate(2031, 3, 4), QTime(9, 5, 59), at("2031-03-04 09:05:00")}}) {
        // The first case expects an invalid date-time, whose text is empty, so a failure there
        // shows a blank trace.
        SCOPED_TRACE(c.expected.toString().toStdString());
        EXPECT_EQ(Rules::ComposeTime(c.date, c.time), c.expected);
    }
}
