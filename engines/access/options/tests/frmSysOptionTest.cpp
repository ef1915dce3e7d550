// SPDX-License-Identifier: GPL-3.0-or-later
// The system options dialog offscreen: inserting variables, the digit and skip fields, the checks'
// pages and focus, the modes, OK and Cancel, the two pages as pictures.
#include "frmSysOption.h"

#include "DialogGrab.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsUpDown.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own dialog from the fixture, already loaded, set to mode 1, filled from this
// data set and shown, and then works it through its child widgets, looked up by object name.
// Outcomes are read back from those widgets, from a MessageRecorder that collects the messages
// shown, or from lambdas connected to the dialog's signals in the role of its owner. The data set
// lists the rule column twice, as RULEEXP and ruleexp, and names the skip column "SpecailNo";
// tests below depend on both, so change them together.
const QString kData = QStringLiteral(
    "<dataset><data guid='sysoption'><row><col name='RULEEXP' value='[Y][CC][YSN]' type='caseid'/>"
    "<col name='ruleexp' value='ignored' type='zz'/><col name='YearSeqDigit' value='4' type='caseid'/>"
    "<col name='CategorySeqDigit' value='3' type='caseid'/><col name='SpecailNo' value='4' type='caseid'/></row></data>"
    "<data guid='officeinfo'><row><col name='display_name' value='鹭汀律师事务所'/><col name='initials_name' value='鹭汀'/>"
    "<col name='tel_o' value='010-1'/><col name='zipcode' value='100000'/><col name='customer' value='鹭汀所'/></row></data>"
    "</dataset>");

class SysOptionDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Load runs before the mode and the data are set, and the window is shown last, with its
        // fields already filled.
        dialog = std::make_unique<frmSysOption>();
        dialog->Load();
        dialog->SetMode(1);
        ASSERT_TRUE(dialog->SetData(kData));
        dialog->show();
        // QApplication::focusWidget() names a widget only while a window of the application is
        // active, so the focus checks need the window on screen first. A fatal failure here makes
        // googletest skip the test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override
    {
        // The owned dialog goes first, so the sweep by name after it cannot meet an object the
        // unique_ptr still holds.
        dialog.reset();
        DeleteTopLevelWindows(QStringLiteral("frmSysOption"));
    }

    template<typename T>
    T *Ctl(const char *name)
    {
        return FindControl<T>(dialog.get(), name);
    }
    QLineEdit *Edit(const char *name) { return Ctl<QLineEdit>(name); }

    std::unique_ptr<frmSysOption> dialog;
};

TEST_F(SysOptionDialog, LoadsTheVariablesTheExplanationAndTheFirstOfEachName)
{
    auto *variables = Ctl<QComboBox>("cboVariable");
    ASSERT_EQ(variables->count(), 10);
    EXPECT_EQ(variables->itemText(0), QStringLiteral("按年流水号 [YSN]"));
    EXPECT_EQ(variables->itemText(9), QStringLiteral("日(一位) [D]"));
    EXPECT_EQ(variables->currentIndex(), 0);
    const QString explain = frmSysOption::ExplainText();
    EXPECT_TRUE(explain.startsWith(QStringLiteral("编号规则说明：\r\n\r\n　　1.设置卷宗的编号规则")));
    // Ten line breaks make eleven lines, the blank one under the heading included.
    EXPECT_EQ(explain.count(QStringLiteral("\r\n")), 10);
    EXPECT_TRUE(explain.contains(QStringLiteral("相应的位置，再在可用变量中")));
    EXPECT_TRUE(explain.contains(QStringLiteral("数字结尾的流水号。例：如果输入4")));
    QString shown = explain;
    // QPlainTextEdit gives its text back with plain line feeds, so the expected text is brought to
    // the same form before the comparison.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(Ctl<QPlainTextEdit>("txtExplain")->toPlainText(), shown);
    // The value of RULEEXP wins over the later ruleexp with "ignored": names match without regard
    // to case and the first one counts.
    EXPECT_EQ(Edit("txtRuleExp")->text(), QStringLiteral("[Y][CC][YSN]"));
    EXPECT_EQ(Edit("txtCatSeqDigit")->text(), QStringLiteral("3"));
    EXPECT_EQ(Edit("txtCustomerName")->text(), QStringLiteral("鹭汀所"));
    // The data set has no column for this field; it is left empty and SetData still succeeds.
    EXPECT_TRUE(Edit("txtEmail")->text().isEmpty());
    EXPECT_EQ(Ctl<QTabWidget>("tabOptions")->currentIndex(), 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设置系统参数"));
}

TEST_F(SysOptionDialog, InsertsAtTheCaretOrOverTheSelection)
{
    QLineEdit *rule = Edit("txtRuleExp");
    auto *variables = Ctl<QComboBox>("cboVariable");
    rule->setText(QStringLiteral("AB"));
    // The caret stands between A and B, so inserting entry 4 turns "AB" into "A[YY]B".
    rule->setCursorPosition(1);
    variables->setCurrentIndex(4);
    Ctl<QPushButton>("cmdInsert")->click();
    EXPECT_EQ(rule->text(), QStringLiteral("A[YY]B"));
    // Start 1 and length 4 cover exactly "[YY]", so the next insert replaces the variable and
    // leaves A and B alone.
    rule->setSelection(1, 4);
    variables->setCurrentIndex(3);
    Ctl<QPushButton>("cmdInsert")->click();
    EXPECT_EQ(rule->text(), QStringLiteral("A[CC]B"));

    MessageRecorder messages;
    // Index -1 is a combo box with nothing chosen. The click must then give one message, leave the
    // rule as it was and put the focus on the list where the choice is missing.
    variables->setCurrentIndex(-1);
    Ctl<QPushButton>("cmdInsert")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("请先选择要插入的变量"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("抱歉"));
    EXPECT_EQ(rule->text(), QStringLiteral("A[CC]B"));
    EXPECT_EQ(QApplication::focusWidget(), variables);
}

TEST_F(SysOptionDialog, DigitFieldsTakeOneDigitAndStepOneToFive)
{
    for (const char *name : {"txtYearSeqDigit", "txtCatSeqDigit"}) {
        SCOPED_TRACE(name);
        QLineEdit *box = Edit(name);
        // The field arrives filled from the data set; it is emptied because a full one-digit field
        // would refuse the 7 as well.
        box->clear();
        box->setFocus();
        // Real key events are sent because setText would bypass a filter on typed keys. The letter
        // and the point are refused, the 7 stays.
        QTest::keyClicks(box, QStringLiteral("a.7"));
        EXPECT_EQ(box->text(), QStringLiteral("7"));
        // A second digit does not replace the first: the field is full at one character.
        QTest::keyClicks(box, QStringLiteral("8"));
        EXPECT_EQ(box->text(), QStringLiteral("7"));
    }
    struct Step { const char *updown; const char *box; };
    for (const Step &s : {Step{"UpDown1", "txtYearSeqDigit"}, Step{"UpDown2", "txtCatSeqDigit"}}) {
        SCOPED_TRACE(s.updown);
        auto *ud = Ctl<PdsUpDown>(s.updown);
        EXPECT_EQ(ud->Min(), 1);
        EXPECT_EQ(ud->Max(), 5);
        // Starting from 4, three clicks up give 5 5 5 and six clicks down give 4 3 2 1 1 1: the
        // value stops at either end and does not wrap round.
        Edit(s.box)->setText(QStringLiteral("4"));
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            ud->UpButton()->click();
            seen << Edit(s.box)->text();
        }
        for (int i = 0; i < 6; ++i) {
            ud->DownButton()->click();
            seen << Edit(s.box)->text();
        }
        EXPECT_EQ(seen.join(u' '), QStringLiteral("5 5 5 4 3 2 1 1 1"));
    }
    QLineEdit *skip = Edit("txtSpecialNo");
    skip->clear();
    skip->setFocus();
    // Digits and commas pass, the blank, the letter and the semicolon do not, which leaves "4,13".
    // Backspace still works and takes the 3, and Return neither adds a character nor moves the
    // focus, so "4,1" remains.
    QTest::keyClicks(skip, QStringLiteral("4, 1a3;"));
    QTest::keyClick(skip, Qt::Key_Backspace);
    QTest::keyClick(skip, Qt::Key_Return);
    EXPECT_EQ(skip->text(), QStringLiteral("4,1"));
    EXPECT_EQ(QApplication::focusWidget(), skip);
}

TEST_F(SysOptionDialog, FailedChecksSelectThePageAndTheField)
{
    MessageRecorder messages;
    auto *tabs = Ctl<QTabWidget>("tabOptions");
    // The rule and the skip list are acceptable here, so the blank office name on the second page
    // is what stops the save.
    Edit("txtRuleExp")->setText(QStringLiteral("[YY][YSN]"));
    Edit("txtSpecialNo")->setText(QStringLiteral(",4,13,"));
    Edit("txtOfficeName")->setText(QStringLiteral("   "));
    Ctl<QPushButton>("cmdOK")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("请输入律所全称。　　"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("鹭汀衡卷引擎6"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtOfficeName"));
    // The outer commas are gone although the check failed: the skip list is tidied in the field
    // itself, not just in the text that would be saved.
    EXPECT_EQ(Edit("txtSpecialNo")->text(), QStringLiteral("4,13"));

    // A rule of "[YSN]" alone is refused. With false as its second argument the check stays
    // silent, so the message count remains at one, yet the page and the focus still move to the
    // faulty field.
    Edit("txtRuleExp")->setText(QStringLiteral("[YSN]"));
    EXPECT_FALSE(dialog->CheckInput(3, false));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Edit("txtRuleExp"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->InputOK());

    // Valid input but no owner to save it: an error, not success.
    Edit("txtRuleExp")->setText(QStringLiteral("[YY][YSN]"));
    Edit("txtOfficeName")->setText(QStringLiteral("鹭汀律师事务所"));
    Ctl<QPushButton>("cmdOK")->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("设置系统参数出错。"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->InputOK());
}

TEST_F(SysOptionDialog, OkSavesThroughTheOwnerAndTestShowsItsAnswer)
{
    MessageRecorder messages;
    QString sent;
    QString testSent;
    // The context object of both connections. It is declared after the strings the lambdas write
    // to and so is destroyed before them, which cuts the connections in time; the dialog itself
    // lives on until TearDown.
    QObject owner;
    QObject::connect(dialog.get(), &frmSysOption::GetCaseIDTest, &owner,
                     [&](const QString &xml, QString &caseID, QString &) {
                         testSent = xml;
                         // The answer travels back through the signal's reference argument while
                         // the dialog waits in its emit. The error text is left untouched, which
                         // counts as success.
                         caseID = QStringLiteral("2026-0001");
                     });
    QObject::connect(dialog.get(), &frmSysOption::SetOptions, &owner,
                     [&](const QString &xml, QString &) { sent = xml; });
    Edit("txtRuleExp")->setText(QStringLiteral("lt[yy]-[ysn]"));
    Edit("txtSpecialNo")->setText(QStringLiteral(" 4, "));
    Ctl<QPushButton>("cmdTest")->click();
    EXPECT_EQ(Edit("txtSampleCaseID")->text(), QStringLiteral("2026-0001"));
    PcuGeneralItems params;
    ASSERT_TRUE(params.Parse(testSent));
    ASSERT_EQ(params.Count(), 5);
    // The test request sends the fields as they stand: the rule still in small letters and the
    // skip list with its blanks and comma.
    EXPECT_EQ(params.GetItemValueByName(QStringLiteral("ruleexp")), QStringLiteral("lt[yy]-[ysn]"));
    EXPECT_TRUE(testSent.contains(QStringLiteral("value=\" 4, \""))) << testSent.toStdString();

    // Blanks around the name must be gone from the saved text, as the check of display_name below
    // shows.
    Edit("txtOfficeName")->setText(QStringLiteral("  鹭汀律师事务所 "));
    Ctl<QPushButton>("cmdOK")->click();
    EXPECT_TRUE(dialog->InputOK());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("系统参数设置成功。  "));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("提示"));
    PcuDataset data;
    ASSERT_TRUE(data.Parse(sent));
    // Rows count from 1 here, and so do the items: Item(1) is the first column and Item(8) the
    // last of eight.
    PcuGeneralItemsPtr options = data.GetDataRowColItems(QStringLiteral("sysoption"), 1);
    ASSERT_EQ(options->Count(), 4);
    // OK tidies what the test request left alone: "lt[yy]-[ysn]" is saved in capitals and " 4, "
    // as "4".
    EXPECT_EQ(options->GetItemValueByName(QStringLiteral("ruleexp")), QStringLiteral("LT[YY]-[YSN]"));
    EXPECT_EQ(options->GetItemValueByName(QStringLiteral("SpecailNo")), QStringLiteral("4"));
    EXPECT_EQ(options->Item(1)->TypeString(), QStringLiteral("caseid"));
    PcuGeneralItemsPtr firm = data.GetDataRowColItems(QStringLiteral("officeinfo"), 1);
    // Eight columns are written although the data set supplied five, so fields that had no value
    // are sent too.
    ASSERT_EQ(firm->Count(), 8);
    EXPECT_EQ(firm->Item(1)->Name(), QStringLiteral("display_name"));
    EXPECT_EQ(firm->Item(1)->Value(), QStringLiteral("鹭汀律师事务所"));
    EXPECT_EQ(firm->Item(8)->Name(), QStringLiteral("customer"));
    EXPECT_EQ(firm->Item(8)->TypeString(), QStringLiteral("officeinfo"));
}

TEST_F(SysOptionDialog, ViewModeAndCaptions)
{
    dialog->SetMode(2);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查看系统参数"));
    EXPECT_FALSE(Ctl<QPushButton>("cmdOK")->isEnabled());
    EXPECT_TRUE(Edit("txtRuleExp")->isReadOnly());
    // A mode number other than 1 and 2, here 7, keeps the view title.
    dialog->SetMode(7);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查看系统参数"));
    // A caption set by the caller outlasts the change of mode and replaces the title mode 1 would
    // give.
    dialog->SetCaption(QStringLiteral("系统选项"));
    dialog->SetMode(1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("系统选项"));
    EXPECT_TRUE(Ctl<QPushButton>("cmdOK")->isEnabled());

    // Cancel closes without a request to the owner.
    bool asked = false;
    QObject owner;
    QObject::connect(dialog.get(), &frmSysOption::SetOptions, &owner, [&](const QString &, QString &) { asked = true; });
    Ctl<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(asked);
    EXPECT_FALSE(dialog->InputOK());
}

TEST_F(SysOptionDialog, BothPagesAsPictures)
{
    auto *tabs = Ctl<QTabWidget>("tabOptions");
    GrabIfAsked(dialog.get(), QStringLiteral("frmSysOption-caseid"));
    // Widgets on a tab page that was not shown yet may lack their final size, so bringing the page
    // forward also matters to the width check below.
    tabs->setCurrentIndex(1);
    GrabIfAsked(dialog.get(), QStringLiteral("frmSysOption-office"));
    // Every label fits its text on both pages.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}

} // namespace
