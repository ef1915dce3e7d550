// SPDX-License-Identifier: GPL-3.0-or-later
// The fee and payment rules without widgets: amounts as exact decimal text both ways, dates written
// short and read in legacy forms, the rows per type read back into the same record, and the order
// of the payment checks.
#include "CaseTransRules.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace CaseTransRules;

// Exercises the amount, date, row and payment-check rules through tables of cases, without any
// dialog. Amounts and dates are read from text and written again; rows are built from a record,
// inspected column by column and parsed back. The payment checks start from one valid input that
// each case alters. Amount feeds typed text through AmountFromText, so the row and check tests
// rely on the conversion covered by the first test.
pelk::Currency Amount(const char *text)
{
    return AmountFromText(QString::fromLatin1(text));
}

// Each text is read and written again in its shortest form: "1,234.50" loses its comma and last
// zero. Values such as 0.1 have no exact binary form, so they would expose a detour through
// double. The longest entry has fourteen whole digits, the most the exact reader accepts; empty
// text and "abc" both become 0.
TEST(CaseTransRules, AmountsTravelAsExactDecimalText)
{
    struct Row
    {
        const char *typed;
        const char *text;
    };
    const Row rows[] = {
        {"0.1", "0.1"},           {"-0.1", "-0.1"},         {"1,234.50", "1234.5"}, {"  100 ", "100"},
        {"0.30", "0.3"},          {"", "0"},                {"abc", "0"},           {"12,345,678,901.99", "12345678901.99"},
        {"-0.0001", "-0.0001"},   {"99999999999999.99", "99999999999999.99"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(AmountText(Amount(row.typed)), QLatin1String(row.text));
        // The text read back is the same amount.
        EXPECT_EQ(AmountFromText(AmountText(Amount(row.typed))), Amount(row.typed));
    }
}

TEST(CaseTransRules, DatesAreWrittenShortAndReadInLegacyForms)
{
    struct Row
    {
        const char *stored;
        bool readable;
        const char *written;
    };
    const Row rows[] = {
        {"2026-03-05", true, "2026-03-05"},          {"2026-03-05 00:00:00", true, "2026-03-05"},
        {"2026/3/5", true, "2026-03-05"},            {"2026-03-05 14:30:00", true, "2026-03-05 14:30:00"},
        {"", true, ""},                              {"2026-02-30", false, ""},
        {"gestern", false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stored);
        QDateTime value;
        // Fatal because the written form below means nothing if reading went differently than
        // expected. "2026-02-30" must be refused, not rolled over into March.
        ASSERT_EQ(DateFromText(QString::fromLatin1(row.stored), value), row.readable);
        // An unreadable text leaves the value as it was, so there is nothing to compare in that
        // case.
        if (row.readable) {
            EXPECT_EQ(DateText(value), QLatin1String(row.written));
        }
    }
}

// A row built from a record and read back gives the record again, for every type of its kind; the
// amount columns are those of the type, a refund stored negative.
TEST(CaseTransRules, RowsPerTypeReadBackIntoTheSameRecord)
{
    // The four columns stand in the order they are compared below. Payment rows carry no
    // recvable_amt or payable_amt at all, which differs from carrying "0".
    struct Row
    {
        bool payment;
        qint32 type;
        const char *recvable, *payable, *recv, *pay; // nullptr: no such column
    };
    const Row rows[] = {
        {false, 1, "250.5", "0", "0", "0"},     {false, 2, "250.5", "250.5", "0", "0"},
        {false, 3, "250.5", "0", "0", "0"},     {false, 4, "0", "250.5", "0", "250.5"},
        {true, 5, nullptr, nullptr, "250.5", "0"},  {true, 6, nullptr, nullptr, "250.5", "0"},
        {true, 7, nullptr, nullptr, "0", "250.5"},  {true, 8, nullptr, nullptr, "-250.5", "0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        Record record;
        record.guid = QStringLiteral("{1}");
        // Set for payments alone, because a fee row has no column for it. The comparison at the
        // end then holds for both kinds.
        record.feeGuid = row.payment ? QStringLiteral("{F}") : QString();
        record.caseGuid = QStringLiteral("{C}");
        record.empGuid = QStringLiteral("{E}");
        record.transType = row.type;
        // Midnight is chosen because payments store the date without a time; a time of day would
        // be lost there and the dates would no longer match.
        record.date = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        record.amount = Amount("250.5");
        // The characters "<&>" have a meaning in XML, so they show that Save and Parse escape and
        // restore text.
        record.desc = QStringLiteral("律师费 <&>");
        record.payeeGuid = QStringLiteral("{P}");
        record.payee = QStringLiteral("甲");
        record.invoiceNo = QStringLiteral("FP-1");
        QString xml;
        QString error;
        ASSERT_TRUE(row.payment ? BuildPaymentRow(record, xml, error) : BuildFeeRow(record, xml, error)) << error.toStdString();
        PcuGeneralItems cols;
        ASSERT_TRUE(cols.Parse(xml));
        // Answers "-" for an absent column, which keeps it apart from a column that is present but
        // empty. The expected lambda maps nullptr to the same mark.
        const auto value = [&](const char *name) {
            return cols.GetItemByName(QLatin1String(name)) ? cols.GetItemValueByName(QLatin1String(name)) : QStringLiteral("-");
        };
        const auto expected = [](const char *text) { return text ? QString::fromLatin1(text) : QStringLiteral("-"); };
        EXPECT_EQ(value("recvable_amt"), expected(row.recvable));
        EXPECT_EQ(value("payable_amt"), expected(row.payable));
        EXPECT_EQ(value("recv_amt"), expected(row.recv));
        EXPECT_EQ(value("pay_amt"), expected(row.pay));
        EXPECT_EQ(value("_pguid_"), row.payment ? QStringLiteral("{F}") : QStringLiteral("-"));
        EXPECT_EQ(value("trans_date"), QStringLiteral("2026-03-05"));
        // Starts from a fresh record, so the values compared below must have come from the row and
        // not from the original.
        Record back;
        ASSERT_TRUE(ParseRow(xml, row.payment, back, error)) << error.toStdString();
        EXPECT_EQ(back.amount, record.amount);
        EXPECT_EQ(back.transType, record.transType);
        EXPECT_EQ(back.date, record.date);
        EXPECT_EQ(back.desc, record.desc);
        EXPECT_EQ(back.feeGuid, record.feeGuid);
    }
    Record unchanged;
    unchanged.desc = QStringLiteral("keep");
    QString error;
    // The row parses as XML and fails at the date. The description must survive, since ParseRow
    // hands its copy back just on success.
    EXPECT_FALSE(ParseRow(QStringLiteral("<row><col name='trans_date' value='no date'/></row>"), false, unchanged, error));
    EXPECT_EQ(unchanged.desc, QStringLiteral("keep"));
}

// The first failing payment check wins; warnings come only when everything else passes.
TEST(CaseTransRules, PaymentChecksRunInOrder)
{
    // A fixed day keeps the date check independent of when the test runs.
    const QDate today(2026, 6, 1);
    // The starting input passes without a question: the amount equals the balance, and asking
    // begins above it, as the 10.01 case shows.
    PaymentInput ok;
    ok.caseGuid = QStringLiteral("{C}");
    ok.caseId = QStringLiteral("2026-1");
    ok.typeSelected = ok.empSelected = ok.feeSelected = true;
    ok.type = 5;
    ok.date = ok.today = today;
    ok.amount = Amount("10");
    ok.balance = Amount("10");
    struct Row
    {
        const char *what;
        std::function<void(PaymentInput &)> change;
        const char *control;
        bool fails;
        bool warns;
    };
    // The "tomorrow with no amount" case breaks two rules at once, and the expected control shows
    // that the date is tested before the amount. The refund cases move the balance from 0.01
    // through 0 to -10 with the amount left at 10; just the last covers the refund in full and
    // raises no question.
    const Row rows[] = {
        {"passes", [](PaymentInput &) {}, "", false, false},
        {"no case number", [](PaymentInput &i) { i.caseId.clear(); }, "txtCaseID", true, false},
        {"no type", [](PaymentInput &i) { i.typeSelected = false; }, "icTransType", true, false},
        {"no handler", [](PaymentInput &i) { i.empSelected = false; }, "icEmp", true, false},
        {"no fee", [](PaymentInput &i) { i.feeSelected = false; }, "icFeeItem", true, false},
        {"tomorrow with no amount", [&](PaymentInput &i) { i.date = today.addDays(1); i.amount = {}; }, "dtpTransDate", true, false},
        {"zero", [&](PaymentInput &i) { i.amount = {}; }, "txtAmt", true, false},
        {"over the balance", [](PaymentInput &i) { i.amount = Amount("10.01"); }, "txtAmt", false, true},
        {"refund of an unpaid fee", [](PaymentInput &i) { i.type = 8; i.balance = Amount("0.01"); }, "txtAmt", false, true},
        {"refund of a settled fee", [](PaymentInput &i) { i.type = 8; i.balance = {}; }, "txtAmt", false, true},
        {"refund of the overpaid part", [](PaymentInput &i) { i.type = 8; i.balance = Amount("-10"); }, "", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each case alters its own copy, so a change made by one row cannot reach the next.
        PaymentInput input = ok;
        row.change(input);
        const Check check = CheckPayment(input);
        EXPECT_EQ(check.failed(), row.fails);
        EXPECT_EQ(!check.warning.isEmpty(), row.warns);
        // The control is compared just for failures and warnings, because CheckPayment names
        // "txtAmt" on a plain pass too, where the table has an empty text.
        if (row.fails || row.warns) {
            EXPECT_EQ(check.control, QLatin1String(row.control));
        }
    }
}

} // namespace
