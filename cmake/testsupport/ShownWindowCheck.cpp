// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindowCheck.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// Whether the control shows its text at the size it has.
void expectRoomForText(QWidget *window, QWidget *control, const QString &sText)
{
    // Only names the control in failure messages; one without an object name goes by its caption.
    const QString name = control->objectName().isEmpty() ? sText : control->objectName();
    auto *label = qobject_cast<QLabel *>(control);
    if (label && label->wordWrap()) {
        // A wrapped label can be narrow and still show everything, so its height at the present
        // width is what counts.
        EXPECT_GE(control->height(), label->heightForWidth(control->width())) << name.toStdString();
    } else if (qobject_cast<QPushButton *>(control) || qobject_cast<QToolButton *>(control)) {
        // A push button's size hint has a style's least width; its caption needs only its own room.
        const int needed = control->fontMetrics().horizontalAdvance(QString(sText).remove(u'&'));
        // The "&" that marks a shortcut key is not drawn and so not measured: "&Save" counts as
        // "Save". If that is 60 pixels wide, the button must have at least 64.
        EXPECT_GE(control->width(), needed + 4) << name.toStdString() << ": " << sText.toStdString();
    } else {
        // Labels on one line and check boxes come here; the hint of a check box includes its
        // indicator.
        EXPECT_GE(control->width(), control->sizeHint().width()) << name.toStdString() << ": " << sText.toStdString();
    }
    // A control's own position is relative to its parent, which may be nested, so it is mapped to
    // the window before the comparison.
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window->rect().contains(place)) << name.toStdString();
}

} // namespace

void ExpectShownWhole(QWidget *window, const QString &sName, std::initializer_list<const char *> enabled)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible()) << sName.toStdString();
    const QImage shot = window->grab().toImage();
    // The picture is in device pixels: a window of 400 x 300 at a ratio of 2 must give 800 x 600.
    EXPECT_EQ(shot.size(), window->size() * window->devicePixelRatio()) << sName.toStdString();
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Labels on hidden pages are passed over, and so are those that scale their contents.
        if (label->isVisibleTo(window) && !label->text().isEmpty() && !label->hasScaledContents())
            expectRoomForText(window, label, label->text());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty())
            expectRoomForText(window, button, button->text());
    }
    for (const char *name : enabled) {
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(name));
        // A missing control ends the function here, so no picture is saved; the EXPECT failures
        // above still let it be written.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isEnabled()) << name;
    }
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + u'/' + sName + QStringLiteral(".png"))) << sName.toStdString();
}
