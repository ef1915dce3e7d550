// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's contact rows, case name and hour-rate rows over data: roles and GUIDs in any letter
// case, the name patterns with their labels, the rebuild of the rates from the contacts and the
// edited rate.
#include "NewCaseContacts.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The guid field fills both _guid_ and contact_guid of a contact row, and an empty emp stands for
// a contact who is no employee, such as a client.
struct Row
{
    QString guid;
    QString emp;
    QString type;
    QString name;
};

// Goes through PcuGeneralItems and PcuDataset instead of joining strings, so the contacts under
// test have the escaping and layout that those classes write. Each row is saved on its own as
// row/col XML, added to block D, and the whole block is handed back.
QString Rows(const QList<Row> &rows)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("D"));
    for (const Row &r : rows) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), r.guid);
        row.Add(QStringLiteral("contact_guid"), r.guid);
        row.Add(QStringLiteral("display_name"), r.name);
        row.Add(QStringLiteral("emp_guid"), r.emp);
        row.Add(QStringLiteral("case_contact_type"), r.type);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        ds.AddDataRow(QStringLiteral("D"), xml);
    }
    QString xml;
    ds.GetData(QStringLiteral("D"), xml);
    return xml;
}

// All five fields are plain text, so a rate is compared exactly as it was written: "80" and
// "80.00" are different rates here.
struct Rate
{
    QString emp;
    QString name;
    QString type;
    QString rate;
    QString remark;
    // The expected lists depend on this field-by-field comparison. It is case-sensitive, so a GUID
    // that changed its letter case during a rebuild would fail the test.
    bool operator==(const Rate &) const = default;
};

// Plays the part of the rates stored with the case. A row has no _guid_ of its own; the employee
// GUID and the contact type are what can tie it to a contact.
QString Rates(const QList<Rate> &rates)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("R"));
    for (const Rate &r : rates) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("emp_guid"), r.emp);
        row.Add(QStringLiteral("display_name"), r.name);
        row.Add(QStringLiteral("case_contact_type"), r.type);
        row.Add(QStringLiteral("hour_rate"), r.rate);
        row.Add(QStringLiteral("remark"), r.remark);
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        ds.AddDataRow(QStringLiteral("R"), xml);
    }
    QString xml;
    ds.GetData(QStringLiteral("R"), xml);
    return xml;
}

// The inverse of Rates: it loads the XML as block R and turns each row back into a Rate, so a test
// can compare whole lists instead of XML text.
QList<Rate> ReadRates(const QString &xml)
{
    PcuDataset ds;
    ds.AddData(QStringLiteral("R"), xml);
    QList<Rate> rates;
    // Dataset rows are numbered from 1, hence the inclusive upper bound.
    for (qint32 i = 1; i <= ds.GetDataRowCount(QStringLiteral("R")); ++i) {
        const PcuGeneralItemsPtr row = ds.GetDataRowColItems(QStringLiteral("R"), i);
        // The values must follow the field order of Rate. All of them are QString, so the compiler
        // would accept two swapped columns without a word.
        rates.append({row->GetItemValueByName(QStringLiteral("emp_guid")), row->GetItemValueByName(QStringLiteral("display_name")),
                      row->GetItemValueByName(QStringLiteral("case_contact_type")),
                      row->GetItemValueByName(QStringLiteral("hour_rate")), row->GetItemValueByName(QStringLiteral("remark"))});
    }
    return rates;
}

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Rate. Without it a failed list comparison would not show the fields as readable text.
void PrintTo(const Rate &r, std::ostream *os)
{
    *os << r.emp.toStdString() << "|" << r.name.toStdString() << "|" << r.type.toStdString() << "|"
        << r.rate.toStdString() << "|" << r.remark.toStdString();
}

// Each GUID holds letters, so toLower() really changes it, and is 38 characters long: 36 between
// two braces.
const QString kA = QStringLiteral("{AAAAAAAA-0000-0000-0000-00000000000A}");
const QString kB = QStringLiteral("{BBBBBBBB-0000-0000-0000-00000000000B}");
const QString kE1 = QStringLiteral("{E1000000-0000-0000-0000-0000000000E1}");
const QString kE2 = QStringLiteral("{E2000000-0000-0000-0000-0000000000E2}");
const QString kE3 = QStringLiteral("{E3000000-0000-0000-0000-0000000000E3}");

} // namespace

TEST(NewCaseContacts, RolesFoundAndReplacedWhateverTheLetterCase)
{
    // Roles 4 and 44 begin with the same digit, so a lookup that compared only the start of the
    // type would mix up the two companies.
    QString rows = Rows({{kA, QString(), QStringLiteral("4"), QStringLiteral("甲公司")},
                         {kB, QString(), QStringLiteral("44"), QStringLiteral("乙公司")}});
    qint32 type = 0;
    EXPECT_TRUE(NewCaseContacts::FindContactType(kB.toLower(), rows, type));
    EXPECT_EQ(type, 44);
    // mid(1, 36) cuts off both braces. The bare GUID must still find its row.
    EXPECT_TRUE(NewCaseContacts::FindContactType(kA.mid(1, 36), rows, type));
    EXPECT_EQ(type, 4);
    // Only the return value tells that nothing was found; the test makes no statement about what
    // type holds afterwards.
    EXPECT_FALSE(NewCaseContacts::FindContactType(kE1, rows, type));
    EXPECT_EQ(NewCaseContacts::GuidByType(rows, 44), kB);
    EXPECT_EQ(NewCaseContacts::NameByType(rows, 4), QStringLiteral("甲公司"));
    EXPECT_EQ(NewCaseContacts::GuidByType(rows, 41), QString());

    // The role's row is replaced, a cleared selector only removes it; the other role stays.
    PcuGeneralItems items;
    items.Add(QStringLiteral("_guid_"), kE1);
    items.Add(QStringLiteral("display_name"), QStringLiteral("丙公司"));
    items.Add(QStringLiteral("share_level"), QStringLiteral("1"));
    // The items name no case_contact_type, yet the next lines find the row under role 4, so
    // PutContact has to put the role into the row itself. It changes rows in place.
    NewCaseContacts::PutContact(rows, 4, 1, items);
    EXPECT_EQ(NewCaseContacts::GuidByType(rows, 4), kE1);
    EXPECT_EQ(NewCaseContacts::NameByType(rows, 4), QStringLiteral("丙公司"));
    EXPECT_EQ(NewCaseContacts::GuidByType(rows, 44), kB);
    // An item list without any entry is how a cleared selector arrives.
    PcuGeneralItems cleared;
    NewCaseContacts::PutContact(rows, 4, 1, cleared);
    EXPECT_EQ(NewCaseContacts::GuidByType(rows, 4), QString());
    NewCaseContacts::PutContact(rows, 44, 2, cleared);
    // Taking out the last contact leaves an empty text, not a data element without rows.
    EXPECT_EQ(rows, QString());

    // The last row of a GUID goes; a GUID no row holds leaves the rows as they were.
    QString extras = Rows({{kA, QString(), QStringLiteral("5"), QStringLiteral("甲")}, {kB, QString(), QStringLiteral("6"), QStringLiteral("乙")}});
    // Keeps the text as it was, because RemoveContactRow works on its argument directly.
    const QString before = extras;
    EXPECT_FALSE(NewCaseContacts::RemoveContactRow(kE2, extras));
    EXPECT_EQ(extras, before);
    EXPECT_TRUE(NewCaseContacts::RemoveContactRow(kA.toLower(), extras));
    EXPECT_FALSE(NewCaseContacts::FindContactType(kA, extras, type));

    // The merge puts the extras after the rows; an empty extra list adds nothing.
    QString merged = Rows({{kE1, QString(), QStringLiteral("4"), QStringLiteral("丙")}});
    NewCaseContacts::MergeExtraContacts(merged, extras);
    // After the removal above, extras holds just the row of kB with type 6, so finding it under 6
    // shows that the row was carried over.
    EXPECT_EQ(NewCaseContacts::GuidByType(merged, 6), kB);
    QString alone = Rows({{kE1, QString(), QStringLiteral("4"), QStringLiteral("丙")}});
    NewCaseContacts::MergeExtraContacts(alone, QString());
    EXPECT_EQ(NewCaseContacts::GuidByType(alone, 4), kE1);
}

TEST(NewCaseContacts, CaseNameFromItsPattern)
{
    // An empty part means "not known yet": its placeholder stays in the kept pattern and appears
    // as a label in the shown text. With only the client 甲, "%a% V. %b%%r%" is kept as "甲 V.
    // %b%%r%" and shown as "甲 V. <对方当事人><案由>". When every part is known, both texts are the same.
    const struct
    {
        const char *what;
        const char *pattern;
        QString client, opposing, reason, biz;
        const char *kept;
        const char *shown;
    } cases[] = {
        {"litigation, all parts", "%a% V. %b%%r%", "甲", "乙", "合同纠纷", "", "甲 V. 乙合同纠纷", "甲 V. 乙合同纠纷"},
        {"litigation, client only", "%a% V. %b%%r%", "甲", "", "", "", "甲 V. %b%%r%", "甲 V. <对方当事人><案由>"},
        {"non-litigation", "%a%%t%", "", "", "", "公司法律顾问", "%a%公司法律顾问", "<当事人>公司法律顾问"},
        {"arbitration", "%a% V. %b%(%t%)", "甲", "乙", "", "", "甲 V. 乙(%t%)", "甲 V. 乙(<业务>)"},
        {"placeholders in other case", "%A% vs %B%", "甲", "乙", "", "", "甲 vs 乙", "甲 vs 乙"},
        {"no placeholder", "自定名称", "甲", "乙", "", "", "自定名称", "自定名称"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Client, opposing party, reason and business fill %a%, %b%, %r% and %t% in that order.
        // All four are QString, so swapped arguments would still compile.
        const NewCaseContacts::CaseName name = NewCaseContacts::FillCaseName(QString::fromUtf8(c.pattern), c.client,
                                                                             c.opposing, c.reason, c.biz);
        EXPECT_EQ(name.pattern, QString::fromUtf8(c.kept));
        EXPECT_EQ(name.text, QString::fromUtf8(c.shown));
    }
    // The check ignores letter case just as the filling does; otherwise a pattern with %R% would
    // count as finished.
    EXPECT_TRUE(NewCaseContacts::HasPlaceholder(QStringLiteral("x%R%")));
    EXPECT_FALSE(NewCaseContacts::HasPlaceholder(QStringLiteral("甲 V. 乙")));
}

TEST(NewCaseContacts, RatesRebuiltFromTheContacts)
{
    // Main rows: the lead lawyer E1, the client (no employee); extras: E3 as assistant, E1 again.
    const QString main = Rows({{kA, QString(), QStringLiteral("4"), QStringLiteral("甲公司")},
                               {QStringLiteral("{C1}"), kE1, QStringLiteral("1"), QStringLiteral("一律师")}});
    // E1 appears again with role 2 under the same contact GUID, which tests whether a person is
    // told apart by role as well as by employee.
    const QString extras = Rows({{QStringLiteral("{C3}"), kE3, QStringLiteral("3"), QStringLiteral("三助理")},
                                 {QStringLiteral("{C1}"), kE1, QStringLiteral("2"), QStringLiteral("一律师")}});
    const QList<NewCaseContacts::RatePerson> people = NewCaseContacts::RatePeople(main, extras);
    // Three people come from four rows: the client has no employee and drops out, while E1 counts
    // once for role 1 and once for role 2. The assertion stops the test before at() could run past
    // the end.
    ASSERT_EQ(people.size(), 3);
    EXPECT_EQ(people.at(0).empGuid, kE1);
    EXPECT_EQ(people.at(1).empGuid, kE3);

    // Stored: E1 as lead lawyer (edited rate and remark, GUID in lower case), E2 removed from the case,
    // E3 without name and role.
    const QString stored = Rates({{kE1.toLower(), QStringLiteral("一律师"), QStringLiteral("1"), QStringLiteral("300.00"), QStringLiteral("特批")},
                                  {kE2, QStringLiteral("二律师"), QStringLiteral("1"), QStringLiteral("250"), QString()},
                                  {kE3, QString(), QString(), QStringLiteral("80"), QStringLiteral("助理")}});
    QStringList asked;
    // E3 answers -1, so a needless query for it would be noticed, and at() throws for any employee
    // not listed here, such as the removed E2.
    std::map<QString, double> answers{{kE1, 200}, {kE3, -1}};
    // The callback is the only source of new rates. Logging each call lets the test check when a
    // rate is fetched, not just what comes out.
    const QString rebuilt = NewCaseContacts::RebuildHourRates(stored, people, [&](const QString &emp) {
        asked << emp;
        return answers.at(emp);
    });
    // Stored rows keep their own GUID spelling, rate and remark. E3's blank name and role are
    // filled from the contact while its 80 stays; E2 has no contact any more and disappears.
    const QList<Rate> expected = {
        {kE1.toLower(), QStringLiteral("一律师"), QStringLiteral("1"), QStringLiteral("300.00"), QStringLiteral("特批")},
        {kE3, QStringLiteral("三助理"), QStringLiteral("3"), QStringLiteral("80"), QStringLiteral("助理")},
        // E1's second role is new: one query, its rate as fetched.
        {kE1, QStringLiteral("一律师"), QStringLiteral("2"), QStringLiteral("200"), QString()},
    };
    EXPECT_EQ(ReadRates(rebuilt), expected);
    EXPECT_EQ(asked, QStringList{kE1});

    // From nothing: main contacts first, a rate that cannot be fetched (-1) is written as 0.
    asked.clear();
    const QString fresh = NewCaseContacts::RebuildHourRates(QString(), people, [&](const QString &emp) {
        asked << emp;
        return emp == kE3 ? -1.0 : 120.5;
    });
    const QList<Rate> freshRows = ReadRates(fresh);
    ASSERT_EQ(freshRows.size(), 3);
    // The rebuilt row holds the plain number, 120.5; padding to two decimals is what GridRate adds
    // for display.
    EXPECT_EQ(freshRows.at(0).rate, QStringLiteral("120.5"));
    EXPECT_EQ(freshRows.at(1).emp, kE3);
    EXPECT_EQ(freshRows.at(1).rate, QStringLiteral("0"));
    // E1 is asked for twice, once for each role, so answers are not reused between rows. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(asked, (QStringList{kE1, kE3, kE1}));

    // Nobody left: no rows.
    EXPECT_EQ(NewCaseContacts::RebuildHourRates(stored, {}, [](const QString &) { return 1.0; }), QString());
}

TEST(NewCaseContacts, EditedAndShownRates)
{
    // Zero is a valid rate, but a negative number, a word or an empty edit is refused. Accepted
    // input is trimmed and written with two decimals, so " 150 " becomes "150.00".
    const struct
    {
        const char *typed;
        bool taken;
        const char *rate;
    } edits[] = {{"abc", false, ""}, {"-1", false, ""}, {"", false, ""}, {"0", true, "0.00"},
                 {"12", true, "12.00"}, {"7.5", true, "7.50"}, {" 150 ", true, "150.00"}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.typed);
        QString rate;
        EXPECT_EQ(NewCaseContacts::ReadRateEdit(QLatin1String(e.typed), rate), e.taken);
        // The text in rate counts only when the edit was taken, so a refused edit is not checked
        // for it.
        if (e.taken) {
            EXPECT_EQ(rate, QLatin1String(e.rate));
        }
    }
    EXPECT_EQ(NewCaseContacts::GridRate(QStringLiteral("150")), QStringLiteral("150.00"));
    EXPECT_EQ(NewCaseContacts::GridRate(QStringLiteral("120.5")), QStringLiteral("120.50"));
    // Unlike ReadRateEdit, GridRate cannot refuse: text that is no number, or no text at all,
    // shows as 0.00.
    EXPECT_EQ(NewCaseContacts::GridRate(QStringLiteral("x")), QStringLiteral("0.00"));
    EXPECT_EQ(NewCaseContacts::GridRate(QString()), QStringLiteral("0.00"));
}
