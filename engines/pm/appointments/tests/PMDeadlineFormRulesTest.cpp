// SPDX-License-Identifier: GPL-3.0-or-later
// The deadline forms' rules: the reset by an injected clock, the row columns of each kind and mode,
// the end that follows from the start, the row read back, and the checks in order.
#include "PMDeadlineFormRules.h"
#include "PMTestRows.h"

#include "PMAppointmentFormRules.h"

#include "PMAppointmentRecord.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Rules = PMDeadlineFormRules;
using Focus = Rules::Focus;

// The current employee and the matching contact go into SetCurrentEmp as a pair. kOther is a
// second employee, so that a test can tell a value taken from the entry or the row from the one
// the reset filled in.
const QString kEmp = QStringLiteral("{0A550000-0000-0000-0000-E00000000001}");
const QString kContact = QStringLiteral("{0A550000-0000-0000-0000-D00000000001}");
const QString kOther = QStringLiteral("{0A550000-0000-0000-0000-E00000000002}");
const QString kCase = QStringLiteral("{0A550000-0000-0000-0000-C00000000001}");

// The text must have exactly this form, down to the minute; anything else, such as a text with
// seconds, gives an invalid QDateTime. It serves both the clock and the expected starts, so both
// go through the same parsing.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The clock stands at the given moment for the test's lifetime.
struct Clock
{
    // Installs a clock that answers the same moment at every call. It has to exist before the
    // rules are reset, because the reset takes the start from it.
    explicit Clock(const char *text)
    {
        const QDateTime when = at(text);
        // The moment is captured by value: the function is called long after this constructor and
        // its local have gone.
        PMAppointmentFormRules::SetClock([when] { return when; });
    }
    // The clock is set through a static call and not held by a form, so one left behind would also
    // be read by later tests. The empty function takes it out again.
    ~Clock() { PMAppointmentFormRules::SetClock({}); }
};

using Columns = std::vector<std::pair<QString, QString>>;

// Takes a row apart into name and value pairs in the order they were written. A map would lose the
// order and any repeated column, and the tests compare both.
Columns columnsOf(const QString &sRowXml)
{
    PcuGeneralItems row;
    // An unreadable row is reported here, and the caller's own comparisons still run on what was
    // parsed.
    EXPECT_TRUE(row.Parse(sRowXml));
    Columns cols;
    for (const PcuGeneralItemPtr &item : row)
        cols.emplace_back(item->Name(), item->Value());
    return cols;
}

// The marker keeps two results apart that would otherwise look alike: a column written with an
// empty value gives "", a column left out gives "<missing>". A hearing, for example, writes an
// empty alert_mobile but no customer_guid at all.
QString valueOf(const Columns &cols, const char *name)
{
    for (const auto &[n, v] : cols) {
        if (n == QLatin1String(name))
            return v;
    }
    return QStringLiteral("<missing>");
}

// Comparing this list with an expected one checks the set of columns and their sequence in one
// step.
QStringList namesOf(const Columns &cols)
{
    QStringList names;
    for (const auto &col : cols)
        names << col.first;
    return names;
}

using pmtest::rowOf;

// Makes rules as a freshly opened form has them. The employee and the mode are set before Reset,
// which copies the employee into the owner and the creator and asks the clock for the start;
// callers therefore set up a Clock first. Mode 0 is a new entry, mode 1 an edit.
Rules newRules(qint32 nType, qint32 nMode = 0)
{
    Rules rules(nType);
    rules.SetCurrentEmp(kEmp, kContact);
    rules.SetMode(nMode);
    rules.Reset();
    return rules;
}

// Kinds with a time start at the next full hour, strictly after now: 10:20 and 10:00 both give
// 11:00. Late in the evening this carries into the next day, and from 31 December 23:00 into the
// next year. The two date-only kinds stay on today at 00:00, even at 23:40.
TEST(PMDeadlineFormRules, TheResetStartsAtTheNextFullHourOrToday)
{
    struct Case
    {
        qint32 type;
        const char *now;
        const char *start;
    };
    const Case cases[]{
        {PPAT_APP_TYPE_KTRQ, "2031-03-04 10:20", "2031-03-04 11:00"},
        {PPAT_APP_TYPE_KTRQ, "2031-03-04 10:00", "2031-03-04 11:00"},
        {PPAT_APP_TYPE_KTRQ, "2031-03-04 23:40", "2031-03-05 00:00"},
        {PPAT_APP_TYPE_KTRQ, "2031-12-31 23:00", "2032-01-01 00:00"},
        {PPAT_APP_TYPE_ZCCS, "2031-03-04 10:20", "2031-03-04 11:00"},
        {PPAT_APP_TYPE_QTRQ, "2031-03-04 23:40", "2031-03-05 00:00"},
        {PPAT_APP_TYPE_HTDQ, "2031-03-04 10:20", "2031-03-04 00:00"},
        {PPAT_APP_TYPE_HTDQ, "2031-03-04 23:40", "2031-03-04 00:00"},
        {PPAT_APP_TYPE_CCBQ, "2031-03-04 00:00", "2031-03-04 00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.type).arg(QLatin1String(c.now)).toStdString());
        // Built anew in each round and ahead of the rules, since newRules resets at once and reads
        // it.
        Clock clock(c.now);
        Rules rules = newRules(c.type);
        EXPECT_EQ(rules.from, at(c.start));
        EXPECT_EQ(rules.empGuid, kEmp);
        EXPECT_EQ(rules.createEmpGuid, kEmp);
        // -1 stands for no alert. Zero would not do, as it is a lead time of its own; a row
        // holding 0 reads back as 0 further down.
        EXPECT_EQ(rules.alertOffsetMinute, -1);
        EXPECT_EQ(rules.guid, QString());
        // The resubmission alone starts with a customer, and it is the current employee's contact
        // GUID, not the employee GUID.
        EXPECT_EQ(rules.customerGuid, c.type == PPAT_APP_TYPE_ZCCS ? kContact : QString());
    }
}

// Each kind in new and edit mode: which columns, in which order, with which values.
TEST(PMDeadlineFormRules, EachKindAndModeWritesItsColumns)
{
    // The leading columns of a new entry. Apart from _guid_, an edit leaves them out, so that
    // saving it cannot overwrite what is stored there; the other deadline is the exception for its
    // subject and whole-day flag.
    const QStringList newHead{"_guid_", "app_type", "app_subject", "app_status", "app_appearance", "app_priority",
                              "all_day_flag", "meeting_flag", "private_flag", "contact_log_flag"};
    const QStringList tail{"app_from_time", "app_to_time", "emp_guid", "create_emp_guid"};
    const QStringList caseAndAlert{"case_related_flag", "case_guid", "alert_offset_minute", "alert_mobile"};
    struct Case
    {
        qint32 type;
        qint32 mode;
        QStringList names;
        QString subject; // "<missing>" when not written
        QString allDay;
    };
    const QString missing = QStringLiteral("<missing>");
    // For four kinds the subject is the fixed caption and stands in the head. The other deadline
    // takes its subject from the user, so it is written after the flags and again in an edit. It
    // also repeats all_day_flag in an edit, because its time box can change that flag.
    const QList<Case> cases{
        {PPAT_APP_TYPE_KTRQ, 0, newHead + QStringList{"app_desc", "app_place"} + tail + caseAndAlert, "开庭日期", "0"},
        {PPAT_APP_TYPE_HTDQ, 0, newHead + QStringList{"app_desc", "remark"} + tail + caseAndAlert, "合同到期日", "1"},
        {PPAT_APP_TYPE_ZCCS, 0, newHead + QStringList{"app_desc", "remark"} + tail + QStringList{"customer_guid"} + caseAndAlert,
         "再次呈送日期", "0"},
        {PPAT_APP_TYPE_CCBQ, 0, newHead + QStringList{"app_desc", "remark"} + tail + caseAndAlert, "财产保全到期日", "1"},
        {PPAT_APP_TYPE_QTRQ, 0,
         QStringList{"_guid_", "app_type", "app_status", "app_appearance", "app_priority", "all_day_flag", "meeting_flag",
                     "private_flag", "contact_log_flag", "app_subject", "app_desc", "app_place"} + tail + caseAndAlert,
         "递交证据", "0"},
        {PPAT_APP_TYPE_KTRQ, 1, QStringList{"_guid_", "app_desc", "app_place"} + tail + caseAndAlert, missing, missing},
        {PPAT_APP_TYPE_HTDQ, 1, QStringList{"_guid_", "app_desc", "remark"} + tail + caseAndAlert, missing, missing},
        {PPAT_APP_TYPE_ZCCS, 1, QStringList{"_guid_", "app_desc", "remark"} + tail + QStringList{"customer_guid"} + caseAndAlert,
         missing, missing},
        {PPAT_APP_TYPE_CCBQ, 1, QStringList{"_guid_", "app_desc", "remark"} + tail + caseAndAlert, missing, missing},
        {PPAT_APP_TYPE_QTRQ, 1, QStringList{"_guid_", "all_day_flag", "app_subject", "app_desc", "app_place"} + tail + caseAndAlert,
         "递交证据", "0"},
    };
    Clock clock("2031-03-04 09:20");
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 mode %2").arg(c.type).arg(c.mode).toStdString());
        Rules rules = newRules(c.type, c.mode);
        // The case does not come from the entry. It is set on the rules after the reset, and Read
        // has to leave it alone for Build to write it.
        rules.caseGuid = kCase;
        Rules::Entry e;
        // The blanks around subject and text must be gone in the row, while the line break inside
        // the description has to survive.
        e.subject = QStringLiteral(" 递交证据 ");
        e.text = QStringLiteral(" 第三法庭 ");
        e.desc = QStringLiteral("带上证据\n原件");
        e.date = QDate(2031, 4, 1);
        e.time = QTime(9, 30);
        // Differs from the current employee on purpose: emp_guid must take this one and
        // create_emp_guid must not.
        e.emp = kOther;
        e.customer = kContact;
        // Read moves the entry into the rules and Build writes the row from the rules, so the
        // order matters: Build before Read would write the values of the reset.
        rules.Read(e);
        QString xml;
        QString error;
        ASSERT_TRUE(rules.Build(xml, error)) << error.toStdString();
        const Columns cols = columnsOf(xml);
        EXPECT_EQ(namesOf(cols), c.names);
        EXPECT_EQ(valueOf(cols, "app_subject"), c.subject);
        EXPECT_EQ(valueOf(cols, "all_day_flag"), c.allDay);
        // The fixed values below belong to a new entry; in an edit the same columns must be
        // absent, not merely empty.
        const bool isNew = c.mode == 0;
        EXPECT_EQ(valueOf(cols, "app_type"), isNew ? QString::number(c.type) : missing);
        EXPECT_EQ(valueOf(cols, "app_status"), isNew ? QStringLiteral("0") : missing);
        EXPECT_EQ(valueOf(cols, "app_appearance"), isNew ? QStringLiteral("1") : missing);
        EXPECT_EQ(valueOf(cols, "app_priority"), isNew ? QStringLiteral("10") : missing);
        EXPECT_EQ(valueOf(cols, "meeting_flag"), isNew ? QStringLiteral("0") : missing);
        EXPECT_EQ(valueOf(cols, "case_related_flag"), QStringLiteral("1"));
        EXPECT_EQ(valueOf(cols, "case_guid"), kCase);
        EXPECT_EQ(valueOf(cols, "emp_guid"), kOther);
        // A new entry is created by the current employee and gets its GUID at the save.
        EXPECT_EQ(valueOf(cols, "create_emp_guid"), kEmp);
        // No stored row was parsed before this edit, so it has no GUID and writes an empty one.
        // The new entry must have been given one.
        EXPECT_EQ(valueOf(cols, "_guid_").isEmpty(), !isNew);
        // The resubmission has no description; the others keep it, trimmed.
        EXPECT_EQ(valueOf(cols, "app_desc"), c.type == PPAT_APP_TYPE_ZCCS ? QString() : QStringLiteral("带上证据\n原件"));
        EXPECT_EQ(valueOf(cols, "alert_offset_minute"), QStringLiteral("-1"));
        EXPECT_EQ(valueOf(cols, "alert_mobile"), QString());
        // One text field serves two columns: the hearing and the other deadline store it as the
        // place, the remaining three as the remark.
        const char *textColumn = c.type == PPAT_APP_TYPE_KTRQ || c.type == PPAT_APP_TYPE_QTRQ ? "app_place" : "remark";
        EXPECT_EQ(valueOf(cols, textColumn), QStringLiteral("第三法庭"));
        EXPECT_EQ(valueOf(cols, "customer_guid"), c.type == PPAT_APP_TYPE_ZCCS ? kContact : missing);
    }
}

// The start from the pickers and the end that follows from it.
TEST(PMDeadlineFormRules, TheEndFollowsFromTheStartByKind)
{
    // Start and end are kept as text because the form of the value is under test too: a start at
    // midnight is written as the date alone.
    struct Case
    {
        const char *name;
        qint32 type;
        qint32 mode;
        QDate date;
        QTime time; // null: the time box cleared
        QString from;
        QString to;
        QString allDay; // "<missing>": not written
    };
    const QString missing = QStringLiteral("<missing>");
    const QDate day(2031, 4, 1);
    // The hearing and the timed other deadline last four hours, so 21:00 ends at 01:00 on the next
    // day. The resubmission ends when it starts. The date-only kinds drop a given time: 09:30
    // still yields "2031-04-01" for both ends. A hearing at 00:00 is not whole-day; its start
    // shows no time, but its end is 04:00:00.
    const QList<Case> cases{
        {"hearing in the morning", PPAT_APP_TYPE_KTRQ, 0, day, QTime(9, 30), "2031-04-01 09:30:00", "2031-04-01 13:30:00", "0"},
        {"hearing at night", PPAT_APP_TYPE_KTRQ, 0, day, QTime(21, 0), "2031-04-01 21:00:00", "2031-04-02 01:00:00", "0"},
        {"hearing at the year's end", PPAT_APP_TYPE_KTRQ, 1, QDate(2031, 12, 31), QTime(22, 15), "2031-12-31 22:15:00",
         "2032-01-01 02:15:00", missing},
        {"hearing at midnight", PPAT_APP_TYPE_KTRQ, 0, day, QTime(0, 0), "2031-04-01", "2031-04-01 04:00:00", "0"},
        {"contract expiry", PPAT_APP_TYPE_HTDQ, 0, day, QTime(9, 30), "2031-04-01", "2031-04-01", "1"},
        {"preservation expiry", PPAT_APP_TYPE_CCBQ, 0, day, QTime(), "2031-04-01", "2031-04-01", "1"},
        {"resubmission", PPAT_APP_TYPE_ZCCS, 0, day, QTime(14, 15), "2031-04-01 14:15:00", "2031-04-01 14:15:00", "0"},
        {"other, whole day", PPAT_APP_TYPE_QTRQ, 0, day, QTime(), "2031-04-01", "2031-04-01", "1"},
        {"other, timed", PPAT_APP_TYPE_QTRQ, 0, day, QTime(21, 0), "2031-04-01 21:00:00", "2031-04-02 01:00:00", "0"},
        {"other, timed again in edit", PPAT_APP_TYPE_QTRQ, 1, day, QTime(8, 5), "2031-04-01 08:05:00", "2031-04-01 12:05:00", "0"},
        {"other, cleared in edit", PPAT_APP_TYPE_QTRQ, 1, day, QTime(), "2031-04-01", "2031-04-01", "1"},
    };
    Clock clock("2031-03-04 09:20");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules(c.type, c.mode);
        // An edited other deadline that was whole-day: its flag follows the time box.
        rules.allDay = c.mode == 1;
        Rules::Entry e;
        e.subject = QStringLiteral("期限");
        e.date = c.date;
        // A null time and 00:00 are different inputs. For the other deadline the null time means
        // whole-day, while midnight is an ordinary time.
        e.time = c.time;
        rules.Read(e);
        QString xml;
        QString error;
        ASSERT_TRUE(rules.Build(xml, error)) << error.toStdString();
        const Columns cols = columnsOf(xml);
        EXPECT_EQ(valueOf(cols, "app_from_time"), c.from);
        EXPECT_EQ(valueOf(cols, "app_to_time"), c.to);
        EXPECT_EQ(valueOf(cols, "all_day_flag"), c.allDay);
    }
}

// Reading a row: the values read always are emptied when missing; start, end and case stay then.
TEST(PMDeadlineFormRules, ARowReplacesWhatItsKindReads)
{
    // At 09:20 the reset puts the start at 10:00. That is the value to look for when a row without
    // app_from_time must leave the start as it was.
    Clock clock("2031-03-04 09:20");
    struct Case
    {
        const char *name;
        qint32 type;
        QString row;
        QString guid;
        QString text;
        QString from;
        QString emp;
        QString caseGuid;
        qint32 lead;
        bool allDay;
    };
    // Column names match whatever their case, as APP_PLACE and EMP_GUID show, and of a repeated
    // column the first one counts: the text read is 第一法庭. The date comes with slashes and a
    // one-digit hour, the flag 2 counts as set, and the empty case_guid is present and therefore
    // clears the case.
    const QString full = rowOf({{"_guid_", "{G}"}, {"APP_PLACE", "第一法庭"}, {"remark", "租赁合同"},
                                {"app_from_time", "2031/5/6 9:30"}, {"EMP_GUID", kOther}, {"case_guid", ""},
                                {"alert_offset_minute", "30"}, {"all_day_flag", "2"}, {"app_place", "第二法庭"}});
    // A missing start and an unreadable one differ: the first keeps 10:00 from the reset, the
    // second leaves no valid start, as does the zero date 1899-12-30. A lead time that is no
    // number becomes -1. The same full row sets the whole-day flag for the other deadline and not
    // for the hearing or the contract.
    const QList<Case> cases{
        {"the options of the case window", PPAT_APP_TYPE_KTRQ,
         rowOf({{"case_guid", kCase}, {"case_input", "0"}, {"case_related_flag", "1"}, {"app_type", "2"}}), {}, {},
         "2031-03-04 10:00:00", {}, kCase, -1, false},
        {"a stored hearing", PPAT_APP_TYPE_KTRQ, full, "{G}", "第一法庭", "2031-05-06 09:30:00", kOther, {}, 30, false},
        {"a stored contract", PPAT_APP_TYPE_HTDQ, full, "{G}", "租赁合同", "2031-05-06 09:30:00", kOther, {}, 30, false},
        {"a stored whole-day other deadline", PPAT_APP_TYPE_QTRQ, full, "{G}", "第一法庭", "2031-05-06 09:30:00", kOther, {}, 30, true},
        {"no number and no date", PPAT_APP_TYPE_QTRQ,
         rowOf({{"alert_offset_minute", "三十"}, {"all_day_flag", "是"}, {"app_from_time", "明天"}}), {}, {}, {}, {}, kCase, -1, false},
        {"the zero date", PPAT_APP_TYPE_ZCCS, rowOf({{"app_from_time", "1899-12-30"}, {"alert_offset_minute", "0"}}), {}, {}, {},
         {}, kCase, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules = newRules(c.type);
        // Both are filled beforehand to tell kept from cleared. None of the rows has alert_mobile,
        // so the number must vanish each time; the case must stay wherever the row has no
        // case_guid.
        rules.caseGuid = kCase;
        rules.alertMobile = QStringLiteral("13800000000;");
        QString error;
        ASSERT_TRUE(rules.Parse(c.row, error)) << error.toStdString();
        EXPECT_EQ(rules.guid, c.guid);
        EXPECT_EQ(rules.text, c.text);
        EXPECT_EQ(rules.from.isValid() ? rules.from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), c.from);
        EXPECT_EQ(rules.empGuid, c.emp);
        // The reset had put the current employee here and no row names a creator, so an empty
        // value shows that Parse cleared it.
        EXPECT_EQ(rules.createEmpGuid, QString());
        EXPECT_EQ(rules.caseGuid, c.caseGuid);
        EXPECT_EQ(rules.alertOffsetMinute, c.lead);
        EXPECT_EQ(rules.alertMobile, QString());
        EXPECT_EQ(rules.allDay, c.allDay);
        // Whether the time is shown depends on the kind as well as on the row: a date-only kind
        // shows none even when it is not flagged whole-day.
        EXPECT_EQ(rules.ShowsTime(), rules.Kind().hasTime && !c.allDay);
    }
    // Text that is no row changes nothing.
    Rules rules = newRules(PPAT_APP_TYPE_KTRQ);
    QString error;
    // Broken XML must fail before any field is touched; the employee from the reset is still there
    // afterwards.
    EXPECT_FALSE(rules.Parse(QStringLiteral("<row><col"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rules.empGuid, kEmp);
}

// What a kind writes reads back the same into a fresh form of the kind.
TEST(PMDeadlineFormRules, TheRowReadsBack)
{
    Clock clock("2031-03-04 09:20");
    // Takes the kinds from the rules' own list, so a kind added there is covered here without a
    // change.
    for (qint32 type : PMDeadlineKind::Types()) {
        // The null time matters most for the other deadline, which becomes whole-day with it and
        // must read back that way.
        for (const QTime &time : {QTime(16, 45), QTime()}) {
            SCOPED_TRACE(QStringLiteral("kind %1 %2").arg(type).arg(time.toString()).toStdString());
            Rules rules = newRules(type);
            Rules::Entry e;
            e.subject = QStringLiteral("仲裁期限");
            e.text = QStringLiteral("仲裁委");
            // Markup characters and both quotes have to be escaped on writing and restored on
            // reading.
            e.desc = QStringLiteral("说明<&>\"'");
            e.date = QDate(2031, 6, 30);
            e.time = time;
            e.emp = kOther;
            e.customer = kContact;
            e.alert = true;
            // 1440 minutes are one day.
            e.alertOffset = 1440;
            e.alertMobile = true;
            e.numbers = QStringLiteral("13800000000;13900000000;");
            rules.caseGuid = kCase;
            rules.Read(e);
            QString xml;
            QString error;
            ASSERT_TRUE(rules.Build(xml, error)) << error.toStdString();
            // This form gets neither a current employee nor a reset, so the values compared below
            // can have come from the row alone.
            Rules back(type);
            // Edit mode has no part in the comparisons that follow directly, but it makes the
            // Build further down write the edit's shorter row.
            back.SetMode(1);
            ASSERT_TRUE(back.Parse(xml, error)) << error.toStdString();
            EXPECT_EQ(back.guid, rules.guid);
            EXPECT_EQ(back.subject, rules.subject);
            EXPECT_EQ(back.desc, rules.desc);
            EXPECT_EQ(back.text, rules.text);
            EXPECT_EQ(back.from, rules.from);
            EXPECT_EQ(back.allDay, rules.allDay);
            EXPECT_EQ(back.empGuid, kOther);
            EXPECT_EQ(back.createEmpGuid, kEmp);
            EXPECT_EQ(back.customerGuid, type == PPAT_APP_TYPE_ZCCS ? kContact : QString());
            EXPECT_EQ(back.caseGuid, kCase);
            EXPECT_EQ(back.alertOffsetMinute, 1440);
            EXPECT_EQ(back.alertMobile, QStringLiteral("13800000000;13900000000;"));
            // An edit writes the same values again.
            QString again;
            ASSERT_TRUE(back.Build(again, error));
            const Columns first = columnsOf(xml);
            // Goes through the edit's columns and looks them up in the first row, not the other
            // way round, since the new entry has columns the edit leaves out. A column the edit
            // alone wrote would be compared with "<missing>" and fail.
            for (const auto &[name, value] : columnsOf(again))
                EXPECT_EQ(value, valueOf(first, name.toLatin1().constData())) << name.toStdString();
        }
    }
}

// The checks in order, each kind's lawyer message, the lead time and the one number check.
TEST(PMDeadlineFormRules, ChecksRunInOrder)
{
    struct Case
    {
        const char *name;
        qint32 type;
        Rules::CheckInput in;
        QString message; // empty with focus None: the number input spoke itself
        Focus focus;
        int numberChecks;
    };
    // Fills in what a form would report from its controls. It leaves empEnabled at its default,
    // under which the lawyer is checked.
    const auto input = [](const char *subject, bool empChosen, bool alert, bool offsetChosen, bool mobile) {
        Rules::CheckInput in;
        in.subject = QString::fromUtf8(subject);
        in.empChosen = empChosen;
        in.alert = alert;
        in.alertOffsetChosen = offsetChosen;
        in.alertMobile = mobile;
        return in;
    };
    const QString lawyer = QStringLiteral("请选择该出庭律师。");
    Rules::CheckInput disabled = input("", false, false, false, false);
    // As in an edit, where the list cannot be changed: asking for a lawyer would leave the user
    // with no way to answer.
    disabled.empEnabled = false;
    // The order is subject, lawyer, lead time, numbers, and the first failure ends the run. The
    // first entry breaks several rules at once and reports the subject alone. A subject of blanks
    // counts as none, and only the other deadline asks for one.
    const QList<Case> cases{
        {"other: no subject first", PPAT_APP_TYPE_QTRQ, input("  ", false, true, false, true), "请输入该限期事件的主题。",
         Focus::Subject, 0},
        {"other: no lawyer", PPAT_APP_TYPE_QTRQ, input("期限", false, true, false, true), "请选择该限期事件的处理律师。", Focus::Emp, 0},
        {"hearing: no subject asked", PPAT_APP_TYPE_KTRQ, input("", false, false, false, false), lawyer, Focus::Emp, 0},
        {"contract: the hearing's message", PPAT_APP_TYPE_HTDQ, input("", false, false, false, false), lawyer, Focus::Emp, 0},
        {"resubmission: the hearing's message", PPAT_APP_TYPE_ZCCS, input("", false, false, false, false), lawyer, Focus::Emp, 0},
        {"preservation: the hearing's message", PPAT_APP_TYPE_CCBQ, input("", false, false, false, false), lawyer, Focus::Emp, 0},
        {"a disabled list is not checked", PPAT_APP_TYPE_KTRQ, disabled, {}, Focus::None, 0},
        {"no lead time", PPAT_APP_TYPE_KTRQ, input("", true, true, false, true), "请选择提醒的提前时间。", Focus::AlertOffset, 0},
        {"numbers refused", PPAT_APP_TYPE_CCBQ, input("", true, true, true, true), {}, Focus::None, 1},
        {"numbers not asked without the box", PPAT_APP_TYPE_CCBQ, input("", true, true, true, false), {}, Focus::None, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules(c.type);
        int checks = 0;
        Rules::CheckInput in = c.in;
        // Refuses and counts, so a call made too early or without the SMS box shows in the count.
        in.mobileNumbersOk = [&checks] {
            ++checks;
            return false;
        };
        const auto failure = rules.Check(in);
        // An empty message alone does not mean success: when the numbers are refused there is
        // still a failure, only without text, so the number of checks decides between the two.
        const bool passes = c.message.isEmpty() && c.numberChecks == 0;
        ASSERT_EQ(failure.has_value(), !passes);
        if (failure) {
            EXPECT_EQ(failure->message, c.message);
            EXPECT_EQ(failure->focus, c.focus);
        }
        EXPECT_EQ(checks, c.numberChecks);
    }
    // Good numbers pass, asked once.
    Rules rules(PPAT_APP_TYPE_KTRQ);
    int checks = 0;
    Rules::CheckInput in = input("", true, true, true, true);
    // True at every call because the count is raised first; the expectation after it makes sure
    // there was just one.
    in.mobileNumbersOk = [&checks] { return ++checks > 0; };
    EXPECT_FALSE(rules.Check(in).has_value());
    EXPECT_EQ(checks, 1);
}

// Unticking the alert writes no lead time and no numbers; an edit keeps the stored creator and GUID.
TEST(PMDeadlineFormRules, AlertAndCreatorFollowTheBoxesAndTheMode)
{
    Clock clock("2031-03-04 09:20");
    Rules rules = newRules(PPAT_APP_TYPE_KTRQ, 1);
    QString error;
    ASSERT_TRUE(rules.Parse(rowOf({{"_guid_", "{G}"}, {"emp_guid", kOther}, {"create_emp_guid", kOther},
                                   {"alert_offset_minute", "60"}, {"alert_mobile", "13800000000;"}}),
                            error));
    Rules::Entry e;
    e.date = QDate(2031, 4, 1);
    e.time = QTime(9, 0);
    // The lead time and the numbers are still filled in, as controls may keep their contents after
    // the box is cleared. Read has to go by the box and drop both.
    e.alert = false;
    e.alertOffset = 60;
    e.alertMobile = false;
    e.numbers = QStringLiteral("13800000000;");
    rules.Read(e);
    EXPECT_EQ(rules.alertOffsetMinute, -1);
    EXPECT_EQ(rules.alertMobile, QString());
    EXPECT_EQ(rules.guid, QStringLiteral("{G}"));
    // The current employee is a different one, so this value can only be the creator read from the
    // row.
    EXPECT_EQ(rules.createEmpGuid, kOther);
    // No selection in the list: the stored employee stays.
    EXPECT_EQ(rules.empGuid, kOther);

    // A new entry's GUID, made at the first save, stays for a retry.
    Rules fresh = newRules(PPAT_APP_TYPE_HTDQ);
    // The same entry is used again; mode 0 and no parsed row are what make Read create a GUID.
    fresh.Read(e);
    const QString guid = fresh.guid;
    // 36 characters and the two braces.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(guid.startsWith(u'{'));
    // A second save after a refused one must send the same GUID, or the retry would count as
    // another entry.
    fresh.Read(e);
    EXPECT_EQ(fresh.guid, guid);
}

// Pins the table that describes the kinds: the dialog's name, the caption, which is also the fixed
// subject of four kinds, and the labels in their order on the form.
TEST(PMDeadlineFormRules, TheFiveKindsAreDescribed)
{
    struct Case
    {
        qint32 type;
        const char *form;
        const char *caption;
        QStringList labels;
    };
    const QList<Case> cases{
        {PPAT_APP_TYPE_KTRQ, "frmPMAppointmentKTRQ", "开庭日期", {"开庭时间：", "开庭地点：", "情况说明：", "出庭律师："}},
        {PPAT_APP_TYPE_HTDQ, "frmPMAppointmentHTDQ", "合同到期日", {"合同期限：", "合同名称：", "情况说明：", "通知律师："}},
        {PPAT_APP_TYPE_ZCCS, "frmPMAppointmentZCCS", "再次呈送日期", {"呈送时间：", "指派秘书：", "呈送律师：", "备　　注："}},
        {PPAT_APP_TYPE_CCBQ, "frmPMAppointmentCCBQ", "财产保全到期日", {"查封扣押到期日：", "财产保全内容：", "情况说明：", "通知律师："}},
        {PPAT_APP_TYPE_QTRQ, "frmPMAppointmentQTRQ", "其他限期日期",
         {"限期事件：", "限定日期：", "发生地点：", "情况说明：", "处理律师："}},
    };
    // A kind added to the list without an entry in this table fails here.
    ASSERT_EQ(PMDeadlineKind::Types().size(), cases.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const PMDeadlineKind *kind = PMDeadlineKind::Of(c.type);
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->formName, c.form);
        EXPECT_EQ(kind->caption, QString::fromUtf8(c.caption));
        QStringList labels;
        for (const PMDeadlineKind::Labelled &f : kind->fields)
            labels << f.label;
        EXPECT_EQ(labels, c.labels);
    }
    // The general appointment and unknown numbers have no description, and Of answers with null,
    // so its result must be tested before use. The cast gives the braced list a single element
    // type.
    for (qint32 none : {qint32(PPAT_APP_TYPE_GENERAL), 0, 6, 99, -1})
        EXPECT_EQ(PMDeadlineKind::Of(none), nullptr) << none;
}

} // namespace
