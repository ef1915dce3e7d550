// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMTaskHelper.h"

#include "PMTaskRecord.h"
#include "PMCaseLookUp.h"
#include "PMThisUtils.h"
#include "clsPMAlertHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kNotFound = QStringLiteral("指定的任务项目没有找到。");
const QString kChanged = QStringLiteral("该任务已被其他用户修改，请重新打开后再保存。");
const QString kTaskCall = QStringLiteral("task");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

IPdaeDataAccess &engineOf(const QPointer<QObject> &engine)
{
    auto *access = qobject_cast<IPdaeDataAccess *>(engine.data());
    if (!access)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *access;
}

// The fields of a row that a write takes: the record's only, since the write refuses columns it
// does not store (a list's own, such as "editable" or "read_flag", come along with the desktop's
// rows). A new task is keyed by sKey and created by sCreator whatever the row says; a change never
// touches the key, kind or creator.
QString writtenFields(const QString &sDataXml, bool bUpdate, const QString &sKey, const QString &sCreator)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sDataXml, false, {}, &why))
        throw internalError(why);
    PcuGeneralItems written;
    for (const PcuGeneralItemPtr &item : row) {
        const QString name = item->Name().toLower();
        if (!PMTaskRecord::FieldNames().contains(name) || written.GetItemByName(name))
            continue;
        if (name == u"_guid_" || name == u"create_emp_guid" || (bUpdate && name == u"task_type"))
            continue;
        written.Add(name, item->Value());
    }
    if (!bUpdate) {
        written.Add(QStringLiteral("_guid_"), sKey);
        written.Add(QStringLiteral("create_emp_guid"), sCreator);
    }
    if (written.Count() == 0)
        return {};
    QString xml;
    if (!written.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

} // namespace

clsPMTaskHelper::clsPMTaskHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsPMTaskHelper"));
}

clsPMTaskHelper::~clsPMTaskHelper() = default;

QString clsPMTaskHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsPMTaskHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsPMTaskHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
}

void clsPMTaskHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

QString clsPMTaskHelper::prvCurrentEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

bool clsPMTaskHelper::AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                              QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    return prvShowItem(0, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsPMTaskHelper::EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                               QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString stored;
    // Another's task is refused before any dialog opens.
    qint32 version = 0;
    if (!prvGetTaskItem(sGUID, stored, true, &version))
        return false;
    m_readGUID = sGUID;
    m_readVersion = version;
    return prvShowItem(1, sOptionXml, stored, sResultXml, ParentForm);
}

bool clsPMTaskHelper::ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString stored;
    if (!prvGetTaskItem(sGUID, stored))
        return false;
    QString unused;
    return prvShowItem(2, {}, stored, unused, ParentForm);
}

bool clsPMTaskHelper::prvShowItem(qint32 nMode, const QString &sOptionXml, const QString &sDataXml,
                                  QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    std::unique_ptr<IPMTaskWindow> window;
    const bool shown = pelk::guard(m_err, [&] {
        window = PMTaskWindowFactory::NewWindow(ParentForm);
        // Held from the start: the case look-up that SetData starts is answered too.
        wndDataItem = window.get();
        window->SetEvents(this);
        window->SetHostObj(m_host);
        if (nMode != 2)
            window->SetOption(sOptionXml);
        window->Load();
        window->SetMode(nMode);
        window->SetData(sDataXml);
        window->ShowModal(ParentForm);
        if (nMode != 2 && window->InputOK())
            window->GetData(sResultXml);
        window->Unload();
        wndDataItem = nullptr;
    });
    if (!shown && wndDataItem) {
        try {
            wndDataItem->Unload();
        } catch (...) {
        }
    }
    wndDataItem = nullptr;
    return shown;
}

bool clsPMTaskHelper::DeleteItem(const QString &sGUID, QString *sResultXml)
{
    m_err.Clear();
    if (sResultXml)
        sResultXml->clear();
    QString stored;
    if (!prvGetTaskItem(sGUID, stored, true) || !prvDeleteTaskItem(sGUID))
        return false;
    if (sResultXml) {
        *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sGUID) +
                      QStringLiteral("'/></row></data>");
    }
    prvNotifyDataChange(PELK_DCT_DATADELETED, sGUID, QString());
    return true;
}

bool clsPMTaskHelper::UpdateItemData(const QString &sGUID, QString &sDataItemXml)
{
    QString stored;
    qint32 version = 0;
    if (!prvGetTaskItem(sGUID, stored, true, &version))
        return false;
    m_readGUID = sGUID;
    m_readVersion = version;
    if (!prvUpdateTaskItem(sGUID, sDataItemXml))
        return false;
    // The full row for the listeners; the caller's row when it cannot be read back, whose error
    // then stays recorded.
    if (prvGetTaskItem(sGUID, stored))
        sDataItemXml = stored;
    prvNotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataItemXml);
    return true;
}

void clsPMTaskHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (prvAddTaskItem(sGUID, sDataXml))
        prvNotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("添加任务出错。"));
}

void clsPMTaskHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (prvUpdateTaskItem(sGUID, sDataXml))
        prvNotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("更新任务数据出错。"));
}

void clsPMTaskHelper::RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml,
                                             QString &sErrMsg)
{
    sErrMsg.clear();
    if (!prvRetrieveCaseData(sCaseGUID, sCaseID, sDataXml))
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("读取卷宗数据出错。"));
}

void clsPMTaskHelper::prvWriteWithAlert(const QString &sFunction, const QString &sGUID, const QString &sDataXml,
                                        bool bUpdate, qint32 nRowVersion)
{
    IPdaeDataAccess &engine = engineOf(m_engine);
    QString guid = sGUID;
    if (guid.isEmpty()) {
        PcuGeneralItems row;
        row.Parse(sDataXml);
        guid = row.GetItemValueByName(QStringLiteral("_guid_"));
    }
    if (guid.trimmed().isEmpty())
        throw internalError(QStringLiteral("该任务缺少标识，无法保存；请关闭窗口后重新打开该任务。"));
    const QString emp = prvCurrentEmpGUID();
    // The task and its alert stand or fall together: a failed alert leaves no task behind (whose GUID
    // a retry could not use again), and a task moved by a row that carries only its times still
    // alerts at the new time.
    PdaeTransactionBuilder trans;
    const QString fields = writtenFields(sDataXml, bUpdate, guid, emp);
    // A change of none of the stored fields still rewrites the alert.
    if (!fields.isEmpty()) {
        PdaeFunctionCall &call = trans.Begin(kTaskCall, sFunction);
        if (bUpdate) {
            call.AddParam(kGuid, guid);
            call.AddParam(kEmpGuid, emp);
            call.AddParam(QStringLiteral("rowversion"), QString::number(nRowVersion));
        }
        trans.AddRow(fields);
        trans.End();
    }
    clsPMAlertHelper::AppendRelatedAlert(trans, {}, guid, PPAT_ALERT_TYPE_TASK, emp);
    QString resultXml;
    if (trans.TryRun(engine, resultXml))
        return;
    PdaeFunctionResult result;
    result.Parse(resultXml);
    if (bUpdate && result.GetResultErrorNumber(kTaskCall) == pelk::ErrorNumber::RowChanged)
        throw internalError(kChanged);
    throw internalError(engine.GetLastError());
}

bool clsPMTaskHelper::prvAddTaskItem(const QString &sGUID, const QString &sDataXml)
{
    m_err.Clear();
    return pelk::guard(m_err, [&] { prvWriteWithAlert(QStringLiteral("pm.addtaskitem"), sGUID, sDataXml, false); });
}

bool clsPMTaskHelper::prvUpdateTaskItem(const QString &sGUID, const QString &sDataXml)
{
    if (!EngineUtils::SameGuidText(m_readGUID, sGUID)) {
        QString stored;
        qint32 version = 0;
        if (!prvGetTaskItem(sGUID, stored, true, &version))
            return false;
        m_readGUID = sGUID;
        m_readVersion = version;
    }
    m_err.Clear();
    const bool written = pelk::guard(m_err, [&] {
        prvWriteWithAlert(QStringLiteral("pm.updatetaskitem"), sGUID, sDataXml, true, m_readVersion);
    });
    // The trigger raised the version by one: a further save from the same read compares with it.
    if (written)
        ++m_readVersion;
    return written;
}

bool clsPMTaskHelper::prvGetTaskItem(const QString &sGUID, QString &sDataXml, bool bToChange, qint32 *nRowVersion)
{
    sDataXml.clear();
    m_err.Clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        const QString emp = prvCurrentEmpGUID();
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, emp);
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("pm.gettaskitem"), &params, row, true))
            throw internalError(engine.GetLastError());
        if (row.isEmpty())
            throw internalError(kNotFound);
        PcuGeneralItems stored;
        stored.Parse(row);
        if (bToChange && !EngineUtils::SameGuidText(stored.GetItemValueByName(QStringLiteral("emp_guid")), emp)
            && !EngineUtils::SameGuidText(stored.GetItemValueByName(QStringLiteral("create_emp_guid")), emp))
            throw internalError(kNotFound);
        if (nRowVersion)
            *nRowVersion = EngineUtils::StrToLong(stored.GetItemValueByName(QStringLiteral("row_version")), 0);
        sDataXml = row;
    });
}

bool clsPMTaskHelper::prvDeleteTaskItem(const QString &sGUID)
{
    m_err.Clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        QString deleted;
        if (!engine.SimpleExecuteSQL(QStringLiteral("pm.deletetaskitem"), &params, &deleted, true))
            throw internalError(engine.GetLastError());
        // The definition answers the GUID it deleted: none when the task went meanwhile.
        PcuGeneralItems row;
        row.Parse(deleted);
        if (row.GetItemValueByName(QStringLiteral("_guid_")).isEmpty())
            throw internalError(kNotFound);
    });
}

bool clsPMTaskHelper::prvRetrieveCaseData(QString &sCaseGUID, QString &sCaseID, QString &sDataXml)
{
    sDataXml.clear();
    m_err.Clear();
    return pelk::guard(m_err, [&] { pce4::ReadViewableCase(engineOf(m_engine), m_host, sCaseGUID, sCaseID, sDataXml); });
}

void clsPMTaskHelper::prvNotifyDataChange(qint32 eType, const QString &sDataID, const QString &sDataItemXml)
{
    if (!m_listener)
        return;
    QString row = sDataItemXml;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_PMTASK, sDataID, &row, nullptr);
}
