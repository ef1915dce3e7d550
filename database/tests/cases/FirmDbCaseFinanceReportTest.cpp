// SPDX-License-Identifier: GPL-3.0-or-later
// The case finance reports' functions on a seeded database of either backend: the period by whole days
// with its end inclusive and an open start, the amounts of the expenses, an empty case and an employee
// without the case's finance right.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

// Seeds one case with eight linked transactions and one case with none, both led by the same
// employee, then calls the case.rpt functions and compares the answered columns as text. A payment
// points at its expense or fee by number, which lets the tests check what the reports add up
// across that link. The expected lists are worked out from kEntries, so changing an entry's date,
// type, parent or amount shifts the answers of several tests. The second employee leads neither
// case and must get no rows.
const QString kLead = QStringLiteral("{CF000000-0000-0000-0000-0000000000E1}");
const QString kStranger = QStringLiteral("{CF000000-0000-0000-0000-0000000000E2}");
const QString kCase = QStringLiteral("{CF000000-0000-0000-0000-0000000000A1}");
const QString kEmptyCase = QStringLiteral("{CF000000-0000-0000-0000-0000000000A2}");

// Pads the number to twelve decimal digits for the last group, so entry(2) ends in 000000000002.
// The employee and case ids above hold a letter there, so an entry's id can't collide with them.
QString entry(int n)
{
    return QStringLiteral("{CF000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// One row of d_case_trans in plain literals, which SetUp turns into column values. A date must
// keep the form yyyy-MM-dd HH:mm:ss, or it parses to an invalid QDateTime.
struct Entry
{
    int n;
    // Number of the entry this one settles. SetUp stores NULL for 0, so 0 can't serve as an
    // entry's own number.
    int parent;
    // As used here, 1 is a fee, 4 an expense, 5 a client's payment of a fee and 7 a payment on an
    // expense.
    int type;
    const char *date;
    const char *desc;
    double recvable, recv, payable, pay; // 0: none
};

// Expenses at midnight and in the afternoon of the last day, one the day after and one before the
// first day; a payment on the first expense; fees, one at midnight of the last day, and a payment of
// the other the day after.
const Entry kEntries[] = {
    {1, 0, 4, "2024-02-28 09:00:00", "二月复印费", 0, 0, 20, 0},
    {2, 0, 4, "2024-03-10 00:00:00", "差旅费", 0, 0, 500.5, 0},
    {3, 0, 4, "2024-03-10 15:00:00", "调档费", 0, 0, 33.33, 0},
    {4, 0, 4, "2024-03-11 09:00:00", "次日邮寄费", 0, 0, 12, 0},
    {5, 0, 1, "2024-03-05 10:00:00", "律师服务费", 8000, 0, 0, 0},
    {6, 2, 7, "2024-03-10 10:00:00", "代付差旅费", 0, 0, 0, 120.25},
    {7, 5, 5, "2024-03-11 09:00:00", "次日交费", 0, 1000, 0, 0},
    {8, 0, 1, "2024-03-10 00:00:00", "零点服务费", 300, 0, 0, 0},
};

class FirmDbCaseFinanceReportTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base leaves just the base's own SetUp; without the macro the
        // inserts below would still run on a fixture that isn't ready.
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E1', '王律师', 3), "
                               "($2, 'E2', '外人', 3)"),
                {kLead, kStranger});
        // Both cases get the same lead, so an empty answer for kEmptyCase comes from its lack of
        // entries and not from a lack of rights.
        for (const QString &c : {kCase, kEmptyCase})
            execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, charge_emp_guid, "
                                   "create_emp_guid) VALUES ($1, $2, '买卖合同纠纷', 30, 1, $3, $3)"),
                    {c, c == kCase ? QStringLiteral("2024-0001") : QStringLiteral("2024-0002"), kLead});
        // Stores NULL instead of 0, so that the plain amounts come back as empty text, as the
        // tests expect, and not as "0".
        const auto amount = [](double v) { return v == 0 ? QVariant() : QVariant(v); };
        // Parents stand before their payments in the array (2 before 6, 5 before 7), so the parent
        // row is there when _pguid_ names it.
        for (const Entry &e : kEntries)
            execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, trans_desc, "
                                   "recvable_amt, recv_amt, payable_amt, pay_amt, emp_guid) "
                                   "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"),
                    {entry(e.n), e.parent ? QVariant(entry(e.parent)) : QVariant(), kCase, e.type,
                     QDateTime::fromString(QString::fromLatin1(e.date), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QString::fromUtf8(e.desc), amount(e.recvable), amount(e.recv), amount(e.payable), amount(e.pay),
                     kLead});
    }

    // Runs a report that takes a period. A null from leaves the start open; the defaults ask as
    // the lead for the seeded case, so a test names just what it varies.
    std::vector<Row> report(const QString &function, const QString &from, const QString &to,
                            const QString &emp = kLead, const QString &caseGUID = kCase)
    {
        return rows(function, {{QStringLiteral("guid"), caseGUID},
                               {QStringLiteral("empguid"), emp},
                               {QStringLiteral("fromdate"), from},
                               {QStringLiteral("todate"), to}});
    }
};

} // namespace

TEST_P(FirmDbCaseFinanceReportTest, ThePeriodIsWholeDaysWithTheEndIncludedAndAnOpenStart)
{
    const QString expense = QStringLiteral("case.rpt.getcasetransexpense");
    const QString record = QStringLiteral("case.rpt.getcasetransqfavor");
    struct Case
    {
        QString function;
        QString from;
        QString to;
        QStringList descs;
    };
    // The first row keeps entries 2 and 3: entry 3 at 15:00 still belongs to the last day, entry 4
    // at 09:00 the next day doesn't, and entry 1 lies before the start. With the start open, entry
    // 1 joins them. The third row has one day as both ends and leaves out entry 7 of that day,
    // which is no expense. The record takes all types, here entries 5, 2, 8, 6 and 3.
    const Case cases[] = {
        {expense, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-10"), {"差旅费", "调档费"}},
        {expense, QString(), QStringLiteral("2024-03-10"), {"二月复印费", "差旅费", "调档费"}},
        {expense, QStringLiteral("2024-03-11"), QStringLiteral("2024-03-11"), {"次日邮寄费"}},
        {record, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-10"),
         {"律师服务费", "差旅费", "零点服务费", "代付差旅费", "调档费"}},
        {record, QString(), QStringLiteral("2024-02-28"), {"二月复印费"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.function + u' ' + c.from + u' ' + c.to).toStdString());
        // The order counts as well: rows are expected by time, and of the two at midnight on 10
        // March entry 2 comes before entry 8.
        EXPECT_EQ(column(report(c.function, c.from, c.to), QStringLiteral("trans_desc")), c.descs);
        EXPECT_TRUE(report(c.function, c.from, c.to, kStranger).empty());
        EXPECT_TRUE(report(c.function, c.from, c.to, kLead, kEmptyCase).empty());
    }
}

TEST_P(FirmDbCaseFinanceReportTest, TheExpensesCarryWhatWasPaidOnThemAndTheRecordItsPlainAmounts)
{
    const std::vector<Row> expenses = report(QStringLiteral("case.rpt.getcasetransexpense"), {}, QStringLiteral("2024-03-10"));
    // Stops the test before expenses[0] is read from an answer that may be empty.
    ASSERT_EQ(expenses.size(), 3u);
    EXPECT_EQ(column(expenses, QStringLiteral("trans_date")), (QStringList{"2024-02-28", "2024-03-10", "2024-03-10"}));
    EXPECT_EQ(column(expenses, QStringLiteral("payable_amt")), (QStringList{"20", "500.5", "33.33"}));
    // Entry 2 holds no paid amount of its own: the 120.25 comes from entry 6, whose parent it is.
    // Expenses without a payment stay empty here, not "0".
    EXPECT_EQ(column(expenses, QStringLiteral("pay_amt")), (QStringList{"", "120.25", ""}));
    // Payable less paid: 500.5 - 120.25 = 380.25 for entry 2, and the full amount where nothing
    // was paid.
    EXPECT_EQ(column(expenses, QStringLiteral("pay_balance")), (QStringList{"20", "380.25", "33.33"}));
    EXPECT_EQ(column(expenses, QStringLiteral("trans_type_name")), (QStringList{"办案费用", "办案费用", "办案费用"}));
    EXPECT_EQ(expenses[0].at("case_id"), QStringLiteral("2024-0001"));
    EXPECT_EQ(expenses[0].at("emp_name"), QStringLiteral("王律师"));
    const std::vector<Row> record = report(QStringLiteral("case.rpt.getcasetransqfavor"), QStringLiteral("2024-03-05"),
                                           QStringLiteral("2024-03-10"));
    // The rows are entries 5, 2, 8, 6 and 3, so just the two fees at places one and three carry a
    // receivable amount.
    EXPECT_EQ(column(record, QStringLiteral("recvable_amt")), (QStringList{"8000", "", "300", "", ""}));
    // In contrast to the expense report, the payment shows on its own row (entry 6, fourth) and
    // the expense it settles stays empty.
    EXPECT_EQ(column(record, QStringLiteral("pay_amt")), (QStringList{"", "", "", "120.25", ""}));
    EXPECT_EQ(column(record, QStringLiteral("_pguid_")), (QStringList{"", "", "", entry(2), ""}));
}

TEST_P(FirmDbCaseFinanceReportTest, TheBalancesAsOfADayCountWhatWasSettledUpToThatDay)
{
    struct Case
    {
        const char *function;
        const char *asOf;
        QStringList descs;
        QStringList settled;
        QStringList balances;
    };
    // Payments count by their own day: entry 7 pays 1000 on 11 March, so entry 5 still has a
    // balance of 8000 as of the 10th and 7000 as of the 11th. The entries listed follow the same
    // day, so the bill of the 9th leaves out entry 8, dated midnight of the 10th.
    const Case cases[] = {
        {"case.rpt.getcasetranspayable", "2024-03-10", {"二月复印费", "差旅费", "调档费"}, {"0", "120.25", "0"},
         {"20", "380.25", "33.33"}},
        {"case.rpt.getcasetranspayable", "2024-03-11", {"二月复印费", "差旅费", "调档费", "次日邮寄费"},
         {"0", "120.25", "0", "0"}, {"20", "380.25", "33.33", "12"}},
        {"case.rpt.getcasetransrecvable", "2024-03-10", {"律师服务费", "零点服务费"}, {"0", "0"}, {"8000", "300"}},
        {"case.rpt.getcasetransrecvable", "2024-03-11", {"律师服务费", "零点服务费"}, {"1000", "0"}, {"7000", "300"}},
        {"case.rpt.getcasetransbill", "2024-03-10", {"律师服务费", "零点服务费"}, {"0", "0"}, {"8000", "300"}},
        {"case.rpt.getcasetransbill", "2024-03-11", {"律师服务费", "零点服务费"}, {"1000", "0"}, {"7000", "300"}},
        {"case.rpt.getcasetransbill", "2024-03-09", {"律师服务费"}, {"0"}, {"8000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.asOf);
        // Sends no fromdate, since these functions take a single day; report() would send one.
        const auto list = [&](const QString &emp, const QString &caseGUID) {
            return rows(QString::fromLatin1(c.function), {{QStringLiteral("guid"), caseGUID},
                                                          {QStringLiteral("empguid"), emp},
                                                          {QStringLiteral("todate"), QString::fromLatin1(c.asOf)}});
        };
        const std::vector<Row> got = list(kLead, kCase);
        EXPECT_EQ(column(got, QStringLiteral("trans_desc")), c.descs);
        // Nothing settled is answered as "0" here, while the expense report leaves its pay_amt
        // empty.
        EXPECT_EQ(column(got, QStringLiteral("settled")), c.settled);
        EXPECT_EQ(column(got, QStringLiteral("balance")), c.balances);
        EXPECT_TRUE(list(kStranger, kCase).empty());
        EXPECT_TRUE(list(kLead, kEmptyCase).empty());
    }
}

TEST_P(FirmDbCaseFinanceReportTest, ThePaymentLogListsTheClientsPaymentsWithTheFeesTheyPay)
{
    const QString log = QStringLiteral("case.rpt.getcasetranspaylog");
    const std::vector<Row> got = report(log, QStringLiteral("2024-03-11"), QStringLiteral("2024-03-11"));
    EXPECT_EQ(column(got, QStringLiteral("trans_desc")), QStringList{QStringLiteral("次日交费")});
    EXPECT_EQ(column(got, QStringLiteral("recv_amt")), QStringList{QStringLiteral("1000")});
    // The fee's text is reached through the payment's parent: entry 7 points at entry 5.
    EXPECT_EQ(column(got, QStringLiteral("fee_desc")), QStringList{QStringLiteral("律师服务费")});
    EXPECT_EQ(column(got, QStringLiteral("trans_type_name")), QStringList{QStringLiteral("交费记录")});
    // A payment to a third party and a day without payments list nothing.
    EXPECT_TRUE(report(log, {}, QStringLiteral("2024-03-10")).empty());
    // Moving the end from the 10th to the 11th adds entry 7 and nothing else; entry 6, the payment
    // on an expense, stays out in both periods.
    EXPECT_EQ(report(log, {}, QStringLiteral("2024-03-11")).size(), 1u);
    EXPECT_TRUE(report(log, {}, QStringLiteral("2024-03-11"), kStranger).empty());
}

// The TEST_P bodies run only through this line, once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseFinanceReportTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
