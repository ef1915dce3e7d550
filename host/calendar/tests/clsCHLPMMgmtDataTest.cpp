// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window's row and item mapping as one round-trip table: an appointment row into an
// agenda item and the item back into the row that a change in the agenda writes.
#include "clsCHLPMMgmtData.h"

#include "PelkAgendaModel.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Columns = std::vector<std::pair<const char *, QString>>;

// Rows of the table fill this struct by position, so the order of the fields is part of its
// contract: a field added in the middle shifts the values of every braced initializer in the test.
struct Expected
{
    bool allDay = false;
    QDateTime start;
    QDateTime end;
    qint32 busy = PAB_FREE;
    // None: the importance the item had before (PAI_HIGH here) stays.
    std::optional<qint32> importance;
    qint32 label = 0;
    bool meeting = false;
    bool isPrivate = false;
    bool reminder = false;
    // The times as the row going back carries them.
    QString fromBack;
    QString toBack;
};

// One case of the table. The columns hold just what the case varies; the loop adds the subject,
// the texts and the GUID columns to each row before them.
struct Row
{
    const char *name;
    Columns columns;
    Expected expected;
};

// Builds a local time with zero seconds. Hour and minute default to midnight, which is how the
// all-day case writes its bounds: at(2026, 12, 17) is 2026-12-17 00:00.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

// Each case runs the mapping both ways on the same item: SetEventData fills it from the columns,
// the fields are compared, then GetEventData writes it into a second row. A rule changed on one
// side of the mapping therefore shows here as a mismatch of either the item or the texts going
// back.
TEST(PMMgmtDataMapping, RowToItemAndBack)
{
    // The plain timed row with the given columns in place of its own.
    const auto timed = [](Columns extra) {
        const Columns defaults{{"app_from_time", QStringLiteral("2026-12-16 09:00:00")},
                               {"app_to_time", QStringLiteral("2026-12-16 10:30:00")},
                               {"app_appearance", QStringLiteral("3")}};
        // The case's own columns go in first, and a default follows just where its name is not
        // taken. With app_appearance "99" given, the result is that column followed by the two
        // default times, so no name occurs twice.
        Columns c = extra;
        for (const auto &d : defaults) {
            // The names are C strings, so their text has to be compared; == would compare the
            // pointers.
            if (std::none_of(extra.begin(), extra.end(), [&](const auto &e) { return qstrcmp(e.first, d.first) == 0; }))
                c.push_back(d);
        }
        return c;
    };
    // These repeat the default times of timed, since a plain row must come back with exactly the
    // texts it was read from.
    const QString from = QStringLiteral("2026-12-16 09:00:00");
    const QString to = QStringLiteral("2026-12-16 10:30:00");
    const Expected plain{false, at(2026, 12, 16, 9), at(2026, 12, 16, 10, 30), PAB_BUSY, PAI_NORMAL, 0,
                         false, false, false, from, to};
    // Works on a copy of the plain expectation, so a case names just the fields that differ and
    // the cases cannot affect one another.
    const auto with = [&](auto change) {
        Expected e = plain;
        change(e);
        return e;
    };
    // Cases built with timed carry both times and an appearance. Those with a bare column list
    // carry only what is written, which is how "no times at all" gets a row without either time
    // column.
    const Row rows[] = {
        {"timed", timed({}), plain},
        {"all day", {{"all_day_flag", QStringLiteral("1")}, {"app_from_time", QStringLiteral("2026-12-16 00:00:00")},
                     {"app_to_time", QStringLiteral("2026-12-17 00:00:00")}, {"app_appearance", QStringLiteral("1")}},
         {true, at(2026, 12, 16), at(2026, 12, 17), PAB_FREE, PAI_NORMAL, 0, false, false, false,
          QStringLiteral("2026-12-16 00:00:00"), QStringLiteral("2026-12-17 00:00:00")}},
        {"all-day flag not a number", timed({{"all_day_flag", QStringLiteral("x")}}), plain},
        {"across midnight", {{"app_from_time", QStringLiteral("2026-12-16 22:00:00")},
                             {"app_to_time", QStringLiteral("2026-12-17 02:00:00")}, {"app_appearance", QStringLiteral("4")}},
         {false, at(2026, 12, 16, 22), at(2026, 12, 17, 2), PAB_OUTOFOFFICE, PAI_NORMAL, 0, false, false, false,
          QStringLiteral("2026-12-16 22:00:00"), QStringLiteral("2026-12-17 02:00:00")}},
        {"an older stored form of the times", {{"app_from_time", QStringLiteral("2026/12/16 09:00:00")},
                                              {"app_to_time", QStringLiteral("2026/12/16 10:30:00")},
                                              {"app_appearance", QStringLiteral("3")}},
         plain},
        {"appearance empty: free", timed({{"app_appearance", QString()}}), with([](Expected &e) { e.busy = PAB_FREE; })},
        {"appearance x: free, and the load goes on", timed({{"app_appearance", QStringLiteral("x")}}),
         with([](Expected &e) { e.busy = PAB_FREE; })},
        {"appearance out of range: held to out of office", timed({{"app_appearance", QStringLiteral("99")}}),
         with([](Expected &e) { e.busy = PAB_OUTOFOFFICE; })},
        {"appearance below range: free", timed({{"app_appearance", QStringLiteral("-5")}}),
         with([](Expected &e) { e.busy = PAB_FREE; })},
        {"priority -10: low", timed({{"app_priority", QStringLiteral("-10")}}), with([](Expected &e) { e.importance = PAI_LOW; })},
        {"priority 0: normal", timed({{"app_priority", QStringLiteral("0")}}), plain},
        {"priority 10: high", timed({{"app_priority", QStringLiteral("10")}}), with([](Expected &e) { e.importance = PAI_HIGH; })},
        {"priority 5: unchanged", timed({{"app_priority", QStringLiteral("5")}}),
         with([](Expected &e) { e.importance.reset(); })},
        {"label unknown: its number", timed({{"app_label", QStringLiteral("77")}}), with([](Expected &e) { e.label = 77; })},
        {"label not a number: 0", timed({{"app_label", QStringLiteral("红")}}), plain},
        {"reminder at lead time 0", timed({{"alert_offset_minute", QStringLiteral("0")}}),
         with([](Expected &e) { e.reminder = true; })},
        {"no lead time and no mobile: none", timed({{"alert_offset_minute", QString()}, {"alert_mobile", QString()}}), plain},
        {"lead time -1: none", timed({{"alert_offset_minute", QStringLiteral("-1")}}), plain},
        {"a mobile number alone", timed({{"alert_offset_minute", QStringLiteral("-1")}, {"alert_mobile", QStringLiteral("13800000001;")}}),
         with([](Expected &e) { e.reminder = true; })},
        {"private and meeting", timed({{"private_flag", QStringLiteral("1")}, {"meeting_flag", QStringLiteral("2")}}),
         with([](Expected &e) {
             e.isPrivate = true;
             e.meeting = true;
         })},
        {"a zero-date start goes back empty", {{"app_from_time", QStringLiteral("1899-12-30 00:00:00")},
                                               {"app_to_time", to}, {"app_appearance", QStringLiteral("3")}},
         with([&](Expected &e) {
             // The item does hold 1899-12-30 as its start; only the text going back is empty. The
             // end is an ordinary time and returns in full.
             e.start = at(1899, 12, 30);
             e.fromBack = QString();
         })},
        {"no times at all", {{"app_appearance", QStringLiteral("3")}},
         with([](Expected &e) {
             // Missing columns leave the item with invalid times. Two invalid QDateTime values
             // compare equal, so the shared comparison below serves this case as well.
             e.start = QDateTime();
             e.end = QDateTime();
             e.fromBack = QString();
             e.toBack = QString();
         })},
    };
    for (const Row &row : rows) {
        // Adds the case's name to each failure message. The checks in the loop are EXPECT ones, so
        // a failing case does not keep the later ones from running.
        SCOPED_TRACE(row.name);
        PcuGeneralItems cols;
        cols.Add(QStringLiteral("_guid_"), QStringLiteral("{A0000000-0000-0000-0000-000000000001}"));
        cols.Add(QStringLiteral("app_subject"), QStringLiteral("开庭"));
        cols.Add(QStringLiteral("app_desc"), QStringLiteral("第三法庭"));
        cols.Add(QStringLiteral("app_place"), QStringLiteral("中院"));
        cols.Add(QStringLiteral("case_guid"), QStringLiteral("{C0000000-0000-0000-0000-000000000001}"));
        // A client column that is present but empty must read back as an empty property, next to a
        // case column that has a value.
        cols.Add(QStringLiteral("customer_guid"), QString());
        for (const auto &[name, value] : row.columns)
            cols.Add(QLatin1String(name), value);

        PelkAgendaItem item;
        // Set before the mapping so that both outcomes can be told apart: priority 0 has to
        // replace high with normal, while priority 5 has to leave high in place.
        item.nImportance = PAI_HIGH;
        clsCHLPMMgmtData::SetEventData(cols, item);
        const Expected &e = row.expected;
        EXPECT_EQ(item.sSubject, QStringLiteral("开庭"));
        EXPECT_EQ(item.sBody, QStringLiteral("第三法庭"));
        EXPECT_EQ(item.sLocation, QStringLiteral("中院"));
        // The row's _guid_ is kept on the item under the name "guid", while case_guid and
        // customer_guid keep their column names. GetEventData later needs this property to name
        // the row again.
        EXPECT_EQ(item.Property(QStringLiteral("guid")), QStringLiteral("{A0000000-0000-0000-0000-000000000001}"));
        EXPECT_EQ(item.Property(QStringLiteral("case_guid")), QStringLiteral("{C0000000-0000-0000-0000-000000000001}"));
        EXPECT_EQ(item.Property(QStringLiteral("customer_guid")), QString());
        EXPECT_EQ(item.bAllDay, e.allDay);
        EXPECT_EQ(item.dtStart, e.start);
        EXPECT_EQ(item.dtEnd, e.end);
        EXPECT_EQ(item.nBusyStatus, e.busy);
        // An expectation without an importance falls back to the value preset above, so
        // "unchanged" is checked rather than skipped.
        EXPECT_EQ(item.nImportance, e.importance.value_or(PAI_HIGH));
        EXPECT_EQ(item.nLabel, e.label);
        EXPECT_EQ(item.bMeeting, e.meeting);
        EXPECT_EQ(item.bPrivate, e.isPrivate);
        EXPECT_EQ(item.bReminder, e.reminder);

        PcuGeneralItems back;
        // The old subject differs from the item's 开庭, so a GetEventData that also wrote the
        // subject would be caught by its value and not just by the list of names.
        back.Add(QStringLiteral("app_subject"), QStringLiteral("旧"));
        clsCHLPMMgmtData::GetEventData(back, item);
        // The order counts too: the subject that was there first, then the key and the two times
        // as GetEventData appends them.
        QStringList names;
        for (const PcuGeneralItemPtr &col : back)
            names.append(col->Name());
        // Only the times a drag moves: the subject the row held stays as it was.
        EXPECT_EQ(names, (QStringList{QStringLiteral("app_subject"), QStringLiteral("_guid_"),
                                      QStringLiteral("app_from_time"), QStringLiteral("app_to_time")}));
        EXPECT_EQ(back.GetItemValueByName(QStringLiteral("_guid_")), QStringLiteral("{A0000000-0000-0000-0000-000000000001}"));
        EXPECT_EQ(back.GetItemValueByName(QStringLiteral("app_subject")), QStringLiteral("旧"));
        // QString compares a null and an empty string as equal, so the zero-date and the missing
        // start both match the QString() expected here.
        EXPECT_EQ(back.GetItemValueByName(QStringLiteral("app_from_time")), e.fromBack);
        EXPECT_EQ(back.GetItemValueByName(QStringLiteral("app_to_time")), e.toBack);
    }
}

// Rows that do not read leave the agenda and say in Chinese what to do.
TEST(PMMgmtDataMapping, RowsThatDoNotReadAreRefusedInChinese)
{
    // The agenda is declared before the data object, so it is destroyed after it and the pointer
    // handed to SetAgenda stays valid throughout.
    PelkAgendaModel agenda;
    clsCHLPMMgmtData data;
    data.SetAgenda(&agenda);
    // The row itself is complete, but the data element is never closed. The load must fail as a
    // whole instead of keeping the row read before the break.
    EXPECT_FALSE(data.LoadAppList(QStringLiteral("<data><row><col name='_guid_' value='x'/>"), false));
    // Looks for the sentence within the error, so further detail around it does not fail the test.
    EXPECT_TRUE(data.GetLastError().contains(QStringLiteral("预约数据格式不正确"))) << data.GetLastError().toStdString();
    // The agenda must still be empty, which shows that no part of the refused text reached it.
    EXPECT_EQ(agenda.ItemCount(), 0);
}
