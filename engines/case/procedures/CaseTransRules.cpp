// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseTransRules.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <optional>

namespace CaseTransRules {

namespace {

// Turns fee and payment entries into stored row XML and back, and decides by type which amounts,
// parties and questions apply. Both builders start with addHead, write money through AmountText
// and finish in saveRow; ParseRow reverses them with DateFromText and AmountFromText. Types 1 to 4
// are fees and 5 to 8 payments. The type picks the amount column, so a change to a builder's
// column choice needs the same change in ParseRow. CheckFee and CheckPayment work on plain input
// values, and no state is kept between calls.
const QString kZero = QStringLiteral("0");

QString col(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

// Flips the sign by subtracting from a default-constructed zero. BuildPaymentRow and ParseRow both
// apply it to type 8, so a refund of 250.5 is stored as -250.5 and read back as 250.5.
pelk::Currency negated(pelk::Currency value)
{
    return pelk::Currency() - value;
}

// The columns every entry row starts with; the fee row has no "_pguid_".
void addHead(PcuGeneralItems &cRow, const Record &cRecord, bool bPayment)
{
    cRow.Add(QStringLiteral("_guid_"), cRecord.guid);
    if (bPayment)
        cRow.Add(QStringLiteral("_pguid_"), cRecord.feeGuid);
    cRow.Add(QStringLiteral("case_guid"), cRecord.caseGuid);
    cRow.Add(QStringLiteral("emp_guid"), cRecord.empGuid);
    cRow.Add(QStringLiteral("trans_type"), QString::number(cRecord.transType));
    // A payment drops its time of day, while a fee keeps one through DateText. An invalid date is
    // written as an empty text in both cases, which DateFromText reads back as no date.
    cRow.Add(QStringLiteral("trans_date"),
             bPayment ? (cRecord.date.isValid() ? pelk::conv::dateText(cRecord.date.date()) : QString())
                      : DateText(cRecord.date));
    cRow.Add(QStringLiteral("trans_desc"), cRecord.desc);
}

bool saveRow(const PcuGeneralItems &cRow, QString &sDataXml, QString &sErrMsg)
{
    QString xml;
    if (!cRow.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &sErrMsg))
        return false;
    // The caller's text is assigned after Save has succeeded, so a failed save leaves the earlier
    // XML in place.
    sDataXml = xml;
    return true;
}

} // namespace

QString AmountText(pelk::Currency value)
{
    const qint64 raw = value.raw();
    // The magnitude is taken in unsigned arithmetic because the lowest qint64 has no positive
    // counterpart; negating it as a signed value would overflow.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QString text = QString::number(magnitude / pelk::Currency::Scale);
    // The remainder is padded to four digits before zeros are trimmed from the right. A raw value
    // of 500 gives "0500", then "05", hence "0.05"; without the padding it would read "0.5".
    QString fraction = QStringLiteral("%1").arg(magnitude % pelk::Currency::Scale, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    // The sign goes on last, since the whole part of an amount such as -0.1 is 0 and could not
    // carry it.
    return raw < 0 ? u'-' + text : text;
}

namespace {

// A plain decimal ("-1234.5") read digit by digit, so that no binary fraction creeps in; nothing for
// any other form or beyond the range.
std::optional<pelk::Currency> exactAmount(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // Either side of the point may be empty, so ".5" and "5." are read, but not both. Fourteen
    // whole digits are the limit because the value is scaled by 10000: that stays below 10^18 and
    // fits a qint64, while fifteen digits could overflow.
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > 14)
        return std::nullopt;
    qint64 raw = 0;
    for (QChar c : whole) {
        if (!c.isDigit())
            return std::nullopt;
        raw = raw * 10 + c.digitValue();
    }
    bool roundUp = false;
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        // Digits past the fifth decimal no longer change the value but are still checked, so a
        // second point or a stray letter anywhere rejects the text.
        if (!fraction[i].isDigit())
            return std::nullopt;
        if (i < 4)
            raw = raw * 10 + fraction[i].digitValue();
        else if (i == 4)
            roundUp = fraction[i].digitValue() >= 5; // half up at the fifth decimal
    }
    // Short fractions are filled up to four decimals: "1.5" has raw 15 after the loop and 15000
    // after three more steps.
    for (qsizetype i = fraction.size(); i < 4; ++i)
        raw *= 10;
    // Rounding acts on the magnitude before the sign is applied, so it goes away from zero:
    // "1.23456" gives raw 12346 and "-1.23455" gives -12346.
    if (roundUp)
        ++raw;
    return pelk::Currency::fromRaw(negative ? -raw : raw);
}

} // namespace

// Removes grouping commas and tries the exact reader first; text it declines goes through a double
// instead. Unreadable text and a failed conversion both end as zero, so a caller cannot tell them
// from a typed 0. CheckFee and CheckPayment refuse a zero amount, which catches both.
pelk::Currency AmountFromText(const QString &sText)
{
    QString plain = sText.trimmed();
    plain.remove(u',');
    if (const std::optional<pelk::Currency> exact = exactAmount(plain))
        return *exact;
    const std::optional<double> number = pelk::conv::toNumber(plain);
    if (!number)
        return {};
    try {
        return pelk::Currency::fromDouble(*number);
    } catch (const pelk::Error &) {
        return {};
    }
}

// Blank text counts as success and clears the date. On failure dtValue keeps its former value, so
// the result has to be tested before the date is used.
bool DateFromText(const QString &sText, QDateTime &dtValue)
{
    if (sText.trimmed().isEmpty()) {
        dtValue = QDateTime();
        return true;
    }
    const std::optional<QDateTime> value = pelk::conv::toDateTime(sText.trimmed());
    if (!value)
        return false;
    dtValue = *value;
    return true;
}

QString DateText(const QDateTime &dtValue)
{
    if (!dtValue.isValid())
        return {};
    // Midnight stands for a date without a time, so "2026-03-05 00:00:00" is written back as
    // "2026-03-05".
    if (dtValue.time() == QTime(0, 0))
        return pelk::conv::dateText(dtValue.date());
    return pelk::conv::dateTimeText(dtValue);
}

// The fee and payment ranges do not overlap, and the record's initial type of -1 lies in neither.
bool IsFeeType(qint32 nType)
{
    return nType >= 1 && nType <= 4;
}

bool IsPaymentType(qint32 nType)
{
    return nType >= 5 && nType <= 8;
}

// Writes all four amount columns for a known fee type. With an amount of 250.5, type 2 sets both
// payable_amt and recvable_amt to it, types 1 and 3 just recvable_amt, and type 4 payable_amt
// together with pay_amt. An unknown type gets neither payable_amt nor recvable_amt, yet the row is
// still saved.
bool BuildFeeRow(const Record &cRecord, QString &sDataXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    addHead(row, cRecord, false);
    row.Add(QStringLiteral("payee_guid"), cRecord.payeeGuid);
    row.Add(QStringLiteral("payee"), cRecord.payee);
    row.Add(QStringLiteral("payto_guid"), cRecord.paytoGuid);
    row.Add(QStringLiteral("payto"), cRecord.payto);
    const QString amount = AmountText(cRecord.amount);
    row.Add(QStringLiteral("pay_amt"), cRecord.transType == 4 ? amount : kZero);
    row.Add(QStringLiteral("recv_amt"), kZero);
    switch (cRecord.transType) {
    case 1:
    case 3:
        row.Add(QStringLiteral("payable_amt"), kZero);
        row.Add(QStringLiteral("recvable_amt"), amount);
        break;
    case 2:
        row.Add(QStringLiteral("payable_amt"), amount);
        row.Add(QStringLiteral("recvable_amt"), amount);
        break;
    case 4:
        row.Add(QStringLiteral("payable_amt"), amount);
        row.Add(QStringLiteral("recvable_amt"), kZero);
        break;
    default:
        break;
    }
    row.Add(QStringLiteral("invoice_no"), cRecord.invoiceNo);
    row.Add(QStringLiteral("remark"), cRecord.remark);
    return saveRow(row, sDataXml, sErrMsg);
}

bool BuildPaymentRow(const Record &cRecord, QString &sDataXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    addHead(row, cRecord, true);
    row.Add(QStringLiteral("payee_guid"), cRecord.payeeGuid);
    row.Add(QStringLiteral("payee"), cRecord.payee);
    row.Add(QStringLiteral("payto_guid"), cRecord.paytoGuid);
    row.Add(QStringLiteral("payto"), cRecord.payto);
    // Both columns start at zero so that the one the type does not use is still present in the
    // row. A type outside 5 to 8 leaves both at zero.
    QString pay = kZero;
    QString recv = kZero;
    if (cRecord.transType == 5 || cRecord.transType == 6)
        recv = AmountText(cRecord.amount);
    else if (cRecord.transType == 7)
        pay = AmountText(cRecord.amount);
    else if (cRecord.transType == 8)
        recv = AmountText(negated(cRecord.amount)); // a refund is money going back
    row.Add(QStringLiteral("pay_amt"), pay);
    row.Add(QStringLiteral("recv_amt"), recv);
    row.Add(QStringLiteral("invoice_no"), cRecord.invoiceNo);
    row.Add(QStringLiteral("remark"), cRecord.remark);
    return saveRow(row, sDataXml, sErrMsg);
}

bool ParseRow(const QString &sDataXml, bool bPayment, Record &cRecord, QString &sErrMsg)
{
    PcuGeneralItems row;
    if (!row.Parse(sDataXml, false, {}, &sErrMsg))
        return false;
    // Work goes on in a copy of the caller's record. Fields the row does not supply, such as
    // feeGuid for a fee, keep their old values, and an early return leaves the caller's record as
    // it was.
    Record record = cRecord;
    if (!DateFromText(col(row, "trans_date"), record.date)) {
        sErrMsg = QStringLiteral("日期无效：") + col(row, "trans_date");
        return false;
    }
    record.guid = col(row, "_guid_");
    record.caseGuid = col(row, "case_guid");
    record.caseId = col(row, "case_id");
    record.empGuid = col(row, "emp_guid");
    // A type that cannot be read becomes 0, which matches no amount branch below, so the amount
    // stays as the caller had it.
    record.transType = pelk::conv::strToLong(col(row, "trans_type"), 0);
    record.desc = col(row, "trans_desc");
    record.payeeGuid = col(row, "payee_guid");
    record.payee = col(row, "payee");
    record.paytoGuid = col(row, "payto_guid");
    record.payto = col(row, "payto");
    record.invoiceNo = col(row, "invoice_no");
    record.remark = col(row, "remark");
    if (bPayment) {
        record.feeGuid = col(row, "_pguid_");
        if (record.transType == 5 || record.transType == 6)
            record.amount = AmountFromText(col(row, "recv_amt"));
        else if (record.transType == 7)
            record.amount = AmountFromText(col(row, "pay_amt"));
        else if (record.transType == 8)
            record.amount = negated(AmountFromText(col(row, "recv_amt")));
    } else {
        // Reads the column that carries the full amount for the type: recvable_amt is zero for
        // type 4, which is why that type takes payable_amt.
        if (record.transType >= 1 && record.transType <= 3)
            record.amount = AmountFromText(col(row, "recvable_amt"));
        else if (record.transType == 4)
            record.amount = AmountFromText(col(row, "payable_amt"));
    }
    cRecord = record;
    return true;
}

// The braces fill FeeLayout in declaration order, so reordering its members would silently change
// these rows. Types 3 and 4 hide the receiver and name nobody, which is why CheckFee does not ask
// for one there. An unknown type returns the defaults with known false.
FeeLayout FeeTypeLayout(qint32 nType)
{
    FeeLayout layout;
    switch (nType) {
    case 1:
        layout = {true, false, Party::Client, true, Party::Firm, true, true};
        break;
    case 2:
        layout = {true, false, Party::ClientWhenEmpty, false, Party::ClientWhenEmpty, true, false};
        break;
    case 3:
        layout = {true, false, Party::Firm, true, Party::Nobody, false, true};
        break;
    case 4:
        layout = {true, true, Party::Firm, true, Party::Nobody, false, true};
        break;
    default:
        break;
    }
    return layout;
}

// Returns at the first failure, so the order of the tests decides which message appears and which
// control is named. A negative amount is refused for types other than 1; for type 1 it passes with
// a question in warning.
Check CheckFee(const FeeInput &cInput)
{
    if (cInput.caseGuid.isEmpty() || cInput.caseId.isEmpty())
        return {QStringLiteral("请指定该费用所属的卷宗编号。"), QStringLiteral("txtCaseID"), {}};
    if (!cInput.typeSelected)
        return {QStringLiteral("请选择费用类型。"), QStringLiteral("icTransType"), {}};
    if (!cInput.empSelected)
        return {QStringLiteral("请从员工列表中选择经手人。"), QStringLiteral("icEmp"), {}};
    const pelk::Currency zero;
    // Only a service fee may be negative: money the firm pays back to its client.
    if (cInput.amount == zero || (cInput.type != 1 && cInput.amount < zero))
        return {QStringLiteral("请输入正确的费用金额。"), QStringLiteral("txtAmt"), {}};
    if (cInput.desc.trimmed().isEmpty())
        return {QStringLiteral("请选择或输入费用项目摘要。"), QStringLiteral("icTransDesc"), {}};
    if (cInput.payeeGuid.isEmpty())
        return {QStringLiteral("请选择该费用的付款人。"), QStringLiteral("pcsPayee"), {}};
    if (cInput.paytoGuid.isEmpty() && cInput.type != 3 && cInput.type != 4)
        return {QStringLiteral("请选择该费用的收款人。"), QStringLiteral("pcsPayTo"), {}};
    Check passed;
    if (cInput.type == 1 && cInput.amount < zero) {
        passed.warning = QStringLiteral("该费用项目金额为负值，代表付款给客户，确定是这样吗？");
        passed.control = QStringLiteral("txtAmt");
    }
    return passed;
}

Check CheckPayment(const PaymentInput &cInput)
{
    if (cInput.caseGuid.isEmpty() || cInput.caseId.isEmpty())
        return {QStringLiteral("请指定该费用所属的卷宗编号。"), QStringLiteral("txtCaseID"), {}};
    if (!cInput.typeSelected)
        return {QStringLiteral("请选择交费类型。"), QStringLiteral("icTransType"), {}};
    if (!cInput.empSelected)
        return {QStringLiteral("请从员工列表中选择经手人。"), QStringLiteral("icEmp"), {}};
    if (!cInput.feeSelected)
        return {QStringLiteral("请选择该交费对应的费用项目。"), QStringLiteral("icFeeItem"), {}};
    // The current day comes in with the input instead of being read from the clock, so the result
    // depends on the arguments alone. A payment dated today passes.
    if (!cInput.date.isValid() || cInput.date > cInput.today)
        return {QStringLiteral("请输入正确的交费日期。"), QStringLiteral("dtpTransDate"), {}};
    const pelk::Currency zero;
    if (cInput.amount == zero)
        return {QStringLiteral("请输入正确的交费金额。"), QStringLiteral("txtAmt"), {}};
    Check passed;
    // The control is named even when no question follows, so a caller must look at message and
    // warning, not at control, to learn the outcome.
    passed.control = QStringLiteral("txtAmt");
    // The three questions exclude one another. For a refund with balance -10, an amount of 10 sums
    // to 0 and raises none, while 10.01 sums to 0.01 and asks. A balance of exactly 0 reaches the
    // last branch, where a positive refund asks too.
    if (cInput.type != 8) {
        if (cInput.amount > cInput.balance)
            passed.warning = QStringLiteral("交费超过该项目的余额，确定是这样吗？");
    } else if (cInput.balance > zero) {
        passed.warning = QStringLiteral("该费用项目尚未交清，确定有退款记录发生吗？");
    } else if (cInput.balance + cInput.amount > zero) {
        // The balance is the overpaid part as a negative number: more than that goes back.
        passed.warning = QStringLiteral("所输入的退款额高于该费用项目的超出部分，确定是这样吗？");
    }
    return passed;
}

// Takes the parties from the fee row and puts the firm in the place the type calls for: as
// receiver for type 6, as payer for types 7 and 8. Type 5 copies both parties of the fee. An
// unknown type yields the description alone, with the parties empty.
PaymentParties PartiesOfPayment(qint32 nType, const PcuGeneralItems &cFeeRow, const QString &sFirmGuid,
                                const QString &sFirmName)
{
    PaymentParties parties;
    const QString desc = col(cFeeRow, "trans_desc");
    switch (nType) {
    case 5:
        parties = {col(cFeeRow, "payee_guid"), col(cFeeRow, "payee"), col(cFeeRow, "payto_guid"),
                   col(cFeeRow, "payto"), desc};
        break;
    case 6:
        parties = {col(cFeeRow, "payee_guid"), col(cFeeRow, "payee"), sFirmGuid, sFirmName,
                   desc + QStringLiteral("（代收）")};
        break;
    case 7:
        parties = {sFirmGuid, sFirmName, col(cFeeRow, "payto_guid"), col(cFeeRow, "payto"),
                   desc + QStringLiteral("（代付）")};
        break;
    case 8:
        // The money goes back to whoever paid the fee, not to the firm itself.
        parties = {sFirmGuid, sFirmName, col(cFeeRow, "payee_guid"), col(cFeeRow, "payee"),
                   desc + QStringLiteral("（退款）")};
        break;
    default:
        parties.desc = desc;
        break;
    }
    return parties;
}

} // namespace CaseTransRules
