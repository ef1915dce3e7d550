// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseHourChargeHelper.h"

#include "ICaseHourChargeItemDialog.h"

#include "CaseClassFactory.h"
#include "PcuCommandRefusal.h"
#include "Case2ThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "XmlUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

namespace EngineUtils = pce5::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");
const QString kEmpNotFound = QStringLiteral("指定的员工没有找到。");
const QString kItemNotFound = QStringLiteral("指定的小时计费项目没有找到。");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kNoWrite = QStringLiteral("您没有修改该小时计费项目的权限。");
const QString kNoDelete = QStringLiteral("您没有删除该小时计费项目的权限。");
const QString kSettled = QStringLiteral("该小时计费项目已经统计，不能修改或删除。");
const QString kOtherEmp = QStringLiteral("您没有为其他办案人员添加小时计费的权限。");
const QString kStatusRefused = QStringLiteral("该卷宗的当前状态不允许添加小时计费。");
const QString kEndBeforeStart = QStringLiteral("结束时间不能早于开始时间。");
const QString kBadTime = QStringLiteral("小时计费项目的时间无效。");

// Access rights answered by "case.gethourchargeitemaccessright".
constexpr qint32 kWriteRight = 2;

// The columns each write stores; the item's case and lawyer are fixed once it is added.
const char *const kAddColumns[] = {"_guid_", "case_guid", "emp_guid", "hour_rate", "charge_desc",
                                   "start_time", "end_time", "remark", nullptr};
const char *const kUpdateColumns[] = {"hour_rate", "charge_desc", "start_time", "end_time", "remark", nullptr};

pelk::Error ownError(const QString &sText)
{
    return pelk::Error(-1, sText);
}

QString col(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

bool sameGuid(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void parseRow(const QString &sXml, PcuGeneralItems &cRow)
{
    QString parseError;
    if (!cRow.Parse(sXml, false, {}, &parseError))
        throw ownError(parseError);
}

QString saveRow(const PcuGeneralItems &cRow)
{
    QString xml;
    QString saveError;
    if (!cRow.Save(xml, kRow, kCol, &saveError))
        throw ownError(saveError);
    return xml;
}

IPdaeDataAccess &engineOf(QObject *cObject)
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(cObject);
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
    return *engine;
}

[[noreturn]] void raiseEngine(IPdaeDataAccess &engine)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
}

QString readRow(QObject *cEngine, const QString &sFunction, const PcuGeneralItems &cParams)
{
    IPdaeDataAccess &engine = engineOf(cEngine);
    QString xml;
    if (!engine.SimpleGetDataItem(sFunction, &cParams, xml, true))
        raiseEngine(engine);
    return xml;
}

// A time as stored: ISO text, empty for none (the zero date included); anything else is refused.
std::optional<QDateTime> storedTime(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.isEmpty())
        return QDateTime();
    const std::optional<QDateTime> value = pelk::conv::toDateTime(text);
    if (!value || !value->isValid())
        throw ownError(kBadTime);
    if (value->date() == pelk::conv::zeroDate() && value->time() == QTime(0, 0))
        return QDateTime();
    return value;
}

// The lawyer's rate on the case; none when neither the case nor the employee has one.
std::optional<double> readRate(QObject *cEngine, const QString &sCaseGUID, const QString &sEmpGUID)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseguid"), sCaseGUID);
    params.Add(QStringLiteral("empguid"), sEmpGUID);
    const QString xml = readRow(cEngine, QStringLiteral("case.getcaseemphourrate"), params);
    if (xml.isEmpty())
        return std::nullopt;
    PcuGeneralItems row;
    parseRow(xml, row);
    return pelk::conv::leadingValue(row.GetItemValueByName(QStringLiteral("hour_rate"), QStringLiteral("0.00")));
}

bool settled(const PcuGeneralItems &cItem)
{
    return pelk::conv::strToLong(col(cItem, "calc_flag"), 0) != 0 || !col(cItem, "stat_guid").trimmed().isEmpty();
}

} // namespace

clsCaseHourChargeHelper::clsCaseHourChargeHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsHourChargeHelper"));
}

clsCaseHourChargeHelper::~clsCaseHourChargeHelper() = default;

QString clsCaseHourChargeHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsCaseHourChargeHelper::RaiseLastError()
{
    m_err.Raise();
}

void clsCaseHourChargeHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine.clear();
    QObject *object = nullptr;
    if (m_host && m_host->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
}

void clsCaseHourChargeHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

QString clsCaseHourChargeHelper::CurrentEmp() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

// ---- rights ----

clsCaseHourChargeHelper::CaseRight clsCaseHourChargeHelper::ReadCaseRight(const QString &sCaseGUID)
{
    CaseRight right;
    if (sCaseGUID.trimmed().isEmpty())
        return right;
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseguid"), sCaseGUID.trimmed());
    params.Add(QStringLiteral("empguid"), CurrentEmp());
    PcuGeneralItems row;
    parseRow(readRow(m_engine, QStringLiteral("case.gethourchargecaseright"), params), row);
    right.found = pelk::conv::strToLong(col(row, "found"), 0) > 0;
    right.status = pelk::conv::strToLong(col(row, "case_status"), 0);
    right.view = pelk::conv::strToLong(col(row, "can_view"), 0) > 0;
    right.edit = pelk::conv::strToLong(col(row, "can_edit"), 0) > 0;
    return right;
}

qint32 clsCaseHourChargeHelper::ReadAccessRight(const QString &sGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    params.Add(QStringLiteral("empguid"), CurrentEmp());
    PcuGeneralItems row;
    parseRow(readRow(m_engine, QStringLiteral("case.gethourchargeitemaccessright"), params), row);
    return pelk::conv::strToLong(col(row, "access_right"), 0);
}

QString clsCaseHourChargeHelper::GrantedOptions(const QString &sOptionXml, const QString &sCaseGUID,
                                                QString *sNewItemXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    // The sender only asks: without "case.trans.edit" on the case the rate comes from the case and the
    // lawyer is the user, whatever it sent.
    if (ReadCaseRight(sCaseGUID).edit)
        return saveRow(options);
    if (options.GetItemByName(QStringLiteral("emp_select")) || options.GetItemByName(QStringLiteral("hour_rate_input"))) {
        options.SetItemValueByNameAdd(QStringLiteral("emp_select"), QStringLiteral("0"));
        options.SetItemValueByNameAdd(QStringLiteral("hour_rate_input"), QStringLiteral("0"));
    }
    if (sNewItemXml) {
        PcuGeneralItems item;
        item.Parse(*sNewItemXml);
        const QString me = CurrentEmp();
        // A row naming no lawyer leaves the dialog on the user already.
        if (item.GetItemByName(QStringLiteral("emp_guid")) && !sameGuid(col(item, "emp_guid"), me)) {
            item.SetItemValueByNameAdd(QStringLiteral("emp_guid"), me);
            // Another lawyer's rate is not the user's: the dialog asks for his.
            item.SetItemValueByNameAdd(QStringLiteral("hour_rate"), QStringLiteral("0"));
            *sNewItemXml = saveRow(item);
        }
    }
    return saveRow(options);
}

void clsCaseHourChargeHelper::CheckedRow(const PcuGeneralItems &cRow, PcuGeneralItems &cWritten,
                                         const char *const *names) const
{
    const std::optional<QDateTime> start = storedTime(col(cRow, "start_time"));
    const std::optional<QDateTime> end = storedTime(col(cRow, "end_time"));
    if (start->isValid() && end->isValid() && *end < *start)
        throw ownError(kEndBeforeStart);
    for (const char *const *name = names; *name; ++name) {
        const QString key = QString::fromLatin1(*name);
        QString value = cRow.GetItemValueByName(key);
        if (key == u"start_time")
            value = start->isValid() ? pelk::conv::dateTimeText(*start) : QString();
        else if (key == u"end_time")
            value = end->isValid() ? pelk::conv::dateTimeText(*end) : QString();
        else if (key == u"hour_rate")
            value = pelk::conv::numberText(qMax(0.0, pelk::conv::leadingValue(value)));
        cWritten.SetItemValueByNameAdd(key, value);
    }
}

// ---- database procedures ----

bool clsCaseHourChargeHelper::GetItem(const QString &sGUID, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmp());
        sDataXml = readRow(m_engine, QStringLiteral("case.gethourchargeitem"), params);
        return true;
    });
}

bool clsCaseHourChargeHelper::AddItemData(const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        const QString caseGuid = col(row, "case_guid").trimmed();
        const CaseRight right = ReadCaseRight(caseGuid);
        // A case the user may not view reads as not found.
        if (!right.found || !right.view)
            throw ownError(kCaseNotFound);
        if (right.status != 30 && right.status != 40 && right.status != 60)
            throw ownError(kStatusRefused);
        const QString me = CurrentEmp();
        QString emp = col(row, "emp_guid").trimmed();
        if (emp.isEmpty())
            emp = me;
        if (!sameGuid(emp, me) && !right.edit)
            throw ownError(kOtherEmp);
        row.SetItemValueByNameAdd(QStringLiteral("emp_guid"), emp);
        // Without the right the rate is the case's for the lawyer (0 when there is none).
        if (!right.edit)
            row.SetItemValueByNameAdd(QStringLiteral("hour_rate"),
                                      pelk::conv::numberText(readRate(m_engine, caseGuid, emp).value_or(0)));
        if (col(row, "_guid_").trimmed().isEmpty())
            row.SetItemValueByNameAdd(QStringLiteral("_guid_"), EngineUtils::GenerateGUID());
        PcuGeneralItems written;
        CheckedRow(row, written, kAddColumns);
        IPdaeDataAccess &engine = engineOf(m_engine);
        if (!engine.SimpleAddDataItem(QStringLiteral("case.addhourchargeitem"), nullptr, saveRow(written)))
            raiseEngine(engine);
        return true;
    });
}

bool clsCaseHourChargeHelper::UpdateItemRow(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmp());
        PcuGeneralItems stored;
        const QString storedXml = readRow(m_engine, QStringLiteral("case.gethourchargeitem"), params);
        if (storedXml.isEmpty())
            throw ownError(kItemNotFound);
        parseRow(storedXml, stored);
        if (settled(stored))
            throw ownError(kSettled);
        if (ReadAccessRight(sGUID) != kWriteRight)
            throw ownError(kNoWrite);
        if (!ReadCaseRight(col(stored, "case_guid")).edit)
            row.SetItemValueByNameAdd(QStringLiteral("hour_rate"), col(stored, "hour_rate"));
        PcuGeneralItems written;
        CheckedRow(row, written, kUpdateColumns);
        PcuGeneralItems key;
        key.Add(kGuid, sGUID);
        IPdaeDataAccess &engine = engineOf(m_engine);
        if (!engine.SimpleUpdateDataItem(QStringLiteral("case.updatehourchargeitem"), &key, saveRow(written)))
            raiseEngine(engine);
        return true;
    });
}

bool clsCaseHourChargeHelper::GetEmpHourRate(const QString &sCaseGUID, const QString &sEmpGUID, double &dblHourRate)
{
    dblHourRate = 0;
    return pelk::guard(m_err, false, [&] {
        const std::optional<double> rate = readRate(m_engine, sCaseGUID, sEmpGUID);
        if (!rate)
            throw ownError(kEmpNotFound);
        dblHourRate = *rate;
        return true;
    });
}

// ---- the dialog ----

bool clsCaseHourChargeHelper::OpenDialog(qint32 eMode, const QString &sOptionXml, const QString &sDataXml,
                                         QString &sResultXml, QWidget *ParentForm)
{
    return pelk::guard(m_err, false, [&] {
        std::unique_ptr<ICaseHourChargeItemDialog> dialog = CaseClassFactory<ICaseHourChargeItemDialog>::Create();
        if (!dialog)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
        wndDataItem = dialog.get();
        const auto unload = qScopeGuard([&] {
            wndDataItem = nullptr;
            dialog->Unload();
        });
        dialog->SetHostObj(m_host);
        dialog->SetEvents(this);
        if (eMode != 2)
            dialog->SetOption(sOptionXml);
        dialog->Load();
        dialog->SetMode(eMode);
        dialog->SetData(sDataXml);
        dialog->ShowModal(ParentForm);
        if (eMode != 2 && dialog->InputOK() && !dialog->GetData(sResultXml))
            throw ownError(QStringLiteral("读取小时计费项目出错。"));
        return true;
    });
}

bool clsCaseHourChargeHelper::AddItem(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString initXml = vInitData.toString();
    QString optionXml;
    const bool granted = pelk::guard(m_err, false, [&] {
        PcuGeneralItems init;
        init.Parse(initXml);
        optionXml = GrantedOptions(sOptionXml, col(init, "case_guid"), &initXml);
        return true;
    });
    return granted && OpenDialog(0, optionXml, initXml, sResultXml, ParentForm);
}

bool clsCaseHourChargeHelper::CopyItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                                       QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString itemXml;
    if (!GetItem(sGUID, itemXml))
        return false;
    QString copyXml;
    QString optionXml;
    const bool ready = pelk::guard(m_err, false, [&] {
        PcuGeneralItems item;
        item.Parse(itemXml);
        // The copy is a new item: no identity and no times of its own yet.
        for (const char *name : {"_guid_", "start_time", "end_time"})
            item.RemoveItemByName(QString::fromLatin1(name));
        copyXml = saveRow(item);
        optionXml = GrantedOptions(sOptionXml, col(item, "case_guid"), &copyXml);
        return true;
    });
    return ready && OpenDialog(0, optionXml, copyXml, sResultXml, ParentForm);
}

bool clsCaseHourChargeHelper::EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                                       QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString itemXml;
    if (!GetItem(sGUID, itemXml))
        return false;
    qint32 mode = 1;
    QString optionXml;
    const bool ready = pelk::guard(m_err, false, [&] {
        if (itemXml.isEmpty())
            throw ownError(kItemNotFound);
        PcuGeneralItems item;
        parseRow(itemXml, item);
        // A settled item is part of a billed record: it is shown, never changed.
        if (settled(item))
            mode = 2;
        else if (ReadAccessRight(sGUID) != kWriteRight)
            throw ownError(kNoWrite);
        optionXml = GrantedOptions(sOptionXml, col(item, "case_guid"));
        return true;
    });
    if (!ready)
        return false;
    if (mode == 2) {
        QString ignored;
        return OpenDialog(2, {}, itemXml, ignored, ParentForm);
    }
    return OpenDialog(1, optionXml, itemXml, sResultXml, ParentForm);
}

bool clsCaseHourChargeHelper::ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString itemXml;
    if (!GetItem(sGUID, itemXml))
        return false;
    QString ignored;
    return OpenDialog(2, {}, itemXml, ignored, ParentForm);
}

bool clsCaseHourChargeHelper::DeleteItem(const QString &sGUID, QString &sResultXml)
{
    sResultXml.clear();
    m_err.Clear();
    const bool deleted = pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmp());
        const QString itemXml = readRow(m_engine, QStringLiteral("case.gethourchargeitem"), params);
        if (itemXml.isEmpty())
            throw ownError(kItemNotFound);
        PcuGeneralItems item;
        parseRow(itemXml, item);
        if (settled(item))
            throw ownError(kSettled);
        if (ReadAccessRight(sGUID) != kWriteRight)
            throw ownError(kNoDelete);
        PcuGeneralItems key;
        key.Add(kGuid, sGUID);
        IPdaeDataAccess &engine = engineOf(m_engine);
        if (!engine.SimpleDeleteDataItem(QStringLiteral("case.deletehourchargeitem"), &key))
            raiseEngine(engine);
        return true;
    });
    if (!deleted)
        return false;
    sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sGUID) +
                 QStringLiteral("'/></row></data>");
    NotifyDataChange(PELK_DCT_DATADELETED, sGUID, {});
    return true;
}

bool clsCaseHourChargeHelper::UpdateItemData(const QString &sGUID, QString &sDataItemXml)
{
    if (!UpdateItemRow(sGUID, sDataItemXml))
        return false;
    QString readXml;
    if (GetItem(sGUID, readXml) && !readXml.isEmpty())
        sDataItemXml = readXml;
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataItemXml);
    return true;
}

bool clsCaseHourChargeHelper::HourChargeStat(const QString &, const QVariant &, QString &sResultXml, QWidget *)
{
    sResultXml.clear();
    m_err.Clear();
    // The statistics run comes with its own dialog; until then the command is refused as the
    // command manager refuses one that nothing runs.
    m_err.SetError2(-1, PcuCommandRefusal::UnsupportedText(QStringLiteral("<cmd name=\"case.sumhourcharge\"/>")));
    return false;
}

void clsCaseHourChargeHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    if (!m_listener)
        return;
    QString param = sParam;
    qint32 flag = 0;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CASEHOURCHARGE, sDataID, &param, &flag);
}

// ---- the dialog's events ----

void clsCaseHourChargeHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (AddItemData(sDataXml)) {
        NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
        return;
    }
    sErrMsg = m_err.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("添加小时计费项目出错。");
}

void clsCaseHourChargeHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (UpdateItemRow(sGUID, sDataXml)) {
        NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
        return;
    }
    sErrMsg = m_err.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("更新小时计费项目出错。");
}

void clsCaseHourChargeHelper::GetEmpHourRateAction(const QString &sCaseGUID, const QString &sEmpGUID,
                                                   double &dblHourRate, QString &sErrMsg)
{
    sErrMsg.clear();
    if (GetEmpHourRate(sCaseGUID, sEmpGUID, dblHourRate))
        return;
    sErrMsg = m_err.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("读取小时费率出错。");
}
