// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMAppointmentHelper.h"

#include "PMCaseLookUp.h"
#include "PMThisUtils.h"
#include "clsPMAlertHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PMAppointmentRecord.h"
#include "PcuCommandRefusal.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "XmlUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kAppType = QStringLiteral("app_type");
const QString kNotFound = QStringLiteral("指定的预约项目没有找到。");
const QString kChanged = QStringLiteral("该预约已被其他用户修改，请重新打开后再保存。");
const QString kAppCall = QStringLiteral("appointment");
const QString kRowVersion = QStringLiteral("row_version");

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

// The fields of a row that a write takes: the record's, and of a change not its key, kind or creator,
// which stay as created. Other columns (a list's own, a read row's) are left out, since the write
// refuses columns it does not store.
QString writtenFields(const QString &sDataXml, bool bUpdate)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sDataXml, false, {}, &why))
        throw internalError(why);
    PcuGeneralItems written;
    for (const PcuGeneralItemPtr &item : row) {
        const QString name = item->Name().toLower();
        if (!PMAppointmentRecord::FieldNames().contains(name) || written.GetItemByName(name))
            continue;
        if (bUpdate && (name == u"_guid_" || name == u"app_type" || name == u"create_emp_guid"))
            continue;
        written.Add(name, item->Value());
    }
    if (written.Count() == 0)
        return {};
    QString xml;
    if (!written.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// Whether two texts of a field hold the same value: times as times (the stored "yyyy-MM-dd HH:mm:ss"
// and a form's date-only midnight alike), GUIDs without regard to case, the number fields as numbers,
// texts as typed.
bool sameValue(const QString &sName, const QString &sA, const QString &sB)
{
    const QString a = sA.trimmed();
    const QString b = sB.trimmed();
    if (a == b)
        return true;
    if (sName.endsWith(u"_time")) {
        const auto x = pelk::conv::toDateTime(a);
        const auto y = pelk::conv::toDateTime(b);
        const bool xNone = !x || !x->isValid() || *x == pelk::conv::zeroDateTime();
        const bool yNone = !y || !y->isValid() || *y == pelk::conv::zeroDateTime();
        return xNone == yNone && (xNone || *x == *y);
    }
    if (sName.endsWith(u"_guid"))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    static const QStringList numbers = {QStringLiteral("app_status"), QStringLiteral("app_label"),
                                        QStringLiteral("app_appearance"), QStringLiteral("app_priority"),
                                        QStringLiteral("alert_offset_minute")};
    if (!numbers.contains(sName) && !sName.endsWith(u"_flag"))
        return false;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    return aNumber && bNumber && x == y;
}

// The fields of a written row whose values differ from the row as read; an empty text when none did.
QString changedFields(const QString &sWrittenXml, const QString &sReadXml)
{
    PcuGeneralItems written;
    PcuGeneralItems read;
    QString why;
    if (!written.Parse(sWrittenXml, false, {}, &why) || !read.Parse(sReadXml, false, {}, &why))
        throw internalError(why);
    PcuGeneralItems changed;
    for (const PcuGeneralItemPtr &item : written) {
        const PcuGeneralItemPtr before = read.GetItemByName(item->Name());
        if (!before || !sameValue(item->Name(), item->Value(), before->Value()))
            changed.Add(item->Name(), item->Value());
    }
    if (changed.Count() == 0)
        return {};
    QString xml;
    if (!changed.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// Whether every field the save changes holds in the current row what it held when read, or what the
// save writes: another user changed only other fields, and the save may go on from the current row.
bool untouchedMeanwhile(const QString &sChangedXml, const QString &sReadXml, const QString &sCurrentXml)
{
    PcuGeneralItems changed;
    PcuGeneralItems read;
    PcuGeneralItems current;
    changed.Parse(sChangedXml);
    read.Parse(sReadXml);
    current.Parse(sCurrentXml);
    for (const PcuGeneralItemPtr &item : changed) {
        const QString now = current.GetItemValueByName(item->Name());
        if (!sameValue(item->Name(), read.GetItemValueByName(item->Name()), now)
            && !sameValue(item->Name(), item->Value(), now))
            return false;
    }
    return true;
}

} // namespace

clsPMAppointmentHelper::clsPMAppointmentHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsPMAppointmentHelper"));
}

clsPMAppointmentHelper::~clsPMAppointmentHelper() = default;

QString clsPMAppointmentHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsPMAppointmentHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsPMAppointmentHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
}

void clsPMAppointmentHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

QString clsPMAppointmentHelper::prvCurrentEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

qint32 clsPMAppointmentHelper::prvKindOf(const QString &sRowXml, const QString &sDefault)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    const PcuGeneralItemPtr item = row.GetItemByName(kAppType);
    const qint32 kind = EngineUtils::StrToLong(item ? item->Value() : sDefault, 0);
    if (!PMAppointmentRecord::IsKnownType(kind))
        throw internalError(QStringLiteral("不支持该类型的预约定义。"));
    return kind;
}

bool clsPMAppointmentHelper::AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                     QWidget *ParentForm)
{
    sResultXml.clear();
    qint32 kind = 0;
    if (!pelk::guard(m_err, [&] { kind = prvKindOf(sOptionXml, QStringLiteral("1")); }))
        return false;
    return prvShowItem(kind, 0, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsPMAppointmentHelper::EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    QString stored;
    qint32 kind = 0;
    // Another's appointment is refused before any dialog opens.
    if (!GetAppointmentItem(sGUID, stored, true)
        || !pelk::guard(m_err, [&] { kind = prvKindOf(stored, QStringLiteral("1")); }))
        return false;
    // The dialog's save compares with the row as it was when the dialog opened.
    m_readGUID = sGUID;
    m_readRow = stored;
    const bool shown = prvShowItem(kind, 1, sOptionXml, stored, sResultXml, ParentForm);
    m_readGUID.clear();
    m_readRow.clear();
    return shown;
}

bool clsPMAppointmentHelper::ViewItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    QString stored;
    qint32 kind = 0;
    if (!GetAppointmentItem(sGUID, stored)
        || !pelk::guard(m_err, [&] { kind = prvKindOf(stored, QStringLiteral("1")); }))
        return false;
    QString unused;
    return prvShowItem(kind, 2, sOptionXml, stored, unused, ParentForm);
}

bool clsPMAppointmentHelper::prvShowItem(qint32 nAppType, qint32 nMode, const QString &sOptionXml,
                                         const QString &sDataXml, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    std::unique_ptr<IPMAppointmentWindow> window;
    const bool shown = pelk::guard(m_err, [&] {
        if (!PMAppointmentWindowFactory::HasWindow(nAppType))
            throw PcuCommandRefusal::Unsupported(m_cmdXml);
        window = PMAppointmentWindowFactory::NewWindow(nAppType, ParentForm);
        m_window = window.get();
        window->SetEvents(this);
        window->SetHostObj(m_host);
        const bool general = nAppType == PPAT_APP_TYPE_GENERAL;
        // The general form reads its options while it loads; a deadline form takes the case of a new
        // entry once loaded, which the initial data may still replace.
        if (general)
            window->SetOption(sOptionXml);
        window->Load();
        if (!general && nMode == 0) {
            PcuGeneralItems options;
            options.Parse(sOptionXml);
            window->SetCaseGUID(options.GetItemValueByName(QStringLiteral("case_guid")));
        }
        window->SetMode(nMode);
        window->SetData(sDataXml);
        window->ShowModal(ParentForm);
        if (nMode != 2 && window->InputOK())
            window->GetData(sResultXml);
        window->Unload();
        m_window = nullptr;
    });
    if (!shown && m_window) {
        try {
            m_window->Unload();
        } catch (...) {
        }
    }
    m_window = nullptr;
    return shown;
}

bool clsPMAppointmentHelper::DeleteItem(const QString &sGUID, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    QString stored;
    if (!GetAppointmentItem(sGUID, stored, true) || !DeleteAppointmentItem(sGUID))
        return false;
    if (sResultXml) {
        *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sGUID) +
                      QStringLiteral("'/></row></data>");
    }
    NotifyDataChange(PELK_DCT_DATADELETED, sGUID, QString());
    return true;
}

bool clsPMAppointmentHelper::UpdateItemData(const QString &sGUID, QString &sDataItemXml)
{
    QString stored;
    if (!GetAppointmentItem(sGUID, stored, true))
        return false;
    m_readGUID = sGUID;
    m_readRow = stored;
    const bool written = UpdateAppointmentItem(sGUID, sDataItemXml);
    m_readGUID.clear();
    m_readRow.clear();
    if (!written)
        return false;
    // The full row for the listeners; the caller's row when it cannot be read back.
    if (GetAppointmentItem(sGUID, stored))
        sDataItemXml = stored;
    m_err.Clear();
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataItemXml);
    return true;
}

void clsPMAppointmentHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (AddAppointmentItem(sGUID, sDataXml))
        prvNotifyStored(PELK_DCT_DATAADDED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("添加预约出错。"));
}

void clsPMAppointmentHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (UpdateAppointmentItem(sGUID, sDataXml))
        prvNotifyStored(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("更新预约数据出错。"));
}

void clsPMAppointmentHelper::prvNotifyStored(qint32 eType, const QString &sGUID, const QString &sDataXml)
{
    // A form's row carries only what it writes (an edit leaves the kind's fixed columns out): the
    // listeners take the row as stored, and the caller's only when it cannot be read back.
    QString stored;
    if (!GetAppointmentItem(sGUID, stored))
        stored = sDataXml;
    else if (EngineUtils::SameGuidText(m_readGUID, sGUID))
        m_readRow = stored; // a further save from the same dialog starts from what it stored
    m_err.Clear();
    NotifyDataChange(eType, sGUID, stored);
}

void clsPMAppointmentHelper::RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml,
                                                    QString &sErrMsg)
{
    sErrMsg.clear();
    if (!RetrieveCaseData(sCaseGUID, sCaseID, sDataXml))
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("读取卷宗数据出错。"));
}

void clsPMAppointmentHelper::prvWriteWithAlert(const QString &sFunction, const QString &sGUID,
                                               const QString &sDataXml, bool bUpdate, qint32 nRowVersion)
{
    IPdaeDataAccess &engine = engineOf(m_engine);
    QString guid = sGUID;
    if (guid.isEmpty()) {
        PcuGeneralItems row;
        row.Parse(sDataXml);
        guid = row.GetItemValueByName(QStringLiteral("_guid_"));
    }
    const QString emp = prvCurrentEmpGUID();
    // The appointment and its alert stand or fall together: a failed alert leaves no appointment
    // behind (whose GUID a retry could not use again), and an appointment moved by a row that
    // carries only its times still alerts at the new time.
    PdaeTransactionBuilder trans;
    const QString fields = writtenFields(sDataXml, bUpdate);
    // A change of none of the stored fields still rewrites the alert.
    if (!fields.isEmpty() || !bUpdate) {
        PdaeFunctionCall &call = trans.Begin(kAppCall, sFunction);
        if (bUpdate) {
            call.AddParam(kGuid, guid);
            call.AddParam(kEmpGuid, emp);
            call.AddParam(QStringLiteral("rowversion"), QString::number(nRowVersion));
        }
        trans.AddRow(fields);
        trans.End();
    }
    clsPMAlertHelper::AppendRelatedAlert(trans, {}, guid, PPAT_ALERT_TYPE_APP, emp);
    QString resultXml;
    if (trans.TryRun(engine, resultXml))
        return;
    PdaeFunctionResult result;
    result.Parse(resultXml);
    if (bUpdate && result.GetResultErrorNumber(kAppCall) == pelk::ErrorNumber::RowChanged)
        throw pelk::Error(pelk::ErrorNumber::RowChanged, kChanged);
    throw internalError(engine.GetLastError());
}

void clsPMAppointmentHelper::prvUpdateChanged(const QString &sGUID, const QString &sDataXml)
{
    // Compared with the row the save started from: the dialog's when it opened, else as it is now.
    QString read = EngineUtils::SameGuidText(m_readGUID, sGUID) ? m_readRow : QString();
    if (read.isEmpty() && !GetAppointmentItem(sGUID, read, true))
        m_err.Raise();
    const QString fn = QStringLiteral("pm.updateappointmentitem");
    const auto versionOf = [](const QString &sRowXml) {
        PcuGeneralItems row;
        row.Parse(sRowXml);
        return EngineUtils::StrToLong(row.GetItemValueByName(kRowVersion), 0);
    };
    // Only what the user changed is written: a colleague's change of another field stays.
    const QString written = writtenFields(sDataXml, true);
    const QString changed = written.isEmpty() ? QString() : changedFields(written, read);
    try {
        prvWriteWithAlert(fn, sGUID, changed, true, versionOf(read));
        return;
    } catch (const pelk::Error &error) {
        if (error.number() != pelk::ErrorNumber::RowChanged)
            throw;
    }
    // Changed meanwhile: refused when a colleague changed a field this save changes too, else
    // written on top of his version.
    QString current;
    if (!GetAppointmentItem(sGUID, current, true))
        m_err.Raise();
    if (!untouchedMeanwhile(changed, read, current))
        throw pelk::Error(pelk::ErrorNumber::RowChanged, kChanged);
    prvWriteWithAlert(fn, sGUID, changed, true, versionOf(current));
}

bool clsPMAppointmentHelper::AddAppointmentItem(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] { prvWriteWithAlert(QStringLiteral("pm.addappointmentitem"), sGUID, sDataXml, false); });
}

bool clsPMAppointmentHelper::UpdateAppointmentItem(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] { prvUpdateChanged(sGUID, sDataXml); });
}

bool clsPMAppointmentHelper::GetAppointmentItem(const QString &sGUID, QString &sDataXml, bool bToChange)
{
    sDataXml.clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        const QString emp = prvCurrentEmpGUID();
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, emp);
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("pm.getappointmentitem"), &params, row, true))
            throw internalError(engine.GetLastError());
        if (row.isEmpty())
            throw internalError(kNotFound);
        if (bToChange) {
            PcuGeneralItems stored;
            stored.Parse(row);
            if (!EngineUtils::SameGuidText(stored.GetItemValueByName(QStringLiteral("emp_guid")), emp)
                && !EngineUtils::SameGuidText(stored.GetItemValueByName(QStringLiteral("create_emp_guid")), emp))
                throw internalError(kNotFound);
        }
        sDataXml = row;
    });
}

bool clsPMAppointmentHelper::DeleteAppointmentItem(const QString &sGUID)
{
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        QString deleted;
        if (!engine.SimpleExecuteSQL(QStringLiteral("pm.deleteappointmentitem"), &params, &deleted, true))
            throw internalError(engine.GetLastError());
        // The definition answers the GUID it deleted: none when the appointment went meanwhile.
        PcuGeneralItems row;
        row.Parse(deleted);
        if (row.GetItemValueByName(QStringLiteral("_guid_")).isEmpty())
            throw internalError(kNotFound);
    });
}

bool clsPMAppointmentHelper::RetrieveCaseData(QString &sCaseGUID, QString &sCaseID, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, [&] { pce4::ReadViewableCase(engineOf(m_engine), m_host, sCaseGUID, sCaseID, sDataXml); });
}

void clsPMAppointmentHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sDataItemXml)
{
    if (!m_listener)
        return;
    QString row = sDataItemXml;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_PMAPPOINTMENT, sDataID, &row, nullptr);
}
