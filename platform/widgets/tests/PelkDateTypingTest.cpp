// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkDateTyping.h"

#include <QtTest/QTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

enum class Select { CtrlA, EndShiftHome, ClickCtrlA, MonthAndDay };

struct Case
{
    const char *name;
    Select select;
    const char *typed;
    QDate expected;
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
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *edit = new QDateEdit(&window);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    layout->addWidget(other);
    layout->addWidget(edit);
    pelk::DateTyping::installOn(edit);
    pelk::DateTyping::installOn(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *line = edit->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit->setDate(QDate(2020, 1, 5));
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
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 4, line->height() / 2));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case Select::MonthAndDay:
            edit->setFocus();
            line->setSelection(5, 5);
            break;
        }
        ASSERT_TRUE(line->hasSelectedText());
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(edit->date(), c.expected);
        EXPECT_EQ(edit->text(), c.expected.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

} // namespace
