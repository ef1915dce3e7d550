// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsContactLogHelper.h"

#include "ContactThisUtils.h"
#include "clsContactHelper.h"
#include "frmContactLogItem.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

namespace EngineUtils = pce::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kResultData = QStringLiteral("D");
const QString kNotFound = QStringLiteral("指定的联络记录没有找到。");
const QString kNoViewRight = QStringLiteral("抱歉，您没有查看该联系人的权限。");

pelk::Error ownError(const QString &text)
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

[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw ownError(engine.GetLastError());
}

// A whole number of an option; text that is no number counts as 0.
bool optionFlag(const PcuGeneralItems &cOptions, const char *name)
{
    const auto item = cOptions.GetItemByName(QLatin1String(name));
    if (!item)
        return true;
    return EngineUtils::StrToLong(item->Value().trimmed(), 0) != 0;
}

// The columns an edit may change, from the dialog's row: the entry keeps its key, customer and lawyer
// (the edit dialog offers neither), and the update declares only these.
QString changeableColumns(const QString &sDataXml)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sDataXml, false, QStringLiteral("col"), &why))
        throw ownError(why);
    PcuGeneralItems kept;
    for (const char *name : {"contact_date", "contact_method", "contact_subject", "contact_desc", "remark"}) {
        if (const auto item = row.GetItemByName(QLatin1String(name)))
            kept.Add(item->Name(), item->Value());
    }
    QString xml;
    if (!kept.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw ownError(why);
    return xml;
}

} // namespace

clsContactLogHelper::clsContactLogHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsContactLogHelper"));
}

clsContactLogHelper::~clsContactLogHelper() = default;

QString clsContactLogHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsContactLogHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsContactLogHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine = nullptr;
    m_lookupDataMgr = nullptr;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookupDataMgr = object;
}

void clsContactLogHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

QString clsContactLogHelper::prvCurrentEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

std::unique_ptr<frmContactLogItem> clsContactLogHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmContactLogItem>(ParentForm);
}

void clsContactLogHelper::RunDialog(frmContactLogItem &cDialog)
{
    cDialog.setWindowModality(Qt::ApplicationModal);
    cDialog.exec();
}

void clsContactLogHelper::prvShowDialog(qint32 eMode, const QString &sDataXml, bool bEnableCustomer,
                                        bool bEnableEmployee, QWidget *ParentForm)
{
    m_resultXml.clear();
    // The dialog lives only while this runs; leaving the scope unloads it, also on failure.
    std::unique_ptr<frmContactLogItem> dialog = CreateDialog(ParentForm);
    wndDataItem = dialog.get();
    const auto release = qScopeGuard([this, &dialog] {
        dialog->Unload();
        wndDataItem = nullptr;
    });
    dialog->SetEvents(this);
    dialog->SetHostObj(m_host);
    if (eMode == PCU_DIOPMODE_NEW) {
        dialog->EnableCustomer(bEnableCustomer);
        dialog->EnableEmployee(bEnableEmployee);
    }
    dialog->Load();
    dialog->SetMode(eMode);
    if (eMode != PCU_DIOPMODE_NEW || !sDataXml.isEmpty())
        dialog->SetData(sDataXml);
    EngineUtils::PositionForm(dialog.get(), ParentForm);
    RunDialog(*dialog);
}

bool clsContactLogHelper::AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    const bool done = pelk::guard(m_err, [&] {
        const bool enableCustomer = optionFlag(cCmdOption, "enablecustomer");
        const bool enableEmployee = optionFlag(cCmdOption, "enableemployee");
        PcuGeneralItems preset;
        for (qint32 i = 1; i <= cCmdOption.Count(); ++i) {
            const auto item = cCmdOption.Item(i);
            if (item->ExtraValue() == u"data")
                preset.AddItem(*item);
        }
        QString presetXml;
        QString why;
        if (preset.Count() > 0 && !preset.Save(presetXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw ownError(why);
        prvShowDialog(PCU_DIOPMODE_NEW, presetXml, enableCustomer, enableEmployee, ParentForm);
    });
    // Rows stored before a failure were stored: the caller hears of them.
    if (sResultXml)
        *sResultXml = m_resultXml;
    return done;
}

bool clsContactLogHelper::EditItemUI(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    const bool done = pelk::guard(m_err, [&] {
        const QString row = prvRequireItem(sItemGUID);
        prvShowDialog(PCU_DIOPMODE_EDIT, row, false, false, ParentForm);
    });
    if (sResultXml)
        *sResultXml = m_resultXml;
    return done;
}

bool clsContactLogHelper::ViewItemUI(const QString &sItemGUID, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] {
        const QString row = prvRequireItem(sItemGUID);
        prvShowDialog(PCU_DIOPMODE_VIEW, row, false, false, ParentForm);
    });
}

bool clsContactLogHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    if (!prvDeleteContactLogItem(sItemGUID))
        return false;
    if (sResultXml) {
        *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sItemGUID) +
                      QStringLiteral("'/></row></data>");
    }
    prvNotifyDataChange(PELK_DCT_DATADELETED, sItemGUID, {});
    return true;
}

QString clsContactLogHelper::prvRequireItem(const QString &sGUID)
{
    QString row;
    if (!prvGetContactLogItem(sGUID, row))
        m_err.Raise();
    // An entry that is not there (or another employee's) opens nothing: its OK would update nothing.
    if (row.isEmpty())
        throw ownError(kNotFound);
    return row;
}

void clsContactLogHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!prvAddContactLogItem(sDataXml)) {
        sErrMsg = m_err.GetErrorMsg();
        if (sErrMsg.isEmpty())
            sErrMsg = QStringLiteral("添加客户联络记录出错，记录没有保存，请重试。");
        return;
    }
    prvAppendResult(sDataXml);
    prvNotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
}

void clsContactLogHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!prvUpdateContactLogItem(sGUID, sDataXml)) {
        // An empty answer would close the dialog as saved.
        sErrMsg = m_err.GetErrorMsg();
        if (sErrMsg.isEmpty())
            sErrMsg = QStringLiteral("更新客户联络记录出错，修改没有保存，请重试。");
        return;
    }
    prvAppendResult(sDataXml);
    prvNotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
}

void clsContactLogHelper::prvAppendResult(const QString &sDataXml)
{
    PcuDataset result;
    result.AddData(kResultData, m_resultXml);
    result.AddDataRow(kResultData, sDataXml);
    QString xml;
    if (result.GetData(kResultData, xml))
        m_resultXml = xml;
}

bool clsContactLogHelper::prvAddContactLogItem(const QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sDataXml, false, QStringLiteral("col"), &why))
            throw ownError(why);
        // Asked before storing: a log is kept only on a contact the employee may see.
        clsContactHelper contacts;
        contacts.SetHostObj(m_host);
        if (!contacts.GetContactShareItem(row.GetItemValueByName(QStringLiteral("contact_guid")),
                                          QStringLiteral("con.info.view"), false)) {
            const QString failure = contacts.GetLastError();
            throw ownError(failure.isEmpty() ? kNoViewRight : failure);
        }
        IPdaeDataAccess &engine = engineOf(m_engine);
        if (!engine.SimpleAddDataItem(QStringLiteral("con.addcontactlogitem"), nullptr, sDataXml))
            raiseEngineError(engine);
    });
}

bool clsContactLogHelper::prvUpdateContactLogItem(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        IPdaeDataAccess &engine = engineOf(m_engine);
        if (!engine.SimpleUpdateDataItem(QStringLiteral("con.updatecontactlogitem"), &params,
                                         changeableColumns(sDataXml)))
            raiseEngineError(engine);
        // The write answers no count: an entry gone meanwhile would be "saved" into nothing.
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactlogitem"), &params, row, true))
            raiseEngineError(engine);
        if (row.isEmpty())
            throw ownError(kNotFound);
    });
}

bool clsContactLogHelper::prvGetContactLogItem(const QString &sGUID, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        IPdaeDataAccess &engine = engineOf(m_engine);
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactlogitem"), &params, row, true))
            raiseEngineError(engine);
        sDataXml = row;
    });
}

bool clsContactLogHelper::prvDeleteContactLogItem(const QString &sGUID)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, prvCurrentEmpGUID());
        IPdaeDataAccess &engine = engineOf(m_engine);
        // Deleting nothing is no success: the entry must be the employee's.
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactlogitem"), &params, row, true))
            raiseEngineError(engine);
        if (row.isEmpty())
            throw ownError(kNotFound);
        if (!engine.SimpleDeleteDataItem(QStringLiteral("con.deletecontactlogitem"), &params))
            raiseEngineError(engine);
    });
}

void clsContactLogHelper::prvNotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    if (!m_listener)
        return;
    QString param = sParam;
    qint32 flag = 0;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CONTACTLOG, sDataID, &param, &flag);
}
