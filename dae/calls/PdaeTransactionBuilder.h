// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "PelkDAEExport.h"

#include <QtCore/QString>

class IPdaeDataAccess;

// A transaction built call by call through one reused call object and run by the engine in one
// database transaction. Every step raises the failing object's error, so a store reads as one
// straight sequence inside the caller's error trap.
class PELK_DAE_EXPORT PdaeTransactionBuilder
{
public:
    PdaeTransactionBuilder();
    ~PdaeTransactionBuilder();
    PdaeTransactionBuilder(const PdaeTransactionBuilder &) = delete;
    PdaeTransactionBuilder &operator=(const PdaeTransactionBuilder &) = delete;

    // A new call, emptied, named and tagged; the call object serves until the next Begin.
    PdaeFunctionCall &Begin(const QString &sCallID, const QString &sFunction);
    // The call being built.
    PdaeFunctionCall &Call() { return m_call; }
    void AddParam(const QString &sName, const QString &sValue);
    // The row as a data block of the call; the block's index.
    qint32 AddRow(const QString &sRowXml, const QString &sBlock = QStringLiteral("data"));
    // Appends the call built since Begin.
    void End();

    qint32 Count() const { return m_trans.FunctionCount(); }
    const PdaeTransactionCall &Transaction() const { return m_trans; }
    // The transaction's text.
    QString Xml();
    // Whether the engine ran it, with its answer in sResultXml either way.
    bool TryRun(IPdaeDataAccess &cEngine, QString &sResultXml);
    // The engine's answer; a failure raises the engine's text, as it is, as an internal error (callers
    // that answer with their own default text when the engine gave none rely on that).
    QString Run(IPdaeDataAccess &cEngine);

private:
    PdaeTransactionCall m_trans;
    PdaeFunctionCall m_call;
};
