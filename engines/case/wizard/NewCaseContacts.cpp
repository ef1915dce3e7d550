// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewCaseContacts.h"

#include "NewCaseRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"

namespace {

// Names of blocks inside a dataset that is local to one call, so two calls never share rows. The
// second name is needed only where two lists are loaded side by side.
const QString kD = QStringLiteral("D");
const QString kD2 = QStringLiteral("D2");
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");
const QString kGuid = QStringLiteral("_guid_");
const QString kType = QStringLiteral("case_contact_type");
const QString kEmp = QStringLiteral("emp_guid");
const QString kName = QStringLiteral("display_name");

// Turns a failed dataset call into a pelk::Error carrying the dataset's own text. Wrapping calls
// in it lets the functions below go on without testing results.
void check(bool ok, PcuDataset &ds)
{
    if (!ok) {
        ds.RaiseLastError();
        throw pelk::Error(pelk::ErrorNumber::Internal, ds.GetLastError());
    }
}

// A negative count means failure and throws, so the loops can rely on zero or more.
qint32 rowCount(PcuDataset &ds, const QString &sBlock)
{
    const qint32 count = ds.GetDataRowCount(sBlock);
    check(count >= 0, ds);
    return count;
}

// Rows are numbered from 1 to the row count. A null row throws, so callers dereference the result
// without a test.
PcuGeneralItemsPtr rowAt(PcuDataset &ds, const QString &sBlock, qint32 i)
{
    PcuGeneralItemsPtr row = ds.GetDataRowColItems(sBlock, i);
    check(row != nullptr, ds);
    return row;
}

// Save reports through its own error string and not through a dataset, which is why check is not
// used here.
QString rowXml(const PcuGeneralItems &cRow)
{
    QString xml;
    QString error;
    if (!cRow.Save(xml, kRow, kCol, &error))
        throw pelk::Error(pelk::ErrorNumber::Internal, error);
    return xml;
}

QString blockXml(PcuDataset &ds, const QString &sBlock)
{
    QString xml;
    check(ds.GetData(sBlock, xml), ds);
    return xml;
}

void load(PcuDataset &ds, const QString &sBlock, const QString &sRows)
{
    check(ds.AddData(sBlock, sRows), ds);
}

qint32 typeOf(const PcuGeneralItems &cRow)
{
    return ThisUtils::StrToLong(cRow.GetItemValueByName(kType), 0);
}

// The text is taken by value, so the caller's string stays as it was. Letter case is ignored: %A%
// is filled like %a%.
QString replaceAll(QString sText, const QString &sPlaceholder, const QString &sValue)
{
    return sText.replace(sPlaceholder, sValue, Qt::CaseInsensitive);
}

} // namespace

namespace NewCaseContacts {

// The first matching row decides. When none matches, nType keeps the value the caller gave it.
bool FindContactType(const QString &sContactGUID, const QString &sRows, qint32 &nType)
{
    PcuDataset ds;
    load(ds, kD, sRows);
    const qint32 count = rowCount(ds, kD);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rowAt(ds, kD, i);
        if (NewCaseRules::SameGuid(row->GetItemValueByName(kGuid), sContactGUID)) {
            nType = typeOf(*row);
            return true;
        }
    }
    return false;
}

// Removes one row at most, searching from the end, so of two rows with the same guid the later
// goes. The caller's rows are rewritten only after a successful deletion.
bool RemoveContactRow(const QString &sContactGUID, QString &sRows)
{
    PcuDataset ds;
    load(ds, kD, sRows);
    for (qint32 i = rowCount(ds, kD); i >= 1; --i) {
        if (NewCaseRules::SameGuid(rowAt(ds, kD, i)->GetItemValueByName(kGuid), sContactGUID)) {
            check(ds.DeleteDataRow(kD, i), ds);
            sRows = blockXml(ds, kD);
            return true;
        }
    }
    return false;
}

// Appends the extra rows in their order without looking for duplicates. The result is assigned
// last, so an error on the way leaves the caller's rows unchanged.
void MergeExtraContacts(QString &sRows, const QString &sExtraRows)
{
    PcuDataset ds;
    load(ds, kD, sRows);
    load(ds, kD2, sExtraRows);
    const qint32 count = rowCount(ds, kD2);
    for (qint32 i = 1; i <= count; ++i) {
        QString xml;
        check(ds.GetDataRow(kD2, i, xml), ds);
        check(ds.AddDataRow(kD, xml), ds);
    }
    sRows = blockXml(ds, kD);
}

namespace {

// An empty result means either that no row has the type or that the first such row has an empty
// column; later rows of the type are not consulted.
QString firstOfType(const QString &sRows, qint32 nType, const QString &sColumn)
{
    PcuDataset ds;
    load(ds, kD, sRows);
    const qint32 count = rowCount(ds, kD);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rowAt(ds, kD, i);
        if (typeOf(*row) == nType)
            return row->GetItemValueByName(sColumn);
    }
    return QString();
}

} // namespace

QString GuidByType(const QString &sRows, qint32 nType)
{
    return firstOfType(sRows, nType, kGuid);
}

QString NameByType(const QString &sRows, qint32 nType)
{
    return firstOfType(sRows, nType, kName);
}

// Replaces the contact of one type: the first row of that type is deleted, then a row built from
// the items is added. Items without a guid only delete, which is how a contact is cleared.
void PutContact(QString &sRows, qint32 nType, qint32 nSide, const PcuGeneralItems &cItems)
{
    PcuDataset ds;
    load(ds, kD, sRows);
    const qint32 count = rowCount(ds, kD);
    for (qint32 i = 1; i <= count; ++i) {
        if (typeOf(*rowAt(ds, kD, i)) == nType) {
            check(ds.DeleteDataRow(kD, i), ds);
            // The count and row numbers were taken before the deletion, so the loop must not go
            // on.
            break;
        }
    }
    const QString guid = cItems.GetItemValueByName(kGuid);
    if (!guid.isEmpty()) {
        PcuGeneralItems row;
        row.Add(kGuid, guid);
        row.Add(QStringLiteral("contact_guid"), guid);
        row.Add(kName, cItems.GetItemValueByName(kName));
        row.Add(kEmp, cItems.GetItemValueByName(kEmp));
        row.Add(kType, pelk::conv::numberText(qint64(nType)));
        row.Add(QStringLiteral("case_contact_side"), pelk::conv::numberText(qint64(nSide)));
        row.Add(QStringLiteral("share_level"), cItems.GetItemValueByName(QStringLiteral("share_level")));
        row.Add(QStringLiteral("share_content"), cItems.GetItemValueByName(QStringLiteral("share_content")));
        check(ds.AddDataRow(kD, rowXml(row)), ds);
    }
    // With no rows left the caller gets an empty string, not the XML of an empty block.
    sRows = rowCount(ds, kD) > 0 ? blockXml(ds, kD) : QString();
}

// Knows the same four placeholders as FillCaseName; a new one has to be added in both.
bool HasPlaceholder(const QString &sPattern)
{
    for (const char *p : {"%a%", "%b%", "%r%", "%t%"}) {
        if (sPattern.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Yields two forms: the pattern keeps the placeholders of empty values so they can be filled
// later, the text shows labels there. With "%a%-%b%", client "X" and no opponent, the pattern is
// "X-%b%" and the text "X-<对方当事人>".
CaseName FillCaseName(const QString &sPattern, const QString &sClient, const QString &sOpposing,
                      const QString &sReason, const QString &sBizType)
{
    const struct
    {
        const char *placeholder;
        const QString &value;
        const char *label;
    } parts[] = {{"%a%", sClient, "<当事人>"},
                 {"%b%", sOpposing, "<对方当事人>"},
                 {"%r%", sReason, "<案由>"},
                 {"%t%", sBizType, "<业务>"}};
    CaseName name;
    name.pattern = sPattern;
    for (const auto &part : parts) {
        if (!part.value.isEmpty())
            name.pattern = replaceAll(name.pattern, QLatin1String(part.placeholder), part.value);
    }
    name.text = name.pattern;
    for (const auto &part : parts)
        name.text = replaceAll(name.text, QLatin1String(part.placeholder), QString::fromUtf8(part.label));
    return name;
}

// One employee may appear several times, once per contact row; RebuildHourRates relies on this to
// keep a rate for each role. Contacts without an employee guid are left out.
QList<RatePerson> RatePeople(const QString &sMainRows, const QString &sExtraRows)
{
    QList<RatePerson> people;
    for (const QString &rows : {sMainRows, sExtraRows}) {
        // A fresh dataset for each list keeps the main rows from being counted again with the
        // extra ones.
        PcuDataset ds;
        load(ds, kD, rows);
        const qint32 count = rowCount(ds, kD);
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = rowAt(ds, kD, i);
            const QString emp = row->GetItemValueByName(kEmp);
            if (!emp.isEmpty())
                people.append({emp, row->GetItemValueByName(kType), row->GetItemValueByName(kName)});
        }
    }
    return people;
}

// Matches rate rows to people, each person being used up by one row. Take people E1/1, E1/2, E2/3
// and rows E1/2, E1/5, E3/3: the first row is kept, the third deleted, the second becomes E1/1
// with its old rate, and E2 gets a new row.
QString RebuildHourRates(const QString &sRates, const QList<RatePerson> &cPeople,
                         const std::function<double(const QString &sEmpGUID)> &fRate)
{
    QList<RatePerson> people = cPeople;
    const QString kR = QStringLiteral("R");
    PcuDataset ds;
    load(ds, kR, sRates);
    const qint32 count = rowCount(ds, kR);
    // First every row whose employee still holds the row's role (one employee in two roles has two
    // rows), then the others by the employee alone.
    QList<bool> kept(count + 1, false);
    // This pass deletes nothing, so the row numbers stored in kept still hold when the next pass
    // starts. Index 0 of kept is unused.
    for (qint32 i = count; i >= 1; --i) {
        const PcuGeneralItemsPtr row = rowAt(ds, kR, i);
        const QString type = row->GetItemValueByName(kType);
        // A row without a role cannot match by role and waits for the second pass.
        if (type.isEmpty())
            continue;
        for (qsizetype j = people.size() - 1; j >= 0; --j) {
            if (NewCaseRules::SameGuid(people.at(j).empGuid, row->GetItemValueByName(kEmp)) &&
                ThisUtils::StrToLong(people.at(j).type, 0) == ThisUtils::StrToLong(type, 0)) {
                if (row->GetItemValueByName(kName).isEmpty()) {
                    row->SetItemValueByNameAdd(kName, people.at(j).name);
                    check(ds.UpdateDataRow(kR, i, rowXml(*row)), ds);
                }
                people.removeAt(j);
                kept[i] = true;
                break;
            }
        }
    }
    // Going from the end means a deletion shifts only rows already handled, so the lower numbers
    // still fit kept.
    for (qint32 i = count; i >= 1; --i) {
        if (kept.at(i))
            continue;
        const PcuGeneralItemsPtr row = rowAt(ds, kR, i);
        qsizetype found = -1;
        for (qsizetype j = people.size() - 1; j >= 0 && found < 0; --j) {
            if (NewCaseRules::SameGuid(people.at(j).empGuid, row->GetItemValueByName(kEmp)))
                found = j;
        }
        // Either the employee is no longer among the people or other rows have used up all their
        // entries.
        if (found < 0) {
            check(ds.DeleteDataRow(kR, i), ds);
            continue;
        }
        // The row keeps its rate and remark and takes the contact's name and present role.
        row->SetItemValueByNameAdd(kName, people.at(found).name);
        row->SetItemValueByNameAdd(kType, people.at(found).type);
        check(ds.UpdateDataRow(kR, i, rowXml(*row)), ds);
        people.removeAt(found);
    }
    // Whoever is left had no row to take over; only for them is the rate asked for, and a negative
    // answer is stored as 0.
    for (const RatePerson &person : people) {
        const double rate = fRate(person.empGuid);
        PcuGeneralItems row;
        row.Add(kEmp, person.empGuid);
        row.Add(kName, person.name);
        row.Add(kType, person.type);
        row.Add(QStringLiteral("hour_rate"), pelk::conv::numberText(rate < 0 ? 0.0 : rate));
        row.Add(QStringLiteral("remark"), QString());
        check(ds.AddDataRow(kR, rowXml(row)), ds);
    }
    return rowCount(ds, kR) > 0 ? blockXml(ds, kR) : QString();
}

// Refuses negative numbers and text that is no number, leaving sFormatted untouched; zero is
// accepted. An entry of 12.5 becomes "12.50".
bool ReadRateEdit(const QString &sText, QString &sFormatted)
{
    const std::optional<double> value = pelk::conv::toNumber(sText.trimmed());
    if (!value || *value < 0)
        return false;
    sFormatted = QString::number(*value, 'f', 2);
    return true;
}

// Has no way to refuse, unlike ReadRateEdit: whatever value is read from the stored text is shown
// with two decimals.
QString GridRate(const QString &sRate)
{
    return QString::number(pelk::conv::leadingValue(sRate), 'f', 2);
}

} // namespace NewCaseContacts
