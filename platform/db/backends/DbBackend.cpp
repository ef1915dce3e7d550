// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbBackend.h"

#include "MemoryRecordset.h"

#include "PelkError.h"

namespace pelk::db::detail {

std::unique_ptr<MemoryRecordset> Backend::executeWhole(const Statement &statement)
{
    // A virtual call, so the derived backend's own execute answers.
    return execute(statement);
}

void Backend::fail(qint32 number, const QString &text, const QString &code, bool unique, const QString &source)
{
    // Both are set before the throw, so whoever catches it can read them; an empty code replaces
    // an earlier failure's.
    m_lastErrorCode = code;
    m_lastErrorUnique = unique;
    throw Error(number, text, source);
}

} // namespace pelk::db::detail
