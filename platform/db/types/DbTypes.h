// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbFieldType.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// Type rules both backends share; exported for the PostgreSQL backend, a module of its own.
namespace pelk::db::detail {

// The defined size of a fixed-size type (in bytes, as the original components reported it); -1 for
// types whose size the declaration gives or that have none.
PELK_DB_EXPORT qint64 fixedSize(FieldType type);

PELK_DB_EXPORT bool isDateType(FieldType type);

// A stored date text (ISO, or a legacy form) as a QDateTime; the text itself when it is no date.
PELK_DB_EXPORT QVariant dateValue(const QString &text);
PELK_DB_EXPORT QVariant dateValue(QByteArrayView utf8);

// A bound value in the text form the backends store: dates "yyyy-MM-dd HH:mm:ss" (with ".zzz" when
// there are milliseconds), "yyyy-MM-dd" for a QDate, numbers in the C locale with full precision.
// Throws pelk::Error for a text holding U+0000, which libpq would cut there and SQLite reads back cut:
// no value is stored other than the one given.
PELK_DB_EXPORT QString boundText(const QVariant &value);

} // namespace pelk::db::detail
