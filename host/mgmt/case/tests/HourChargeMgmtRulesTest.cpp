// SPDX-License-Identifier: GPL-3.0-or-later
// The billable-hour window's rules: the item buttons a right allows, the rows of one lawyer, the
// options of a new item and of the printed list with their dates, the report data file's name.
#include "HourChargeMgmtRules.h"

#include "PelkDomainEnums.h"
#include "PelkError.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace rules = phost::HourChargeMgmtRules;

namespace {

// Kept in upper case with letters in it, so that kLee.toLower() below gives a different string for
// the same lawyer. The two values differ in the last digit alone.
const QString kLee = QStringLiteral("{CA5E7200-0000-0000-0000-0000000000E1}");
const QString kWang = QStringLiteral("{CA5E7200-0000-0000-0000-0000000000E2}");

// Reduces a list document to "index:charge_desc" strings in document order, so one comparison
// checks which rows were kept and that they carry their old index. Text that cannot be parsed
// gives the single entry "<unreadable>", which differs from the empty list of a document without
// rows.
QStringList namesOf(const QString &xml)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(xml))
        return {QStringLiteral("<unreadable>")};
    QStringList names;
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row")))
        names.append(row.attribute(QStringLiteral("index")) + u':' +
                     row.selectSingleNode(QStringLiteral("col[@name='charge_desc']")).attribute(QStringLiteral("value")));
    return names;
}

} // namespace

TEST(HourChargeMgmtRules, AnItemsWriteBitAllowsEditAndDeleteAndAnyFocusedItemTheTally)
{
    // The last flag of ItemButtons is the tally: it is on in each row that has a key, whatever the
    // right, and off without one.
    struct Row
    {
        const char *name;
        QString key;
        qint32 right;
        rules::ItemButtons expected;
    };
    const QString key = QStringLiteral("{CA5E7200-0000-0000-0000-000000000101}");
    const Row rows[] = {
        {"write", key, PCAR_ACCESS_WRITE, {true, true, true}},
        {"read and write", key, PCAR_ACCESS_READ | PCAR_ACCESS_WRITE, {true, true, true}},
        {"read", key, PCAR_ACCESS_READ, {false, false, true}},
        {"none", key, PCAR_ACCESS_NONE, {false, false, true}},
        {"unknown", key, PCAR_ACCESS_UNKNOWN, {false, false, true}},
        {"negative: every bit set", key, -1, {false, false, true}},
        {"no focused row", QString(), PCAR_ACCESS_WRITE, {false, false, false}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::ButtonsForItem(row.key, row.right), row.expected) << row.name;
    EXPECT_TRUE(rules::CanWrite(PCAR_ACCESS_WRITE));
    // In two's complement -2 has each bit but the lowest set, as -1 has each bit set. Both are
    // refused, so a right below zero counts as no right at all and a bare bit test would not do.
    EXPECT_FALSE(rules::CanWrite(-2));
}

TEST(HourChargeMgmtRules, TheChosenLawyerKeepsHisRowsAndTheHeader)
{
    // Row 0 is the header: its emp_guid holds the column's name instead of a GUID, so it matches
    // no lawyer and has to be kept on its own account. Row 3 has the lawyer of row 1 in lower
    // case, so GUIDs must be compared without regard to letter case.
    const QString data = QStringLiteral(
        "<data><row index='0'><col name='emp_guid' value='emp_guid'/><col name='charge_desc' value='charge_desc'/></row>"
        "<row index='1'><col name='emp_guid' value='%1'/><col name='charge_desc' value='A'/></row>"
        "<row index='2'><col name='emp_guid' value='%2'/><col name='charge_desc' value='B'/></row>"
        "<row index='3'><col name='emp_guid' value='%3'/><col name='charge_desc' value='C'/></row></data>")
                             .arg(kLee, kWang, kLee.toLower());
    EXPECT_EQ(namesOf(rules::KeepEmployeeItems(data, kLee)),
              (QStringList{QStringLiteral("0:charge_desc"), QStringLiteral("1:A"), QStringLiteral("3:C")}));
    EXPECT_EQ(namesOf(rules::KeepEmployeeItems(data, kWang)),
              (QStringList{QStringLiteral("0:charge_desc"), QStringLiteral("2:B")}));
    // An empty GUID means no filter and hands the text back unchanged. Empty data stays empty
    // instead of failing as bad XML, while text that is present but not well formed throws.
    EXPECT_EQ(rules::KeepEmployeeItems(data, QString()), data);
    EXPECT_EQ(rules::KeepEmployeeItems(QString(), kLee), QString());
    EXPECT_THROW(rules::KeepEmployeeItems(QStringLiteral("<data>"), kLee), pelk::Error);
    // "ALL" becomes the empty string that KeepEmployeeItems takes as no filter, so the two
    // functions fit together. A status that is not a number becomes -1, the value the window holds
    // when no item status is chosen.
    EXPECT_EQ(rules::EmployeeFilter(QStringLiteral("ALL")), QString());
    EXPECT_EQ(rules::EmployeeFilter(kLee), kLee);
    EXPECT_EQ(rules::ItemStatusFilter(QStringLiteral("1")), 1);
    EXPECT_EQ(rules::ItemStatusFilter(QStringLiteral("x")), -1);
}

TEST(HourChargeMgmtRules, ANewItemLetsTheLeadChooseTheLawyer)
{
    const QString caseGuid = QStringLiteral("{CA5E7200-0000-0000-0000-000000000001}");
    const rules::Options led = rules::NewItemOptions(kLee, caseGuid, QStringLiteral("@01"));
    const rules::Options expected{{QStringLiteral("emp_guid"), kLee},
                                  {QStringLiteral("case_guid"), caseGuid},
                                  {QStringLiteral("case_input"), QStringLiteral("0")},
                                  {QStringLiteral("emp_select"), QStringLiteral("1")},
                                  {QStringLiteral("hour_rate_input"), QStringLiteral("0")}};
    EXPECT_EQ(led, expected);
    // Index 3 is emp_select, the one option looked at for the other group. Options keeps its
    // order, so a new entry put before it would shift this index and break the comparison above as
    // well.
    EXPECT_EQ(rules::NewItemOptions(kLee, caseGuid, QStringLiteral("@02"))[3].second, QStringLiteral("0"));
}

TEST(HourChargeMgmtRules, TheReportGetsIsoDatesInItsOrderOfOptions)
{
    struct Row
    {
        const char *name;
        QDateTime value;
        QString text;
    };
    // A time of exactly 00:00:00 is dropped and leaves the bare date; other times follow after a
    // space. A null value gives an empty string, not today's date.
    const Row rows[] = {
        {"midnight: the date alone", QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QStringLiteral("2026-03-05")},
        {"a time of day", QDateTime(QDate(2026, 12, 31), QTime(15, 4, 9)), QStringLiteral("2026-12-31 15:04:09")},
        {"no value", QDateTime(), QString()},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::ReportDate(row.value), row.text) << row.name;

    // dtTo stays unset on purpose: to_date must then still be sent, with an empty value, so the
    // count and order of options do not depend on the filter. The day of printing is passed in,
    // which keeps the result independent of the clock.
    rules::LoadedFilter filter;
    filter.sCaseGUID = QStringLiteral("{CA5E7200-0000-0000-0000-000000000001}");
    filter.sCaseID = QStringLiteral("2026-民-0007");
    filter.dtFrom = QDate(2026, 12, 1);
    const rules::Options options = rules::ReportOptions(filter, QStringLiteral("/tmp/t/rpt~X~.tmp"), QDate(2027, 1, 2));
    const rules::Options expected{{QStringLiteral("rpt_id"), QStringLiteral("PelkRptService.CaseHourChargeList")},
                                  {QStringLiteral("query_data"), QStringLiteral("0")},
                                  {QStringLiteral("query_param"), QStringLiteral("0")},
                                  {QStringLiteral("rpt_data_file"), QStringLiteral("/tmp/t/rpt~X~.tmp")},
                                  {QStringLiteral("from_date"), QStringLiteral("2026-12-01")},
                                  {QStringLiteral("to_date"), QString()},
                                  {QStringLiteral("stat_date"), QStringLiteral("2027-01-02")},
                                  {QStringLiteral("case_id"), QStringLiteral("2026-民-0007")},
                                  {QStringLiteral("case_guid"), QStringLiteral("{CA5E7200-0000-0000-0000-000000000001}")}};
    EXPECT_EQ(options, expected);

    // The folder is given with its closing slash, and the result has one slash between folder and
    // name.
    const QString file = rules::ReportDataFile(QStringLiteral("/tmp/pelk/"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_EQ(file, QStringLiteral("/tmp/pelk/rpt~0123456789ABCDEF0123456789ABCDEF~.tmp"));
}
