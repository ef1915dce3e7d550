// SPDX-License-Identifier: GPL-3.0-or-later
// Readable Qt values in GoogleTest failure messages; part of every test's precompiled header.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <ostream>

inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}
