// SPDX-License-Identifier: GPL-3.0-or-later
// The nullable time input: the empty text when unchecked, the older stored forms, round trips.
#include "PucTimeInput.h"

#include "WindowTestSupport.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Sets times as text, as QTime, through the check box and by keyboard, then reads back the text,
// the time and the TimeChanged signals. The input holds a time to the minute or none at all, which
// shows as an empty text, an invalid QTime and a disabled editor. A text it cannot read is refused
// and leaves the time as it was. Signals are counted to tell a change from a repeat, so each spy
// is made after the starting value is set.
TEST(PucTimeInput, UncheckedMeansNoTime)
{
    PucTimeInput input;
    ASSERT_TRUE(input.SetText(QStringLiteral("09:30")));
    QSignalSpy changed(&input, &PucTimeInput::TimeChanged);
    input.show();
    // The click lands near the left edge, on the indicator, because a check box ignores clicks
    // outside its indicator and label.
    QTest::mouseClick(input.CheckBox(), Qt::LeftButton, {}, QPoint(8, input.CheckBox()->height() / 2));
    EXPECT_FALSE(input.HasTime());
    EXPECT_EQ(input.Text(), QString());
    EXPECT_FALSE(input.Time().isValid());
    EXPECT_FALSE(input.TimeEdit()->isEnabled());
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the new text, which is empty for no time.
    EXPECT_EQ(changed.at(0).at(0).toString(), QString());
    // Checking again brings back the time shown.
    input.SetHasTime(true);
    EXPECT_EQ(input.Text(), QStringLiteral("09:30"));
    EXPECT_TRUE(input.TimeEdit()->isEnabled());
    EXPECT_EQ(changed.count(), 2);

    // A text of blanks alone is accepted as no time, not refused.
    EXPECT_TRUE(input.SetText(QStringLiteral("  ")));
    EXPECT_EQ(input.Text(), QString());
    // Seconds are cut off, not rounded: 08:15:40 becomes 08:15.
    input.SetTime(QTime(8, 15, 40));
    EXPECT_EQ(input.Text(), QStringLiteral("08:15"));
    EXPECT_EQ(input.Time(), QTime(8, 15));
    input.SetTime(QTime());
    EXPECT_EQ(input.Text(), QString());
}

TEST(PucTimeInput, ReadsTheStoredForms)
{
    struct Case
    {
        const char *text;
        const char *expected; // nullptr: refused
    };
    // Four digits are read as hours and minutes, an hour alone needs its "点", and a date before
    // the time is dropped. Minutes need two digits, so "12:5" is refused, as are a bare "12" and a
    // date without a time.
    const Case cases[]{
        {"09:30", "09:30"},
        {"9:05", "09:05"},
        {" 23:59 ", "23:59"},
        {"00:00", "00:00"},
        {"14:30:45", "14:30"},
        {"14:30:45.250", "14:30"},
        {"0930", "09:30"},
        {"9时30分", "09:30"},
        {"21点05分", "21:05"},
        {"8点", "08:00"},
        {"2024-03-05 14:30:00", "14:30"},
        {"2024/3/5 7:05", "07:05"},
        {"2024-03-05T08:00", "08:00"},
        {"24:00", nullptr},
        {"12:60", nullptr},
        {"2460", nullptr},
        {"25时", nullptr},
        {"12:5", nullptr},
        {"2024-03-05", nullptr},
        {"abc", nullptr},
        {"12", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PucTimeInput input;
        // No row expects 11:11, so finding it afterwards proves that the text was refused and the
        // old time kept.
        ASSERT_TRUE(input.SetText(QStringLiteral("11:11")));
        EXPECT_EQ(input.SetText(QString::fromUtf8(c.text)), c.expected != nullptr);
        EXPECT_EQ(input.Text(), QString::fromLatin1(c.expected ? c.expected : "11:11"));
    }
}

TEST(PucTimeInput, RoundTrip)
{
    PucTimeInput input;
    ASSERT_TRUE(input.SetText(QStringLiteral("12:00")));
    QSignalSpy changed(&input, &PucTimeInput::TimeChanged);
    // Each value differs from the one before it, starting from 12:00, so four settings must give
    // exactly four signals, the step to no time included.
    for (const char *text : {"00:01", "23:59", "", "07:45"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(input.SetText(QString::fromLatin1(text)));
        EXPECT_EQ(input.Text(), QString::fromLatin1(text));
        PucTimeInput copy;
        ASSERT_TRUE(copy.SetText(input.Text()));
        EXPECT_EQ(copy.Text(), input.Text());
        EXPECT_EQ(copy.Time(), input.Time());
    }
    EXPECT_EQ(changed.count(), 4);
    // The same minute again, with seconds, is no change.
    ASSERT_TRUE(input.SetText(QStringLiteral("07:45:30")));
    EXPECT_EQ(changed.count(), 4);
}

// With the check box hidden the user could not switch a time on, so the input has to hold one from
// then on.
TEST(PucTimeInput, WithoutCheckBoxAlwaysHoldsATime)
{
    PucTimeInput input;
    ASSERT_TRUE(input.SetText(QString()));
    input.SetShowCheckBox(false);
    EXPECT_TRUE(input.HasTime());
    // Which time appears is left open; only that there is one.
    EXPECT_FALSE(input.Text().isEmpty());
    // The empty text, accepted while the check box shows, is now refused.
    EXPECT_FALSE(input.SetText(QString()));
    input.SetTime(QTime());
    EXPECT_TRUE(input.HasTime());
    EXPECT_TRUE(input.SetText(QStringLiteral("16:20")));
    EXPECT_EQ(input.Text(), QStringLiteral("16:20"));
}

TEST(PucTimeInput, TypedTimeIsTaken)
{
    QWidget window;
    auto *input = new PucTimeInput(&window);
    input->SetTime(QTime(10, 0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(input, &PucTimeInput::TimeChanged);
    QTimeEdit *edit = input->TimeEdit();
    input->setFocus();
    edit->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(edit, QStringLiteral("14"));
    edit->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(edit, QStringLiteral("25"));
    // Leaving the editor with Tab ends the typing before the text is read.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(input->Text(), QStringLiteral("14:25"));
    // Hours and minutes are typed separately and may each send a signal, so only the last one is
    // compared.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("14:25"));
}

// A time typed over the selected one replaces it, as a date does in every box.
TEST(PucTimeInput, ATimeTypedOverTheSelectedOneReplacesIt)
{
    struct Row
    {
        const char *typed;
        const char *shown;
    };
    // The keyboard is more lenient than SetText: "14:5" typed gives 14:05, while SetText refuses
    // "12:5".
    const Row rows[] = {{"0830", "08:30"}, {"8:30", "08:30"}, {"14:5", "14:05"}, {"1745", "17:45"}};
    QWidget window;
    auto *input = new PucTimeInput(&window);
    ASSERT_TRUE(ShowActive(&window));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        // Every row starts from 10:00, which none of them expects, so typing that had no effect
        // would show.
        input->SetTime(QTime(10, 0));
        TypeOverDateTime(input->TimeEdit(), QString::fromLatin1(row.typed));
        EXPECT_EQ(input->Text(), QString::fromLatin1(row.shown));
    }
}

} // namespace
