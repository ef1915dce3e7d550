// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThisUtilsUi.h"

#include <QtCore/QRect>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A numeric box wired as the windows wire theirs: the whole text selected on focus, every key through
// KeyAscii and the filter, a refused key swallowed.
class NumberKeys final : public QObject
{
public:
    // Installed on a box, this sees each event before the box does. Returning true ends the event
    // here; returning false lets the box handle it as usual, which is why the focus branch selects
    // the text and still falls through to false.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Null when the watched object is no line edit; its events then pass untouched.
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && event->type() == QEvent::FocusIn)
            box->selectAll();
        if (box && event->type() == QEvent::KeyPress) {
            // Without a code the key goes to the box unfiltered.
            const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
            if (!code)
                return false;
            // The filter takes the key by reference and sets it to 0 to refuse it, so the changed
            // copy decides here. Its bool answer would not do: a minus at the start is kept
            // although the answer is false.
            qint32 key = *code;
            ThisUtils::FilterTextBoxNumberKey(key, box);
            return key == 0;
        }
        return false;
    }
};

// The text counts only as a whole: "12abc" gives 0, not 12. Blanks around it are ignored,
// thousands separators are accepted ("1,234.5" is 1234.5), and so is an exponent ("1e3" is 1000).
TEST(ThisUtilsUi, GetTextBoxNumberReadsTheTrimmedTextOrGivesZero)
{
    struct Case
    {
        const char *text;
        double expected;
    };
    const Case cases[] = {
        {"12", 12},       {"  12.5  ", 12.5}, {"-3", -3},  {"1,234.5", 1234.5},
        {"1e3", 1000},    {"", 0},            {"   ", 0}, {"abc", 0},
        {"12abc", 0},
    };
    QLineEdit box;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        box.setText(QString::fromUtf8(c.text));
        // Comparing exactly is fine here, as the expected numbers, such as 12.5 and 1234.5, have
        // an exact binary form.
        EXPECT_EQ(ThisUtils::GetTextBoxNumber(&box), c.expected);
    }
    // No box reads as 0, like an empty one.
    EXPECT_EQ(ThisUtils::GetTextBoxNumber(nullptr), 0);
}

TEST(ThisUtilsUi, FilterTextBoxNumberKeyAdmitsOnlyWhatFitsTheFormat)
{
    struct Case
    {
        const char *name;
        const char *format;
        const char *text;
        // Also the caret position when selLength is 0.
        int selStart;
        int selLength;
        qint32 key;
        // What the key holds after the call: 0 when it was refused, otherwise the key as it came.
        qint32 keyAfter;
        // The return value, which is not the same as "accepted": a minus at the start and any key
        // in a box without format keep their code while the answer is false.
        bool answer;
    };
    // The places on each side of the format's point limit the digits there. "12" plus '3' fits
    // "000.00" but not "00.00", which has two places before the point. Selected text is left out
    // of the count, as the key replaces it: with "123" selected, "###" takes a '9'. A minus uses
    // up a place, so "-" in a "0.0" box has no room left for '5'.
    const Case cases[] = {
        {"digit fits", "000.00", "12", 2, 0, '3', '3', true},
        {"digit fits a # format", "###", "12", 2, 0, '3', '3', true},
        {"too many before the point", "00.00", "12", 2, 0, '3', 0, false},
        {"fourth digit of ###", "###", "123", 3, 0, '4', 0, false},
        {"digit replacing the selection", "###", "123", 0, 3, '9', '9', true},
        {"too many after the point", "0.00", "1.25", 4, 0, '1', 0, false},
        {"third decimal", "##0.00", "1.55", 4, 0, '5', 0, false},
        {"point", "0.00", "1", 1, 0, '.', '.', true},
        {"point with places", "##0.00", "1", 1, 0, '.', '.', true},
        {"second point", "0.00", "1.2", 3, 0, '.', 0, false},
        {"second point of ##0.00", "##0.00", "1.5", 3, 0, '.', 0, false},
        {"second point over the first", "0.00", "1.2", 1, 1, '.', '.', true},
        {"point replacing the point", "##0.00", "1.5", 1, 1, '.', '.', true},
        {"point without one in the format", "000", "1", 1, 0, '.', 0, false},
        {"point without places", "###", "1", 1, 0, '.', 0, false},
        {"minus at the start", "00.0", "12", 0, 0, '-', '-', false},
        {"minus at the start of ###", "###", "12", 0, 0, '-', '-', false},
        {"minus elsewhere", "00.0", "12", 1, 0, '-', 0, false},
        {"minus inside ###", "###", "12", 1, 0, '-', 0, false},
        {"second minus", "00.0", "-1", 0, 0, '-', 0, false},
        {"second minus of ###", "###", "-1", 0, 0, '-', 0, false},
        {"digit after minus counts the minus", "0.0", "-", 1, 0, '5', 0, false},
        {"minus counts before the point", "#", "-", 1, 0, '1', 0, false},
        {"backspace", "0.0", "1", 1, 0, 8, 8, true},
        {"backspace in ###", "###", "123", 3, 0, 8, 8, true},
        {"letter", "0.0", "1", 1, 0, 'a', 0, false},
        {"letter into an empty box", "###", "", 0, 0, 'a', 0, false},
        {"no format takes any key", "", "1", 1, 0, 'a', 'a', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        // The filter reads the format from the box's dynamic "Tag" property, so this has to be set
        // before the call.
        box.setProperty("Tag", QString::fromLatin1(c.format));
        box.setText(QString::fromLatin1(c.text));
        if (c.selLength > 0)
            box.setSelection(c.selStart, c.selLength);
        else
            box.setCursorPosition(c.selStart);
        // A copy, because the filter writes to it and the cases are const.
        qint32 key = c.key;
        EXPECT_EQ(ThisUtils::FilterTextBoxNumberKey(key, &box), c.answer);
        EXPECT_EQ(key, c.keyAfter);
    }
}

// For a control that is not a text box the filter answers false and leaves the key as it is, so
// the key is neither refused nor handled.
TEST(ThisUtilsUi, FilterTextBoxNumberKeyLeavesOtherControlsAlone)
{
    QLabel label;
    QPushButton button;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (QWidget *control : {static_cast<QWidget *>(&label), static_cast<QWidget *>(&button)}) {
        qint32 key = 'x';
        EXPECT_FALSE(ThisUtils::FilterTextBoxNumberKey(key, control));
        EXPECT_EQ(key, 'x');
    }
}

// Enter (13) is used up: the key becomes 0, the answer is true and the focus goes to the next box.
TEST(ThisUtilsUi, FilterTextBoxNumberKeyMovesOnWithEnter)
{
    QWidget window;
    // The order of creation is the tab order, so the second box is the one that follows the first.
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    window.show();
    first->setFocus();
    qint32 key = 13;
    EXPECT_TRUE(ThisUtils::FilterTextBoxNumberKey(key, first));
    EXPECT_EQ(key, 0);
    // Asked of the window rather than of the application, because focusWidget() also answers while
    // the window is not the active one.
    EXPECT_EQ(window.focusWidget(), second);
}

// A negative value that is not allowed becomes zero instead of losing its sign: -2 in "0.00" gives
// "0.00", not "2.00". A point with nothing after it is dropped, so 5 in "#.##" gives "5", while a
// value below one gets a zero before the point, so 0.5 gives "0.5".
TEST(ThisUtilsUi, SetTextBoxNumberWritesTheBoxFormatAndSelectsIt)
{
    struct Case
    {
        const char *name;
        const char *format;
        double value;
        bool allowNegative;
        const char *text;
    };
    const Case cases[] = {
        {"rounded to the places", "0.00", 3.14159, false, "3.14"},
        {"point without places", "0.", 12.0, false, "12"},
        {"zero before the point", "#.00", 0.5, false, "0.50"},
        {"negative not allowed", "0.00", -2.0, false, "0.00"},
        {"negative allowed", "0.00", -2.0, true, "-2.00"},
        {"thousands", "#,##0", 12345.0, false, "12,345"},
        {"amount", "##,###,###,##0.00", 1234.5, false, "1,234.50"},
        {"negative amount not allowed", "##,###,###,##0.00", -5, false, "0.00"},
        {"negative amount allowed", "##,###,###,##0.00", -5, true, "-5.00"},
        {"trailing point dropped", "#.##", 5, false, "5"},
        {"zero before a leading point", "#.##", 0.5, false, "0.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        box.setProperty("Tag", QString::fromLatin1(c.format));
        ThisUtils::SetTextBoxNumber(&box, c.value, c.allowNegative);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.text));
        // The whole text is left selected, so the next key typed replaces the number.
        EXPECT_EQ(box.selectedText(), box.text());
    }
    // A null box must be accepted; the call only has to return.
    ThisUtils::SetTextBoxNumber(nullptr, 1, false);
}

// Both spellings of a line end come out as one CR LF. The second text already has it and must not
// end up with a doubled CR.
TEST(ThisUtilsUi, SetFlatEditTextWritesUniformLineEnds)
{
    QLineEdit box;
    for (const char *text : {"第一行\n第二行", "第一行\r\n第二行"}) {
        SCOPED_TRACE(text);
        ThisUtils::SetFlatEditText(&box, QString::fromUtf8(text));
        EXPECT_EQ(box.text(), QStringLiteral("第一行\r\n第二行"));
    }
    // A null string empties the box.
    ThisUtils::SetFlatEditText(&box, QString());
    EXPECT_EQ(box.text(), QString());
    ThisUtils::SetFlatEditText(nullptr, QStringLiteral("x"));
}

// The form is centred over the area, or set off from its corner when it nearly covers it both
// ways, and then pulled back from the screen's right and bottom edges.
TEST(ThisUtilsUi, FormPositionCentresOverTheAreaInsideTheScreen)
{
    struct Case
    {
        const char *name;
        QSize form;
        // The owner's rectangle in screen coordinates, or the screen itself when there is no
        // owner.
        QRect area;
        // The part of the screen the form may use; the last two cases shorten it for a task bar.
        QRect screen;
        QPoint expected;
    };
    const QRect screen(0, 0, 1280, 1024);
    // Centring 400 over 1000 from 100 gives 100 + 600 / 2 = 400. A form of 960 in 1000 moves an
    // eighth instead: 100 + 1000 / 8 = 225; for an area of 100 that would be 12.5, and 20 is used.
    // Past the right edge, 1000 + 400 / 2 = 1200 is pulled back to 1280 - 200 = 1080. The same
    // pull puts a form of 1400 at 1280 - 1400 = -120, and nothing moves it back to 0. Halves go to
    // the even number: 100.5 to 100, 101.5 to 102.
    const Case cases[] = {
        {"centred over the owner", {400, 300}, {100, 50, 1000, 800}, screen, {400, 300}},
        {"nearly covering: an eighth off", {960, 760}, {100, 50, 1000, 800}, screen, {225, 150}},
        {"nearly covering a small owner: 20 off", {90, 90}, {0, 0, 100, 100}, screen, {20, 20}},
        {"covering only one way is centred", {960, 300}, {100, 50, 1000, 800}, screen, {120, 300}},
        {"past the right edge", {200, 100}, {1000, 100, 600, 400}, screen, {1080, 250}},
        {"past the bottom edge", {200, 200}, {100, 900, 400, 400}, screen, {200, 824}},
        {"over the screen without owner", {400, 300}, screen, screen, {440, 362}},
        {"larger than the screen stays beyond its top-left", {1400, 1100}, screen, screen, {-120, -76}},
        {"half a pixel to the even side", {100, 20}, {0, 0, 301, 100}, screen, {100, 40}},
        {"half a pixel up to the even side", {100, 20}, {0, 0, 303, 100}, screen, {102, 40}},
        {"above a bottom task bar", {200, 200}, {100, 800, 400, 200}, {0, 0, 1280, 984}, {200, 784}},
        {"left of a right-hand task bar", {200, 100}, {1000, 100, 400, 300}, {0, 0, 1180, 1024}, {980, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThisUtils::FormPosition(c.form, c.area, c.screen), c.expected);
    }
}

TEST(ThisUtilsUi, PositionFormMovesTheWindowOverItsOwnerOrTheScreen)
{
    // Leaves out what the desktop reserves, such as a task bar.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(available.left() + 100, available.top() + 50, 400, 300);
    // A child widget, so its geometry is relative to the owner and not to the screen.
    auto *panel = new QWidget(&owner);
    panel->setGeometry(100, 100, 200, 100);
    owner.show();
    // Read after show(), as the size of the window's frame is not known before.
    const QRect ownerFrame = owner.frameGeometry();

    QDialog form;
    form.resize(200, 100);
    const QSize size = form.frameGeometry().size();
    ThisUtils::PositionForm(&form, &owner);
    EXPECT_EQ(form.frameGeometry().topLeft(),
              ownerFrame.topLeft() + QPoint((ownerFrame.width() - size.width()) / 2, (ownerFrame.height() - size.height()) / 2));
    // Positioning moves the form and must not resize it.
    EXPECT_EQ(form.size(), QSize(200, 100));

    // A control as owner: the form lands over where the control lies on the screen.
    form.resize(100, 20);
    ThisUtils::PositionForm(&form, panel);
    // The panel is 200 by 100 and the form 100 by 20, so the form starts (200 - 100) / 2 = 50 and
    // (100 - 20) / 2 = 40 inside the panel.
    EXPECT_EQ(form.frameGeometry().topLeft(), panel->mapToGlobal(QPoint(50, 40)));

    // Without an owner the form is centred in the primary screen's available area.
    ThisUtils::PositionForm(&form);
    EXPECT_EQ(form.frameGeometry().center(), available.center());
    ThisUtils::PositionForm(nullptr, &owner);
}

TEST(ThisUtilsUi, SelectTextBoxTextSelectsAll)
{
    QLineEdit box(QStringLiteral("zhang"));
    ThisUtils::SelectTextBoxText(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("zhang"));
    // A null box is accepted with the second argument given as well.
    ThisUtils::SelectTextBoxText(nullptr, true);
}

} // namespace

namespace {

// The step is added to the number read from the text, and the result is then brought into 1 to 4.
// "9" down is 8 and becomes 4; an empty box or "abc" reads as 0, so up gives 1 and down gives -1,
// which becomes 1; "2" with a step of 5 is 7 and becomes 4.
TEST(ThisUtilsUi, StepTextBoxNumberStaysWithinTheRange)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool up;
        double step;
        const char *after;
    };
    const Case cases[] = {
        {"up", "2", true, 1, "3"},
        {"up at the top", "4", true, 1, "4"},
        {"down", "2", false, 1, "1"},
        {"down at the bottom", "1", false, 1, "1"},
        {"from above the range", "9", false, 1, "4"},
        {"from an empty box up", "", true, 1, "1"},
        {"from text that is no number", "abc", false, 1, "1"},
        {"a large step is cut at the top", "2", true, 5, "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        box.setProperty("Tag", QStringLiteral("0"));
        box.setText(QString::fromLatin1(c.text));
        ThisUtils::StepTextBoxNumber(1, 4, &box, c.up, c.step);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
        EXPECT_EQ(box.selectedText(), box.text());
    }
    // A null box is accepted.
    ThisUtils::StepTextBoxNumber(1, 4, nullptr, true, 1);
}

// Up steps only with the caret at the start and down only with it at the end. After a step the
// caret is again at that edge, so pressing the same key once more steps again.
TEST(ThisUtilsUi, StepNumberOnArrowKeyStepsOnlyFromTheEdgeOfTheText)
{
    struct Case
    {
        const char *name;
        const char *text;
        int caret;
        qint32 key;
        const char *after;
        // 0 when the key was used for stepping, even if the number was already at its limit;
        // otherwise the key is kept, so that the box can move its caret.
        qint32 keyAfter;
        int caretAfter;
    };
    // Key 38 is up and 40 is down. "23" with the caret inside stays 23 although the maximum is 4,
    // because the range is applied only when a step is made. In an empty box, position 0 is the
    // start, so up counts from 0 to 1.
    const Case cases[] = {
        {"up at the start", "2", 0, 38, "3", 0, 0},
        {"up at the start stops at the maximum", "4", 0, 38, "4", 0, 0},
        {"up elsewhere moves the caret as usual", "23", 1, 38, "23", 38, 1},
        {"down at the end", "3", 1, 40, "2", 0, 1},
        {"down at the end stops at the minimum", "1", 1, 40, "1", 0, 1},
        {"down elsewhere", "3", 0, 40, "3", 40, 0},
        {"another key", "3", 0, 37, "3", 37, 0},
        {"up in an empty box", "", 0, 38, "1", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        box.setProperty("Tag", QStringLiteral("0"));
        box.setText(QString::fromLatin1(c.text));
        box.setCursorPosition(c.caret);
        qint32 key = c.key;
        ThisUtils::StepNumberOnArrowKey(&box, 1, 4, key, 1);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
        EXPECT_EQ(key, c.keyAfter);
        EXPECT_EQ(box.cursorPosition(), c.caretAfter);
    }
}

// The edge cases of the key filter as a numeric box's users meet them.
TEST(ThisUtilsUi, FilterTextBoxNumberKeyFollowsTheFormatWhileTyping)
{
    QLineEdit box;
    box.setProperty("Tag", QStringLiteral("0.00"));
    box.setText(QStringLiteral("5"));
    box.setCursorPosition(1);
    // Stands in for a key press: the filter sees the key first, and only a code it left standing
    // is inserted, over the selection if there is one. Both the answer and the remaining code are
    // returned, so each can be checked.
    const auto type = [&box](qint32 key) {
        qint32 code = key;
        const bool answer = ThisUtils::FilterTextBoxNumberKey(code, &box);
        if (code != 0)
            box.insert(QString(QChar(char16_t(code))));
        return std::pair{answer, code};
    };
    // The "5" already fills the one place before the point, so '1' is refused there. After the
    // point two digits fit and the third is refused, which leaves "5.12".
    EXPECT_EQ(type('1'), (std::pair<bool, qint32>{false, 0}));
    EXPECT_EQ(type('.'), (std::pair<bool, qint32>{true, '.'}));
    EXPECT_EQ(type('1'), (std::pair<bool, qint32>{true, '1'}));
    EXPECT_EQ(type('2'), (std::pair<bool, qint32>{true, '2'}));
    EXPECT_EQ(type('3'), (std::pair<bool, qint32>{false, 0}));
    EXPECT_EQ(box.text(), QStringLiteral("5.12"));

    // The text's point inside the selection may be typed again.
    box.setProperty("Tag", QStringLiteral("00.0"));
    box.setText(QStringLiteral("12.5"));
    // Selects "2.5" with its point, so the typed point is the only one left and the text becomes
    // "1.".
    box.setSelection(1, 3);
    EXPECT_EQ(type('.'), (std::pair<bool, qint32>{true, '.'}));
    EXPECT_EQ(box.text(), QStringLiteral("1."));

    // A format without point takes none.
    box.setProperty("Tag", QStringLiteral("0"));
    box.setText(QStringLiteral("3"));
    box.setCursorPosition(1);
    EXPECT_EQ(type('.'), (std::pair<bool, qint32>{false, 0}));
}

// Typing over a selection replaces it, however the selection was made: Ctrl+A was refused as a key
// the format does not take, so "50000" went in before the old "0" and became 500000.
TEST(ThisUtilsUi, NumberBoxTakesWhatIsTypedOverASelection)
{
    // The ways to get the whole text selected before typing. Each reaches it with a different
    // caret history.
    enum class Select { ClickCtrlA, CtrlA, EndShiftHome, Focus };
    struct Case
    {
        const char *name;
        const char *format;
        const char *text;
        Select select;
        const char *typed;
        const char *expected;
    };
    const Case cases[] = {
        {"amount, click and Ctrl+A", "##,###,###,##0.00", "0", Select::ClickCtrlA, "50000", "50000"},
        {"amount with separators, Ctrl+A", "##,###,###,##0.00", "12,345.50", Select::CtrlA, "50000.5", "50000.5"},
        {"amount, End and Shift+Home", "##,###,###,##0.00", "0.00", Select::EndShiftHome, "50000", "50000"},
        {"amount, selected on focus", "##,###,###,##0.00", "300", Select::Focus, "7", "7"},
        {"whole number, Ctrl+A", "###", "123", Select::CtrlA, "45", "45"},
        {"rate, Ctrl+A, too many places refused", "#0.00#", "1.5", Select::CtrlA, "2.1234", "2.123"},
        {"count, Ctrl+A, a letter refused", "0", "3", Select::CtrlA, "x8", "8"},
    };
    // The cases share one window. The second box only takes the focus away between cases, so that
    // the tested box really receives a focus-in event each time.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *box = new QLineEdit(&window);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(other);
    layout->addWidget(box);
    NumberKeys keys;
    box->installEventFilter(&keys);
    window.show();
    // Gives up here if the window does not appear, as the clicks and focus changes below need it
    // on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        other->setFocus();
        box->setProperty("Tag", QString::fromLatin1(c.format));
        box->setText(QString::fromLatin1(c.text));
        switch (c.select) {
        case Select::ClickCtrlA:
            // A click left of a right-aligned number puts the caret before it.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            // The click also focuses the box, and NumberKeys then selects the text. This checks
            // that the click itself dropped that selection again, so that Ctrl+A is what makes it.
            ASSERT_FALSE(box->hasSelectedText());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            break;
        case Select::CtrlA:
            box->setFocus();
            // Undoes the selection made on focus, for the same reason.
            box->deselect();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            break;
        case Select::EndShiftHome:
            box->setFocus();
            // End drops the selection made on focus; Shift+Home then selects backwards and leaves
            // the caret at the start.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
            break;
        case Select::Focus:
            box->setFocus();
            break;
        }
        // The rest of the case means nothing unless everything is selected, so it stops the test.
        ASSERT_EQ(box->selectedText(), box->text());
        // The keys arrive one by one through the filter. The first accepted one replaces the
        // selection and the others follow it. A refused key leaves the selection alone: after "x"
        // the "3" is still selected, and "8" replaces it. In "2.1234" the last digit finds no
        // place in "#0.00#", so "2.123" remains.
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected));
    }
}

// Copying, cutting and undoing work in a numeric box; a paste goes in only when the box's text still
// fits the format.
TEST(ThisUtilsUi, NumberBoxTakesEditingShortcutsAndChecksPastes)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit(&window);
    layout->addWidget(box);
    NumberKeys keys;
    box->installEventFilter(&keys);
    box->setProperty("Tag", QStringLiteral("##0.00"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    // Set after the focus, so the text is not selected yet and Ctrl+A below has something to do.
    box->setText(QStringLiteral("12.5"));

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
    // Cutting needs the selection that Ctrl+A left, and the undo after it must bring back the
    // whole text.
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12.5"));

    struct Paste
    {
        const char *name;
        const char *clipboard;
        const char *expected;
    };
    // "##0.00" has three places before the point and two after, which "345.25" fills exactly. A
    // paste that does not fit is dropped as a whole: "1234" is not cut to "123", and the old
    // "12.5" stays.
    const Paste pastes[] = {
        {"a number that fits", "345.25", "345.25"},
        {"too many places", "1.234", "12.5"},
        {"too many digits", "1234", "12.5"},
        {"not a number", "12a", "12.5"},
    };
    for (const Paste &p : pastes) {
        SCOPED_TRACE(p.name);
        // Set again for each case, as a paste that fits changes the text. With everything
        // selected, the clipboard's text alone becomes the new text that has to fit.
        box->setText(QStringLiteral("12.5"));
        box->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(p.clipboard));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString::fromLatin1(p.expected));
    }
}

} // namespace
