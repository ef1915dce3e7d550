// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkPlainText.h"

#include "PlainTextCheck.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// Qt's tool tip label, as the tip of the widget shows it on a hover.
QLabel *hover(QWidget *widget)
{
    QToolTip::hideText();
    // The event is sent straight to the widget, so the tip is asked for within this call and no
    // hover delay has to pass.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
    // QToolTip does not hand out its label, so it is looked up among the top-level windows by the
    // object name Qt gives it. With no visible tip the result is null, which callers check before
    // use.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible())
            return qobject_cast<QLabel *>(top);
    }
    return nullptr;
}

TEST(PlainToolTip, AStoredTextReadsAsTypedAndDrawsNoPictureItNames)
{
    const PictureBait bait;
    // With an empty markup the rows would hold no picture, and finding none drawn would prove
    // nothing.
    ASSERT_FALSE(bait.markup().isEmpty());
    struct Row
    {
        const char *name;
        QString text;
    };
    const Row rows[] = {
        {"a picture before the name", bait.markup() + QStringLiteral("合同范本")},
        {"a tag over two lines", QStringLiteral("<b>张三</b>\n") + bait.markup()},
        {"an ampersand and a comparison", QStringLiteral("A&B 律所 <3 年")},
        {"a plain name", QStringLiteral("北京分所 / 诉讼部")},
    };
    QWidget widget;
    widget.resize(80, 30);
    widget.show();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        widget.setToolTip(pelk::plainToolTip(row.text));
        QLabel *tip = hover(&widget);
        ASSERT_NE(tip, nullptr);
        // Both sides are simplified, so the line break in the second row counts the same as a
        // space, and differences in spacing alone do not fail the row.
        EXPECT_EQ(ReadText(tip).simplified(), QString(row.text).simplified());
        EXPECT_FALSE(PictureBait::DrawnOn(tip->grab().toImage()));
    }
    // Given as it is, Qt draws the picture: the check above sees what it checks.
    widget.setToolTip(bait.markup() + QStringLiteral("合同范本"));
    QLabel *tip = hover(&widget);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(PictureBait::DrawnOn(tip->grab().toImage()));
    QToolTip::hideText();
}

TEST(PlainToolTip, ATextQtShowsAsTextIsKept)
{
    // Qt::mightBeRichText gives up at a line break that comes before the first tag, so the third
    // text is plain to Qt although it holds a tag. In the test above the tag stands on the first
    // line, which makes that text rich. The empty text has to stay empty, since that is how a
    // widget has no tip.
    for (const QString &text : {QString(), QStringLiteral("当前登录用户"), QStringLiteral("第一行\n<b>第二行</b>")})
        EXPECT_EQ(pelk::plainToolTip(text), text) << text.toStdString();
}

} // namespace
