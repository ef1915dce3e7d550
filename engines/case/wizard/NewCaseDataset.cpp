// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewCaseDataset.h"

#include "PelkDomainEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkCurrency.h"
#include "PelkError.h"

#include <limits>
#include <utility>

namespace {

// Translates between the XML dataset of a case and the record m_rec, which the wizard edits in
// between. ReadDataset cuts the text into blocks and hands them to the readers, which fill m_rec;
// BuildDataset has the builders make blocks from m_rec and joins them again. Each step that parses
// or writes XML uses a PcuDataset of its own, so m_rec is all that the calls share. Inside a step
// errors travel as exceptions, and shown() turns them into a message box and a false answer.
// Reading does not reset the record first; InitCaseRecord does.
const QString kD = QStringLiteral("D");
// The block names are local to one PcuDataset and change meaning between methods: ReadContactBlock
// loads into D and moves main rows to R, while BuildContactBlock loads main rows into D and extra
// rows into E, then gathers both in C.
const QString kE = QStringLiteral("E");
const QString kC = QStringLiteral("C");
const QString kR = QStringLiteral("R");
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// Also used for plain conditions such as a row count or a row pointer, where the dataset may hold
// no error of its own. The throw after RaiseLastError makes sure that a false condition ends the
// caller even when that call returns.
void raiseIfFalse(bool ok, PcuDataset &ds)
{
    if (!ok) {
        ds.RaiseLastError();
        throw internalError(ds.GetLastError());
    }
}

// Row 1 of the block as a name/value list; an error when the block has no row.
PcuGeneralItemsPtr firstRow(PcuDataset &ds, const QString &sBlockXml)
{
    // The answer of AddData is not tested here: text that yields no rows shows up as a missing row
    // 1 just below. Rows are numbered from 1.
    ds.AddData(kD, sBlockXml);
    PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, 1);
    if (!row) {
        ds.RaiseLastError();
        throw internalError(QStringLiteral("数据块中没有记录。"));
    }
    return row;
}

// A whole number that must be one: "41.0" reads as 41; "41a", blanks and the empty text fail.
qint32 strictLong(const QString &sName, const QString &sValue)
{
    // Either conversion can fail, text to double or double to qint32, and both failures end in the
    // same message, which quotes the column and its text.
    const std::optional<double> number = pelk::conv::toNumber(sValue);
    const std::optional<qint32> value = number ? pelk::conv::toInt32(*number) : std::nullopt;
    if (!value)
        throw pelk::Error(pelk::ErrorNumber::Internal,
                          QStringLiteral("类型不符：“%1”一栏的“%2”不是数字，请输入数字。").arg(sName, sValue));
    return *value;
}

// The lenient counterpart of strictLong, for columns where a missing or unreadable number may pass
// as 0 without ending the read.
qint32 toLong(const QString &sValue)
{
    return ThisUtils::StrToLong(sValue, 0);
}

// Text that cannot be read as a date gives the zero date instead of an error, which is the value
// isZeroDate tests for.
QDateTime readDate(const QString &sValue)
{
    QDateTime value = pelk::conv::zeroDateTime();
    if (const std::optional<QDateTime> date = pelk::conv::toDateTime(sValue.trimmed()))
        value = *date;
    return value;
}

// An invalid QDateTime counts as no date too, because Data() lets callers put one into the record.
bool isZeroDate(const QDateTime &value)
{
    return !value.isValid() || value == pelk::conv::zeroDateTime();
}

// Saves the items as one row into a fresh block "D" and answers the block's XML.
QString blockOfRow(PcuDataset &ds, const PcuGeneralItems &items)
{
    QString rowXml;
    QString saveError;
    if (!items.Save(rowXml, kRow, kCol, &saveError))
        throw internalError(saveError);
    raiseIfFalse(ds.AddData(kD), ds);
    raiseIfFalse(ds.AddDataRow(kD, rowXml), ds);
    QString blockXml;
    raiseIfFalse(ds.GetData(kD, blockXml), ds);
    return blockXml;
}

// The frame of every reader and builder: the error goes into a box and the answer is false.
template<typename F>
bool shown(F &&body)
{
    try {
        body();
        return true;
    } catch (...) {
        // Error::current() describes the exception being handled, so it has to be called inside
        // the catch block. Whatever the body assigned before it threw stays assigned; builders
        // therefore set their output as the last step.
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

} // namespace

NewCaseDataset::NewCaseDataset()
{
    InitCaseRecord();
}

void NewCaseDataset::InitCaseRecord()
{
    m_rec = Record();
    // A default QDateTime is invalid, not the zero date, so the member defaults of Record do not
    // cover these three fields.
    m_rec.createDate = pelk::conv::zeroDateTime();
    m_rec.startDate = pelk::conv::zeroDateTime();
    m_rec.approvalDate = pelk::conv::zeroDateTime();
}

// The trip through Currency does the rounding: "12.34567" becomes 12.3457. Its range error is
// thrown to the caller, so inside ReadCaseBlock it ends the read at that column.
double NewCaseDataset::ReadAmount(const QString &sText)
{
    return pelk::Currency::fromDouble(pelk::conv::val(sText)).toDouble();
}

// This list decides which of the two contact lists a row lands in when ReadContactBlock splits
// them. 101 to 104 are also the row tags that NewCaseRules::LayoutForCaseType hands out, so a new
// tag there needs an entry here to count as a main contact.
bool NewCaseDataset::IsMainContactType(qint32 nType)
{
    switch (nType) {
    case 1: case 4: case 41: case 44: case 101: case 102: case 103: case 104:
        return true;
    default:
        return false;
    }
}

// Fields are set one by one straight in m_rec. With a "case_status" that is not a number, for
// example, guid and caseId are already the new ones while everything after them still has its
// former value.
bool NewCaseDataset::ReadCaseBlock(const QString &sBlockXml)
{
    return shown([&] {
        PcuDataset ds;
        const PcuGeneralItemsPtr row = firstRow(ds, sBlockXml);
        auto col = [&](const char *name) { return row->GetItemValueByName(QLatin1String(name)); };
        Record &r = m_rec;
        r.guid = col("_guid_");
        r.caseId = col("case_id");
        r.caseStatus = strictLong(QStringLiteral("case_status"), col("case_status"));
        r.createEmpGuid = col("create_emp_guid");
        r.chargeEmpGuid = col("charge_emp_guid");
        r.createDate = readDate(col("create_date"));
        r.startDate = readDate(col("start_date"));
        r.approvalDate = readDate(col("approval_date"));
        r.caseType = toLong(col("case_type"));
        // Any number other than 0 counts as set, so "1" and "-1" both read as true.
        r.legalAidFlag = toLong(col("case_legal_aid_flag")) != 0;
        r.abroadType = toLong(col("case_abroad_type"));
        r.categoryGuid = col("case_category_guid");
        r.category = col("case_category");
        r.reasonCatGuid = col("case_reason_cat_guid");
        r.reasonGuid = col("case_reason_guid");
        r.reasonNote = col("case_reason_note");
        r.phase = toLong(col("case_phase"));
        r.role = toLong(col("case_role"));
        r.roleOpposingName = col("case_role_opposing_name");
        // Read back, so a reopened draft keeps how the case was taken instead of the picker's first entry.
        const qint32 take = toLong(col("take_type"));
        // The range is tested before narrowing: 40000 does not fit a qint16 and becomes 0, where a
        // bare cast would give -25536.
        r.takeType = take < std::numeric_limits<qint16>::min() || take > std::numeric_limits<qint16>::max()
                         ? qint16(0)
                         : qint16(take);
        r.caseName = col("case_name");
        r.dealershipValues = col("dealership_values");
        r.caseDesc = col("case_desc");
        r.caseSolution = col("case_solution");
        r.caseValue = ReadAmount(col("case_value"));
        r.chargeType = toLong(col("charge_type"));
        r.chargeBasePay = ReadAmount(col("charge_base_pay"));
        r.chargePercentage = ReadAmount(col("charge_percentage"));
        r.chargeAgreement = col("charge_agreement");
        r.agreementFileGuid = col("case_agreement_file_guid");
        r.agreementTplGuid = col("case_agreement_tpl_guid");
        // No column carries this flag. A case read from a block turns it on, while InitCaseRecord
        // leaves it off; being last, it is not reached when a column above fails.
        r.openOnFinish = true;
    });
}

// Its numbers are all read leniently, so an unreadable one does not stop it, but a block without a
// row does.
bool NewCaseDataset::ReadSfbBlock(const QString &sBlockXml)
{
    return shown([&] {
        PcuDataset ds;
        const PcuGeneralItemsPtr row = firstRow(ds, sBlockXml);
        auto col = [&](const char *name) { return row->GetItemValueByName(QLatin1String(name)); };
        m_rec.sfbCategoryGuid = col("sfb_category_guid");
        m_rec.laAidType = toLong(col("la_aid_type"));
        m_rec.laCategoryGuid = col("la_category_guid");
        m_rec.laDeathFlag = toLong(col("la_death_flag")) != 0;
        m_rec.laHandlerType = toLong(col("la_handler_type"));
        m_rec.laFromType = toLong(col("la_from_type"));
    });
}

bool NewCaseDataset::ReadContactBlock(const QString &sBlockXml)
{
    return shown([&] {
        PcuDataset ds;
        ds.AddData(kD, sBlockXml);
        raiseIfFalse(ds.AddData(kR), ds);
        const qint32 count = ds.GetDataRowCount(kD);
        // A negative count means that the dataset failed. Zero is fine and leaves both lists
        // without rows.
        raiseIfFalse(count >= 0, ds);
        // The stored rows' own keys and times would be written into the new rows.
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, i);
            raiseIfFalse(row != nullptr, ds);
            row->RemoveItemByName(QStringLiteral("id"));
            row->RemoveItemByName(QStringLiteral("_create_time_"));
            QString rowXml;
            QString saveError;
            if (!row->Save(rowXml, kRow, kCol, &saveError))
                throw internalError(saveError);
            raiseIfFalse(ds.UpdateDataRow(kD, i, rowXml), ds);
        }
        // Runs backwards because deleting row i renumbers the rows behind it, which have been
        // dealt with by then. Rows of types 1, 2, 41 give 41, 1 in block R, and the 2 stays in
        // block D as an extra contact.
        for (qint32 i = count; i >= 1; --i) {
            const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, i);
            raiseIfFalse(row != nullptr, ds);
            // The type has to be a number, since a 0 in place of unreadable text would quietly
            // file the row under the extra contacts.
            const qint32 type =
                strictLong(QStringLiteral("case_contact_type"), row->GetItemValueByName(QStringLiteral("case_contact_type")));
            if (!IsMainContactType(type))
                continue;
            QString rowXml;
            raiseIfFalse(ds.GetDataRow(kD, i, rowXml), ds);
            raiseIfFalse(ds.AddDataRow(kR, rowXml), ds);
            raiseIfFalse(ds.DeleteDataRow(kD, i), ds);
        }
        QString mainXml;
        QString extraXml;
        raiseIfFalse(ds.GetData(kR, mainXml), ds);
        raiseIfFalse(ds.GetData(kD, extraXml), ds);
        // Both lists are replaced together once every step has succeeded, so a failure above
        // leaves the record's contacts as they were.
        m_rec.mainContacts = mainXml;
        m_rec.extraContacts = extraXml;
    });
}

bool NewCaseDataset::ReadHourRateBlock(const QString &sBlockXml)
{
    // The text is kept as it comes, unparsed, so malformed rows are not noticed here. The constant
    // true lets it stand in the chain of ReadDataset.
    m_rec.hourRates = sBlockXml;
    return true;
}

bool NewCaseDataset::BuildCaseBlock(QString &sBlockXml, const QString &sOpposingRoleText)
{
    sBlockXml.clear();
    return shown([&] {
        Record &r = m_rec;
        // The substitute goes into the record itself and not just into the XML, so it stays there
        // for later calls, even if building the block then fails.
        if (r.roleOpposingName.trimmed().isEmpty())
            r.roleOpposingName = sOpposingRoleText;
        PcuGeneralItems items;
        auto text = [&](const char *name, const QString &value) { items.Add(QLatin1String(name), value); };
        // Taking qint64 lets the one helper serve both the qint32 fields and the qint16 take type.
        auto number = [&](const char *name, qint64 value) { items.Add(QLatin1String(name), pelk::conv::numberText(value)); };
        auto amount = [&](const char *name, double value) { items.Add(QLatin1String(name), pelk::conv::numberText(value)); };
        text("_guid_", r.guid);
        // An empty case ID leaves the column out altogether instead of sending an empty value.
        if (!r.caseId.isEmpty())
            text("case_id", r.caseId);
        number("case_status", r.caseStatus);
        text("create_emp_guid", r.createEmpGuid);
        text("charge_emp_guid", r.chargeEmpGuid);
        number("case_type", r.caseType);
        text("case_legal_aid_flag", pelk::conv::flagText(r.legalAidFlag));
        number("case_abroad_type", r.abroadType);
        text("case_category_guid", r.categoryGuid);
        text("case_category", r.category);
        text("case_reason_cat_guid", r.reasonCatGuid);
        text("case_reason_guid", r.reasonGuid);
        text("case_reason_note", r.reasonNote);
        number("case_phase", r.phase);
        number("case_role", r.role);
        text("case_role_opposing_name", r.roleOpposingName);
        number("take_type", r.takeType);
        text("case_name", r.caseName);
        text("case_desc", r.caseDesc);
        text("case_solution", r.caseSolution);
        amount("case_value", r.caseValue);
        number("charge_type", r.chargeType);
        amount("charge_base_pay", r.chargeBasePay);
        amount("charge_percentage", r.chargePercentage);
        text("charge_agreement", r.chargeAgreement);
        text("case_agreement_file_guid", r.agreementFileGuid);
        text("case_agreement_tpl_guid", r.agreementTplGuid);
        text("dealership_values", r.dealershipValues);
        // The intake date reaches the stored case only through this column; without one the store
        // keeps what it has. A case taken in (in process) also records it as the date it was taken
        // in, the column the case window and the case lists show as "收案".
        if (!isZeroDate(r.startDate)) {
            text("start_date", pelk::conv::dateTimeText(r.startDate));
            if (r.caseStatus == PCSA_STATUS_INPROCESS)
                text("approval_date", pelk::conv::dateTimeText(r.startDate));
        }
        PcuDataset ds;
        sBlockXml = blockOfRow(ds, items);
    });
}

bool NewCaseDataset::BuildSfbBlock(QString &sBlockXml)
{
    sBlockXml.clear();
    return shown([&] {
        const Record &r = m_rec;
        PcuGeneralItems items;
        items.Add(QStringLiteral("sfb_category_guid"), r.sfbCategoryGuid);
        // The casts pick the whole-number form of numberText, as the parameter type of the number
        // helper does in BuildCaseBlock.
        items.Add(QStringLiteral("la_aid_type"), pelk::conv::numberText(qint64(r.laAidType)));
        items.Add(QStringLiteral("la_category_guid"), r.laCategoryGuid);
        items.Add(QStringLiteral("la_death_flag"), pelk::conv::flagText(r.laDeathFlag));
        items.Add(QStringLiteral("la_handler_type"), pelk::conv::numberText(qint64(r.laHandlerType)));
        items.Add(QStringLiteral("la_from_type"), pelk::conv::numberText(qint64(r.laFromType)));
        PcuDataset ds;
        sBlockXml = blockOfRow(ds, items);
    });
}

bool NewCaseDataset::BuildContactBlock(QString &sBlockXml)
{
    sBlockXml.clear();
    QString blockXml;
    const bool ok = shown([&] {
        PcuDataset ds;
        raiseIfFalse(ds.AddData(kD, m_rec.mainContacts), ds);
        raiseIfFalse(ds.AddData(kE, m_rec.extraContacts), ds);
        raiseIfFalse(ds.AddData(kC), ds);
        // The parties the wizard's pages name are the case's key contacts, the ones its general tab
        // lists; the extra contacts are not. Nothing else marks a key contact.
        for (const auto &[block, flag] : {std::pair{kD, "1"}, std::pair{kE, "0"}}) {
            // Main rows go first and extra rows after them, each in its stored order: two main
            // rows and one extra row give three rows with flags 1, 1, 0. The flag is set on the
            // rows being written; the lists in m_rec stay unchanged.
            const qint32 count = ds.GetDataRowCount(block);
            raiseIfFalse(count >= 0, ds);
            for (qint32 i = 1; i <= count; ++i) {
                const PcuGeneralItemsPtr row = ds.GetDataRowColItems(block, i);
                raiseIfFalse(row != nullptr, ds);
                row->SetItemValueByNameAdd(QStringLiteral("key_contact_flag"), QString::fromLatin1(flag));
                QString rowXml;
                QString error;
                if (!row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &error))
                    throw pelk::Error(pelk::ErrorNumber::Internal, error);
                raiseIfFalse(ds.AddDataRow(kC, rowXml), ds);
            }
        }
        raiseIfFalse(ds.GetData(kC, blockXml), ds);
    });
    if (ok)
        sBlockXml = blockXml;
    return ok;
}

bool NewCaseDataset::BuildHourRateBlock(QString &sBlockXml)
{
    // Hands out the rates whatever the charge type is; leaving them out is decided in
    // BuildDataset.
    sBlockXml = m_rec.hourRates;
    return true;
}

bool NewCaseDataset::ReadDataset(const QString &sCaseDatasetXml)
{
    QString blocks[4];
    const bool parsed = shown([&] {
        PcuDataset ds;
        // The path picks up "data" elements at any depth of the document.
        raiseIfFalse(ds.Parse(sCaseDatasetXml, QStringLiteral("//data")), ds);
        // The order of the names fixes the indexes used in the return statement. All four blocks
        // are fetched before a reader runs, so a dataset lacking one leaves m_rec untouched.
        const char *names[] = {"case", "sfb", "contact", "hourrate"};
        for (int i = 0; i < 4; ++i)
            raiseIfFalse(ds.GetData(QLatin1String(names[i]), blocks[i]), ds);
    });
    // The chain stops at the first reader that fails, so a single message appears. Blocks read
    // before it stay in the record.
    return parsed && ReadCaseBlock(blocks[0]) && ReadSfbBlock(blocks[1]) && ReadContactBlock(blocks[2]) &&
           ReadHourRateBlock(blocks[3]);
}

bool NewCaseDataset::BuildDataset(QString &sCaseDatasetXml, const QString &sOpposingRoleText)
{
    sCaseDatasetXml.clear();
    QString caseXml;
    QString sfbXml;
    QString contactXml;
    QString hourXml;
    // A builder that fails has already shown its message, so this only returns; sCaseDatasetXml
    // was cleared above and stays empty.
    if (!BuildCaseBlock(caseXml, sOpposingRoleText) || !BuildSfbBlock(sfbXml) || !BuildContactBlock(contactXml) ||
        !BuildHourRateBlock(hourXml))
        return false;
    QString datasetXml;
    const bool ok = shown([&] {
        PcuDataset ds;
        raiseIfFalse(ds.AddData(QStringLiteral("case"), caseXml), ds);
        raiseIfFalse(ds.AddData(QStringLiteral("sfb"), sfbXml), ds);
        raiseIfFalse(ds.AddData(QStringLiteral("contact"), contactXml), ds);
        // Without the block the stored rates are only deleted: hourly charging alone carries them.
        if (m_rec.chargeType == 2)
            raiseIfFalse(ds.AddData(QStringLiteral("hourrate"), hourXml), ds);
        raiseIfFalse(ds.Save(datasetXml), ds);
    });
    if (ok)
        sCaseDatasetXml = datasetXml;
    return ok;
}
