// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkError.h"

#include <QtCore/QString>

// The command manager's refusal of a command that nothing runs: "系统不支持该命令：" followed by the
// command XML. A library whose window or handler for a command it accepts is not there yet refuses
// with the same text, so that no other placeholder text reaches a user.
class PcuCommandRefusal
{
public:
    static QString UnsupportedText(const QString &sCmdXml) { return QStringLiteral("系统不支持该命令：") + sCmdXml; }
    static pelk::Error Unsupported(const QString &sCmdXml)
    {
        return pelk::Error(pelk::ErrorNumber::Internal, UnsupportedText(sCmdXml));
    }
    // Whether an error text is that refusal.
    static bool IsUnsupported(const QString &sDescription)
    {
        return sDescription.startsWith(QStringLiteral("系统不支持该命令："));
    }
};
