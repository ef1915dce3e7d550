// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's case record and dataset: the blocks as written, read back and refused, through
// real dataset XML.
#include "NewCaseDataset.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "MessageRecorder.h"
#include "XmlDocument.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include "PelkConvert.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Cols = std::vector<std::pair<QString, QString>>;

// The columns of every row of the block, in order.
std::vector<Cols> RowsOf(const QString &sBlockXml)
{
    pelk::xml::Document doc;
    // The ASSERT macros work only in functions returning void, so a parse failure is recorded here
    // with the XML and the caller's checks carry on.
    EXPECT_TRUE(doc.loadXml(sBlockXml)) << sBlockXml.toStdString();
    std::vector<Cols> rows;
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row"))) {
        // The columns stay a list of pairs rather than a map, so their order and any column
        // written twice remain visible to the tests.
        Cols cols;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            cols.emplace_back(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
        rows.push_back(cols);
    }
    return rows;
}

// Keeps the order and the repeats, which the tests on the case block compare and count.
QStringList NamesOf(const Cols &cols)
{
    QStringList names;
    for (const auto &c : cols)
        names << c.first;
    return names;
}

// Returns the first column with exactly this name. The marker for an absent column differs from an
// empty value, so expecting "" also proves that the column was written.
QString ValueOf(const Cols &cols, const QString &sName)
{
    for (const auto &c : cols)
        if (c.first == sName)
            return c.second;
    return QStringLiteral("<missing>");
}

// Values go into the XML without escaping, so callers must pass text free of markup characters and
// double quotes. The two-argument arg() replaces both markers in one pass, so a percent sign in a
// name is not filled a second time.
QString Row(const Cols &cols)
{
    QString xml = QStringLiteral("<row>");
    for (const auto &[name, value] : cols)
        xml += QStringLiteral("<col name=\"%1\" value=\"%2\"/>").arg(name, value);
    return xml + QStringLiteral("</row>");
}

// The GUID is only the block's own label. Most tests hand the block straight to a reader and leave
// it at "x".
QString Block(const QStringList &rows, const QString &sGuid = QStringLiteral("x"))
{
    return QStringLiteral("<data guid=\"%1\">").arg(sGuid) + rows.join(QString()) + QStringLiteral("</data>");
}

// GUID and case number are fixed because the refusal test checks that exactly these reach the
// record. Extra columns come after the status.
QString CaseRow(const QString &sStatus, const Cols &extra = {})
{
    Cols cols{{QStringLiteral("_guid_"), QStringLiteral("{11111111-2222-3333-4444-555555555555}")},
              {QStringLiteral("case_id"), QStringLiteral("2024-民-0007")},
              {QStringLiteral("case_status"), sStatus}};
    cols.insert(cols.end(), extra.begin(), extra.end());
    return Row(cols);
}

QString ContactRow(const QString &sType, const QString &sName, const Cols &extra = {})
{
    // The last digit of the GUID is the first character of the type, so types 4, 44 and 41.0 all
    // get the same contact GUID. Only the type tells those rows apart.
    Cols cols{{QStringLiteral("contact_guid"), QStringLiteral("{C0000000-0000-0000-0000-00000000000") + sType.left(1) + u'}'},
              {QStringLiteral("display_name"), sName},
              {QStringLiteral("case_contact_type"), sType}};
    cols.insert(cols.end(), extra.begin(), extra.end());
    return Row(cols);
}

// The order matters, since the tests compare the whole list. case_id and start_date are not in it
// because a fresh record has neither; the test that sets them adds them.
const QStringList kDefaultCaseColumns{
    "_guid_", "case_status", "create_emp_guid", "charge_emp_guid", "case_type", "case_legal_aid_flag",
    "case_abroad_type", "case_category_guid", "case_category", "case_reason_cat_guid", "case_reason_guid",
    "case_reason_note", "case_phase", "case_role", "case_role_opposing_name", "take_type", "case_name", "case_desc",
    "case_solution", "case_value", "charge_type", "charge_base_pay", "charge_percentage", "charge_agreement",
    "case_agreement_file_guid", "case_agreement_tpl_guid", "dealership_values"};

} // namespace

// A record nobody has touched must already give complete rows, because the wizard's defaults are
// stored as ordinary column values.
TEST(NewCaseDataset, DefaultsBuildTheCaseAndSfbRows)
{
    NewCaseDataset data;
    QString caseXml;
    QString sfbXml;
    ASSERT_TRUE(data.BuildCaseBlock(caseXml, QString()));
    ASSERT_TRUE(data.BuildSfbBlock(sfbXml));
    const std::vector<Cols> caseRows = RowsOf(caseXml);
    ASSERT_EQ(caseRows.size(), 1u);
    EXPECT_EQ(NamesOf(caseRows[0]), kDefaultCaseColumns);
    EXPECT_FALSE(caseXml.contains(QStringLiteral("index=")));
    // Looked up by name, so the order here is free. The empty _guid_ shows that the column is
    // written even when a new case has no GUID.
    const Cols expected{{"case_status", "10"}, {"case_type", "1"},         {"case_legal_aid_flag", "0"},
                        {"case_abroad_type", "0"}, {"case_phase", "0"},    {"case_role", "0"},
                        {"take_type", "0"},      {"case_value", "0"},      {"charge_type", "1"},
                        {"charge_base_pay", "0"}, {"charge_percentage", "0"}, {"_guid_", ""}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(ValueOf(caseRows[0], name), value) << name.toStdString();

    const std::vector<Cols> sfbRows = RowsOf(sfbXml);
    ASSERT_EQ(sfbRows.size(), 1u);
    // Compared as a whole, names, values and order together, so an added or moved sfb column fails
    // here.
    EXPECT_EQ(sfbRows[0], (Cols{{"sfb_category_guid", ""},
                                {"la_aid_type", "0"},
                                {"la_category_guid", ""},
                                {"la_death_flag", "0"},
                                {"la_handler_type", "3"},
                                {"la_from_type", "1"}}));
}

TEST(NewCaseDataset, CaseNumberAmountsAndIntakeDateAsWritten)
{
    NewCaseDataset data;
    data.Data().caseId = QStringLiteral("2024-民-0001");
    // The three amounts check that numbers are written without padding or grouping: 1234.5, 12000
    // and 3.25.
    data.Data().caseValue = 1234.5;
    data.Data().chargeBasePay = 12000;
    data.Data().chargePercentage = 3.25;
    data.Data().startDate = QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0));
    QString caseXml;
    ASSERT_TRUE(data.BuildCaseBlock(caseXml, QString()));
    const Cols row = RowsOf(caseXml).at(0);
    QStringList names = kDefaultCaseColumns;
    // A case number goes in directly after _guid_, while the intake date is appended at the end of
    // the row.
    names.insert(1, QStringLiteral("case_id"));
    names << QStringLiteral("start_date");
    EXPECT_EQ(NamesOf(row), names);
    // The column stands at index 14 by default and moves to 15 because case_id was inserted before
    // it.
    EXPECT_EQ(NamesOf(row).indexOf(QStringLiteral("case_role_opposing_name")), 15);
    // The opposing role can come from the record or from the box, but it must be written just
    // once.
    EXPECT_EQ(NamesOf(row).count(QStringLiteral("case_role_opposing_name")), 1);
    EXPECT_EQ(ValueOf(row, "case_id"), QStringLiteral("2024-民-0001"));
    EXPECT_EQ(ValueOf(row, "case_value"), QStringLiteral("1234.5"));
    EXPECT_EQ(ValueOf(row, "charge_base_pay"), QStringLiteral("12000"));
    EXPECT_EQ(ValueOf(row, "charge_percentage"), QStringLiteral("3.25"));
    EXPECT_EQ(ValueOf(row, "start_date"), QStringLiteral("2024-03-05 10:30:00"));
}

TEST(NewCaseDataset, OpposingRoleFallsBackToTheBoxWhenBlank)
{
    // A role made only of blanks counts as not set and gives way to the box, even if the box is
    // empty. Any other stored role wins over the box.
    const struct
    {
        const char *name;
        QString stored;
        QString box;
        QString written;
    } rows[] = {
        {"blank stored role takes the box", QStringLiteral("   "), QStringLiteral("被告"), QStringLiteral("被告")},
        {"blank stored role takes an empty box", QStringLiteral(" "), QString(), QString()},
        {"stored role stays", QStringLiteral("原告"), QStringLiteral("被告"), QStringLiteral("原告")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        NewCaseDataset data;
        data.Data().roleOpposingName = r.stored;
        QString caseXml;
        ASSERT_TRUE(data.BuildCaseBlock(caseXml, r.box));
        EXPECT_EQ(ValueOf(RowsOf(caseXml).at(0), "case_role_opposing_name"), r.written);
        // Building is not read-only: the role that was chosen is also put back into the record, so
        // record and XML agree afterwards.
        EXPECT_EQ(data.Data().roleOpposingName, r.written);
    }
}

TEST(NewCaseDataset, CaseBlockValuesAsRead)
{
    // Reading is lenient for these columns. An amount is read as far as it is a number, so
    // "1,234.50" gives 1, and " 12.34567" is rounded to 12.3457. A take type of 70000 does not fit
    // 16 bits and gives 0 instead of wrapping round to 4464. A date that cannot be read becomes
    // the zero date.
    const struct
    {
        const char *name;
        Cols cols;
        // Each entry brings its own check, because the entries look at different fields of the
        // record.
        std::function<void(const NewCaseDataset::Record &)> check;
    } rows[] = {
        {"amount with grouping stops at the comma", {{"case_value", "1,234.50"}},
         [](const auto &r) { EXPECT_EQ(r.caseValue, 1); }},
        {"amount after a blank rounded to four places", {{"charge_base_pay", " 12.34567"}},
         [](const auto &r) { EXPECT_DOUBLE_EQ(r.chargeBasePay, 12.3457); }},
        {"amount that is no number", {{"charge_percentage", "abc"}, {"case_value", ""}},
         [](const auto &r) {
             // Text without a number gives 0 for an amount and the read still succeeds, whereas
             // the same text as case status makes the read fail.
             EXPECT_EQ(r.chargePercentage, 0);
             EXPECT_EQ(r.caseValue, 0);
         }},
        {"flag 2 is set", {{"case_legal_aid_flag", "2"}}, [](const auto &r) { EXPECT_TRUE(r.legalAidFlag); }},
        {"flag x is clear", {{"case_legal_aid_flag", "x"}}, [](const auto &r) { EXPECT_FALSE(r.legalAidFlag); }},
        {"case type abc reads 0", {{"case_type", "abc"}}, [](const auto &r) { EXPECT_EQ(r.caseType, 0); }},
        {"take type read back", {{"take_type", "3"}}, [](const auto &r) { EXPECT_EQ(r.takeType, 3); }},
        {"take type beyond 16 bits reads 0", {{"take_type", "70000"}}, [](const auto &r) { EXPECT_EQ(r.takeType, 0); }},
        {"intake date", {{"start_date", "2024-03-05 10:30:00"}},
         [](const auto &r) { EXPECT_EQ(r.startDate, QDateTime(QDate(2024, 3, 5), QTime(10, 30))); }},
        {"legacy intake date", {{"start_date", "2024/3/5"}},
         [](const auto &r) { EXPECT_EQ(r.startDate, QDateTime(QDate(2024, 3, 5), QTime(0, 0))); }},
        {"no intake date", {{"start_date", "bald"}},
         [](const auto &r) { EXPECT_EQ(r.startDate, pelk::conv::zeroDateTime()); }},
        {"status as a decimal", {{"charge_type", "2"}}, [](const auto &r) {
             // Every entry is read with the status "30.0", which has to arrive as the whole number
             // 30.
             EXPECT_EQ(r.caseStatus, 30);
             EXPECT_EQ(r.chargeType, 2);
             // Set by a successful read; the refusal test sees it still false.
             EXPECT_TRUE(r.openOnFinish);
         }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Stands before the read so that messages shown meanwhile land in it. A tolerated value
        // must not produce one.
        MessageRecorder messages;
        NewCaseDataset data;
        ASSERT_TRUE(data.ReadCaseBlock(Block({CaseRow(QStringLiteral("30.0"), r.cols)}))) << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(messages.texts().isEmpty());
        r.check(data.Data());
    }
}

TEST(NewCaseDataset, CaseBlockRefusedWithItsMessage)
{
    const struct
    {
        const char *name;
        QString block;
        // Tells whether GUID and case number are already in the record when the read is refused. A
        // failed read can therefore leave a partly filled record, and callers must go by the
        // return value.
        bool keysSet;
    } rows[] = {
        {"empty status", Block({CaseRow(QString())}), true},
        {"status abc", Block({CaseRow(QStringLiteral("abc"))}), true},
        {"status missing", Block({Row({{"_guid_", "{11111111-2222-3333-4444-555555555555}"}, {"case_id", "2024-民-0007"}})}), true},
        {"amount beyond the range", Block({CaseRow(QStringLiteral("10"), {{"case_value", "1e30"}})}), true},
        {"no row", Block({}), false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        MessageRecorder messages;
        NewCaseDataset data;
        EXPECT_FALSE(data.ReadCaseBlock(r.block));
        // One message for each refusal: none would leave the user without a reason, a second would
        // repeat it.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_FALSE(messages.texts().at(0).isEmpty());
        EXPECT_EQ(data.Data().guid.isEmpty(), !r.keysSet);
        EXPECT_EQ(data.Data().caseId, r.keysSet ? QStringLiteral("2024-民-0007") : QString());
        // A refused case must not be marked for opening when the wizard finishes.
        EXPECT_FALSE(data.Data().openOnFinish);
    }
}

TEST(NewCaseDataset, ContactRowsSplitIntoMainAndExtra)
{
    MessageRecorder messages;
    NewCaseDataset data;
    // The rows carry id and creation-time columns in several spellings, and the types are out of
    // order, so both the column clean-up and the sorting into main and extra contacts have
    // something to do.
    const QString block = Block({ContactRow(QStringLiteral("1"), QStringLiteral("律师"), {{"ID", "7"}}),
                                 ContactRow(QStringLiteral("4"), QStringLiteral("客户"), {{"_Create_Time_", "2024-01-01"}}),
                                 ContactRow(QStringLiteral("44"), QStringLiteral("对方")),
                                 ContactRow(QStringLiteral("5"), QStringLiteral("另一客户"), {{"id", "9"}}),
                                 ContactRow(QStringLiteral("41.0"), QStringLiteral("对方律师"))});
    ASSERT_TRUE(data.ReadContactBlock(block)) << messages.texts().join(u'|').toStdString();
    // Returns the types in row order and, on the way, checks each row for leftover id and
    // creation-time columns, so every later use repeats that check.
    auto typesOf = [](const QString &xml) {
        QStringList types;
        for (const Cols &row : RowsOf(xml)) {
            types << ValueOf(row, "case_contact_type");
            for (const QString &name : NamesOf(row))
                EXPECT_TRUE(name.compare(QStringLiteral("id"), Qt::CaseInsensitive) != 0 &&
                            name.compare(QStringLiteral("_create_time_"), Qt::CaseInsensitive) != 0)
                    << name.toStdString();
        }
        return types;
    };
    // Types 1, 4, 44 and 41 are main contacts and come out in the reverse of their order in the
    // block. "41.0" is recognised as 41, but its text stays as it was written.
    EXPECT_EQ(typesOf(data.Data().mainContacts), (QStringList{"41.0", "44", "4", "1"}));
    // Type 5 belongs to none of the main roles and so ends up among the extra contacts.
    EXPECT_EQ(typesOf(data.Data().extraContacts), QStringList{"5"});
    QString built;
    ASSERT_TRUE(data.BuildContactBlock(built));
    EXPECT_EQ(typesOf(built), (QStringList{"41.0", "44", "4", "1", "5"}));
    // The parties of the pages are stored as key contacts, the extra contact is not.
    QStringList flags;
    // ContactRow never writes key_contact_flag, so the values seen here were added by
    // BuildContactBlock.
    for (const Cols &row : RowsOf(built))
        flags << ValueOf(row, "key_contact_flag");
    EXPECT_EQ(flags, (QStringList{"1", "1", "1", "1", "0"}));

    NewCaseDataset empty;
    // Without contacts the block must still be well-formed XML, since RowsOf parses it, and it
    // must replace what built held before.
    ASSERT_TRUE(empty.BuildContactBlock(built));
    EXPECT_TRUE(RowsOf(built).empty());
}

TEST(NewCaseDataset, ContactTypeMustBeANumber)
{
    // Here a number at the start is not enough: "41a" is refused whole, while an amount would be
    // read up to the letter. Empty and blank types fail as well.
    for (const char *type : {"41a", "", " "}) {
        SCOPED_TRACE(type);
        MessageRecorder messages;
        NewCaseDataset data;
        // A valid client row comes first, to show that one bad type refuses the entire block.
        EXPECT_FALSE(data.ReadContactBlock(
            Block({ContactRow(QStringLiteral("4"), QStringLiteral("客户")), ContactRow(QLatin1String(type), QStringLiteral("某人"))})));
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

TEST(NewCaseDataset, DatasetRoundTripKeepsTheCase)
{
    MessageRecorder messages;
    NewCaseDataset data;
    // A reference into data, not a copy, so the change of charge type further down acts on the
    // same record without setting it again.
    NewCaseDataset::Record &r = data.Data();
    r.guid = QStringLiteral("{A0000000-0000-0000-0000-000000000001}");
    r.caseId = QStringLiteral("2024-民-0002");
    r.caseStatus = 30;
    r.caseType = 4;
    r.legalAidFlag = true;
    r.takeType = 2;
    // Holds an ampersand and angle brackets, which survive only if the value is escaped on writing
    // and unescaped on reading.
    r.caseName = QStringLiteral("甲 & 乙 <仲裁>");
    // Four decimals, as many as an amount keeps when it is read, so nothing is lost to rounding.
    r.caseValue = 98765.4321;
    // Charge type 2 is the one that makes BuildDataset write the hourrate block.
    r.chargeType = 2;
    r.startDate = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58));
    r.laDeathFlag = true;
    // Differs from the default of 3, so reading back 0 proves that the value was stored and not
    // just left at its default.
    r.laHandlerType = 0;
    r.mainContacts = Block({ContactRow(QStringLiteral("4"), QStringLiteral("客户"))});
    r.extraContacts = Block({ContactRow(QStringLiteral("5"), QStringLiteral("另一客户"))});
    r.hourRates = Block({Row({{"emp_guid", "{E}"}, {"hour_rate", "800"}})}, QStringLiteral("hourrate"));

    QString datasetXml;
    ASSERT_TRUE(data.BuildDataset(datasetXml, QString()));
    PcuDataset ds;
    ASSERT_TRUE(ds.Parse(datasetXml));
    for (const char *name : {"case", "sfb", "contact", "hourrate"})
        EXPECT_TRUE(ds.ExistData(QLatin1String(name))) << name;

    NewCaseDataset back;
    // Reads into a fresh object, so no value can be left over from the one that wrote the dataset.
    ASSERT_TRUE(back.ReadDataset(datasetXml)) << messages.texts().join(u'|').toStdString();
    const NewCaseDataset::Record &b = back.Data();
    EXPECT_EQ(b.guid, r.guid);
    EXPECT_EQ(b.caseId, r.caseId);
    EXPECT_EQ(b.caseStatus, 30);
    EXPECT_EQ(b.caseType, 4);
    EXPECT_TRUE(b.legalAidFlag);
    EXPECT_EQ(b.takeType, 2);
    EXPECT_EQ(b.caseName, r.caseName);
    EXPECT_DOUBLE_EQ(b.caseValue, 98765.4321);
    EXPECT_EQ(b.startDate, r.startDate);
    EXPECT_TRUE(b.laDeathFlag);
    EXPECT_EQ(b.laHandlerType, 0);
    // Main and extra contacts travel in a single contact block and have to be separated again by
    // their type.
    EXPECT_EQ(RowsOf(b.mainContacts).size(), 1u);
    EXPECT_EQ(RowsOf(b.extraContacts).size(), 1u);
    EXPECT_EQ(ValueOf(RowsOf(b.hourRates).at(0), "hour_rate"), QStringLiteral("800"));

    // Any other charge type leaves the rates out, even when the record holds some.
    r.chargeType = 1;
    ASSERT_TRUE(data.BuildDataset(datasetXml, QString()));
    // Parsing into the same dataset replaces its earlier content; an hourrate block left from the
    // first parse would spoil the next check.
    ASSERT_TRUE(ds.Parse(datasetXml));
    EXPECT_FALSE(ds.ExistData(QStringLiteral("hourrate")));
    EXPECT_TRUE(ds.ExistData(QStringLiteral("contact")));
}

TEST(NewCaseDataset, DatasetWithoutABlockIsRefused)
{
    NewCaseDataset full;
    QString datasetXml;
    // With this charge type all four blocks are written, hourrate included although the record
    // holds no rates. Without it there would be nothing to delete for the last name in the list.
    full.Data().chargeType = 2;
    ASSERT_TRUE(full.BuildDataset(datasetXml, QString()));
    for (const char *missing : {"case", "sfb", "contact", "hourrate"}) {
        SCOPED_TRACE(missing);
        PcuDataset ds;
        ASSERT_TRUE(ds.Parse(datasetXml));
        // Asserted, because a block that was not really removed would make the refusal below
        // meaningless.
        ASSERT_TRUE(ds.DeleteData(QLatin1String(missing)));
        QString lacking;
        ASSERT_TRUE(ds.Save(lacking));
        MessageRecorder messages;
        NewCaseDataset data;
        // The other three blocks are intact, so the refusal can only come from the one that is
        // absent.
        EXPECT_FALSE(data.ReadDataset(lacking));
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_FALSE(data.Data().openOnFinish);
    }
}
