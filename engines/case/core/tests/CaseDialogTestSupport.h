// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the case engine's item dialogs in tests as a user does: acting once one shows modally,
// picking combo entries by key, leaving boxes, and reading the rows they hand over.

#include "PcuGeneralItems.h"

#include "WindowTestSupport.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Steps run once the dialog shows modally.
inline void WhenShown(std::function<void(QDialog *)> steps)
{
    QMetaObject::invokeMethod(
        qApp,
        [steps] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
            // Whatever the steps left open closes, so that no test hangs.
            if (dialog->isVisible())
                dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        },
        Qt::QueuedConnection);
}

template <class T>
T *Ctl(const QWidget *dialog, const char *name)
{
    return FindControl<T>(dialog, name);
}

inline void Click(QWidget *dialog, const char *name)
{
    Ctl<QPushButton>(dialog, name)->click();
}

// Picks the entry keyed sId as the user does (the Click of the combo).
inline void Pick(QWidget *dialog, const char *combo, const QString &sId)
{
    auto *box = Ctl<QComboBox>(dialog, combo);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, Qt::UserRole + 101).toString() == u'K' + sId) {
            box->setCurrentIndex(i);
            Q_EMIT box->activated(i);
            return;
        }
    }
    ADD_FAILURE() << combo << " has no " << sId.toStdString();
}

// The key of the combo's current entry.
inline QString KeyOf(QWidget *dialog, const char *combo)
{
    return Ctl<QComboBox>(dialog, combo)->currentData(Qt::UserRole + 101).toString().mid(1);
}

inline void LeaveBox(QWidget *control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

// The items of a row by name (none for a row that does not parse).
using Cols = std::map<QString, QString>;

inline Cols ReadCols(const QString &sRowXml)
{
    Cols cols;
    PcuGeneralItems row;
    if (!row.Parse(sRowXml))
        return cols;
    for (qint32 i = 1; i <= row.Count(); ++i)
        cols[row.Item(i)->Name()] = row.Item(i)->Value();
    return cols;
}
