// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsDaeDataAccess.h"

#include "PdsThisUtils.h"

#include "PdaeDbAccessEngine.h"
#include "PelkError.h"

// Forwards each data access call to the engine unchanged and hands back its result; no call is
// cached, retried or translated here. Every forwarder goes through Engine(), which tests the
// pointer anew per call, so a null engine is accepted at construction and shows only at the first
// use.
PdsDaeDataAccess::PdsDaeDataAccess(PdaeDbAccessEngine *cPDAE)
    : m_engine(cPDAE)
{
}

// Neither disconnects nor deletes the engine, since a QPointer does not own its target.
PdsDaeDataAccess::~PdsDaeDataAccess() = default;

PdaeDbAccessEngine &PdsDaeDataAccess::Engine() const
{
    // QPointer turns null by itself when the engine is destroyed; a raw pointer would dangle and
    // pass this test.
    if (!m_engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"),
                          pds::ProductName());
    return *m_engine;
}

bool PdsDaeDataAccess::RunFunction(const QString &sXmlParam, QString &sXmlResult)
{
    return Engine().RunFunction(sXmlParam, sXmlResult);
}

bool PdsDaeDataAccess::RunTransaction(const QString &sXmlTrans, QString &sXmlResult)
{
    return Engine().RunTransaction(sXmlTrans, sXmlResult);
}

bool PdsDaeDataAccess::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                         bool bFirstRowOnly)
{
    return Engine().SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
}

bool PdsDaeDataAccess::SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                            const QString &sDataXml)
{
    return Engine().SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
}

// sDataXml goes on untested, null included.
bool PdsDaeDataAccess::SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                        bool bFirstRow)
{
    return Engine().SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
}

bool PdsDaeDataAccess::IsFunctionDefined(const QString &sFunctionName)
{
    return Engine().IsFunctionDefined(sFunctionName);
}

// With the engine gone this throws instead of returning false.
bool PdsDaeDataAccess::IsConnectionOK()
{
    return Engine().IsConnectionOK();
}

// Throws too without an engine, so calls during shutdown must come before the engine's
// destruction.
void PdsDaeDataAccess::DisConnect()
{
    Engine().DisConnect();
}

void PdsDaeDataAccess::RaiseLastError()
{
    Engine().RaiseLastError();
}
