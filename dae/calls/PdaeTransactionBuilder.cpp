// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeTransactionBuilder.h"

#include "IPdaeDataAccess.h"

#include "PelkError.h"

// Collects calls one at a time in a single reused call object and turns them into one transaction
// text for an engine to run. Begin empties the call, AddParam and AddRow fill it, and End adds it
// to the transaction. TryRun and Run send what End has added so far, so a call still being built
// is not part of the text.
PdaeTransactionBuilder::PdaeTransactionBuilder() = default;
PdaeTransactionBuilder::~PdaeTransactionBuilder() = default;

PdaeFunctionCall &PdaeTransactionBuilder::Begin(const QString &sCallID, const QString &sFunction)
{
    m_call.Reset();
    m_call.SetFunctionGUID(sCallID);
    m_call.SetFunctionName(sFunction);
    return m_call;
}

void PdaeTransactionBuilder::AddParam(const QString &sName, const QString &sValue)
{
    if (m_call.AddParam(sName, sValue) < 0)
        m_call.RaiseLastError();
}

qint32 PdaeTransactionBuilder::AddRow(const QString &sRowXml, const QString &sBlock)
{
    const qint32 block = m_call.AddDataParamXml(sRowXml, sBlock);
    if (block < 0)
        m_call.RaiseLastError();
    return block;
}

void PdaeTransactionBuilder::End()
{
    if (!m_trans.AddFunction(m_call))
        m_trans.RaiseLastError();
}

QString PdaeTransactionBuilder::Xml()
{
    QString xml;
    if (!m_trans.Save(xml))
        m_trans.RaiseLastError();
    return xml;
}

bool PdaeTransactionBuilder::TryRun(IPdaeDataAccess &cEngine, QString &sResultXml)
{
    // A transaction that cannot be saved raises in Xml before the engine is called, so false
    // reports the engine's own failure.
    return cEngine.RunTransaction(Xml(), sResultXml);
}

QString PdaeTransactionBuilder::Run(IPdaeDataAccess &cEngine)
{
    QString resultXml;
    if (!TryRun(cEngine, resultXml))
        throw pelk::Error(pelk::ErrorNumber::Internal, cEngine.GetLastError());
    return resultXml;
}
