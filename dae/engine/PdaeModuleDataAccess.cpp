// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeModuleDataAccess.h"

#include "PdaeDbAccessEngine.h"

#include "PelkError.h"

// Forwards a module's data calls to the engine as Caller::Module, which is what makes the engine
// apply its module rules to them. Each data call first fetches the engine through Engine() and
// fails, or for ReadAhead does nothing, when there is none. The facade's own error holder serves
// that case alone; failures inside the engine are recorded there and read back through
// GetLastError.
PdaeModuleDataAccess::PdaeModuleDataAccess(PdaeDbAccessEngine *cEngine)
    : m_engine(cEngine)
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeModuleDataAccess"));
}

PdaeModuleDataAccess::~PdaeModuleDataAccess() = default;

// Clears the facade's error before testing the pointer, so a failure recorded by an earlier call
// does not linger. The result may be null, so callers test it before use.
PdaeDbAccessEngine *PdaeModuleDataAccess::Engine()
{
    m_err.Clear();
    if (!m_engine)
        m_err.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("数据访问引擎已不存在。"));
    return m_engine.data();
}

bool PdaeModuleDataAccess::RunFunction(const QString &sXmlParam, QString &sXmlResult)
{
    // Cleared before the engine is looked up, so that a call without an engine leaves no result of
    // an earlier call in the caller's string.
    sXmlResult.clear();
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->RunFunctionAs(sXmlParam, sXmlResult, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::RunTransaction(const QString &sXmlTrans, QString &sXmlResult)
{
    sXmlResult.clear();
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->RunTransactionAs(sXmlTrans, sXmlResult, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                             const QString &sDataXml)
{
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->SimpleWrite(sFuncName, cParams, &sDataXml, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                                const QString &sDataXml)
{
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->SimpleWrite(sFuncName, cParams, &sDataXml, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                             QString &sDataXml, bool bFirstRowOnly)
{
    sDataXml.clear();
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->SimpleGet(sFuncName, cParams, sDataXml, bFirstRowOnly, PdaeDbAccessEngine::Caller::Module);
}

void PdaeModuleDataAccess::ReadAhead(const QStringList &sFuncNames, const PcuGeneralItems *cParams)
{
    // With no result to return, a missing engine shows only in the error Engine() records.
    if (PdaeDbAccessEngine *engine = Engine())
        engine->ReadAheadAs(sFuncNames, cParams, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::SimpleGetDataRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                                             const std::function<void(const QStringList &)> &onColumns,
                                             const std::function<void(QList<QString> &)> &onRow)
{
    // Without an engine neither callback runs.
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->SimpleGetRows(sFuncName, cParams, onColumns, onRow, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::SimpleDeleteDataItem(const QString &sFuncName, const PcuGeneralItems *cParams)
{
    PdaeDbAccessEngine *engine = Engine();
    // The null data pointer sets a delete apart from add and update, which pass the address of
    // their row XML, even when that string is empty.
    return engine && engine->SimpleWrite(sFuncName, cParams, nullptr, PdaeDbAccessEngine::Caller::Module);
}

bool PdaeModuleDataAccess::SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams,
                                            QString *sDataXml, bool bFirstRow)
{
    if (sDataXml)
        sDataXml->clear();
    PdaeDbAccessEngine *engine = Engine();
    return engine && engine->SimpleExecute(sFuncName, cParams, sDataXml, bFirstRow, PdaeDbAccessEngine::Caller::Module);
}

// Read it directly after the failed call: the engine has a single error holder, shared with its
// other users, and their next call can replace the text.
QString PdaeModuleDataAccess::GetLastError() const
{
    // The engine keeps the error of every call it ran, the facade only that the engine was gone.
    return m_engine ? m_engine->GetLastError() : m_err.GetErrorMsg();
}

bool PdaeModuleDataAccess::IsConnectionOK() const
{
    // Tests the pointer itself instead of going through Engine(), so asking for the state neither
    // clears nor records an error.
    return m_engine && m_engine->IsConnectionOK();
}

bool PdaeModuleDataAccess::IsMovingFile() const
{
    // False also when the engine is gone, so it does not by itself mean that a call would be
    // accepted.
    return m_engine && m_engine->IsMovingFile();
}
