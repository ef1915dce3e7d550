// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFormData.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"
#include "XmlUtils.h"

#include "PelkConvert.h"
#include "PelkCurrency.h"
#include "PelkError.h"
#include "PelkShownForm.h"

namespace CaseFormData {

namespace {

// Turns the answers of the case functions into the two texts a printed case form needs: the
// dataset XML and the init XML. Shape picks the mark codes from the case row, rewrites the row for
// the layout, moves the opposing party from the contacts into the init items and then tidies the
// remaining contacts. BlankForm builds the same two tables without a case and leaves the init XML
// empty. The order inside Shape matters, because later steps delete or overwrite what earlier ones
// read.
constexpr qint32 kPieceWidth = 250;
constexpr qint32 kPieceCount = 4;
const QString kContactType = QStringLiteral("case_contact_type");

// Codes are read leniently: an empty or non-numeric flag is unknown (-1) and ticks nothing.
qint32 code(const PcuGeneralItems &row, const QString &name)
{
    // The fallback must not be 0, since Shape takes a company_flag of 0 for a person.
    return ThisUtils::StrToLong(row.GetItemValueByName(name), -1);
}

void addPieces(PcuGeneralItems &row, const QString &prefix, const QString &text)
{
    // All four columns are added, prefix1 to prefix4, and together they hold at most 1,000 units.
    // A text of 600 units gives pieces of 250, 250 and 100 and an empty fourth.
    const QStringList pieces = Pieces(text, kPieceWidth, kPieceCount);
    for (qint32 i = 0; i < pieces.size(); ++i)
        row.Add(prefix + QString::number(i + 1), pieces[i]);
}

QString saved(const PcuGeneralItems &items)
{
    QString xml;
    // The same row and col element names as in the hand-written placeholder of addEmptyLines.
    if (!items.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法写入报表数据。"));
    return xml;
}

void check(bool ok, const PcuDataset &data)
{
    // The error is read from the dataset passed in, so it must be the one the checked call ran on.
    if (!ok)
        data.RaiseLastError();
}

// Every number a party has stored, mobile, office and home: the forms print one phone per party.
QString partyPhones(const PcuGeneralItems &party, const QString &prefix = {})
{
    // With the prefix "customer_" the same three columns are read from the case row, as
    // customer_tel_m and so on; without one, from a contact row.
    return PhoneText({party.GetItemValueByName(prefix + QStringLiteral("tel_m")),
                      party.GetItemValueByName(prefix + QStringLiteral("tel_o")),
                      party.GetItemValueByName(prefix + QStringLiteral("tel_h"))});
}

// Each contact's numbers as its one phone, "contact_tel", which the forms' contact lines print.
void addContactPhones(PcuDataset &data)
{
    // Rows are numbered from 1, so the loop includes count.
    const qint32 count = data.GetDataRowCount(QStringLiteral("contact"));
    for (qint32 i = 1; i <= count; ++i) {
        const auto cols = data.GetDataRowColItems(QStringLiteral("contact"), i);
        if (!cols)
            data.RaiseLastError();
        cols->SetItemValueByNameAdd(QStringLiteral("contact_tel"), partyPhones(*cols));
        check(data.UpdateDataRow(QStringLiteral("contact"), i, saved(*cols)), data);
    }
}

// Eight empty lines on the form when no contact is left, for the contacts to be written in by hand.
void addEmptyLines(PcuDataset &data, const QString &caseGUID)
{
    if (data.GetDataRowCount(QStringLiteral("contact")) != 0)
        return;
    // The GUID goes into an attribute in single quotes, so it is escaped; a quote or ampersand in
    // it would otherwise break the row's XML.
    const QString placeholder = QStringLiteral("<row><col name='case_guid' value='") + XmlUtils::EscapeXml(caseGUID) +
                                QStringLiteral("'/><col name='case_contact_type' value='9999'/></row>");
    for (int i = 0; i < 8; ++i)
        check(data.AddDataRow(QStringLiteral("contact"), placeholder), data);
}

} // namespace

QString PadText(const QString &sText, qint32 nWidth, bool bPadLeft, const QString &sPadChar)
{
    // Trimmed before it is measured, so blanks around the text do not count towards the width.
    const QString t = sText.trimmed();
    if (t.size() >= nWidth || sPadChar.isEmpty())
        return t;
    // The early return above guarantees a positive count and a first character to take.
    const QString pad(nWidth - t.size(), sPadChar.front());
    return bPadLeft ? pad + t : t + pad;
}

QString HourRateEntry(const QString &sEmpName, const QString &sHourRate, const QString &sRole)
{
    // The stored decimal with its own two decimals, in the form every amount is shown: 300.6 is
    // "300.60", never rounded to a whole, and 2000 is "2,000.00".
    const double rate = pelk::conv::strToDouble(sHourRate, 0);
    const QString amount = pelk::shown::amount(pelk::Currency::fromDouble(rate));
    const QString role = sRole.trimmed().isEmpty() ? QStringLiteral("律师") : sRole.trimmed();
    // A name of three characters without a role at 300.6 becomes the name, one ideographic space,
    // "律师：", two spaces, "300.60" and " /小时". "2,000.00" already fills the eight places.
    return PadText(sEmpName, 4, false, QStringLiteral("\u3000")) + role + QStringLiteral("：") +
           PadText(amount, 8, true, QStringLiteral(" ")) + QStringLiteral(" /小时");
}

QString AgreementCaption(qint32 nChargeType)
{
    // A charge type that could not be read arrives as -1 and gets the general remark caption, as
    // the blank form does.
    return nChargeType == 4 ? QStringLiteral("风险代理约定") : QStringLiteral("收费备注");
}

QString PhoneText(const QStringList &cNumbers)
{
    QStringList numbers;
    for (const QString &number : cNumbers) {
        const QString n = number.trimmed();
        // Compared as trimmed text: "123", "", " 123 " and "456" give "123，456", while one number
        // written in two ways stays twice.
        if (!n.isEmpty() && !numbers.contains(n))
            numbers << n;
    }
    return numbers.join(QStringLiteral("，"));
}

QString HourRateText(const QString &sRateXml)
{
    PcuDataset rates;
    rates.AddData(QStringLiteral("HR"), sRateXml);
    QString text;
    const qint32 count = rates.GetDataRowCount(QStringLiteral("HR"));
    for (qint32 i = 1; i <= count; ++i) {
        const auto cols = rates.GetDataRowColItems(QStringLiteral("HR"), i);
        if (!cols)
            rates.RaiseLastError();
        text += HourRateEntry(cols->GetItemValueByName(QStringLiteral("emp_name")),
                              cols->GetItemValueByName(QStringLiteral("hour_rate")),
                              cols->GetItemValueByName(QStringLiteral("emp_type_name")));
        // Odd rows are followed by a gap and even rows by a line break, so three entries take two
        // lines and the text ends in the gap of the third.
        text += i % 2 == 1 ? QString(5, QChar(0x3000)) : QStringLiteral("\r\n");
    }
    return text;
}

QStringList Pieces(const QString &sText, qint32 nWidth, qint32 nCount)
{
    QStringList pieces;
    qsizetype from = 0;
    for (qint32 i = 0; i < nCount; ++i) {
        // Once the text is used up the length is 0 and the remaining pieces are empty, so the
        // caller gets nCount pieces whatever the text's length.
        qsizetype length = std::min<qsizetype>(nWidth, std::max<qsizetype>(0, sText.size() - from));
        // With a width of 250 and a pair starting at the 250th unit, this piece takes 249 units
        // and the next begins with the whole pair. nWidth must be at least 2 for a pair to fit at
        // all.
        if (length > 0 && from + length < sText.size() && sText.at(from + length - 1).isHighSurrogate())
            --length;
        pieces << sText.mid(from, length);
        from += length;
    }
    return pieces;
}

Shaped Shape(Form eForm, const QString &sCaseGUID, const QString &sCaseRowXml, const QString &sRateXml,
             const QString &sContactXml)
{
    Shaped out;
    QString caseText = sCaseRowXml;
    PcuGeneralItems row;
    // A row that does not parse skips this whole block: it goes to the dataset step as it came,
    // and the init data then holds the party items alone.
    if (row.Parse(caseText)) {
        PcuGeneralItems init;
        // Both lists hold the same nine names and differ only in the order of the last two. The
        // mark code reads them by name, so a new mark needs its column added to the list of its
        // form.
        const QStringList first = eForm == Form::InfoForm
            ? QStringList{QStringLiteral("case_id"), QStringLiteral("company_flag"), QStringLiteral("case_type"),
                          QStringLiteral("case_role"), QStringLiteral("case_phase"), QStringLiteral("charge_type"),
                          QStringLiteral("case_legal_aid_flag"), QStringLiteral("case_abroad_type"),
                          QStringLiteral("DEALERSHIP_VALUES")}
            : QStringList{QStringLiteral("case_id"), QStringLiteral("company_flag"), QStringLiteral("case_type"),
                          QStringLiteral("case_role"), QStringLiteral("case_phase"), QStringLiteral("charge_type"),
                          QStringLiteral("case_legal_aid_flag"), QStringLiteral("DEALERSHIP_VALUES"),
                          QStringLiteral("case_abroad_type")};
        for (const QString &name : first)
            init.Add(name, row.GetItemValueByName(name));
        out.initXml = saved(init);

        // A person's name stays in customer_name; any other client's goes to customer_name_c.
        if (code(row, QStringLiteral("company_flag")) == 0) {
            // Only a flag of exactly 0 counts as a person; an unreadable flag takes the other
            // branch.
            row.SetItemValueByNameAdd(QStringLiteral("customer_name_c"), QString());
        } else {
            // Copied before customer_name is emptied below; the other way round the name would be
            // lost.
            row.SetItemValueByNameAdd(QStringLiteral("customer_name_c"),
                                      row.GetItemValueByName(QStringLiteral("customer_name")));
            row.SetItemValueByNameAdd(QStringLiteral("customer_name"), QString());
        }
        // Every number stored, not only the first: an empty text is no number.
        const QString phones = partyPhones(row, QStringLiteral("customer_"));
        // With none of the three numbers stored, a customer_tel already in the row is left alone.
        if (!phones.isEmpty())
            row.SetItemValueByNameAdd(QStringLiteral("customer_tel"), phones);
        const qint32 gender = pelk::conv::leadingNumber(row.GetItemValueByName(QStringLiteral("gender")));
        // Codes other than 1 and 2 print as an empty cell.
        row.SetItemValueByName(QStringLiteral("gender"), gender == 1   ? QStringLiteral("男")
                                                         : gender == 2 ? QStringLiteral("女")
                                                                       : QString());
        // case_desc, for instance, gains case_desc1 to case_desc4 beside the column itself.
        for (const char *name : {"case_desc", "case_solution", "remark"})
            addPieces(row, QString::fromLatin1(name), row.GetItemValueByName(QString::fromLatin1(name)));
        if (eForm == Form::InfoForm) {
            const QString rates = HourRateText(sRateXml);
            const qint32 chargeType = code(row, QStringLiteral("charge_type"));
            const QString basePay = row.GetItemValueByName(QStringLiteral("charge_base_pay"));
            row.Add(QStringLiteral("ct_1_percentage"), row.GetItemValueByName(QStringLiteral("charge_percentage")));
            addPieces(row, QStringLiteral("ct_2_hourrate"), rates);
            // The whole text too: the layout prints it wrapped, however many lawyers there are.
            row.Add(QStringLiteral("ct_2_hourrate"), rates);
            // One stored base pay feeds two columns. For charge type 3 it goes to ct_3_basepay and
            // ct_4_basepay is "0", for type 4 the reverse, and for other types both are "0".
            row.Add(QStringLiteral("ct_3_basepay"), chargeType == 3 ? basePay : QStringLiteral("0"));
            row.Add(QStringLiteral("ct_4_basepay"), chargeType == 4 ? basePay : QStringLiteral("0"));
            addPieces(row, QStringLiteral("ct_4_agreement"), row.GetItemValueByName(QStringLiteral("charge_agreement")));
            row.Add(kAgreementCaption, AgreementCaption(chargeType));
        }
        // Changes to the row made after this point would not reach the dataset.
        caseText = saved(row);
    }

    PcuDataset data;
    data.Reset();
    data.AddData(QStringLiteral("case"), QString());
    // An empty case text adds no row, leaving a "case" table without any.
    if (!caseText.isEmpty())
        check(data.AddDataRow(QStringLiteral("case"), caseText), data);
    check(data.AddData(QStringLiteral("contact"), sContactXml), data);

    QString partyRow;
    // Type 44 is the opposing party. Its row has to be read here, before it is deleted from the
    // contacts below.
    data.GetDataRowByKeyCol(QStringLiteral("contact"), kContactType, QStringLiteral("44"), partyRow, 1);
    PcuGeneralItems party;
    if (partyRow.isEmpty() || !party.Parse(partyRow))
        party.Reset();
    PcuGeneralItems init;
    // The items saved from the case row are read back so that the party items join them in one
    // row; without them the row starts empty.
    if (out.initXml.isEmpty() || !init.Parse(out.initXml))
        init.Reset();
    init.Add(QStringLiteral("party_b_name"), party.GetItemValueByName(QStringLiteral("contact_name")));
    init.Add(QStringLiteral("party_b_phone"), partyPhones(party));
    init.Add(QStringLiteral("party_b_remark"), party.GetItemValueByName(QStringLiteral("remark")));
    out.initXml = saved(init);

    check(data.DeleteDataRowByKeyCol(QStringLiteral("contact"), kContactType, QStringLiteral("4")), data);
    check(data.DeleteDataRowByKeyCol(QStringLiteral("contact"), kContactType, QStringLiteral("44")), data);
    // Runs after the deletions, so only contacts that will be printed are completed, and before
    // the empty lines, which need no phone.
    addContactPhones(data);
    // Must follow the deletions: a case whose only contacts are its client and opposing party
    // still gets the eight lines.
    addEmptyLines(data, sCaseGUID);
    data.Save(out.datasetXml);
    return out;
}

Shaped BlankForm(const QString &sCaseGUID)
{
    PcuDataset data;
    data.AddData(QStringLiteral("case"), QString());
    PcuGeneralItems row;
    // The case row carries the same GUID as the empty contact lines added below.
    row.Add(QStringLiteral("case_guid"), sCaseGUID);
    // Filled in by hand for any charge type.
    row.Add(kAgreementCaption, AgreementCaption(-1));
    check(data.AddDataRow(QStringLiteral("case"), saved(row)), data);
    data.AddData(QStringLiteral("contact"), QString());
    addEmptyLines(data, sCaseGUID);
    Shaped out;
    data.Save(out.datasetXml);
    return out;
}

} // namespace CaseFormData
