// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkInputFilter.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

using pelk::InputFilter;

// Fourteen UTF-16 units: NUL, 0x01, 0x1B, 0x7F and the noncharacter 0xFFFF sit between letters, a
// tab and two characters that take a surrogate pair each.
QString withControls()
{
    return QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") + QChar(0x01) + QChar(0x1B) + QChar(0x7F) + QStringLiteral("c\td")
        + QChar(0xFFFF) + QStringLiteral("\U00020000\U0001F600");
}

// The five units above are gone and the rest keeps its order: a, b, c, tab, d and two whole
// surrogate pairs make nine units.
const QString kKept = QStringLiteral("abc\td\U00020000\U0001F600");

// A window with one edit of each kind, filtered as a dialog's frame filters them.
struct Window
{
    // Declared before the edits because members are built in this order and the edits take it as
    // their parent. It owns and deletes them.
    QWidget root;
    QLineEdit *line = new QLineEdit(&root);
    QPlainTextEdit *plain = new QPlainTextEdit(&root);
    QTextEdit *rich = new QTextEdit(&root);

    Window()
    {
        auto *layout = new QVBoxLayout(&root);
        layout->addWidget(line);
        layout->addWidget(plain);
        layout->addWidget(rich);
        InputFilter::installOn(&root);
    }
};

TEST(PelkInputFilterTest, TextsTheWindowWritesKeepOnlyStorableCharacters)
{
    Window w;
    w.line->setText(withControls());
    EXPECT_EQ(w.line->text(), kKept);
    w.plain->setPlainText(withControls() + QStringLiteral("\nline 2"));
    EXPECT_EQ(w.plain->toPlainText(), kKept + QStringLiteral("\nline 2"));
    w.rich->setPlainText(withControls());
    EXPECT_EQ(w.rich->toPlainText(), kKept);
}

// The rich edit is fed through insertPlainText here, the other two through the clipboard.
TEST(PelkInputFilterTest, PastedTextKeepsOnlyStorableCharactersAndTheCursorFollows)
{
    Window w;
    QGuiApplication::clipboard()->setText(withControls());
    w.line->setText(QStringLiteral("[]"));
    w.line->setCursorPosition(1);
    w.line->paste();
    EXPECT_EQ(w.line->text(), QStringLiteral("[") + kKept + QStringLiteral("]"));
    // The position counts UTF-16 units: one for the bracket and nine kept give 10. Counting the
    // fourteen pasted units would give 15, past the end of the 11-unit text.
    EXPECT_EQ(w.line->cursorPosition(), 1 + kKept.size());

    w.plain->setPlainText(QStringLiteral("x\ny"));
    // setPlainText leaves the cursor at the start, so without this the paste would land before the
    // x.
    w.plain->moveCursor(QTextCursor::End);
    w.plain->paste();
    EXPECT_EQ(w.plain->toPlainText(), QStringLiteral("x\ny") + kKept);
    w.rich->insertPlainText(withControls());
    EXPECT_EQ(w.rich->toPlainText(), kKept);
}

TEST(PelkInputFilterTest, TypedTabsAndLineBreaksStay)
{
    Window w;
    w.root.show();
    w.plain->setFocus();
    QTest::keyClicks(w.plain, QStringLiteral("ab"));
    QTest::keyClick(w.plain, Qt::Key_Return);
    QTest::keyClick(w.plain, Qt::Key_C);
    // QPlainTextEdit takes Tab as text unless tabChangesFocus is set, so a tab character is
    // expected rather than a move of the focus.
    QTest::keyClick(w.plain, Qt::Key_Tab);
    QTest::keyClick(w.plain, Qt::Key_D);
    EXPECT_EQ(w.plain->toPlainText(), QStringLiteral("ab\nc\td"));
    QTest::keyClicks(w.line, QStringLiteral("a b"));
    EXPECT_EQ(w.line->text(), QStringLiteral("a b"));
}

TEST(PelkInputFilterTest, InstallingTwiceFiltersOnce)
{
    Window w;
    InputFilter::installOn(&w.root);
    // The filter is a child of the edit it serves. The constructor of Window has installed once
    // already, so a second filter would show up here as 2.
    EXPECT_EQ(w.line->findChildren<InputFilter *>().size(), 1);
    // An edit added after an install is covered by calling installOn on the window again.
    auto *later = new QLineEdit(&w.root);
    InputFilter::installOn(&w.root);
    later->setText(withControls());
    EXPECT_EQ(later->text(), kKept);
}

} // namespace
