// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseEntryStore.h"

#include "clsCaseHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "PdsCaseViewRight.h"

#include "PelkError.h"

namespace CaseEntryStore {

namespace {
// Links the helper classes behind the case dialogs to the host's database engine. QueryEngine
// fetches the engine, and the read and change functions pass it through EngineOf, which throws
// when it is missing. Failures travel as pelk::Error until a caller's guard records them, and
// Answer then turns the recorded error into the dialog's message. CaseRights remembers granted
// cases, so a later store can be checked without asking for the right again.
const QString kNoCaseRight = QStringLiteral("您没有该卷宗的此项权限。");
}

pelk::Error OwnError(const QString &sText)
{
    return pelk::Error(-1, sText);
}

bool SameGuid(const QString &a, const QString &b)
{
    // " AB1 " equals "ab1", but two blank values are equal too, so callers must rule out an empty
    // GUID themselves.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString Col(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

void QueryEngine(IPelkHost *cHost, QPointer<QObject> &cEngine)
{
    QObject *object = nullptr;
    // When the host has no engine to give, cEngine keeps its previous value.
    if (cHost && cHost->QueryObject(HOID_PDAENGINE, object))
        cEngine = object;
}

IPdaeDataAccess &EngineOf(QObject *cObject)
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(cObject);
    // The cast yields null for a null object as well as for one without this interface, so both
    // end in the same error.
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

void ReadRows(QObject *cEngine, const QString &sFunction, const PcuGeneralItems &cParams, QString &sDataXml,
              bool bFirstRow)
{
    IPdaeDataAccess &engine = EngineOf(cEngine);
    // Only a failed call throws; callers take an empty sDataXml after success as "no such row".
    if (!engine.SimpleGetDataItem(sFunction, &cParams, sDataXml, bFirstRow))
        throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
}

void ParseRow(const QString &sDataXml, PcuGeneralItems &cRow)
{
    QString parseError;
    if (!cRow.Parse(sDataXml, false, {}, &parseError))
        throw OwnError(parseError);
}

QString ChangeRowXml(const PcuGeneralItems &cChanged)
{
    QString changedXml;
    if (!cChanged.Save(changedXml, QStringLiteral("row"), QStringLiteral("col")))
        throw OwnError(QStringLiteral("写入修改数据出错。"));
    return changedXml;
}

void RunVersionedChange(QObject *cEngine, const QString &sStep, const QString &sFunction,
                        const QList<QPair<QString, QString>> &cParams, const QString &sChangedXml,
                        const QString &sChangedText)
{
    PdaeTransactionBuilder trans;
    trans.Begin(sStep, sFunction);
    for (const auto &param : cParams)
        trans.AddParam(param.first, param.second);
    trans.AddRow(sChangedXml);
    trans.End();
    IPdaeDataAccess &engine = EngineOf(cEngine);
    QString resultXml;
    if (!trans.TryRun(engine, resultXml)) {
        PdaeFunctionResult result;
        result.Parse(resultXml);
        // The result is looked up under sStep, so it must be the name given to Begin. Callers
        // recognise a conflict by comparing the error's description with sChangedText.
        if (result.GetResultErrorNumber(sStep) == pelk::ErrorNumber::RowChanged)
            throw OwnError(sChangedText);
        throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
    }
}

void CaseRights::Require(IPelkHost *cHost, const QString &sCaseGuid, const QString &sRight)
{
    // Only the case is remembered, not sRight, so one object must serve a single right.
    if (IsAllowed(sCaseGuid))
        return;
    clsCaseHelper helper;
    helper.SetHostObj(cHost);
    QString reason;
    if (!helper.GetCaseShareItem(sCaseGuid, sRight, false, &reason)) {
        const QString error = helper.GetLastError();
        throw OwnError(!error.isEmpty() ? error : (reason.isEmpty() ? kNoCaseRight : reason));
    }
    m_allowed.append(sCaseGuid);
}

void CaseRights::RequireVisible(IPelkHost *cHost, QObject *cEngine, const QString &sCaseGuid, const QString &sNotFound)
{
    QString user;
    if (cHost)
        cHost->QueryData(QStringLiteral("@userguid"), user);
    if (!PdsCaseViewRight::HasViewRight(qobject_cast<IPdaeDataAccess *>(cEngine), user, sCaseGuid))
        throw OwnError(sNotFound);
}

bool CaseRights::IsAllowed(const QString &sCaseGuid) const
{
    // SameGuid would match blank against blank, so a blank GUID is refused first.
    if (sCaseGuid.trimmed().isEmpty())
        return false;
    for (const QString &allowed : m_allowed)
        if (SameGuid(allowed, sCaseGuid))
            return true;
    return false;
}

void Answer(const PcuErrObject &cErr, bool bOk, QString &sErrMsg, const QString &sDefault)
{
    if (bOk)
        return;
    // An empty sErrMsg means success to the dialog, hence the default when no text was recorded.
    sErrMsg = cErr.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = sDefault;
}

void Notify(DataChangeListener *cListener, qint32 eType, qint32 nDCID, const QString &sDataID,
            const QString &sParam)
{
    if (!cListener)
        return;
    // The listener gets pointers to local copies, so whatever it writes there is dropped.
    QString param = sParam;
    qint32 flag = 0;
    cListener->DataChangeNotify(eType, nDCID, sDataID, &param, &flag);
}

} // namespace CaseEntryStore
