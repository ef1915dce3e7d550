// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The set-up program's classes over the common utilities store their errors behind a prefix of their
// own ("QcuOption: ", "QcuRegistry: "), the rest as the common class stores them.
namespace QcuPrefixedErrors {

// The common class's message behind the prefix; "" when it holds none.
QString Message(const QString &sPrefix, const QString &sMessage);
// Runs raise (the common class's RaiseLastError) and throws what it throws again with the prefix.
template<typename Raise>
void RaiseWithPrefix(const QString &sPrefix, Raise raise);

} // namespace QcuPrefixedErrors

#include "PelkError.h"

template<typename Raise>
void QcuPrefixedErrors::RaiseWithPrefix(const QString &sPrefix, Raise raise)
{
    try {
        raise();
    } catch (const pelk::Error &e) {
        throw pelk::Error(e.number(), sPrefix + e.description(), e.source(), e.helpFile(), e.helpContext());
    }
}
