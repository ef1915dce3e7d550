// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbFieldType.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// Type rules both backends share.
namespace pelk::db::detail {

// The defined size of a fixed-size type (in bytes, as the original components reported it); -1 for
// types whose size the declaration gives or that have none.
qint64 fixedSize(FieldType type);

bool isDateType(FieldType type);

// A stored date text (ISO, or a legacy form) as a QDateTime; the text itself when it is no date.
QVariant dateValue(const QString &text);

// A bound value in the text form the backends store: dates "yyyy-MM-dd HH:mm:ss" (with ".zzz" when
// there are milliseconds), "yyyy-MM-dd" for a QDate, numbers in the C locale with full precision.
QString boundText(const QVariant &value);

} // namespace pelk::db::detail
