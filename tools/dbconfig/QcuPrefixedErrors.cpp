// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuPrefixedErrors.h"

QString QcuPrefixedErrors::Message(const QString &sPrefix, const QString &sMessage)
{
    return sMessage.isEmpty() ? QString() : sPrefix + sMessage;
}
