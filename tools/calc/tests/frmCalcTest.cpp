// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCalc.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "UrlRecorder.h"
#include "WindowTestSupport.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a real, shown frmCalc through key presses and mouse clicks and reads the results back
// from its controls. Each test gets a new fixture, so it starts with the first fee kind, empty
// boxes and no recorded message. Message boxes land in messages, where a test either takes them
// with expectOneMessage or checks that none came. Focus is part of the behaviour: an amount box
// formats its number when it loses the focus, so the order of focus changes and text checks
// matters.
class frmCalcTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test uses the control pointers
    // while they are still null. The window has to be active, as the keyboard focus only moves
    // within the active window.
    void SetUp() override
    {
        window = std::make_unique<frmCalc>();
        ASSERT_TRUE(ShowActive(window.get()));
        txtValue = control<QLineEdit>("txtValue");
        txtFee = control<QLineEdit>("txtFee");
        cboFeeType = control<QComboBox>("cboFeeType");
        cmdCalc = control<QPushButton>("cmdCalc");
        cmdRevCalc = control<QPushButton>("cmdRevCalc");
    }

    template<typename T>
    T *control(const char *name) const { return FindControl<T>(window.get(), name); }

    QString caption(const char *labelName) const { return control<QLabel>(labelName)->text(); }

    // Chooses a fee kind with the keyboard, as a user would.
    void chooseFeeType(int index)
    {
        cboFeeType->setFocus();
        // Home puts the list on entry 0 whatever was chosen before, so the Down presses alone
        // decide: index 2 is Home, Down, Down.
        QTest::keyClick(cboFeeType, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(cboFeeType, Qt::Key_Down);
        ASSERT_EQ(cboFeeType->currentIndex(), index);
    }

    // Types into a box that has the focus, as a user would.
    static void typeInto(QLineEdit *box, const char *keys)
    {
        box->setFocus();
        QTest::keyClicks(box, QString::fromUtf8(keys));
    }

    // Clears the recorder at the end, so a second call in the same test again expects exactly one
    // message. The size is asserted first because the next lines index entry 0.
    void expectOneMessage(pelk::MessageIcon icon, const char *text, const char *title)
    {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, icon);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(text));
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(title));
        messages.shown.clear();
    }

    // Declared before window, so it is built before the form and destroyed after it.
    MessageRecorder messages;
    std::unique_ptr<frmCalc> window;
    QLineEdit *txtValue = nullptr;
    QLineEdit *txtFee = nullptr;
    QComboBox *cboFeeType = nullptr;
    QPushButton *cmdCalc = nullptr;
    QPushButton *cmdRevCalc = nullptr;
};

TEST_F(frmCalcTest, ShowsItsControlsWithTheirCaptions)
{
    EXPECT_EQ(window->objectName(), "frmCalc");
    EXPECT_EQ(window->windowTitle(), "诉讼费计算器");
    ExpectShownWhole(window.get(), QStringLiteral("frmCalc"), {"cmdCalc", "cmdRevCalc", "cboFeeType"});
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(caption("lblFeeType"), "费用类型：");
    EXPECT_EQ(cboFeeType->count(), 3);
    EXPECT_EQ(cboFeeType->itemText(0), "财产案件");
    EXPECT_EQ(cboFeeType->itemText(1), "诉讼保全");
    EXPECT_EQ(cboFeeType->itemText(2), "执行案件");
    EXPECT_FALSE(cboFeeType->isEditable());
    EXPECT_EQ(cmdCalc->text(), "计算费用(&C)");
    EXPECT_EQ(cmdRevCalc->text(), "计算标的(&R)");
    EXPECT_EQ(caption("Label2"), "执行标准：2007年4月1日起施行之《诉讼费用交纳办法》");
    // The key filter finds its number format in this property.
    EXPECT_EQ(txtValue->property("Tag").toString(), "##,###,###,##0.00");
    EXPECT_EQ(txtFee->property("Tag").toString(), "##,###,###,##0.00");

    auto *lblLink = control<QLabel>("lblLink");
    EXPECT_EQ(lblLink->text(), "Pelk");
    EXPECT_EQ(lblLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(lblLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("Line3")), nullptr);
    EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("Line4")), nullptr);
}

TEST_F(frmCalcTest, StartsOnPropertyCasesWithTheFocusInTheValueBox)
{
    EXPECT_EQ(cboFeeType->currentIndex(), 0);
    EXPECT_EQ(caption("lblValue"), "诉讼标的：");
    EXPECT_EQ(caption("lblFee"), "受 理 费：");
    EXPECT_EQ(QApplication::focusWidget(), txtValue);
    EXPECT_TRUE(messages.shown.empty());
}

// Starts from the value box, and five presses lead back to it, so the order is a closed ring.
TEST_F(frmCalcTest, TabGoesThroughBoxesButtonsAndList)
{
    const QWidget *expected[] = {txtFee, cmdCalc, cmdRevCalc, cboFeeType, txtValue};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(frmCalcTest, FeeKindSetsOnlyTheTwoCaptions)
{
    struct Case
    {
        int index;
        const char *valueCaption;
        const char *feeCaption;
    };
    // Kind 0 comes last: it is the starting kind, so as the first row it would pass even if
    // choosing changed nothing.
    const Case cases[] = {
        {1, "保全标的：", "保 全 费："},
        {2, "执行标的：", "执 行 费："},
        {0, "诉讼标的：", "受 理 费："},
    };
    // Typed raw; leaving each box turns them into 100,000.00 and 12.00 before the first check.
    typeInto(txtValue, "100000");
    typeInto(txtFee, "12");
    for (const Case &c : cases) {
        chooseFeeType(c.index);
        EXPECT_EQ(caption("lblValue"), QString::fromUtf8(c.valueCaption)) << c.index;
        EXPECT_EQ(caption("lblFee"), QString::fromUtf8(c.feeCaption)) << c.index;
        EXPECT_EQ(txtValue->text(), "100,000.00") << c.index;
        EXPECT_EQ(txtFee->text(), "12.00") << c.index;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmCalcTest, AmountBoxesTakeOnlyWhatTheFormatAllows)
{
    struct Case
    {
        const char *name;
        const char *before;
        int selectionStart; // -1: caret at the end
        int selectionLength;
        const char *keys;
        const char *after;
    };
    // The integer part takes up to 14 characters with its separators: 1,234,567,890 has 13, so
    // typing 12 adds the 1 and drops the 2. Selected text counts as gone already: in 1.5 with .5
    // selected a new point is accepted, and in 1.23 with the 3 selected the 4 is.
    const Case cases[] = {
        {"minus", "", -1, 0, "-12-", "12"},
        {"minus at the start", "12", 0, 0, "-", "12"},
        {"letters, blanks and signs", "", -1, 0, "1a b+2Z", "12"},
        {"second point", "1.5", -1, 0, ".", "1.5"},
        {"point typed over the point", "1.5", 1, 2, ".", "1."},
        {"third decimal", "", -1, 0, "1.234", "1.23"},
        {"decimal replacing a selected decimal", "1.23", 3, 1, "4", "1.24"},
        {"fifteenth integer digit", "", -1, 0, "123456789012345", "12345678901234"},
        {"separators count as integer characters", "1,234,567,890", -1, 0, "12", "1,234,567,8901"},
        {"digit before the point of a full integer part", "12345678901234.5", 0, 0, "9", "12345678901234.5"},
        {"digit replacing the whole selection", "1,234.50", 0, 8, "7", "7"},
    };
    for (const Case &c : cases) {
        for (QLineEdit *box : {txtValue, txtFee}) {
            // Focus first, text second: the box left behind is formatted as the focus moves, and
            // its text has been checked by then.
            box->setFocus();
            box->setText(QString::fromUtf8(c.before));
            if (c.selectionStart >= 0)
                box->setSelection(c.selectionStart, c.selectionLength);
            QTest::keyClicks(box, QString::fromUtf8(c.keys));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.after))
                << c.name << " in " << box->objectName().toStdString();
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmCalcTest, BackspaceAndDeleteStillEdit)
{
    typeInto(txtValue, "1.5");
    QTest::keyClick(txtValue, Qt::Key_Backspace);
    EXPECT_EQ(txtValue->text(), "1.");
    QTest::keyClick(txtValue, Qt::Key_Home);
    QTest::keyClick(txtValue, Qt::Key_Delete);
    // A point alone may stay in the box while it is being edited; only leaving the box makes it
    // 0.00.
    EXPECT_EQ(txtValue->text(), ".");
}

TEST_F(frmCalcTest, ClipboardShortcutsDoNothingInTheAmountBoxes)
{
    QApplication::clipboard()->setText(QStringLiteral("99"));
    typeInto(txtValue, "12");
    txtValue->selectAll();
    // The order lets the two checks catch each shortcut: a working cut followed by paste would
    // bring 12 back into the box but leave 12 on the clipboard, paste alone would show 99, and
    // copy alone would replace the 99.
    QTest::keyClick(txtValue, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(txtValue, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(txtValue, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(txtValue->text(), "12");
    EXPECT_EQ(QApplication::clipboard()->text(), "99");
}

TEST_F(frmCalcTest, PasteIsCutToEighteenCharactersButResultsAreNot)
{
    QApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
    txtValue->setFocus();
    // Shift+Insert still pastes, unlike Ctrl+V, and is not held to the typing limit: 18 integer
    // digits get in, where typing stops at 14.
    QTest::keyClick(txtValue, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(txtValue->text(), "123456789012345678");

    // The limit is on the whole text: with 1 already there, only 17 of the 20 pasted characters
    // fit.
    txtValue->setText(QStringLiteral("1"));
    QTest::keyClick(txtValue, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(txtValue->text(), "112345678901234567");

    chooseFeeType(2);
    typeInto(txtFee, "9999999999");
    QTest::keyClick(txtFee, Qt::Key_Return);
    // 20 characters: the limit of 18 does not cut a text the form sets itself.
    EXPECT_EQ(txtValue->text(), "9,999,932,599,000.00");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmCalcTest, EnterInABoxPressesItsButton)
{
    struct Case
    {
        const char *name;
        int feeType;
        bool inValueBox;
        const char *typed;
        const char *typedBoxAfter;
        const char *result;
    };
    // Where many amounts share one fee, the reverse result is a bound and not a number: a fee of
    // 50 gives 10,000.00 以下 (or less), and one above the 5,000.00 maximum gives 896,000.00 以上 (or
    // more).
    const Case cases[] = {
        {"property fee", 0, true, "100000", "100,000.00", "2,300.00"},
        {"property value", 0, false, "2300", "2,300.00", "100,000.00"},
        {"preservation above the maximum", 1, true, "896000.01", "896,000.01", "5,000.00"},
        {"preservation value above the maximum", 1, false, "5000.01", "5,000.01", "896,000.00 以上"},
        {"execution fee", 2, true, "50000000", "50,000,000.00", "117,400.00"},
        {"execution value below the minimum", 2, false, "50", "50.00", "10,000.00 以下"},
    };
    for (const Case &c : cases) {
        chooseFeeType(c.feeType);
        // Both boxes are emptied, as changing the kind keeps them and a result of the row before
        // could pass for a new one.
        txtValue->clear();
        txtFee->clear();
        QLineEdit *box = c.inValueBox ? txtValue : txtFee;
        QLineEdit *other = c.inValueBox ? txtFee : txtValue;
        typeInto(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typedBoxAfter)) << c.name;
        EXPECT_EQ(other->text(), QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), box) << c.name;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmCalcTest, ButtonsComputeWhenClickedAndByTheirMnemonics)
{
    typeInto(txtValue, "12345.67");
    QTest::mouseClick(cmdCalc, Qt::LeftButton);
    EXPECT_EQ(txtValue->text(), "12,345.67");
    EXPECT_EQ(txtFee->text(), "108.64");
    // A mnemonic animates the button's press and clicks when the animation ends.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    // The fee was rounded to cents, so the way back does not meet the start: 12,345.67 gives
    // 108.64, and 108.64 gives 12,345.60.
    EXPECT_TRUE(QTest::qWaitFor([&] { return txtValue->text() == "12,345.60"; }));
    // The box already shows 108.64; without clearing it the wait below would end at once and prove
    // nothing.
    txtFee->clear();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return txtFee->text() == "108.64"; }));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(frmCalcTest, CtrlEnterMovesOnWithoutComputing)
{
    typeInto(txtValue, "100000");
    QTest::keyClick(txtValue, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), txtFee);
    // Formatted by losing the focus, while the empty fee below shows that nothing was computed.
    EXPECT_EQ(txtValue->text(), "100,000.00");
    EXPECT_EQ(txtFee->text(), "");
}

TEST_F(frmCalcTest, LeavingABoxFormatsItsNumber)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    // 0.005 becomes 0.00 by the key filter, which drops the third decimal, and not by rounding. An
    // empty box stays empty and does not become 0.00.
    const Case cases[] = {
        {"1234.5", "1,234.50"}, {".", "0.00"}, {"12.", "12.00"}, {"0.005", "0.00"}, {"", ""},
    };
    for (const Case &c : cases) {
        for (QLineEdit *box : {txtValue, txtFee}) {
            box->clear();
            typeInto(box, c.typed);
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.typed;
        }
    }
}

TEST_F(frmCalcTest, EmptyOrZeroInputAsksForItWithAWarning)
{
    QTest::keyClick(txtValue, Qt::Key_Return);
    expectOneMessage(pelk::MessageIcon::Warning, "请输入标的值。　　", "提示");
    EXPECT_EQ(QApplication::focusWidget(), txtValue);

    typeInto(txtFee, "0");
    QTest::keyClick(txtFee, Qt::Key_Return);
    expectOneMessage(pelk::MessageIcon::Warning, "请输入费用值。　　", "提示");
    EXPECT_EQ(QApplication::focusWidget(), txtFee);
    EXPECT_EQ(txtFee->text(), "0.00");

    QTest::mouseClick(cmdCalc, Qt::LeftButton);
    expectOneMessage(pelk::MessageIcon::Warning, "请输入标的值。　　", "提示");
    // The focus was in the fee box before the click; the form moves it to the box that lacks its
    // number.
    EXPECT_EQ(QApplication::focusWidget(), txtValue);
    EXPECT_EQ(txtValue->text(), "");
}

TEST_F(frmCalcTest, EdgeTextOfAReverseResultReadsAsZero)
{
    typeInto(txtFee, "50");
    QTest::keyClick(txtFee, Qt::Key_Return);
    EXPECT_EQ(txtValue->text(), "10,000.00 以下");
    // The form reads the bound text as zero: computing from it overwrites the text with 0.00 and
    // then asks for a value, as after a typed zero.
    QTest::mouseClick(cmdCalc, Qt::LeftButton);
    EXPECT_EQ(txtValue->text(), "0.00");
    expectOneMessage(pelk::MessageIcon::Warning, "请输入标的值。　　", "提示");
}

TEST_F(frmCalcTest, AmountsBeyondTheCurrencyRangeShowAnError)
{
    // Typed: the execution value of a fee of 99 trillion exceeds the range inside the fee rules.
    chooseFeeType(2);
    // Fourteen nines are the longest integer part that can be typed. At this size the value is
    // about a thousand times the fee, as 9,999,999,999 giving 9,999,932,599,000.00 shows.
    typeInto(txtFee, "99999999999999");
    QTest::keyClick(txtFee, Qt::Key_Return);
    expectOneMessage(pelk::MessageIcon::Error, "溢出", "错误");
    EXPECT_EQ(txtValue->text(), "");

    // Pasted: the value itself does not fit.
    QApplication::clipboard()->setText(QStringLiteral("999999999999999999"));
    txtValue->setFocus();
    QTest::keyClick(txtValue, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(txtValue, Qt::Key_Return);
    expectOneMessage(pelk::MessageIcon::Error, "溢出", "错误");
    // The text is formatted although the calculation failed. 1,000,000,000,000,000,000 is the
    // double nearest to eighteen nines.
    EXPECT_EQ(txtValue->text(), "1,000,000,000,000,000,000.00");
}

TEST_F(frmCalcTest, LinkOpensTheHomePage)
{
    // Has to be in place before the first click, so that the address is recorded.
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https")});
    auto *lblLink = control<QLabel>("lblLink");
    QTest::mouseClick(lblLink, Qt::LeftButton);
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0], QUrl(QStringLiteral("https://github.com/pelk-project/pelk")));
    QTest::mouseClick(lblLink, Qt::RightButton);
    EXPECT_EQ(urls.opened.size(), 1);
}

} // namespace
