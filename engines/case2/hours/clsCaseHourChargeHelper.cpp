// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseHourChargeHelper.h"

#include "CaseHourChargeStatRules.h"
#include "ICaseHourChargeItemDialog.h"
#include "ICaseHourChargeStatDialog.h"

#include "CaseClassFactory.h"
#include "PcuCommandRefusal.h"
#include "Case2RowWrite.h"
#include "Case2ThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "IPelkModule.h"
#include "IPelkRptModule.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "IPdaeDataAccess.h"
#include "PdaeEnums.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "ComponentFactory.h"
#include "XmlDocument.h"

#include "XmlUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkFiledCase.h"
#include "PelkGuard.h"
#include "PelkMessage.h"
#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace EngineUtils = pce5::ThisUtils;
namespace StatRules = CaseHourChargeStatRules;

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
const QString kRowChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。");
const QString kAddRefused = QStringLiteral("该小时计费项目没有保存：您没有在该卷宗中添加这项小时计费的权限，或该卷宗的当前状态不允许添加。");
const QString kNoEngine = QStringLiteral("数据库连接不可用，请重新登录后再试。");
const QString kNoDialog = QStringLiteral("小时计费窗口无法打开，请重新启动程序后再试。");
const QString kBadAnswer = QStringLiteral("小时计费统计的结果无法读取，请刷新卷宗的小时计费和费用列表后核对。");
// The schema's refusal of a settlement whose listed items changed, as the user reads it.
const QString kListChanged = QStringLiteral("统计列出的小时计费项目已被其他用户修改或删除，本次统计没有保存；请重新统计。");
// The schema's other refusals of a settlement (its checks in functions/).
const QString kNoBillRight = QStringLiteral("您没有对该卷宗进行小时计费统计的权限。");
const QString kNoDocRight = QStringLiteral("您没有在该卷宗中添加文档的权限。");
const QString kNotHourCase = QStringLiteral("该卷宗不是小时计费卷宗，不能进行小时计费统计。");
const QString kStatusUnknown = QStringLiteral("查询小时计费数据出错。");
const QString kCopyFailed = QStringLiteral("小时计费统计已经完成并保存到卷宗中，但复制“小时收费明细”到指定文件夹失败：%1\n\n请检查该文件夹后，从卷宗文档中另存该明细。");

const QString kReportModule = QStringLiteral("PelkRptService.CaseHourChargeList");
const QString kBlankReportFile = QStringLiteral("blk_casehourcharge.rdb");
const QString kReportTable = QStringLiteral("D_DATA");
const QString kNoItems = QStringLiteral("指定时间范围内没有小时数据可以统计。");
const QString kUnderAMinute = QStringLiteral("指定时间范围内的小时计费项目合计不到一分钟，没有可以统计的费用。");
const QString kNoModule = QStringLiteral("报表对象创建失败 - PelkRptService.CaseHourChargeList尚未发布(?)");
const QString kDataFileFailed = QStringLiteral("准备报表数据文件出错。");
const QString kBadDocTitle = QStringLiteral("文档标题不能用作文件名，请重新输入文档标题。");
const QString kBadDate = QStringLiteral("小时计费统计的日期无效。");
const QString kNoPdf = QStringLiteral("小时收费明细文件没有生成。");
const QString kStoredDuringOutage =
    QStringLiteral("小时计费统计已经保存。与数据库的连接已断开，列表将在重新连接后更新。");
const QString kSettlementRefusals[] = {kListChanged, kNoBillRight, kNoDocRight, kNotHourCase, kNoItems};
constexpr qint32 kExportPdf = 31;
// "其他文件" of the document file types: the list is a PDF.
constexpr qint32 kOtherFileType = 100;
// "一般文书" of the document kinds, which the documents tab names the list by.
constexpr qint32 kGeneralDocType = 1;

// Access rights answered by "case.gethourchargeitemaccessright".
constexpr qint32 kWriteRight = 2;

// The columns each write stores; the item's case and lawyer are fixed once it is added.
const char *const kAddColumns[] = {"_guid_", "case_guid", "emp_guid", "hour_rate", "charge_desc",
                                   "start_time", "end_time", "remark", nullptr};
const char *const kUpdateColumns[] = {"hour_rate", "charge_desc", "start_time", "end_time", "remark", nullptr};
// A stale save is tried again this often on a newer version while none of its fields was changed.
constexpr int kMergeAttempts = 3;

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
        throw ownError(kNoEngine);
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

QString isoDate(const QDate &dt)
{
    return pelk::conv::dateText(dt.isValid() ? dt : pelk::conv::zeroDate());
}

// A date of the data row as the database and the report take it, whatever form an older sender used.
QString isoDateText(const QString &sText)
{
    const std::optional<QDateTime> value = pelk::conv::toDateTime(sText.trimmed());
    if (!value || !value->isValid())
        throw ownError(kBadDate);
    return pelk::conv::dateText(value->date());
}

QString ReplaceQuestion(const QString &sFile)
{
    return QStringLiteral("文件已经存在，需要替换吗？     \n\n") + sFile;
}

// Runs one write as a one-step transaction; a row no longer there as read (changed, settled or removed
// by another user, or the right withdrawn) is told in the user's words.
void runExpectingRow(QObject *cEngine, const QString &sFunction, const PcuGeneralItems &cParams,
                     const QString &sRowXml = {})
{
    if (!pce5::RunExpectingRow(engineOf(cEngine), sFunction, cParams, sRowXml))
        throw ownError(kRowChanged);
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
        // A filed case is told as every change of it is.
        if (right.status == 50)
            throw ownError(pelk::filedCaseText());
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
        // The statement asks the case's status and the rights again as it stores: a change since the
        // reads above stores nothing.
        PcuGeneralItems params;
        params.Add(kGuid, col(written, "_guid_"));
        params.Add(QStringLiteral("caseguid"), caseGuid);
        params.Add(QStringLiteral("empguid"), me);
        params.Add(QStringLiteral("lawyer"), emp);
        params.Add(QStringLiteral("hourrate"), col(written, "hour_rate"));
        params.Add(QStringLiteral("chargedesc"), col(written, "charge_desc"));
        for (const auto &[flag, time, column] : {std::tuple{"hasstart", "starttime", "start_time"},
                                                 std::tuple{"hasend", "endtime", "end_time"}}) {
            const QString value = col(written, column);
            params.Add(QString::fromLatin1(flag), value.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
            params.Add(QString::fromLatin1(time), value.isEmpty() ? pelk::conv::dateTimeText(pelk::conv::zeroDateTime()) : value);
        }
        params.Add(QStringLiteral("remark"), col(written, "remark"));
        IPdaeDataAccess &engine = engineOf(m_engine);
        QString answer;
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.addhourchargeitem"), &params, &answer, true))
            raiseEngine(engine);
        PcuGeneralItems added;
        parseRow(answer, added);
        if (pelk::conv::strToLong(col(added, "added"), 0) != 1)
            throw ownError(kAddRefused);
        return true;
    });
}

bool clsCaseHourChargeHelper::UpdateItemRow(const QString &sGUID, const QString &sDataXml, const QString &sReadXml)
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
            throw ownError(sReadXml.isEmpty() ? kItemNotFound : kRowChanged);
        parseRow(storedXml, stored);
        if (settled(stored))
            throw ownError(kSettled);
        if (ReadAccessRight(sGUID) != kWriteRight)
            throw ownError(kNoWrite);
        // What the user saw: the row his dialog read, else the row as it is now.
        PcuGeneralItems read;
        parseRow(sReadXml.isEmpty() ? storedXml : sReadXml, read);
        if (!ReadCaseRight(col(stored, "case_guid")).edit)
            row.SetItemValueByNameAdd(QStringLiteral("hour_rate"), col(read, "hour_rate"));
        PcuGeneralItems written;
        CheckedRow(row, written, kUpdateColumns);
        PcuGeneralItems before;
        CheckedRow(read, before, kUpdateColumns);
        // Only the fields the user changed go out: a colleague's change of another field since the
        // dialog read the item stays. A field the row does not name is not changed.
        PcuGeneralItems changed;
        for (const char *const *name = kUpdateColumns; *name; ++name) {
            if (row.GetItemByName(QString::fromLatin1(*name)) && col(written, *name) != col(before, *name))
                changed.Add(QString::fromLatin1(*name), col(written, *name));
        }
        if (changed.Count() == 0)
            return true;
        QString version = col(read, "row_version");
        if (version.trimmed().isEmpty())
            version = col(stored, "row_version");
        for (int attempt = 1;; ++attempt) {
            if (StoreChangedFields(sGUID, version, changed))
                return true;
            if (attempt >= kMergeAttempts)
                throw ownError(kRowChanged);
            // Changed since read: the save goes on over the newer row only while every field it
            // changes still holds what the user saw.
            const QString nowXml = readRow(m_engine, QStringLiteral("case.gethourchargeitem"), params);
            if (nowXml.isEmpty())
                throw ownError(kRowChanged);
            PcuGeneralItems now;
            parseRow(nowXml, now);
            if (settled(now))
                throw ownError(kRowChanged);
            PcuGeneralItems current;
            CheckedRow(now, current, kUpdateColumns);
            for (const auto &item : changed) {
                if (current.GetItemValueByName(item->Name()) != before.GetItemValueByName(item->Name()))
                    throw ownError(kRowChanged);
            }
            version = col(now, "row_version");
        }
    });
}

bool clsCaseHourChargeHelper::StoreChangedFields(const QString &sGUID, const QString &sRowVersion,
                                                  const PcuGeneralItems &cChanged)
{
    // Every field goes out with its flag: the statement stores the flagged ones and asks the right for
    // a new rate itself.
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    params.Add(QStringLiteral("empguid"), CurrentEmp());
    params.Add(QStringLiteral("rowversion"), sRowVersion);
    auto field = [&](const char *flag, const char *name, const char *column, const QString &sNone) {
        const bool set = cChanged.GetItemByName(QString::fromLatin1(column)) != nullptr;
        const QString value = col(cChanged, column);
        params.Add(QString::fromLatin1(flag), set ? QStringLiteral("1") : QStringLiteral("0"));
        params.Add(QString::fromLatin1(name), set && !value.isEmpty() ? value : sNone);
    };
    field("setrate", "hourrate", "hour_rate", QStringLiteral("0"));
    field("setdesc", "chargedesc", "charge_desc", {});
    const QString noTime = pelk::conv::dateTimeText(pelk::conv::zeroDateTime());
    for (const auto &[setFlag, hasFlag, time, column] : {std::tuple{"setstart", "hasstart", "starttime", "start_time"},
                                                         std::tuple{"setend", "hasend", "endtime", "end_time"}}) {
        const bool set = cChanged.GetItemByName(QString::fromLatin1(column)) != nullptr;
        const QString value = col(cChanged, column);
        params.Add(QString::fromLatin1(setFlag), set ? QStringLiteral("1") : QStringLiteral("0"));
        params.Add(QString::fromLatin1(hasFlag), value.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        params.Add(QString::fromLatin1(time), value.isEmpty() ? noTime : value);
    }
    field("setremark", "remark", "remark", {});
    IPdaeDataAccess &engine = engineOf(m_engine);
    QString answer;
    if (!engine.SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitem"), &params, &answer, true))
        raiseEngine(engine);
    if (answer.isEmpty())
        return false;
    PcuGeneralItems row;
    parseRow(answer, row);
    return sameGuid(col(row, "_guid_"), sGUID);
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
            throw ownError(kNoDialog);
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
    m_editGuid = sGUID;
    m_editReadXml = itemXml;
    const auto forget = qScopeGuard([&] {
        m_editGuid.clear();
        m_editReadXml.clear();
    });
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
        key.Add(QStringLiteral("empguid"), CurrentEmp());
        runExpectingRow(m_engine, QStringLiteral("case.deletehourchargeitem"), key);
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

bool clsCaseHourChargeHelper::HourChargeStat(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml,
                                             QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    return pelk::guard(m_err, false, [&] {
        std::unique_ptr<ICaseHourChargeStatDialog> dialog = CaseClassFactory<ICaseHourChargeStatDialog>::Create();
        if (!dialog)
            throw ownError(kNoDialog);
        wndStat = dialog.get();
        const auto unload = qScopeGuard([&] {
            wndStat = nullptr;
            dialog->Unload();
        });
        dialog->SetHostObj(m_host);
        dialog->SetEvents(this);
        dialog->SetOption(sOptionXml);
        dialog->Load();
        dialog->SetData(vInitData.toString());
        dialog->ShowModal(ParentForm);
        if (dialog->InputOK() && !dialog->GetData(sResultXml))
            throw ownError(QStringLiteral("读取小时计费统计数据出错。"));
        return true;
    });
}

pelk::ComponentFactory &clsCaseHourChargeHelper::ReportModules()
{
    // As the report viewer does: the modules come from the installation's plugins.
    static pelk::ComponentFactory factory;
    return factory;
}

bool clsCaseHourChargeHelper::CheckHourChargeStatus(const QString &sCaseGUID, const QDate &dtFromDate,
                                                    const QDate &dtToDate, qint32 nCalcFlag, QString &sInfoXml,
                                                    bool bAddDoc)
{
    sInfoXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), sCaseGUID.trimmed());
        params.Add(QStringLiteral("empguid"), CurrentEmp());
        params.Add(QStringLiteral("Fromdate"), isoDate(dtFromDate));
        params.Add(QStringLiteral("todate"), isoDate(dtToDate));
        params.Add(QStringLiteral("calcflag"), QString::number(nCalcFlag));
        params.Add(QStringLiteral("adddoc"), bAddDoc ? QStringLiteral("1") : QStringLiteral("0"));
        IPdaeDataAccess &engine = engineOf(m_engine);
        QString xml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.checkhourchargestatus"), &params, &xml, true))
            raiseEngine(engine);
        sInfoXml = xml;
        return true;
    });
}

void clsCaseHourChargeHelper::MakeReportDataFile(PcuDataset &cItems, QString &sDataFile)
{
    if (!m_host)
        throw ownError(kDataFileFailed);
    QString sysDataFolder;
    m_host->QueryData(QStringLiteral("@sysdatafolder"), sysDataFolder);
    // An empty folder would put the blank beside the program's working folder.
    if (sysDataFolder.isEmpty())
        throw ownError(kDataFileFailed);
    const QString blank = QDir(sysDataFolder).filePath(kBlankReportFile);
    const QString file = m_host->GenerateTempFilename(QStringLiteral("rdb"), true);
    if (file.isEmpty())
        throw ownError(kDataFileFailed);
    sDataFile = file;
    // The causes (a missing or broken blank, a full disk) come in the file layer's English words: the
    // user is told what failed in his.
    try {
        EngineUtils::CopyFile(blank, file);
    } catch (...) {
        throw ownError(kDataFileFailed);
    }
    // The copy keeps the installed file's permissions, which need not let the owner write.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    if (!cItems.SaveDataToMDBTable(QStringLiteral("D"), file, kReportTable))
        throw ownError(kDataFileFailed);
}

std::unique_ptr<QObject> clsCaseHourChargeHelper::CreateReportModule()
{
    // Any failure on the way only means there is no module; the caller says so in the user's words.
    try {
        std::unique_ptr<QObject> object(ReportModules().Create(kReportModule));
        auto *module = qobject_cast<IPelkModule *>(object.get());
        if (!module || !qobject_cast<IPelkRptModule *>(object.get()))
            return nullptr;
        module->SetHostObject(m_host);
        return object;
    } catch (...) {
        return nullptr;
    }
}

bool clsCaseHourChargeHelper::RunHourChargeStat(const QString &sDataXml, bool bListOnly, QString &sResultXml)
{
    sResultXml.clear();
    m_err.Clear();
    QString dataFile;
    QString pdfFile;
    bool billed = false;
    std::unique_ptr<QObject> module;
    try {
        PcuGeneralItems data;
        parseRow(sDataXml, data);
        auto flag = [&](const char *name) { return EngineUtils::StrToLong(col(data, name), 0) != 0; };
        // A list only settles nothing, so it makes no fee and no document either.
        const bool addFee = !bListOnly && flag("add_fee");
        const bool addDoc = !bListOnly && flag("add_doc");
        const QString folder = col(data, "save_folder").trimmed();
        const bool saveDoc = flag("save_doc") && !folder.isEmpty();
        const bool openDoc = flag("open_doc");
        const bool makesPdf = addDoc || saveDoc;
        const QString caseGuid = col(data, "case_guid").trimmed();
        QString docTitle = col(data, "doc_title").trimmed();
        QString feeTitle = col(data, "fee_title").trimmed();
        QString fileName;
        if (makesPdf) {
            const std::optional<QString> name = StatRules::PdfFileName(docTitle);
            if (!name)
                throw ownError(kBadDocTitle);
            fileName = *name;
        }
        const QString rowFromDate = isoDateText(col(data, "from_date"));
        QString fromDate = rowFromDate;
        const QString toDate = isoDateText(col(data, "to_date"));
        const QString statDate = isoDateText(col(data, "stat_date"));

        // Every right and state the settlement asks, asked before anything is made: a biller who may
        // not store the run is told so in its words, with no list made in vain.
        {
            QString infoXml;
            if (!CheckHourChargeStatus(caseGuid, pelk::conv::toDateTime(fromDate)->date(),
                                       pelk::conv::toDateTime(toDate)->date(), bListOnly ? -1 : 0, infoXml, addDoc))
                m_err.Raise();
            const StatRules::Status status = StatRules::ParseStatus(infoXml);
            if (infoXml.isEmpty() || status.status != 0)
                throw ownError(status.desc.isEmpty() ? kStatusUnknown : status.desc);
        }

        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), caseGuid);
        params.Add(QStringLiteral("empguid"), CurrentEmp());
        params.Add(QStringLiteral("fromdate"), fromDate);
        params.Add(QStringLiteral("todate"), toDate);
        params.Add(QStringLiteral("doctitle"), addDoc ? docTitle : QString());
        params.Add(QStringLiteral("transtitle"), addFee ? feeTitle : QString());
        IPdaeDataAccess &engine = engineOf(m_engine);
        // What would be counted, read without writing: the list and its PDF exist before anything is
        // settled.
        QString listXml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.hourchargestat_listonly"), &params, &listXml, false))
            raiseEngine(engine);
        PcuDataset items;
        if (!items.AddData(QStringLiteral("D"), listXml))
            items.RaiseLastError();
        // Each row read once: finding every row by its position and reading it again cost more than
        // the settlement.
        const std::vector<PcuGeneralItemsPtr> rows = items.GetDataRowsColItems(QStringLiteral("D"));
        if (rows.empty())
            throw ownError(kNoItems);
        // Items of seconds each count no minute: settling them alone would book a fee of 0.00 and file
        // a list of nothing; they stay open for the next run.
        if (!bListOnly && std::all_of(rows.cbegin(), rows.cend(), [](const PcuGeneralItemsPtr &item) {
                return pelk::conv::strToLong(item->GetItemValueByName(QStringLiteral("charge_minutes")), 0) <= 0;
            }))
            throw ownError(kUnderAMinute);
        const PcuGeneralItemsPtr &firstItem = rows.front();
        // The period begins with the first item billed: never counted, not with the zero date; and an
        // item left open by an earlier run (added meanwhile, or still timed then) is billed now.
        const QString firstDay = isoDateText(firstItem->GetItemValueByName(QStringLiteral("s_start_time")));
        if (!bListOnly && (fromDate == pelk::conv::dateText(pelk::conv::zeroDate()) || firstDay < fromDate))
            fromDate = firstDay;
        params.SetItemValueByName(QStringLiteral("fromdate"), fromDate);
        // The fee and the list name the period stored and printed, not the one the dialog guessed
        // from the last run's end.
        {
            auto day = [](const QString &sIso) { return pelk::conv::toDateTime(sIso)->date(); };
            const StatRules::Titles titles = StatRules::StoredTitles({feeTitle, docTitle}, day(rowFromDate), day(toDate),
                                                                     day(fromDate), day(toDate), QDate::currentDate());
            feeTitle = titles.fee;
            docTitle = titles.doc;
            if (makesPdf) {
                const std::optional<QString> name = StatRules::PdfFileName(docTitle);
                if (!name)
                    throw ownError(kBadDocTitle);
                fileName = *name;
            }
            params.SetItemValueByName(QStringLiteral("doctitle"), addDoc ? docTitle : QString());
            params.SetItemValueByName(QStringLiteral("transtitle"), addFee ? feeTitle : QString());
        }
        // The settlement marks exactly these items at these versions, so that the PDF and the fee are
        // what is billed.
        QString listed = QStringLiteral(";");
        listed.reserve(qsizetype(rows.size()) * 44 + 1);
        const qint32 listedCount = qint32(rows.size());
        for (const PcuGeneralItemsPtr &item : rows) {
            listed += item->GetItemValueByName(QStringLiteral("_guid_")).trimmed() + u':' +
                      item->GetItemValueByName(QStringLiteral("row_version")).trimmed() + u';';
        }
        params.Add(QStringLiteral("items"), listed);
        params.Add(QStringLiteral("itemcount"), QString::number(listedCount));
        // The fee is paid to the firm, as a fee entered by hand is.
        QString firmGuid;
        if (m_host)
            m_host->QueryData(QStringLiteral("@customerguid"), firmGuid);
        params.Add(QStringLiteral("firmguid"), firmGuid.trimmed());

        PcuGeneralItems report;
        report.Add(QStringLiteral("case_id"), col(data, "case_id"));
        report.Add(QStringLiteral("from_date"), fromDate);
        report.Add(QStringLiteral("to_date"), toDate);
        report.Add(QStringLiteral("stat_date"), statDate);
        const QString reportXml = saveRow(report);

        MakeReportDataFile(items, dataFile);
        module = CreateReportModule();
        if (!module)
            throw ownError(kNoModule);
        if (makesPdf) {
            QString tempFolder;
            m_host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
            if (tempFolder.isEmpty())
                throw ownError(kDataFileFailed);
            pdfFile = QDir(tempFolder).filePath(fileName);
            // The list outlives the run (the folder copy is made from it), so the host removes it at exit.
            m_host->RegisterTempFile(pdfFile);
            auto *rpt = qobject_cast<IPelkRptModule *>(module.get());
            if (!rpt->ExportReport(reportXml, dataFile, pdfFile, kExportPdf)) {
                rpt->RaiseLastError();
                throw ownError(rpt->GetLastError());
            }
            if (!QFileInfo(pdfFile).isFile())
                throw ownError(kNoPdf);
        }
        module.reset();

        // Asked before anything is settled: the answer decides nothing stored.
        QString copyTarget;
        if (saveDoc) {
            const QString target = QDir(QDir::fromNativeSeparators(folder)).filePath(fileName);
            if (!QFileInfo::exists(target) || EngineUtils::ShowYesNoMsg(ReplaceQuestion(target), {}, true))
                copyTarget = target;
        }

        QString docGuid;
        if (bListOnly) {
            sResultXml = listXml;
        } else {
            docGuid = addDoc ? EngineUtils::GenerateGUID() : QString();
            sResultXml = Settle(params, docGuid, docTitle, fileName, pdfFile);
            billed = true;
            // The windows' refreshes after the settlement committed: one that meets an outage does not
            // make the biller think the run failed and run it again; the run says once that it stored.
            const pelk::StoredChangeTelling told(kStoredDuringOutage);
            // A list change hands its receivers only the text: the case whose items were settled.
            NotifySettledList(caseGuid);
            if (!docGuid.isEmpty())
                NotifyCaseItemAdded(PELK_DATACHANGE_ID_CASEDOC, docGuid, caseGuid, docTitle);
            // The fee entry, so that an open case window lists it too.
            PcuDataset settledRows;
            if (settledRows.AddData(QStringLiteral("D"), sResultXml)) {
                if (const PcuGeneralItemsPtr first = settledRows.GetDataRowColItems(QStringLiteral("D"), 1)) {
                    const QString transGuid = first->GetItemValueByName(QStringLiteral("trans_guid")).trimmed();
                    if (!transGuid.isEmpty())
                        NotifyCaseItemAdded(PELK_DATACHANGE_ID_CASETRANS, transGuid, caseGuid, feeTitle);
                }
            }
        }

        if (!copyTarget.isEmpty()) {
            // After a settlement the run stands: a copy that fails is told and the run goes on.
            try {
                EngineUtils::CopyFile(pdfFile, copyTarget);
                // The list names the client and his fees: the copy is the user's alone, as the
                // program's other files of client data are, whatever the folder or the file replaced.
                if (!pelk::userfiles::makePrivateFile(copyTarget)) {
                    QFile::remove(copyTarget);
                    throw ownError(QStringLiteral("无法把文件设为仅本人可读：") + copyTarget);
                }
            } catch (...) {
                if (bListOnly)
                    throw ownError(QStringLiteral("复制“小时收费明细”到指定文件夹失败：") + copyTarget);
                EngineUtils::ShowErrorMsg(kCopyFailed.arg(copyTarget));
                copyTarget.clear();
            }
        }

        PcuGeneralItems options;
        options.Parse(reportXml);
        options.Add(QStringLiteral("rpt_id"), kReportModule);
        options.Add(QStringLiteral("query_data"), QStringLiteral("0"));
        options.Add(QStringLiteral("query_param"), QStringLiteral("0"));
        options.Add(QStringLiteral("rpt_data_file"), dataFile);
        // The viewer checks the user's right to the report on this case.
        options.Add(QStringLiteral("case_guid"), caseGuid);
        // The viewer deletes the data file when it closes; how it ends changes nothing settled.
        m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("rpt.runmodal"), &options), nullptr,
                       dynamic_cast<QWidget *>(wndStat));
        if (openDoc && makesPdf) {
            PcuGeneralItems open;
            open.Add(QStringLiteral("filename"), copyTarget.isEmpty() ? pdfFile : copyTarget);
            m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("tools.externexc"), &open));
        }
        return true;
    } catch (...) {
        m_err.SetError();
        module.reset();
        if (!dataFile.isEmpty())
            EngineUtils::DeleteFile(dataFile);
        // Once settled the list is the case's document; before, it lists nothing billed.
        if (!pdfFile.isEmpty() && !billed)
            EngineUtils::DeleteFile(pdfFile);
        return false;
    }
}

QString clsCaseHourChargeHelper::Settle(const PcuGeneralItems &cParams, const QString &sDocGUID,
                                        const QString &sDocTitle, const QString &sFileName, const QString &sPdfFile)
{
    const QString caseGuid = cParams.GetItemValueByName(QStringLiteral("caseguid"));
    const QString me = CurrentEmp();
    PdaeTransactionBuilder trans;
    // The document and its file as the case's document store writes them, in this transaction.
    if (!sDocGUID.isEmpty()) {
        const QString fileGuid = EngineUtils::GenerateGUID();
        PcuGeneralItems doc;
        doc.Add(QStringLiteral("_guid_"), sDocGUID);
        doc.Add(QStringLiteral("case_guid"), caseGuid);
        doc.Add(QStringLiteral("doc_title"), sDocTitle);
        doc.Add(QStringLiteral("doc_type"), QString::number(kGeneralDocType));
        doc.Add(QStringLiteral("doc_file_type"), QString::number(kOtherFileType));
        doc.Add(QStringLiteral("doc_file_guid"), fileGuid);
        doc.Add(QStringLiteral("file_name"), sFileName);
        doc.Add(QStringLiteral("create_emp_guid"), me);
        doc.Add(QStringLiteral("update_emp_guid"), me);
        trans.Begin(QStringLiteral("doc"), QStringLiteral("case.addcasedocitem"));
        trans.AddRow(saveRow(doc));
        trans.End();
        trans.Begin(QStringLiteral("file"), QStringLiteral("case.addcasedocfileitem"));
        const qint32 block = trans.Call().AddDataParam(QStringLiteral("data"));
        if (block < 0)
            trans.Call().RaiseLastError();
        const QList<std::pair<QString, QString>> file{
            {QStringLiteral("_guid_"), fileGuid},
            {QStringLiteral("file_name"), sFileName},
            {QStringLiteral("file_ext_name"), QStringLiteral("pdf")},
            {QStringLiteral("file_content"), sPdfFile},
            {QStringLiteral("file_size"), QString::number(QFileInfo(sPdfFile).size())},
            {QStringLiteral("compress_flag"), QStringLiteral("0")}};
        for (const auto &[name, value] : file) {
            const DbaeColumnTypeEnum type = name == u"file_content" ? DBAE_COLUMN_FILE : DBAE_COLUMN_DATA;
            if (trans.Call().AddSubParam(block, name, value, type) < 0)
                trans.Call().RaiseLastError();
        }
        trans.End();
    }
    trans.Begin(QStringLiteral("stat"), QStringLiteral("case.hourchargestat"));
    for (const char *name : {"caseguid", "empguid", "fromdate", "todate", "doctitle", "transtitle", "items",
                             "itemcount", "firmguid"})
        trans.AddParam(QString::fromLatin1(name), cParams.GetItemValueByName(QString::fromLatin1(name)));
    trans.AddParam(QStringLiteral("docguid"), sDocGUID);
    trans.AddParam(QStringLiteral("statguid"), EngineUtils::GenerateGUID());
    trans.End();
    IPdaeDataAccess &engine = engineOf(m_engine);
    QString answer;
    if (!trans.TryRun(engine, answer)) {
        const QString error = engine.GetLastError();
        // The schema's refusals carry the database's and the engine's wording around them: the user
        // gets the sentence.
        for (const QString &refusal : kSettlementRefusals) {
            if (error.contains(refusal))
                throw ownError(refusal);
        }
        raiseEngine(engine);
    }
    pelk::xml::Document doc;
    if (!doc.loadXml(answer))
        throw ownError(kBadAnswer);
    const pelk::xml::Node settledRows = doc.selectSingleNode(QStringLiteral("//data[@guid='stat']"));
    return settledRows.isNull() ? QString() : settledRows.xml();
}

void clsCaseHourChargeHelper::NotifyCaseItemAdded(qint32 nDCID, const QString &sGUID, const QString &sCaseGUID,
                                                  const QString &sTitle)
{
    if (!m_host)
        return;
    auto *listener = qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(DataChangeIDEnum(nDCID)));
    if (!listener)
        return;
    // The case windows take the new row's case and key from the parameter.
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), sGUID);
    row.Add(QStringLiteral("case_guid"), sCaseGUID);
    row.Add(nDCID == PELK_DATACHANGE_ID_CASEDOC ? QStringLiteral("doc_title") : QStringLiteral("trans_desc"), sTitle);
    QString param = saveRow(row);
    qint32 flag = 0;
    listener->DataChangeNotify(PELK_DCT_DATAADDED, nDCID, sGUID, &param, &flag);
}

void clsCaseHourChargeHelper::NotifySettledList(const QString &sCaseGUID)
{
    if (!m_listener)
        return;
    QString param = sCaseGUID;
    qint32 flag = 0;
    m_listener->StoredListChangeNotify(PELK_DATACHANGE_ID_CASEHOURCHARGE, sCaseGUID, &param, &flag);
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
    const QString readXml = sameGuid(sGUID, m_editGuid) ? m_editReadXml : QString();
    if (UpdateItemRow(sGUID, sDataXml, readXml)) {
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

void clsCaseHourChargeHelper::HourChargeStatAction(const QString &sDataXml, bool bListOnly, QString &sResultXml,
                                                   QString &sErrMsg)
{
    sErrMsg.clear();
    if (RunHourChargeStat(sDataXml, bListOnly, sResultXml))
        return;
    sErrMsg = m_err.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("小时计费统计过程出错。");
}

void clsCaseHourChargeHelper::CheckHourChargeStatusAction(const QString &sCaseGUID, const QDate &dtFromDate,
                                                          const QDate &dtToDate, qint32 nCalcFlag, QString &sInfoXml,
                                                          QString &sErrMsg)
{
    sErrMsg.clear();
    m_err.Clear();
    if (CheckHourChargeStatus(sCaseGUID, dtFromDate, dtToDate, nCalcFlag, sInfoXml))
        return;
    sErrMsg = m_err.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("查询小时计费数据出错。");
}
