// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSysOptionHelper.h"

#include "AccessThisUtils.h"
#include "frmSysOption.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

#include <memory>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Moves the system options between the database and the dialog as one dataset XML with two blocks.
// EditSysOption loads that dataset, hands it to the dialog and stays in its modal loop; the
// dialog's signals come back to the two frmOptions_ handlers, which run TestCaseID or
// SaveSysOptions while the dialog is still open. The host must be set first, because the engine
// and the option object are taken from it. Inner functions throw, and the bool operations turn
// what was thrown into the error recorded in m_err.
const QString kSysOption = QStringLiteral("sysoption");
const QString kOfficeInfo = QStringLiteral("officeinfo");
const QString kCustomer = QStringLiteral("customer");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// Carries the engine's own error text into the exception, so the text the user finally sees is the
// engine's.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw internalError(engine.GetLastError());
}

// Writes the items as one "row" element with a "col" per item, the form AddDataRow and AddRow are
// given here.
QString savedRow(const PcuGeneralItems &items)
{
    QString xml;
    QString why;
    if (!items.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// The first row of a block as items; an empty list when the block has no row.
PcuGeneralItemsPtr firstRow(PcuDataset &dataset, const QString &sBlock)
{
    // Rows are counted from 1. A missing block or one without rows is not an error, but a row that
    // cannot be read although the count is positive is.
    if (dataset.ExistData(sBlock) && dataset.GetDataRowCount(sBlock) > 0) {
        PcuGeneralItemsPtr row = dataset.GetDataRowColItems(sBlock, 1);
        if (!row)
            dataset.RaiseLastError();
        return row;
    }
    return std::make_shared<PcuGeneralItems>();
}

} // namespace

clsSysOptionHelper::clsSysOptionHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsSysOptionHelper"));
}

clsSysOptionHelper::~clsSysOptionHelper() = default;

QString clsSysOptionHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsSysOptionHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsSysOptionHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    // Without a host there is nothing to query; the engine and option object of an earlier call
    // stay as they are.
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    // Both objects are held through QPointer, which turns null when the object is destroyed, so a
    // later use is refused instead of reaching a dead object.
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_OPTION, object))
        m_option = qobject_cast<PcuOption *>(object);
}

// Casts at each use instead of keeping the interface pointer. A missing engine, a destroyed one
// and an object without the interface all end in the same exception, so callers can use the
// reference without a check.
IPdaeDataAccess &clsSysOptionHelper::Engine() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

// The value is trimmed before the test, so a GUID of blanks is refused like an empty one.
QString clsSysOptionHelper::CustomerGUID() const
{
    if (!m_option)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    const QString guid =
        m_option->GetOption(QStringLiteral("CustomerGUID"), QStringLiteral("@database"), QStringLiteral("general"))
            .trimmed();
    if (guid.isEmpty())
        throw internalError(QStringLiteral("系统参数中没有设置本所联系人（CustomerGUID），无法设置律所信息。"));
    return guid;
}

// Loads before it creates the dialog, so a failed read shows no window. Saving happens inside exec
// through the SetOptions signal, which is why OK and cancel both answer true. A refused test or
// save can leave its error recorded even then, so callers go by the answer and not by the recorded
// error.
bool clsSysOptionHelper::EditSysOption(QString &, QWidget *ParentForm)
{
    m_err.Clear();
    QString dataXml;
    if (!LoadSysOptions(dataXml))
        return false;
    // Declared outside the try block so that the dialog outlives both scope guards: Unload runs
    // first, then frmOptions is cleared, and the dialog is destroyed last.
    std::unique_ptr<frmSysOption> dialog;
    try {
        dialog = std::make_unique<frmSysOption>(ParentForm);
        frmOptions = dialog.get();
        const auto release = qScopeGuard([this] { frmOptions = nullptr; });
        // The handlers answer through reference parameters that the dialog reads right after
        // emitting, so both connections must run synchronously; a queued call would come too late.
        connect(dialog.get(), &frmSysOption::GetCaseIDTest, this, &clsSysOptionHelper::frmOptions_GetCaseIDTest,
                Qt::DirectConnection);
        connect(dialog.get(), &frmSysOption::SetOptions, this, &clsSysOptionHelper::frmOptions_SetOptions,
                Qt::DirectConnection);
        dialog->SetHostObj(m_host);
        // Set up before Load, so the skin client is also unregistered when Load or a later step
        // throws.
        const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
        dialog->Load();
        dialog->SetMode(PCU_DIOPMODE_EDIT);
        dialog->SetData(dataXml);
        EngineUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// Reads three sources: the option rows, the firm's contact row and the machine's firm name.
// sDataXml is assigned last, so a failure leaves the caller's text unchanged.
bool clsSysOptionHelper::LoadSysOptions(QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = Engine();
        QString optionsXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("sysoption.getitems"), nullptr, optionsXml))
            raiseEngineError(engine);
        const QString customerGUID = CustomerGUID();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), customerGUID);
        params.Add(QStringLiteral("empguid"), m_host ? m_host->GetCurrentEmpGUID() : QString());
        QString contactRow;
        if (!engine.SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, contactRow, true))
            raiseEngineError(engine);
        // Without the firm's row the dialog would show empty fields and save them over nothing.
        if (contactRow.trimmed().isEmpty())
            throw internalError(QStringLiteral("找不到本所联系人（CustomerGUID），无法设置律所信息。"));
        // m_option needs no check here, since CustomerGUID has already thrown when it is missing.
        const QString machineName =
            m_option->GetOption(kCustomer, QStringLiteral("main_log"), QStringLiteral("history"));

        PcuGeneralItems firm;
        QString why;
        if (!firm.Parse(contactRow, false, {}, &why))
            throw internalError(why);
        // The machine's firm name travels in the contact row, although it is no contact column;
        // SaveTransactionXml takes it out again.
        firm.Add(kCustomer, machineName);

        PcuDataset rows;
        if (!rows.AddData(QStringLiteral("D"), optionsXml))
            rows.RaiseLastError();
        const qint32 count = rows.GetDataRowCount(QStringLiteral("D"));
        // A negative count reports an error; zero is valid and gives an options row without items.
        if (count < 0)
            rows.RaiseLastError();
        PcuGeneralItems options;
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = rows.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row)
                rows.RaiseLastError();
            // Turns rows into columns. A row with option_name "YearSeqDigit", option_value "3" and
            // group_name "caseid" becomes the item YearSeqDigit = 3 of type "caseid"; the type
            // carries the group to the dialog.
            options.Add(row->GetItemValueByName(QStringLiteral("option_name")),
                        row->GetItemValueByName(QStringLiteral("option_value")),
                        row->GetItemValueByName(QStringLiteral("group_name")));
        }

        PcuDataset dataset;
        if (!dataset.AddData(kSysOption) || !dataset.AddDataRow(kSysOption, savedRow(options))
            || !dataset.AddData(kOfficeInfo) || !dataset.AddDataRow(kOfficeInfo, savedRow(firm)))
            dataset.RaiseLastError();
        QString xml;
        if (!dataset.Save(xml))
            dataset.RaiseLastError();
        sDataXml = xml;
    });
}

// Passes the dialog's parameters through unchanged and picks "caseid" from the returned row. On
// failure sCaseID keeps its value.
bool clsSysOptionHelper::TestCaseID(const QString &sDataXml, QString &sCaseID)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        QString why;
        if (!params.Parse(sDataXml, false, {}, &why))
            throw internalError(why);
        IPdaeDataAccess &engine = Engine();
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("sysoption.gencaseidtest"), &params, row, true))
            raiseEngineError(engine);
        PcuGeneralItems answer;
        if (!answer.Parse(row, false, {}, &why))
            throw internalError(why);
        sCaseID = answer.GetItemValueByName(QStringLiteral("caseid"));
    });
}

QString clsSysOptionHelper::SaveTransactionXml(const QString &sDataXml, const QString &sCustomerGUID,
                                               QString &sFirmName)
{
    PcuDataset dataset;
    if (!dataset.Parse(sDataXml, QStringLiteral("//data")))
        dataset.RaiseLastError();
    // A dataset without this block gives an empty list, so no option is updated and n stays 0.
    const PcuGeneralItemsPtr options = firstRow(dataset, kSysOption);

    PdaeTransactionBuilder trans;
    const auto begin = [&trans](qint32 nID, const QString &sFunction) {
        trans.Begin(QStringLiteral("xref.") + QString::number(nID), sFunction);
    };
    qint32 n = 0;
    for (const auto &item : *options) {
        begin(++n, QStringLiteral("sysoption.updateitembyname"));
        trans.AddParam(QStringLiteral("optionname"), item->Name());
        trans.AddParam(QStringLiteral("optionvalue"), item->Value());
        // The group comes from the item's type, so whoever builds the dataset must type each
        // option with its group, as GetData of the dialog does with "caseid".
        trans.AddParam(QStringLiteral("groupname"), item->TypeString());
        trans.End();
    }

    const PcuGeneralItemsPtr firm = firstRow(dataset, kOfficeInfo);
    // Read before it is removed: the name is a setting of its own, written below, and must not
    // reach the contact row.
    sFirmName = firm->GetItemValueByName(kCustomer);
    firm->RemoveItemByName(kCustomer);
    // The number after the last option stays unused. With 4 options the steps are xref.1 to
    // xref.4, then xref.6 for the contact and xref.7 for the setting.
    begin(n + 2, QStringLiteral("con.updatecontactitem"));
    trans.AddParam(QStringLiteral("guid"), sCustomerGUID);
    trans.AddRow(savedRow(*firm));
    trans.End();

    begin(n + 3, QStringLiteral("sysconfig.updateitembyname"));
    trans.AddParam(QStringLiteral("groupname"), QStringLiteral("general"));
    trans.AddParam(QStringLiteral("optionname"), kCustomer);
    trans.AddParam(QStringLiteral("optionvalue"), sFirmName);
    trans.End();
    return trans.Xml();
}

bool clsSysOptionHelper::SaveSysOptions(const QString &sDataXml)
{
    // Declared outside the guard because the machine's setting below needs it after the
    // transaction has gone through.
    QString firmName;
    const bool saved = pelk::guard(m_err, [&] {
        const QString transXml = SaveTransactionXml(sDataXml, CustomerGUID(), firmName);
        IPdaeDataAccess &engine = Engine();
        QString result;
        if (!engine.RunTransaction(transXml, result))
            raiseEngineError(engine);
    });
    if (!saved)
        return false;
    // The machine's firm name follows the saved one; a failure here does not undo the save.
    try {
        // Runs only after the transaction succeeded, so the machine never shows a name the
        // database refused.
        if (m_option)
            m_option->SetOption(kCustomer, firmName, QStringLiteral("main_log"), QStringLiteral("history"));
    } catch (...) {
    }
    return true;
}

// The dialog takes an empty sErrMsg as success, so a failure without recorded text gets a general
// message; otherwise it would pass for a valid sample.
void clsSysOptionHelper::frmOptions_GetCaseIDTest(const QString &sDataXml, QString &sCaseID, QString &sErrMsg)
{
    sErrMsg.clear();
    if (TestCaseID(sDataXml, sCaseID))
        return;
    sErrMsg = GetLastError();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("生成卷宗编号出错。");
}

// Follows the same rule: an empty text here would make the dialog report a save that failed and
// close.
void clsSysOptionHelper::frmOptions_SetOptions(const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (SaveSysOptions(sDataXml))
        return;
    sErrMsg = GetLastError();
    if (sErrMsg.isEmpty())
        sErrMsg = QStringLiteral("设置系统参数出错。");
}
