// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <gtest/gtest.h>

class QDateTimeEdit;
class QWidget;

// Shows the window and waits until it is the active one, so that typed keys reach it; false when it
// never became active.
[[nodiscard]] bool ShowActive(QWidget *window);

// Retypes a date or time box as a user does: its whole text selected (Ctrl+A), the text typed over
// it, and the box left (Tab).
void TypeOverDateTime(QDateTimeEdit *edit, const QString &typed);

// Types into a date or time box as a user does who clicks into it first: a click on its first
// characters, nothing selected, the text typed and the box left (Tab).
void ClickAndTypeDateTime(QDateTimeEdit *edit, const QString &typed);

// Deletes every top-level window of that object name. They are collected first: deleting a window
// deletes its own top-level children (pop-ups, dialogs) too.
void DeleteTopLevelWindows(const QString &objectName);

// Answers the next modal dialog once the test's call shows it: a file dialog of that object name,
// which takes the file and is accepted (the test fails when another dialog, or none, is up).
void ChooseFileInNextDialog(const QString &file, const QString &objectName);

// The control of the window with the given object name; the test fails when there is none.
template<typename T>
T *FindControl(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
