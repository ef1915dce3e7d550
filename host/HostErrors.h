// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkError.h"

#include <QtCore/QString>

// The errors the host's classes raise for themselves, thrown inside an operation and caught at its
// edge. The texts of the run-time errors are the ones callers and logs already know.
namespace phost {

// An internal error (-1) with the given text.
inline pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A none object where one is required.
inline pelk::Error objectNotSet()
{
    return pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

// An object that does not implement the contract asked for.
inline pelk::Error typeMismatch()
{
    return pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
}

} // namespace phost
