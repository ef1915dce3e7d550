// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCurrency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

class PcuGeneralItems;

// The rules of the fee and payment dialogs without their widgets: the entry as a record, its row in
// both directions, who pays and receives by type, and the checks of OK in their fixed order. The
// dialogs only move values between their controls and these.
namespace CaseTransRules {

// One fee or payment entry as the dialogs hold it.
struct Record
{
    QString guid;
    QString feeGuid; // "_pguid_": the fee a payment record is booked against
    QString caseGuid;
    QString caseId;
    QString empGuid;
    qint32 transType = -1;
    QDateTime date; // invalid: none yet (shown as today)
    pelk::Currency amount;
    QString desc;
    QString payeeGuid, payee;
    QString paytoGuid, payto;
    QString invoiceNo;
    QString remark;
};

// The amount as C-locale decimal text without grouping ("-0.1", "100", "1234.5").
QString AmountText(pelk::Currency value);
// A typed or stored amount ("1,234.50", "-0.1"); 0 when empty or not numeric.
pelk::Currency AmountFromText(const QString &sText);
// A stored date as the record keeps it; an empty text gives an invalid date (none). False for a text
// that names no date.
bool DateFromText(const QString &sText, QDateTime &dtValue);
// "yyyy-MM-dd", followed by " HH:mm:ss" only when the value has a time of day; empty for none.
QString DateText(const QDateTime &dtValue);

bool IsFeeType(qint32 nType);
bool IsPaymentType(qint32 nType);

// The fee row: identity, case, handler, type, date, text, both parties, the amount columns of the
// type and the invoice number and remark. False with the writer's message.
bool BuildFeeRow(const Record &cRecord, QString &sDataXml, QString &sErrMsg);
// The payment row: as the fee row with "_pguid_" and the one amount column of the type (a refund
// negated), the date without time.
bool BuildPaymentRow(const Record &cRecord, QString &sDataXml, QString &sErrMsg);
// Reads a stored fee or payment row into the record (columns missing read empty; the amount of the
// row's kind, a refund's shown positive). False with the reason; the record is then unchanged.
bool ParseRow(const QString &sDataXml, bool bPayment, Record &cRecord, QString &sErrMsg);

// Who pays and receives a fee of a type.
enum class Party { Keep, Client, Firm, ClientWhenEmpty, Nobody };
struct FeeLayout
{
    bool known = false; // a fee type: the rest applies
    bool invoiceVisible = false;
    Party payer = Party::Keep;
    bool payerLocked = false;
    Party receiver = Party::Keep;
    bool receiverVisible = true;
    bool receiverLocked = false;
};
FeeLayout FeeTypeLayout(qint32 nType);

// A failed check: the message and the given name of the control to focus; a warning asks Yes/No.
struct Check
{
    QString message;
    QString control;
    QString warning;
    bool failed() const { return !message.isEmpty(); }
};

struct FeeInput
{
    QString caseGuid, caseId;
    bool typeSelected = false;
    qint32 type = -1;
    bool empSelected = false;
    pelk::Currency amount;
    QString desc;
    QString payeeGuid; // the selectors' current contacts
    QString paytoGuid;
};
// The fee checks; a negative service fee passes with its question in warning.
Check CheckFee(const FeeInput &cInput);

struct PaymentInput
{
    QString caseGuid, caseId;
    bool typeSelected = false;
    qint32 type = -1;
    bool empSelected = false;
    bool feeSelected = false;
    QDate date;
    QDate today;
    pelk::Currency amount;
    pelk::Currency balance; // the chosen fee's open amount
};
// The payment checks; a balance warning comes in warning when the rest passes.
Check CheckPayment(const PaymentInput &cInput);

// Payer, receiver and text of a payment record of the type against the fee row's items; the firm is
// the firm's own contact. A refund goes back to whoever paid the fee.
struct PaymentParties
{
    QString payeeGuid, payee;
    QString paytoGuid, payto;
    QString desc;
};
PaymentParties PartiesOfPayment(qint32 nType, const PcuGeneralItems &cFeeRow, const QString &sFirmGuid,
                                 const QString &sFirmName);

} // namespace CaseTransRules
