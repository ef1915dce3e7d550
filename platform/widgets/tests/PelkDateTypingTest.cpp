// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkDateTyping.h"

#include "MessageRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// Types into date boxes with simulated keys and clicks and checks the date they hold once the
// focus moves on. The table tests use one window for all their rows, so each row first sets the
// old date again and moves the focus to the other input. Where a text can be refused, a
// MessageRecorder collects what the user is told, and the tests compare it with the text read from
// the box before leaving it.
enum class Select { CtrlA, EndShiftHome, ClickCtrlA, MonthAndDay };

// One way to select, the keys typed over the selection and the date that must result. The box
// starts at 2020-01-05, so parts not typed show through: "2026" alone gives 2026-01-05, and
// "12-19" over month and day gives 2020-12-19.
struct Case
{
    const char *name;
    Select select;
    const char *typed;
    QDate expected;
};

// A date box with its calendar pop-up below another input, as the windows lay them out.
struct DateBoxWindow
{
    DateBoxWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(edit);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
    }

    // Declared before the two inputs because their initialisers take its address. It owns them as
    // its children and deletes them, so the pointers below need no delete.
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    QDateEdit *edit = new QDateEdit(&window);
};

TEST(PelkDateTyping, TypingOverASelectionReplacesTheDate)
{
    const Case cases[] = {
        {"Ctrl+A, digits only", Select::CtrlA, "20261219", QDate(2026, 12, 19)},
        {"Ctrl+A, with dashes", Select::CtrlA, "2026-12-19", QDate(2026, 12, 19)},
        {"Ctrl+A, with slashes", Select::CtrlA, "2026/12/19", QDate(2026, 12, 19)},
        {"Ctrl+A, one-digit month and day", Select::CtrlA, "2026-2-9", QDate(2026, 2, 9)},
        {"End, Shift+Home", Select::EndShiftHome, "20261219", QDate(2026, 12, 19)},
        {"click, Ctrl+A", Select::ClickCtrlA, "2026-12-19", QDate(2026, 12, 19)},
        {"month and day selected", Select::MonthAndDay, "12-19", QDate(2020, 12, 19)},
        {"Ctrl+A, the year alone", Select::CtrlA, "2026", QDate(2026, 1, 5)},
    };
    DateBoxWindow box;
    QWidget &window = box.window;
    QLineEdit *other = box.other;
    QDateEdit *edit = box.edit;
    pelk::DateTyping::installOn(edit);
    // The second call checks that a box installed twice still takes each typed text just once.
    pelk::DateTyping::installOn(edit);
    window.show();
    // Focus and key events need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *line = edit->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit->setDate(QDate(2020, 1, 5));
        // Takes the focus out of the box, so that each row enters it afresh and nothing selected
        // by the row before is left.
        other->setFocus();
        switch (c.select) {
        case Select::CtrlA:
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case Select::EndShiftHome:
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
            break;
        case Select::ClickCtrlA:
            // Four pixels inside the right edge, so the click falls near the end of the line and
            // not on its first characters.
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 4, line->height() / 2));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case Select::MonthAndDay:
            edit->setFocus();
            // From character 5, five characters long: the "01-05" of "2020-01-05", leaving the
            // year and its dash outside.
            line->setSelection(5, 5);
            break;
        }
        // Without a selection the keys would test something else, so the row is not typed at all.
        ASSERT_TRUE(line->hasSelectedText());
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Leaving the box is what makes it take the typed text as its date.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->date(), c.expected);
        EXPECT_EQ(edit->text(), c.expected.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

// A click into the box, nothing selected, then digits: what is typed is what the box shows, digit by
// digit, and leaving the box keeps it when it is a date; when it is none (a year of two digits) the box
// says so and keeps the text and the focus, instead of going back to its old date without a word.
TEST(PelkDateTyping, TypingAfterAClickIsKeptOrRefusedAndTold)
{
    enum class Leave { Tab, Enter };
    struct Click
    {
        const char *name;
        int x; // from the left edge; negative from the right edge
        const char *typed;
        QStringList shown; // the text after each typed character, when checked
        Leave leave;
        // An invalid date marks a row whose text must be refused with a message.
        QDate kept;        // invalid: refused
    };
    const Click cases[] = {
        {"right of the text, a two-digit year", -4, "28", {"2-12-30", "28-12-30"}, Leave::Tab, {}},
        {"right of the text, a two-digit year, Enter", -4, "28", {}, Leave::Enter, {}},
        {"right of the text, a whole date", -4, "2028-03-04", {}, Leave::Tab, QDate(2028, 3, 4)},
        {"in the year, a year", 8, "2026", {"2-12-30", "20-12-30", "202-12-30", "2026-12-30"}, Leave::Tab,
         QDate(2026, 12, 30)},
        {"in the day, a day", 60, "9", {"2020-12-09"}, Leave::Tab, QDate(2020, 12, 9)},
    };
    DateBoxWindow box;
    QWidget &window = box.window;
    QLineEdit *other = box.other;
    QDateEdit *edit = box.edit;
    pelk::DateTyping::installOn(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *line = edit->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    for (const Click &c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so the number of messages counts from zero.
        MessageRecorder boxes;
        edit->setDate(QDate(2020, 12, 30));
        other->setFocus();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(c.x < 0 ? line->width() + c.x : c.x, line->height() / 2));
        // The focus is on the date box, not on its inner line edit, which passes its focus on to
        // the box.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        ASSERT_FALSE(line->hasSelectedText());
        QStringList shown;
        // One key at a time, so the text can be noted after each. Typing 28 over the year of
        // 2020-12-30 shows 2-12-30 and then 28-12-30: the old year goes at the first digit, month
        // and day stay.
        for (const QChar ch : QString::fromLatin1(c.typed)) {
            QTest::keyClicks(edit, QString(ch));
            shown << line->text();
        }
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
        }
        // Read before the box is left, since the message must quote exactly this text and the box
        // must still show it afterwards.
        const QString typed = line->text();
        QTest::keyClick(edit, c.leave == Leave::Tab ? Qt::Key_Tab : Qt::Key_Return);
        if (c.kept.isValid()) {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
            EXPECT_EQ(edit->date(), c.kept);
            continue;
        }
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("“") + typed +
                                             QStringLiteral("”不是有效的日期，请按 2026-12-30 的形式输入。")});
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(line->text(), typed);
        // The line shows the refused text while the date stays the old one: the two differ until a
        // valid date is typed.
        EXPECT_EQ(edit->date(), QDate(2020, 12, 30));
        // Typed anew, the same box takes it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("2028-12-30"));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->date(), QDate(2028, 12, 30));
        // Still the one message from the refusal: the valid date was taken without another.
        EXPECT_EQ(boxes.texts().size(), 1);
    }
}

// A date and time box refused says what it holds, in the box's own form; cancelling asks nothing.
TEST(PelkDateTyping, AnUnfinishedValueIsToldInTheBoxsFormAndCancellingAsksNothing)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QDateTimeEdit(&window);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    auto *ok = new QPushButton(QStringLiteral("确定"), &window);
    auto *cancel = new QPushButton(QStringLiteral("取消"), &window);
    // Only this button gets an object name. Moving the focus to it must raise no message, while
    // moving it to the other one must.
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    pelk::DateTyping::installOn(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MessageRecorder boxes;
    const QDateTime before(QDate(2020, 12, 30), QTime(9, 30));
    edit->setDateTime(before);
    edit->setFocus(Qt::TabFocusReason);
    edit->setCurrentSectionIndex(0);
    // Selects the first section, the year in this format, so that 28 is typed over it and leaves
    // it two digits short.
    edit->setSelectedSection(edit->currentSection());
    QTest::keyClicks(edit, QStringLiteral("28"));
    const QString typed = edit->findChild<QLineEdit *>()->text();
    // Gives the button the focus as a click would, without pressing it. The refusal has to send
    // the focus back to the box.
    ok->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("“") + typed +
                                         QStringLiteral("”不是有效的日期和时间，请按 2026-12-30 09:30 的形式输入。")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
    cancel->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    // The text is as unfinished as before, yet the count stays at the one message the other button
    // caused.
    EXPECT_EQ(boxes.texts().size(), 1);
    // The unfinished text never became the value, so date and time are both as they were set.
    EXPECT_EQ(edit->dateTime(), before);
}

} // namespace
