// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

bool ShowActive(QWidget *window)
{
    window->show();
    // Activation comes after show, as a hidden window cannot become active.
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void TypeOverDateTime(QDateTimeEdit *edit, const QString &typed)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void ClickAndTypeDateTime(QDateTimeEdit *edit, const QString &typed)
{
    auto *line = edit->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    // Four pixels from the left edge and at half height, which lands on the first characters.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
    // The keys below are sent straight to the box and would arrive without focus too, so this
    // proves that the click gave it the focus.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    ASSERT_FALSE(line->hasSelectedText());
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void DeleteTopLevelWindows(const QString &objectName)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The QPointer of a window deleted along with an earlier one becomes null, and deleting
        // null does nothing.
        if (window->objectName() == objectName)
            windows.append(window);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

void ChooseFileInNextDialog(const QString &file, const QString &objectName)
{
    // Queued, so call this before the action that opens the dialog: that action blocks in the
    // dialog's event loop, and the loop then runs this.
    QMetaObject::invokeMethod(
        qApp,
        [file, objectName] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // Leaves only the lambda; a wrong modal widget stays open.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), objectName);
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        },
        Qt::QueuedConnection);
}
