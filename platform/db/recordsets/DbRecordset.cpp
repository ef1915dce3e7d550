// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbRecordset.h"

#include "PelkError.h"

namespace pelk::db {

namespace {

// Makes fields read-only by default: both writing methods of Field throw with the field's name
// unless a derived class overrides them.
[[noreturn]] void refuseWrite(const QString &name)
{
    throw Error(ErrorNumber::Internal, QStringLiteral("该字段是只读的 - ") + name + u'.');
}

} // namespace

void Field::setValue(const QVariant &)
{
    refuseWrite(name());
}

void Field::appendChunk(const QByteArray &)
{
    refuseWrite(name());
}

} // namespace pelk::db
