// SPDX-License-Identifier: GPL-3.0-or-later
// The conflict viewer offscreen: the findings it takes and how it shows them, its two modes with their
// buttons, keys and list heights, and the answer its callers read.
#include "frmContactConflictViewer.h"

#include "PcuDataCtrlHelper.h"
#include "WindowTestSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Shared input for most tests: one item each of type 2, 1 and 0. Two items carry the same name
// "3", so the K1 to K3 keys expected below can only follow position, not name.
const QString kThree = QStringLiteral(
    "<row><col name=\"1\" value=\"对方律师王五是本所律师\" type=\"2\" extra=\"{C1}\"/>"
    "<col name=\"3\" value=\"对方当事人李四曾经是本所客户\" type=\"1\" extra=\"{C2}\"/>"
    "<col name=\"3\" value=\"第三人赵六曾经是本所客户\" type=\"0\" extra=\"{C3}\"/></row>");

// With PELK_GRAB_DIR set, the window is saved there as the user sees it.
void Grab(QWidget *w, const QString &name)
{
    // save() creates no folder, so the directory must exist already. Its result is ignored, so a
    // failed grab never fails a test.
    if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
        w->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

struct Viewer
{
    // Must stay the first member: members initialise in declaration order, and the lookups below
    // search this form.
    frmContactConflictViewer frm;
    QTreeWidget *tree = FindControl<QTreeWidget>(&frm, "tvList");
    QPushButton *ignore = FindControl<QPushButton>(&frm, "cmdIgnore");
    QPushButton *close = FindControl<QPushButton>(&frm, "cmdClose");
    QPushButton *cancel = FindControl<QPushButton>(&frm, "cmdCancel");
    QLabel *question = FindControl<QLabel>(&frm, "lblTitle2");
};

TEST(ConflictViewer, OnlyAListWithFindingsIsTaken)
{
    Viewer v;
    // Loads three lines first, so that the refused calls below have something to leave in place.
    ASSERT_TRUE(v.frm.SetData(kThree, false));
    struct Case
    {
        const char *name;
        QString list;
        bool queryMode;
    };
    // The modes alternate, starting opposite to the false set above, so each refused call has to
    // switch the mode. A repeated value would pass even if the call had left the mode alone.
    const std::vector<Case> cases{
        {"empty text", {}, true},
        {"blank text", QStringLiteral("  "), false},
        {"no XML", QStringLiteral("对方律师王五是本所律师"), true},
        {"a list without items", QStringLiteral("<row/>"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One viewer serves all the cases, so a line lost in one of them would also show in those
        // after it.
        EXPECT_FALSE(v.frm.SetData(c.list, c.queryMode));
        // The mode follows the call; the lines stay.
        EXPECT_EQ(v.frm.QueryMode(), c.queryMode);
        EXPECT_EQ(v.tree->topLevelItemCount(), 3);
    }
}

TEST(ConflictViewer, FindingsAreLinesKeyedInOrderAndBoldAboveTypeZero)
{
    Viewer v;
    ASSERT_TRUE(v.frm.SetData(kThree, false));
    // A second list replaces the first.
    ASSERT_TRUE(v.frm.SetData(kThree, false));
    struct Line
    {
        QString text, key, tag;
        bool bold;
    };
    // The tag is the item's extra attribute and the key is "K" plus the position counted from 1.
    // Types 2 and 1 give bold lines, type 0 a plain one.
    const std::vector<Line> expected{
        {QStringLiteral("对方律师王五是本所律师"), QStringLiteral("K1"), QStringLiteral("{C1}"), true},
        {QStringLiteral("对方当事人李四曾经是本所客户"), QStringLiteral("K2"), QStringLiteral("{C2}"), true},
        {QStringLiteral("第三人赵六曾经是本所客户"), QStringLiteral("K3"), QStringLiteral("{C3}"), false},
    };
    // Fatal on a mismatch, since topLevelItem() returns null past the end and the loop
    // dereferences it.
    ASSERT_EQ(v.tree->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QTreeWidgetItem *item = v.tree->topLevelItem(i);
        EXPECT_EQ(item->text(0), expected[i].text);
        EXPECT_EQ(item->data(0, PcuDataCtrlHelper::KeyRole).toString(), expected[i].key);
        EXPECT_EQ(item->data(0, PcuDataCtrlHelper::TagRole).toString(), expected[i].tag);
        EXPECT_EQ(item->font(0).bold(), expected[i].bold);
        EXPECT_EQ(item->childCount(), 0);
    }
}

TEST(ConflictViewer, EachModeShowsItsButtonsAndTheListGivesTheQuestionItsRoom)
{
    Viewer v;
    ASSERT_TRUE(v.frm.SetData(kThree, false));
    // The window has to be on screen before the checks below: isVisible() is false for every child
    // of a hidden window.
    ASSERT_TRUE(ShowActive(&v.frm));
    Grab(&v.frm, QStringLiteral("conflictviewer-information"));
    EXPECT_EQ(v.frm.windowTitle(), QStringLiteral("联系人潜在冲突"));
    EXPECT_TRUE(v.close->isVisible());
    EXPECT_FALSE(v.ignore->isVisible() || v.cancel->isVisible() || v.question->isVisible());
    // The list's height without the question line, kept as the measure for both switches of mode.
    const int longer = v.tree->height();

    // Switches the mode while the window is shown and without loading the list again, so the
    // layout has to follow at once.
    v.frm.SetQueryMode(true);
    EXPECT_TRUE(v.frm.QueryMode());
    Grab(&v.frm, QStringLiteral("conflictviewer-query"));
    EXPECT_TRUE(v.ignore->isVisible() && v.cancel->isVisible() && v.question->isVisible());
    EXPECT_FALSE(v.close->isVisible());
    EXPECT_LT(v.tree->height(), longer);
    // The question line lies below the list, above the buttons.
    EXPECT_GE(v.question->geometry().top(), v.tree->geometry().bottom());
    EXPECT_LE(v.question->geometry().bottom(), v.cancel->geometry().top());

    v.frm.SetQueryMode(false);
    // Exactly the first height again: going to query mode and back must not leave the list a
    // little shorter each time.
    EXPECT_EQ(v.tree->height(), longer);
    EXPECT_TRUE(v.close->isVisible());
    EXPECT_FALSE(v.cancel->isVisible());
    // Nothing is cut: every text fits its control.
    for (QWidget *w : std::initializer_list<QWidget *>{v.ignore, v.close, v.cancel, v.question,
                                                       FindControl<QLabel>(&v.frm, "lblTitle")}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Three of these controls are hidden in this mode, but a hidden widget keeps its geometry
        // and can still be measured.
        EXPECT_GE(w->width(), w->sizeHint().width());
        // geometry() is in the parent's coordinates, so comparing it with the form's rect holds
        // for controls placed directly on the form.
        EXPECT_TRUE(v.frm.rect().contains(w->geometry()));
    }
}

TEST(ConflictViewer, ALongFindingWrapsAndShowsItsCaseNumberWhole)
{
    // Goes into the XML unescaped, so it must stay free of markup characters and straight double
    // quotes. The curly quotes in it do not end the attribute.
    const QString finding = QStringLiteral("对方当事人北京某某科技发展有限公司曾经是本所客户，卷宗号码为“26SS0001”，"
                                           "卷宗名称为“北京某某科技发展有限公司诉上海某某贸易有限公司买卖合同纠纷”");
    // Both modes are tried because the list has a different height in each.
    for (bool queryMode : {false, true}) {
        SCOPED_TRACE(queryMode);
        Viewer v;
        ASSERT_TRUE(v.frm.SetData(QStringLiteral("<row><col name=\"3\" value=\"") + finding +
                                      QStringLiteral("\" type=\"1\" extra=\"{C2}\"/></row>"),
                                  queryMode));
        ASSERT_TRUE(ShowActive(&v.frm));
        Grab(&v.frm, QStringLiteral("conflictviewer-long"));
        const QTreeWidgetItem *item = v.tree->topLevelItem(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(0), finding);
        // In viewport coordinates, and meaningful only once the shown list has laid out its lines.
        const QRect cell = v.tree->visualItemRect(item);
        // Within the list's visible width, and tall enough for every wrapped line of the text.
        EXPECT_LE(cell.right(), v.tree->viewport()->width());
        // A type 1 finding is shown bold. Measured in the regular font, the text could wrap into
        // fewer lines than it really takes.
        QFont bold = v.tree->font();
        bold.setBold(true);
        // Wraps the text in the cell's width less 10 pixels. The height of 10000 is only room to
        // wrap in; the result is as tall as the lines need.
        const QRect text = QFontMetrics(bold).boundingRect(QRect(0, 0, cell.width() - 10, 10000),
                                                           Qt::TextWordWrap, finding);
        EXPECT_GT(text.height(), QFontMetrics(bold).height()) << "the finding fits one line: no test of wrapping";
        EXPECT_GE(cell.height(), text.height());
        // With 16-pixel lines and a text of two, 32 pixels high, the cell may be 32 to 47 high; 48
        // would hold an empty third line.
        EXPECT_LT(cell.height(), text.height() + QFontMetrics(bold).height()) << "no empty line under the text";
        EXPECT_EQ(v.tree->textElideMode(), Qt::ElideNone);
    }
}

TEST(ConflictViewer, ButtonsAndKeysAnswerWhetherTheConflictsAreIgnored)
{
    enum class Press { Ignore, Cancel, Close, Enter, Esc };
    struct Case
    {
        const char *name;
        bool queryMode;
        Press press;
        bool closes;
        bool ignored;
    };
    // In query mode only the ignore button gives true, and Enter must neither close the window nor
    // answer. In information mode every way out closes with false.
    const std::vector<Case> cases{
        {"query: 忽略冲突", true, Press::Ignore, true, true},
        {"query: 取消", true, Press::Cancel, true, false},
        {"query: Esc is 取消", true, Press::Esc, true, false},
        {"query: Enter presses nothing", true, Press::Enter, false, false},
        {"information: 关闭", false, Press::Close, true, false},
        {"information: Enter is 关闭", false, Press::Enter, true, false},
        {"information: Esc is 关闭", false, Press::Esc, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Viewer v;
        ASSERT_TRUE(v.frm.SetData(kThree, c.queryMode));
        ASSERT_TRUE(ShowActive(&v.frm));
        // With the focus on the list and not on a button, the keys test what the window itself
        // makes of them.
        v.tree->setFocus();
        switch (c.press) {
        case Press::Ignore: v.ignore->click(); break;
        case Press::Cancel: v.cancel->click(); break;
        case Press::Close: v.close->click(); break;
        case Press::Enter: QTest::keyClick(v.tree, Qt::Key_Return); break;
        case Press::Esc: QTest::keyClick(v.tree, Qt::Key_Escape); break;
        }
        EXPECT_EQ(v.frm.isVisible(), !c.closes);
        // Read after the window has closed, as callers do, so the answer has to outlast the
        // closing.
        EXPECT_EQ(v.frm.QueryIgnored(), c.ignored);
    }
}

TEST(ConflictViewer, CallersGetNothingShownForNoFindingsAndTheUsersAnswerOtherwise)
{
    QWidget owner;
    owner.resize(600, 400);
    // No timer is waiting here to press a button, so a window shown by mistake would block the
    // test instead of returning NoConflicts.
    EXPECT_EQ(frmContactConflictViewer::ShowConflicts({}, true, &owner), frmContactConflictViewer::NoConflicts);
    EXPECT_EQ(frmContactConflictViewer::ShowConflicts(QStringLiteral("<row/>"), false, &owner),
              frmContactConflictViewer::NoConflicts);

    struct Case
    {
        const char *name;
        bool queryMode;
        const char *button;
        frmContactConflictViewer::ShowAnswer answer;
    };
    const std::vector<Case> cases{
        {"ignored", true, "cmdIgnore", frmContactConflictViewer::ConflictsIgnored},
        {"cancelled", true, "cmdCancel", frmContactConflictViewer::ConflictsShown},
        {"closed", false, "cmdClose", frmContactConflictViewer::ConflictsShown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case: if the timer's code never reaches the window, this stays null and
        // the owner check fails.
        QWidget *shownOwner = nullptr;
        // Queued before the call because ShowConflicts returns only when the user has answered;
        // the timer fires inside that wait and plays the user.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            // Taken before the click, which ends the window; once ShowConflicts has returned, the
            // window may be gone.
            shownOwner = modal->parentWidget();
            FindControl<QPushButton>(modal, c.button)->click();
        });
        EXPECT_EQ(frmContactConflictViewer::ShowConflicts(kThree, c.queryMode, &owner), c.answer);
        EXPECT_EQ(shownOwner, &owner);
    }
}

} // namespace
