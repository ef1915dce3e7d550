// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "frmPaneFunc.h"
#include "frmPaneRunCmd.h"

#include "WindowTestSupport.h"

#include <QtGui/QResizeEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

struct TreeSizeCase
{
    const char *name;
    QSize pane;
    QSize tree;
};

} // namespace

// The tree fills the pane without a margin and never shrinks below 20 × 20 pixels.
TEST(SparePanes, TheFunctionTreeFillsThePaneAtLeastTwentyPixelsSquare)
{
    const TreeSizeCase cases[] = {
        {"design size", {207, 422}, {207, 422}},
        {"ten by ten", {10, 10}, {20, 20}},
        {"narrow", {10, 300}, {20, 300}},
        {"low", {150, 19}, {150, 20}},
        {"exactly twenty", {20, 20}, {20, 20}},
    };
    frmPaneFunc pane;
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("系统功能"));
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    auto *tree = FindControl<QTreeWidget>(&pane, "tvFuncList");
    ASSERT_NE(tree, nullptr);
    for (const TreeSizeCase &row : cases) {
        SCOPED_TRACE(row.name);
        pane.resize(row.pane);
        QTRY_COMPARE(pane.size(), row.pane);
        EXPECT_EQ(tree->geometry(), QRect(QPoint(0, 0), row.tree));
    }
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    // A resize that reaches the pane while it is minimised leaves the tree as it is.
    pane.showMinimized();
    QTRY_VERIFY(pane.isMinimized());
    tree->resize(50, 40);
    QResizeEvent resize(QSize(120, 90), pane.size());
    QCoreApplication::sendEvent(&pane, &resize);
    EXPECT_EQ(tree->size(), QSize(50, 40));
}

// The run button runs nothing and nothing reads the text.
TEST(SparePanes, TheRunCommandPaneDoesNothing)
{
    MessageRecorder messages;
    frmPaneRunCmd pane;
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("运行命令"));
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    auto *text = FindControl<QLineEdit>(&pane, "Text1");
    auto *run = FindControl<QPushButton>(&pane, "Command1");
    ASSERT_TRUE(text && run);
    EXPECT_EQ(text->text(), QStringLiteral("Text1"));
    EXPECT_EQ(run->text(), QStringLiteral("运行"));
    EXPECT_EQ(text->nextInFocusChain(), run);
    // The caption is not cut.
    EXPECT_GE(run->width(), run->fontMetrics().horizontalAdvance(run->text()));
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_EQ(text->text(), QStringLiteral("Text1"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(pane.isVisible());
    GrabForReview(&pane, QStringLiteral("frmPaneRunCmd"));
}
