// SPDX-License-Identifier: GPL-3.0-or-later
// The case store on a seeded database of either backend: a case dataset saved, updated and loaded as
// one transaction, case numbers by the firm's rule (the shared rule functions, the counters, two
// clients at once), the number checks, deleting a case with all that names it, and the system options.
#include "FirmDbFuncTestSupport.h"

#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include <QtCore/QDate>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <map>
#include <thread>
#include <vector>

using namespace firmdbtest;

namespace {

using Entry = TransactionEntry;

// Builds a key from a kind letter and a number padded to 11 digits, so guid('E', 1) is
// {CA5E5000-0000-0000-0000-E00000000001}. The letter keeps the rows of different tables and tests
// apart. Several letters used here, such as 'S' or 'N', are not hexadecimal, so the keys work only
// as text.
QString guid(char kind, int n)
{
    return QStringLiteral("{CA5E5000-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The lead is written into case rows as both creator and employee in charge, which is what lets
// this employee delete a case further down; the other employee appears there only through a
// sharing entry.
const QString kLead = guid('E', 1);
const QString kLeadUser = guid('F', 1);
const QString kOther = guid('E', 2);
const QString kOtherUser = guid('F', 2);
// Both users get this same role in SetUp, so a different answer for the two of them comes from
// their relation to the case and not from their role.
const QString kPlainRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");

// Takes the row by value and appends to that copy, so shared constants such as kSfbRow stay as
// they are. It does not replace: a name already in the row is then there twice, the earlier value
// first.
Params with(Params row, const QString &name, const QString &value)
{
    row.emplace_back(name, value);
    return row;
}

// Turns the ordered list of columns that a save sends into the form that rows read back have,
// looked up by column name, so the two can be compared.
Row asRow(const Params &cols)
{
    return Row(cols.begin(), cols.end());
}

// A full case row in which only the key, the status and the name vary. The description carries
// angle brackets, an ampersand and quotes, so a round trip also shows that markup characters
// survive the XML, and the decimal values show that numbers come back as the text that was sent.
Params caseRow(const QString &caseGuid, const QString &status, const QString &name)
{
    return {{QStringLiteral("_guid_"), caseGuid},
            {QStringLiteral("case_status"), status},
            {QStringLiteral("create_emp_guid"), kLead},
            {QStringLiteral("charge_emp_guid"), kLead},
            {QStringLiteral("case_type"), QStringLiteral("1")},
            {QStringLiteral("case_legal_aid_flag"), QStringLiteral("1")},
            {QStringLiteral("case_abroad_type"), QStringLiteral("2")},
            {QStringLiteral("case_category"), QStringLiteral("MS")},
            {QStringLiteral("case_reason_note"), QStringLiteral("借款合同纠纷")},
            {QStringLiteral("case_phase"), QStringLiteral("3")},
            {QStringLiteral("case_role"), QStringLiteral("4")},
            {QStringLiteral("case_role_opposing_name"), QStringLiteral("被告")},
            {QStringLiteral("take_type"), QStringLiteral("2")},
            {QStringLiteral("case_name"), name},
            {QStringLiteral("case_desc"), QStringLiteral("案情 <简述> & \"引号\"")},
            {QStringLiteral("case_solution"), QStringLiteral("调解")},
            {QStringLiteral("case_value"), QStringLiteral("1234.5")},
            {QStringLiteral("charge_type"), QStringLiteral("2")},
            {QStringLiteral("charge_base_pay"), QStringLiteral("12000")},
            {QStringLiteral("charge_percentage"), QStringLiteral("3.5")},
            {QStringLiteral("charge_agreement"), QStringLiteral("按小时收费")},
            {QStringLiteral("dealership_values"), QStringLiteral("一般代理")}};
}

// Holds no case_guid on purpose: an update names the case by its "guid" parameter, while an insert
// appends the column through with().
const Params kSfbRow{{QStringLiteral("sfb_category_guid"), guid('S', 1)},
                     {QStringLiteral("la_aid_type"), QStringLiteral("2")},
                     {QStringLiteral("la_category_guid"), guid('S', 2)},
                     {QStringLiteral("la_death_flag"), QStringLiteral("1")},
                     {QStringLiteral("la_handler_type"), QStringLiteral("3")},
                     {QStringLiteral("la_from_type"), QStringLiteral("1")}};

// A contact row as the wizard makes it: "_guid_" is the contact's own GUID.
Params contactRow(int n, const QString &type)
{
    // The number drives the other columns so that neighbouring rows differ: n = 5 gives side 2,
    // share level 1 and share content 5. Only contact 1 stands for an employee, the lead. The same
    // contact may be on several cases, as in the deletion test, so this key is unique only within
    // one case.
    const QString contact = guid('C', n);
    return {{QStringLiteral("_guid_"), contact},
            {QStringLiteral("contact_guid"), contact},
            {QStringLiteral("display_name"), QStringLiteral("联系人%1").arg(n, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("emp_guid"), n == 1 ? kLead : QString()},
            {QStringLiteral("case_contact_type"), type},
            {QStringLiteral("case_contact_side"), QString::number(n % 3)},
            {QStringLiteral("share_level"), QString::number(n % 2)},
            {QStringLiteral("share_content"), QString::number(n)}};
}

// Rate rows have no key of their own here; the employee tells them apart within a case, and the
// load test sorts by it. The rate is text and is compared as text, so 800.25 has to come back in
// exactly that form.
Params hourRateRow(int n, const QString &rate)
{
    return {{QStringLiteral("emp_guid"), guid('E', n)},
            {QStringLiteral("display_name"), QStringLiteral("律师%1").arg(n)},
            {QStringLiteral("case_contact_type"), QStringLiteral("1")},
            {QStringLiteral("hour_rate"), rate},
            {QStringLiteral("remark"), QStringLiteral("备注%1").arg(n)}};
}

// The entries of a save in the order the case core sends them; an update names the case by "guid".
std::vector<Entry> saveEntries(const QString &caseGuid, const Params &caseCols, const std::vector<Params> &contacts,
                               const std::vector<Params> &hourRates, bool update)
{
    // The order matters. The case row goes first because the later rows name it, and each clearing
    // entry stands before the inserts of its kind, since after them it would delete the rows just
    // written. An entry holds its id, the function to call, the parameters and the columns to
    // write.
    const QString g = QStringLiteral("guid");
    const QString cg = QStringLiteral("case_guid");
    std::vector<Entry> entries;
    // Only the first two entries differ between an insert and an update; contacts and hour rates
    // are cleared and written anew in both.
    if (update) {
        entries.push_back({QStringLiteral("case"), QStringLiteral("case.updatecaseitem"),
                           {{g, caseGuid}, {QStringLiteral("empguid"), kLead}}, caseCols});
        entries.push_back({QStringLiteral("sfb"), QStringLiteral("case.updatecasesfbitem"), {{g, caseGuid}}, kSfbRow});
    } else {
        entries.push_back({QStringLiteral("case"), QStringLiteral("case.addcaseitem"), {}, caseCols});
        entries.push_back({QStringLiteral("sfb"), QStringLiteral("case.addcasesfbitem"), {}, with(kSfbRow, cg, caseGuid)});
    }
    // Runs for a new case too, where it finds nothing to delete. This is why an update needs no
    // comparison of old and new contacts: the given list becomes the whole list.
    entries.push_back({QStringLiteral("clearcontact"), QStringLiteral("case.deletecasecontactitems"), {{g, caseGuid}}, {}});
    // Ids count from 1, so the first contact is "contact1" at index 3 of the entries, after the
    // case, the sfb row and the clearing entry.
    for (std::size_t i = 0; i < contacts.size(); ++i)
        entries.push_back({QStringLiteral("contact%1").arg(i + 1), QStringLiteral("case.addcasecontactitem"), {},
                           with(contacts[i], cg, caseGuid)});
    // Sent even when there are no rates, so a save with an empty list removes the stored ones.
    entries.push_back({QStringLiteral("clearhourrate"), QStringLiteral("case.deletecasehourrateitems"), {{g, caseGuid}}, {}});
    for (std::size_t i = 0; i < hourRates.size(); ++i)
        entries.push_back({QStringLiteral("hourrate%1").arg(i + 1), QStringLiteral("case.addcasehourrateitem"), {},
                           with(hourRates[i], cg, caseGuid)});
    return entries;
}

// The blocks of a transaction's result by entry id.
std::map<QString, std::vector<Row>> blocksOf(const QString &resultXml)
{
    // A result that does not parse gives an empty map. An entry that answered no rows still gets
    // its key with an empty vector, which lets a test tell an empty block from a missing one.
    std::map<QString, std::vector<Row>> blocks;
    pelk::xml::Document doc;
    if (!doc.loadXml(resultXml))
        return blocks;
    for (const pelk::xml::Node &entry : doc.documentElement().selectNodes(QStringLiteral("data")))
        blocks[entry.attribute(QStringLiteral("guid"))] = rowsOfXml(entry.xml());
    return blocks;
}

std::vector<Row> sortedBy(std::vector<Row> rows, const QString &column)
{
    // Compares the column as text, which for the zero-padded test keys is also the order of their
    // numbers. Sorting frees the tests from the order in which a read returns its rows. A row
    // without the column makes at() throw.
    std::sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) { return a.at(column) < b.at(column); });
    return rows;
}

// The columns of `expected` as `actual` holds them.
Row projected(const Row &actual, const Row &expected)
{
    Row out;
    for (const auto &entry : expected)
        out[entry.first] = actual.count(entry.first) ? actual.at(entry.first) : QStringLiteral("<none>");
    return out;
}

// Adds two lawyers with users to the base fixture, along with short ways to run a transaction,
// load a case, number it and count rows. As a parameterised fixture it runs every test below once
// per backend.
class FirmDbCaseStoreTest : public FirmDbFuncTest
{
protected:
    // The base fixture sets up the database first; if that fails fatally, the macro returns here
    // and no insert is tried.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        // The initials matter beyond the name: they serve as the employee number through the
        // second use of $2, and in lower case as the user's login, so they have to differ between
        // the two.
        for (const auto &[emp, user, initials] : {std::tuple{kLead, kLeadUser, QStringLiteral("ZS")},
                                                  std::tuple{kOther, kOtherUser, QStringLiteral("LS")}}) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_initials, emp_type) "
                                   "VALUES ($1, $2, '律师', $2, 3)"),
                    {emp, initials});
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                   "VALUES ($1, $2, '律师', $3, $4)"),
                    {user, initials.toLower(), emp, kPlainRole});
        }
    }

    // Only updates, so it works for options that the seeded table already holds; for an unknown
    // name it would change no row and report nothing. The four names of the "caseid" group are
    // listed in the last test.
    void setOption(const QString &name, const QString &value)
    {
        execute(QStringLiteral("UPDATE s_sys_config SET option_value = $1 WHERE group_name = 'caseid' AND option_name = $2"),
                {value, name});
    }

    // Answers whether the transaction went through. The result and the error text are optional,
    // and a test passes a pointer only for what it looks at.
    bool run(const std::vector<Entry> &entries, QString *result = nullptr, QString *error = nullptr)
    {
        return runTransaction(m_engine, entries, result, error);
    }

    // The case as the case core loads it: one transaction of the four reads.
    std::map<QString, std::vector<Row>> load(const QString &caseGuid)
    {
        // The same parameter serves all four reads. A failed transaction is reported without
        // ending the test, and the caller then gets whatever blocks the result text yields,
        // possibly none.
        const Params g{{QStringLiteral("guid"), caseGuid}};
        QString result;
        EXPECT_TRUE(run({{QStringLiteral("case"), QStringLiteral("case.getcaseitem"), g, {}},
                         {QStringLiteral("sfb"), QStringLiteral("case.getcasesfbitem"), g, {}},
                         {QStringLiteral("contact"), QStringLiteral("case.getcasecontactitems"), g, {}},
                         {QStringLiteral("hourrate"), QStringLiteral("case.getcasehourrateitems"), g, {}}},
                        &result))
            << m_engine.GetLastError().toStdString();
        return blocksOf(result);
    }

    // Runs a statement with one bound value and answers its single field as text, which is why the
    // tests compare counts with strings such as "0".
    QString count(const QString &sql, const QString &value)
    {
        return scalar(*m_conn, pelk::db::Statement{sql, {value}});
    }

    // The number a case has, or "<n rows>" for any other answer.
    QString generate(const QString &caseGuid)
    {
        // Every outcome is folded into one string, so that a test can compare it directly: the
        // number itself, "<0 rows>" for an unknown case, or "<failed> " followed by the engine's
        // error.
        QString xml;
        if (!m_engine.SimpleExecuteSQL(QStringLiteral("case.generatecaseid"),
                                       items({{QStringLiteral("guid"), caseGuid}}).get(), &xml, true))
            return QStringLiteral("<failed> ") + m_engine.GetLastError();
        const auto rows = rowsOfXml(xml);
        if (rows.size() != 1)
            return QStringLiteral("<%1 rows>").arg(rows.size());
        return rows.front().at(QStringLiteral("case_id"));
    }

    // Leaves case_id out, so the draft has no number until generate() gives it one. The category
    // feeds the [CC] part of a rule and selects the counter behind [CSN].
    void addDraft(const QString &caseGuid, const QString &category)
    {
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_status, case_category, charge_emp_guid) "
                               "VALUES ($1, '草稿', 10, $2, $3)"),
                {caseGuid, category, kLead});
    }

    // Taken from the local clock of the test process. The expected numbers therefore hold as long
    // as the database counts in the same year.
    QString year() const { return QString::number(QDate::currentDate().year()); }
};

// Covers a full round trip: insert and load, then update and load, then the load of a case that
// was never saved.
TEST_P(FirmDbCaseStoreTest, SavedCaseLoadsBackWithItsBlocksAndAnUpdateReplacesItsContacts)
{
    const QString caseGuid = guid('A', 1);
    const Params caseCols = caseRow(caseGuid, QStringLiteral("10"), QStringLiteral("张三诉李四借款合同纠纷"));
    std::vector<Params> contacts;
    // Twelve contacts take the entry ids into two digits, where text order and number order part:
    // "contact10" sorts before "contact2". Contact 1 has type 1, the other odd ones type 4 and the
    // even ones type 44.
    for (int i = 1; i <= 12; ++i)
        contacts.push_back(contactRow(i, i == 1 ? QStringLiteral("1") : QString::number(i % 2 ? 4 : 44)));
    const std::vector<Params> rates{hourRateRow(1, QStringLiteral("1500")), hourRateRow(2, QStringLiteral("800.25"))};
    const auto entries = saveEntries(caseGuid, caseCols, contacts, rates, false);
    // Pins the positions that saveEntries builds: three entries come before the contacts, so
    // contact 1 is at index 3 and contact 12 at index 14.
    EXPECT_EQ(entries[3].id, QStringLiteral("contact1"));
    EXPECT_EQ(entries[14].id, QStringLiteral("contact12"));
    ASSERT_TRUE(run(entries)) << m_engine.GetLastError().toStdString();

    auto blocks = load(caseGuid);
    ASSERT_EQ(blocks[QStringLiteral("case")].size(), 1u);
    const Row expectedCase = asRow(caseCols);
    // Checks every column that was sent and ignores those the store adds itself.
    EXPECT_EQ(projected(blocks[QStringLiteral("case")].front(), expectedCase), expectedCase);
    ASSERT_EQ(blocks[QStringLiteral("sfb")].size(), 1u);
    const Row expectedSfb = asRow(with(kSfbRow, QStringLiteral("case_guid"), caseGuid));
    EXPECT_EQ(projected(blocks[QStringLiteral("sfb")].front(), expectedSfb), expectedSfb);

    // Sorting by the padded key puts contact i + 1 at index i, which the loop below relies on to
    // pair stored and sent rows.
    const auto loadedContacts = sortedBy(blocks[QStringLiteral("contact")], QStringLiteral("_guid_"));
    ASSERT_EQ(loadedContacts.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const Row expected = asRow(with(contacts[i], QStringLiteral("case_guid"), caseGuid));
        EXPECT_EQ(projected(loadedContacts[i], expected), expected) << i;
    }
    const auto loadedRates = sortedBy(blocks[QStringLiteral("hourrate")], QStringLiteral("emp_guid"));
    ASSERT_EQ(loadedRates.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Row expected = asRow(with(rates[i], QStringLiteral("case_guid"), caseGuid));
        EXPECT_EQ(projected(loadedRates[i], expected), expected) << i;
    }

    // The update writes the case columns "case.updatecaseitem" takes and replaces the contacts;
    // without hour-rate rows the stored ones go.
    const Params updated{{QStringLiteral("case_name"), QStringLiteral("改名后的卷宗")},
                         {QStringLiteral("case_desc"), QStringLiteral("新的案情")}};
    // Only two case columns are sent, to show that an update leaves the others alone: the case
    // value checked below is still the one from the insert. The new contacts have numbers outside
    // 1 to 12, so a contact left over from the first save would show.
    ASSERT_TRUE(run(saveEntries(caseGuid, updated, {contactRow(20, QStringLiteral("1")), contactRow(21, QStringLiteral("4"))},
                                {}, true)))
        << m_engine.GetLastError().toStdString();
    blocks = load(caseGuid);
    ASSERT_EQ(blocks[QStringLiteral("case")].size(), 1u);
    EXPECT_EQ(blocks[QStringLiteral("case")].front().at(QStringLiteral("case_name")), QStringLiteral("改名后的卷宗"));
    EXPECT_EQ(blocks[QStringLiteral("case")].front().at(QStringLiteral("case_desc")), QStringLiteral("新的案情"));
    EXPECT_EQ(blocks[QStringLiteral("case")].front().at(QStringLiteral("case_value")), QStringLiteral("1234.5"));
    // Comparing the whole list of keys proves both halves of the replacement: the two new contacts
    // are there and none of the twelve old ones.
    EXPECT_EQ(column(sortedBy(blocks[QStringLiteral("contact")], QStringLiteral("_guid_")), QStringLiteral("_guid_")),
              (QStringList{guid('C', 20), guid('C', 21)}));
    EXPECT_TRUE(blocks[QStringLiteral("hourrate")].empty());

    // An unknown case loads as blocks without rows.
    blocks = load(guid('A', 9));
    // The count has to be checked before the subscript, because operator[] on the map creates a
    // missing entry and would make an absent block look like an empty one.
    for (const char *block : {"case", "sfb", "contact", "hourrate"}) {
        EXPECT_EQ(blocks.count(QString::fromLatin1(block)), 1u) << block;
        EXPECT_TRUE(blocks[QString::fromLatin1(block)].empty()) << block;
    }
}

// The entries before the bad contact are valid ones, so this shows that work done earlier in the
// transaction is taken back as well.
TEST_P(FirmDbCaseStoreTest, AFailingEntryLeavesNothingOfTheSave)
{
    const QString caseGuid = guid('A', 2);
    // The foreign case_guid is put in before saveEntries appends the real one, so the third row
    // carries the column twice, with the unknown case first.
    std::vector<Params> contacts{contactRow(1, QStringLiteral("1")), contactRow(2, QStringLiteral("4")),
                                 with(contactRow(3, QStringLiteral("44")), QStringLiteral("case_guid"), guid('A', 8))};
    // The third contact names a case that does not exist.
    QString error;
    EXPECT_FALSE(run(saveEntries(caseGuid, caseRow(caseGuid, QStringLiteral("10"), QStringLiteral("失败")), contacts, {},
                                 false),
                     nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    // Each string holds a table and its key column and becomes a whole statement, for example
    // SELECT COUNT(*) FROM d_case WHERE _guid_ = $1.
    for (const char *table : {"d_case WHERE _guid_", "d_case_sfb WHERE case_guid", "d_case_contact WHERE case_guid"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 = $1").arg(QString::fromLatin1(table)), caseGuid),
                  QStringLiteral("0"))
            << table;
    // Counts the whole table, because a contact stored under the unknown case would escape the
    // count by case above.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM d_case_contact")), QStringLiteral("0"));
}

// One call of pelk_caseid and its answer. The digit settings are text, as in the options table,
// because empty and non-numeric settings are part of what is tested.
struct RuleCase
{
    const char *rule;
    const char *day;
    const char *category;
    const char *initials;
    qint64 ysn;
    qint64 csn;
    const char *ysnDigits;
    const char *csnDigits;
    const char *expected;
};

TEST_P(FirmDbCaseStoreTest, RuleFillsItsVariablesWithTheDigitSettings)
{
    // The width only pads and never cuts: 7 with "4" gives 0007, while 12345 with "3" stays 12345.
    // A width of "0", an empty one or "x" leaves the number bare. Names in brackets work in either
    // case; an unknown one such as [XX], or one without its closing bracket, stays in the text as
    // written.
    const RuleCase cases[] = {
        {"[YY]-[YSN]", "2026-03-07", "MS", "ZS", 7, 1, "4", "1", "2026-0007"},
        {"[Y][CC][CSN]", "2026-03-07", "MS", "ZS", 7, 12, "4", "3", "26MS012"},
        {"[YY][MM][DD]", "2026-03-07", "", "", 1, 1, "", "", "20260307"},
        {"[Y]/[M]/[D]", "2026-03-07", "", "", 1, 1, "", "", "26/3/7"},
        {"[M]-[D]-[MM]-[DD]", "2009-11-25", "", "", 1, 1, "", "", "11-25-11-25"},
        {"[N]-[YSN]", "2026-01-01", "", "ZS", 7, 1, "0", "", "ZS-7"},
        {"[YSN]/[CSN]", "2026-01-01", "", "", 12345, 3, "3", "x", "12345/3"},
        {"[yy]-[ysn]", "2026-01-01", "", "", 7, 1, "3", "", "2026-007"},
        {"京律[YY]第[YSN]号", "2026-01-01", "", "", 7, 1, "2", "", "京律2026第07号"},
        {"律[XX]字[YY", "2026-01-01", "", "", 7, 1, "", "", "律[XX]字[YY"},
        {"[CC][N]", "2026-01-01", "XS", "LS", 1, 1, "", "", "XSLS"},
    };
    // Rule and expected text may hold Chinese characters and are decoded as UTF-8; the remaining
    // fields are plain ASCII.
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT pelk_caseid($1, $2, $3, $4, $5, $6, $7, $8)"),
                                                      {QString::fromUtf8(c.rule), QString::fromLatin1(c.day),
                                                       QString::fromLatin1(c.category), QString::fromLatin1(c.initials),
                                                       c.ysn, c.csn, QString::fromLatin1(c.ysnDigits),
                                                       QString::fromLatin1(c.csnDigits)}}),
                  QString::fromUtf8(c.expected));
    }
    // A rule of blanks raises an error instead of giving an empty number.
    EXPECT_ANY_THROW(scalar(*m_conn, QStringLiteral("SELECT pelk_caseid('  ', '2026-01-01', '', '', 1, 1, '', '')")));

    struct SkipCase
    {
        qint64 value;
        const char *skip;
        qint64 next;
    };
    // The list names last digits to pass over. From 9 with "0" the next is 11, since 10 ends in 0;
    // from 8 with "9,0,1" it is 12, as 9, 10 and 11 all fall out, while the 1 at the front of 12
    // does no harm. Stray commas and blanks are ignored, "04" counts as 4, and "14" is no digit,
    // so 14 itself is given.
    const SkipCase skips[] = {{0, "", 1},    {3, "4", 5},   {3, "4,5", 6},     {13, ",4, 14,", 15},
                              {9, "0", 11},  {3, "04", 5},  {13, "14", 14},    {8, "9,0,1", 12}};
    for (const SkipCase &s : skips)
        EXPECT_EQ(scalar(*m_conn, pelk::db::Statement{QStringLiteral("SELECT pelk_seqnext($1, $2)"),
                                                      {s.value, QString::fromLatin1(s.skip)}}),
                  QString::number(s.next))
            << s.value << " skip " << s.skip;
    // A counter that has no value yet starts at 1.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT pelk_seqnext(NULL, '')")), QStringLiteral("1"));
    // With all ten digits excluded no number can ever qualify, so the function has to raise an
    // error rather than search on.
    EXPECT_ANY_THROW(scalar(*m_conn, QStringLiteral("SELECT pelk_seqnext(1, '9,8,7,6,5,4,3,2,1,0')")));
}

TEST_P(FirmDbCaseStoreTest, CaseNumbersFollowTheRuleAndAreGivenOnce)
{
    // The rule uses both counters at once: [YSN] runs through the year for all cases, [CSN] runs
    // separately for each category. Different widths, 3 and 2, keep the two settings from being
    // mistaken for each other.
    setOption(QStringLiteral("ruleexp"), QStringLiteral("[YY]-[YSN]/[CC][CSN]"));
    setOption(QStringLiteral("YearSeqDigit"), QStringLiteral("3"));
    setOption(QStringLiteral("CategorySeqDigit"), QStringLiteral("2"));
    setOption(QStringLiteral("SpecailNo"), QStringLiteral("4"));
    const QString y = year();
    // The digit 4 is passed over in each counter on its own. The fourth case gets 005 for the year
    // but only MS03, being the third of its category; the fifth gets 006, and there MS jumps from
    // 03 to 05.
    const struct
    {
        int n;
        const char *category;
        QString expected;
    } cases[] = {
        {1, "MS", y + QStringLiteral("-001/MS01")}, {2, "MS", y + QStringLiteral("-002/MS02")},
        {3, "XS", y + QStringLiteral("-003/XS01")}, {4, "MS", y + QStringLiteral("-005/MS03")},
        {5, "MS", y + QStringLiteral("-006/MS05")},
    };
    for (const auto &c : cases) {
        addDraft(guid('N', c.n), QString::fromLatin1(c.category));
        EXPECT_EQ(generate(guid('N', c.n)), c.expected) << c.n;
    }
    // A number already given is answered unchanged and moves no counter.
    EXPECT_EQ(generate(guid('N', 1)), y + QStringLiteral("-001/MS01"));
    // The counter holds the last number given, not how many were given: five cases, but 6, because
    // 4 was passed over.
    EXPECT_EQ(count(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'caseid.year' AND seq_key = $1"), y),
              QStringLiteral("6"));
    // So is a number typed in by the user.
    execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_status) VALUES ($1, '手填-1', 30)"), {guid('N', 6)});
    // Expects the typed text back although it does not fit the rule, so an existing number is not
    // checked against the rule.
    EXPECT_EQ(generate(guid('N', 6)), QStringLiteral("手填-1"));
    // An unknown case answers no row and moves no counter.
    EXPECT_EQ(generate(guid('N', 9)), QStringLiteral("<0 rows>"));
    EXPECT_EQ(count(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'caseid.year' AND seq_key = $1"), y),
              QStringLiteral("6"));
    // Without a rule no case is numbered.
    setOption(QStringLiteral("ruleexp"), QString());
    addDraft(guid('N', 7), QStringLiteral("MS"));
    // Only the start of the answer is compared, since the rest is the engine's error text. The
    // count below shows that the failed call left the case without a number.
    EXPECT_TRUE(generate(guid('N', 7)).startsWith(QStringLiteral("<failed>")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1 AND case_id IS NULL"), guid('N', 7)),
              QStringLiteral("1"));
}

TEST_P(FirmDbCaseStoreTest, FinishingSaveNumbersTheCaseInItsTransactionAndClientsAtOnceGetNumbersOfTheirOwn)
{
    setOption(QStringLiteral("ruleexp"), QStringLiteral("[YY]-[YSN]"));
    setOption(QStringLiteral("YearSeqDigit"), QStringLiteral("4"));
    // Builds a save of a case in status 30 with the numbering step added. That step goes last
    // because it looks up the case row, which the first entry of the same transaction has just
    // written.
    const auto finishing = [](const QString &caseGuid) {
        auto entries = saveEntries(caseGuid, caseRow(caseGuid, QStringLiteral("30"), QStringLiteral("结案")),
                                   {contactRow(1, QStringLiteral("1"))}, {}, false);
        entries.push_back({QStringLiteral("caseid"), QStringLiteral("case.generatecaseid"),
                           {{QStringLiteral("guid"), caseGuid}}, {}});
        return entries;
    };

    QString result;
    ASSERT_TRUE(run(finishing(guid('P', 1)), &result)) << m_engine.GetLastError().toStdString();
    // The number comes back in the transaction's own result under the id "caseid", so the client
    // needs no second read.
    const auto answer = blocksOf(result)[QStringLiteral("caseid")];
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer.front().at(QStringLiteral("case_id")), year() + QStringLiteral("-0001"));

    // A number step that fails takes the whole save back: no case in process without a number.
    setOption(QStringLiteral("ruleexp"), QString());
    // The rule is emptied so that only the last step fails; everything before it has already
    // succeeded and has to vanish with it.
    EXPECT_FALSE(run(finishing(guid('P', 2))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1"), guid('P', 2)), QStringLiteral("0"));
    setOption(QStringLiteral("ruleexp"), QStringLiteral("[YY]-[YSN]"));

    constexpr int clients = 6;
    constexpr int rounds = 3;
    // Each client gets an engine and connection of its own, opened before the threads start, so
    // what they share is the database and its counters.
    std::vector<std::unique_ptr<PdaeDbAccessEngine>> engines;
    for (int i = 0; i < clients; ++i) {
        engines.push_back(std::make_unique<PdaeDbAccessEngine>());
        ASSERT_NO_FATAL_FAILURE(connectEngine(*engines.back()));
    }
    // One slot per client: a thread writes only to its own list, so no lock is needed, and the
    // lists are checked after the threads have been joined.
    std::vector<QStringList> failures(clients);
    for (int round = 0; round < rounds; ++round) {
        // A latch can be used only once, so each round makes a new one.
        std::latch start(clients);
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            // The index is captured by value because the loop variable moves on while the thread
            // runs; the rest is captured by reference, which holds because the threads are joined
            // before the round's scope ends. The keys run from 0 to 17 without a repeat, as round
            // * 6 + i.
            threads.emplace_back([&, i] {
                const auto entries = finishing(guid('Q', round * clients + i));
                // The entries are built before the wait, so that all clients release their
                // transactions at nearly the same moment and really compete for the counter.
                start.arrive_and_wait();
                QString error;
                if (!runTransaction(*engines[i], entries, nullptr, &error))
                    failures[i].append(error);
            });
        }
        // Joining before the next round also keeps the latch alive until each thread has passed
        // it.
        for (std::thread &t : threads)
            t.join();
    }
    for (int i = 0; i < clients; ++i)
        EXPECT_EQ(failures[i], QStringList()) << "client " << i;
    // Six clients in three rounds make 18 cases, and the one saved at the start makes 19. A number
    // given twice would lower the distinct count.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(DISTINCT case_id) FROM d_case WHERE case_id IS NOT NULL")),
              QString::number(clients * rounds + 1));
    // Together with the count above this shows that there are no gaps: 19 different numbers with
    // 0019 as the highest are exactly 1 to 19, so the save that was taken back used up none. The
    // fixed width of four digits makes the text maximum the numeric one.
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(case_id) FROM d_case WHERE case_id LIKE $1"), QString(year() + QStringLiteral("-%"))),
              year() + QStringLiteral("-%1").arg(clients * rounds + 1, 4, 10, QLatin1Char('0')));
}

TEST_P(FirmDbCaseStoreTest, NumberChecksAnswerOneRow)
{
    execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id) VALUES ($1, '2026-0001')"), {guid('U', 1)});
    // A case does not collide with its own number, so excluding the holder answers 0 while
    // excluding some other case still answers 1. The percent sign has to be matched literally: as
    // a pattern it would find the stored number. An empty number counts as unused.
    const struct
    {
        const char *id;
        QString exclude;
        const char *flag;
    } cases[] = {
        {"2026-0001", {}, "1"},           {"2026-0002", {}, "0"},          {"2026-0001", guid('U', 1), "0"},
        {"2026-0001", guid('U', 2), "1"}, {"2026-000%", guid('U', 2), "0"}, {"", {}, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " except " + c.exclude.toStdString());
        // An empty exclusion selects the function without that parameter, as for a case not stored
        // yet.
        const auto found = c.exclude.isEmpty()
                               ? rows(QStringLiteral("case.isidused"), {{QStringLiteral("id"), QString::fromLatin1(c.id)}})
                               : rows(QStringLiteral("case.isidusedexcept"), {{QStringLiteral("id"), QString::fromLatin1(c.id)},
                                                                              {QStringLiteral("excludeguid"), c.exclude}});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found.front().at(QStringLiteral("used_flag")), QString::fromLatin1(c.flag));
    }
}

TEST_P(FirmDbCaseStoreTest, DeletingACaseTakesEverythingThatNamesItAndOnlyWithTheRight)
{
    const QString caseA = guid('D', 1);
    const QString caseB = guid('D', 2);
    // Both cases get the same set of dependent rows. Case A is deleted, and case B is the control
    // that shows nothing is removed beyond the case asked for.
    for (const QString &c : {caseA, caseB}) {
        const int i = c == caseA ? 1 : 2;
        ASSERT_TRUE(run(saveEntries(c, caseRow(c, QStringLiteral("30"), QStringLiteral("删除")),
                                    {contactRow(1, QStringLiteral("1")), contactRow(2, QStringLiteral("4"))},
                                    {hourRateRow(1, QStringLiteral("100"))}, false)))
            << m_engine.GetLastError().toStdString();
        // The last two characters include the closing brace, so the document numbers read DOC1}
        // and DOC2}, which is enough to keep them different.
        const QString n = c.right(2);
        const QString file = guid('H', i), doc = guid('J', i), fee = guid('T', i), task = guid('K', i),
                      appointment = guid('P', i);
        execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name) VALUES ($1, 'a.docx')"), {file});
        execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_file_guid) VALUES ($1, $2, $3, $4)"),
                {doc, c, QString(QStringLiteral("DOC") + n), file});
        execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, recvable_amt) VALUES ($1, $2, 1, 100)"),
                {fee, c});
        // This second entry has no key of its own and points to the first through _pguid_; both
        // carry the case, so two rows are expected per case.
        execute(QStringLiteral("INSERT INTO d_case_trans (_pguid_, case_guid, trans_type, recv_amt) VALUES ($1, $2, 5, 50)"),
                {fee, c});
        execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, case_guid) VALUES ($1, $2)"), {task, c});
        execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, case_guid) VALUES ($1, $2)"), {appointment, c});
        // The first two alerts name only the task or the appointment and not the case, so they can
        // be found only through those rows. The third names the case directly.
        execute(QStringLiteral("INSERT INTO d_pm_alert (ref_guid) VALUES ($1)"), {task});
        execute(QStringLiteral("INSERT INTO d_pm_alert (ref_guid) VALUES ($1)"), {appointment});
        execute(QStringLiteral("INSERT INTO d_pm_alert (case_guid) VALUES ($1)"), {c});
        // The sharing entry is selected from the rights tree, so it is written only if that node
        // exists; the last figure of the full count confirms it. It also gives the other user a
        // share in the case, which still does not include the right to delete it.
        execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid) "
                               "SELECT $1, 1, $2, _guid_ FROM s_sys_res_func WHERE path_str = '00010002'"),
                {c, kOtherUser});
    }
    // A document of case B keeps the file it shares with case A.
    execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name) VALUES ($1, 'shared.docx')"), {QStringLiteral("SHARED")});
    execute(QStringLiteral("INSERT INTO d_case_doc (case_guid, doc_id, doc_file_guid) VALUES ($1, 'DOCA2', 'SHARED')"), {caseA});
    execute(QStringLiteral("INSERT INTO d_case_doc (case_guid, doc_id, doc_file_guid) VALUES ($1, 'DOCB2', 'SHARED')"), {caseB});

    // Answers the row counts of one case as a single line, in the order of the queries, so one
    // comparison covers every table and a mismatch shows which one differs.
    const auto remaining = [&](const QString &c) {
        const int i = c == caseA ? 1 : 2;
        const QVariantList byCase{c};
        // Files are counted by their own key because they carry no case, and alerts by the case,
        // the task or the appointment, matching the three ways they were inserted.
        const std::pair<const char *, QVariantList> queries[] = {
            {"SELECT COUNT(*) FROM d_case WHERE _guid_ = $1", byCase},
            {"SELECT COUNT(*) FROM d_case_sfb WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_case_contact WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_case_hour_rate WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_case_doc WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_case_doc_file WHERE _guid_ = $1", {guid('H', i)}},
            {"SELECT COUNT(*) FROM d_case_trans WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_pm_task WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_pm_appointment WHERE case_guid = $1", byCase},
            {"SELECT COUNT(*) FROM d_pm_alert WHERE case_guid = $1 OR ref_guid = $2 OR ref_guid = $3",
             {c, guid('K', i), guid('P', i)}},
            {"SELECT COUNT(*) FROM d_access_res WHERE res_guid = $1", byCase},
        };
        QStringList counts;
        for (const auto &[sql, values] : queries)
            counts.append(scalar(*m_conn, pelk::db::Statement{QString::fromLatin1(sql), values}));
        return counts.join(u' ');
    };
    // Two contacts, two documents (one with the shared file), two fee entries and three alerts
    // explain the figures above one. The shared file itself is not in this line, since it has its
    // own key and is checked at the end.
    const QString full = QStringLiteral("1 1 2 1 2 1 2 1 1 3 1");
    const QString none = QStringLiteral("0 0 0 0 0 0 0 0 0 0 0");
    ASSERT_EQ(remaining(caseA), full);

    // The order is part of the test, as every step works on what the one before left: a refusal,
    // an unknown case, the deletion, and a repeat that finds the case gone.
    const struct
    {
        QString caseGuid;
        QString emp;
        const char *code;
        const char *reason;
    } cases[] = {
        {caseA, kOther, "1", "您没有删除该卷宗的权限。"},
        {guid('D', 9), kLead, "1", "该卷宗不存在。"},
        {caseA, kLead, "0", ""},
        {caseA, kLead, "1", "该卷宗不存在。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caseGuid.toStdString() + " by " + c.emp.toStdString());
        QString xml;
        // A refusal is a normal answer with code 1 and a reason, so the call itself has to succeed
        // in all four steps.
        ASSERT_TRUE(m_engine.SimpleExecuteSQL(QStringLiteral("case.delete"),
                                              items({{QStringLiteral("guid"), c.caseGuid},
                                                     {QStringLiteral("empguid"), c.emp}})
                                                  .get(),
                                              &xml, true))
            << m_engine.GetLastError().toStdString();
        const auto answer = rowsOfXml(xml);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer.front().at(QStringLiteral("result_code")), QString::fromLatin1(c.code));
        EXPECT_EQ(answer.front().at(QStringLiteral("result_str")), QString::fromUtf8(c.reason));
        // Case A is expected to be empty after the successful step and after its repeat; after the
        // refusal and the unknown case it has to be untouched, down to the last dependent row.
        EXPECT_EQ(remaining(caseA), (*c.code == '0' || (c.caseGuid == caseA && c.emp == kLead)) ? none : full);
    }
    EXPECT_EQ(remaining(caseB), full);
    // Case A's document that used the file is gone, but case B's document still refers to it, so
    // the file has to stay.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file WHERE _guid_ = $1"), QStringLiteral("SHARED")),
              QStringLiteral("1"));
    // The table has to be empty after four calls with both kinds of answer, so neither a refusal
    // nor a success leaves a row behind.
    EXPECT_EQ(scalar(*m_conn, QStringLiteral("SELECT COUNT(*) FROM s_call_answer")), QStringLiteral("0"));
}

TEST_P(FirmDbCaseStoreTest, SystemOptionsAreReadAsTheyStand)
{
    const auto options = rows(QStringLiteral("sysoption.getitems"), Params{});
    QStringList caseOptions;
    for (const Row &r : options) {
        // Fixes the exact set of columns of each option, so an added or renamed column fails here.
        EXPECT_EQ(columnsOf(r), (QStringList{QStringLiteral("group_name"), QStringLiteral("option_name"),
                                             QStringLiteral("option_value")}));
        if (r.at(QStringLiteral("group_name")) == u"caseid")
            caseOptions.append(r.at(QStringLiteral("option_name")) + u'=' + r.at(QStringLiteral("option_value")));
    }
    // The comparison includes the order, which ignores upper and lower case: "ruleexp" stands
    // before "SpecailNo", while a plain byte order would put it last. Both backends have to agree
    // on it.
    EXPECT_EQ(caseOptions, (QStringList{QStringLiteral("CategorySeqDigit=4"), QStringLiteral("ruleexp=[Y][CC][YSN]"),
                                        QStringLiteral("SpecailNo="), QStringLiteral("YearSeqDigit=4")}));

    // No group is named "-", so the condition empties the table, which the next check confirms.
    execute(QStringLiteral("DELETE FROM s_sys_config WHERE group_name <> $1"), {QStringLiteral("-")});
    EXPECT_TRUE(rows(QStringLiteral("sysoption.getitems"), Params{}).empty());
    execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) VALUES ('', 'contact.info', '0')"),
            {});
    const auto single = rows(QStringLiteral("sysoption.getitems"), Params{});
    ASSERT_EQ(single.size(), 1u);
    // Compares the complete row, so an option outside any group has to come back with its empty
    // group name present as a column.
    EXPECT_EQ(single.front(), (Row{{QStringLiteral("group_name"), QString()},
                                   {QStringLiteral("option_name"), QStringLiteral("contact.info")},
                                   {QStringLiteral("option_value"), QStringLiteral("0")}}));
}

} // namespace

// Without this the parameterised tests above would have no parameters to run with. It runs each of
// them once per backend and puts the backend's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, FirmDbCaseStoreTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
