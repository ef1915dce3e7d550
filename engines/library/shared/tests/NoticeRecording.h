// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataChangeListener.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

// Notes every notice the listener raises while `context` lives, as "id kind key" (kind "added",
// "updated" or "deleted") with the row the notice carries.
inline void RecordNotices(DataChangeListener *listener, QObject &context,
                          const std::function<void(const QString &sNotice, const QString &sRow)> &note)
{
    const auto record = [note](const char *kind) {
        return [note, kind](qint32 id, const QString &key, const QString &row) {
            note(QString::number(id) + u' ' + QLatin1String(kind) + u' ' + key, row);
        };
    };
    QObject::connect(listener, &DataChangeListener::DataAdded, &context, record("added"), Qt::DirectConnection);
    QObject::connect(listener, &DataChangeListener::DataUpdated, &context, record("updated"), Qt::DirectConnection);
    QObject::connect(listener, &DataChangeListener::DataDeleted, &context, record("deleted"), Qt::DirectConnection);
}

// The notices in `into`, each ending in " +row" when it carries a row.
inline void RecordNotices(DataChangeListener *listener, QObject &context, QStringList &into)
{
    RecordNotices(listener, context, [&into](const QString &sNotice, const QString &sRow) {
        into << sNotice + (sRow.isEmpty() ? QString() : QStringLiteral(" +row"));
    });
}

// The notices in `into` and their rows in `rows`.
inline void RecordNotices(DataChangeListener *listener, QObject &context, QStringList &into, QStringList &rows)
{
    RecordNotices(listener, context, [&into, &rows](const QString &sNotice, const QString &sRow) {
        into << sNotice;
        rows << sRow;
    });
}
