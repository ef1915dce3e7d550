// SPDX-License-Identifier: GPL-3.0-or-later
// The contact row without a database: its 44 columns in order, the reading rules (first item of a
// name, trimmed, names without regard to case, the columns taken only when given, the number ranges,
// flags and dates) and the contact helper's notices.
#include "ContactRecord.h"
#include "clsContactHelper.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"
#include "PelkInterfaceEnums.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row of the given columns as the card writes it.
QString rowOf(const std::vector<std::pair<QString, QString>> &cColumns)
{
    // The pairs go in as given, in their order, blanks and case included. The round trip compares
    // whole texts and relies on this.
    PcuGeneralItems row;
    for (const auto &[name, value] : cColumns)
        row.Add(name, value);
    QString xml;
    EXPECT_TRUE(row.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Reads one column back out of a saved row, so that a test can check it without the text of the
// other 43.
QString valueOf(const QString &sRowXml, const QString &sColumn)
{
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(sRowXml)) << sRowXml.toStdString();
    return row.GetItemValueByName(sColumn);
}

// Every column set to a value of its type that differs from the new card's.
std::vector<std::pair<QString, QString>> fullRow()
{
    // The column name is part of each text, so two columns swapped in Read or Save would show up.
    std::vector<std::pair<QString, QString>> columns;
    for (const QString &name : ContactRecord::ColumnNames())
        columns.emplace_back(name, QStringLiteral("甲") + name);
    // These 11 columns hold numbers, flags or a date, where a text such as "甲gender" would not
    // come back as written. nation and nationality sit at the two ends of the qint16 range.
    const std::pair<const char *, const char *> typed[] = {
        {"share_level", "1"},   {"share_content", "7"},   {"company_flag", "1"}, {"contact_type", "2"},
        {"customer_flag", "2"}, {"company_category", "3"}, {"gender", "2"},      {"birthday", "1980-12-31"},
        {"idcard_type", "1"},   {"nation", "-32768"},     {"nationality", "32767"},
    };
    // Bound by reference, so the assignment changes the row itself. A misspelt name in the table
    // would match nothing and leave the text in place, which the round trip would then report.
    for (auto &[name, value] : columns) {
        for (const auto &[typedName, typedValue] : typed) {
            if (name == QLatin1String(typedName))
                value = QString::fromUtf8(typedValue);
        }
    }
    return columns;
}

} // namespace

// The list of names, Read and Save have to agree on the same 44 columns. A column added to only
// one of them breaks this test.
TEST(ContactRecord, FortyFourColumnsRoundTripInOrder)
{
    const auto columns = fullRow();
    // Checked first because the fixed positions below, up to index 42, depend on it.
    ASSERT_EQ(columns.size(), 44u);
    EXPECT_EQ(ContactRecord::ColumnNames().first(), QStringLiteral("_guid_"));
    EXPECT_EQ(ContactRecord::ColumnNames().at(1), QStringLiteral("contact_id"));
    EXPECT_EQ(ContactRecord::ColumnNames().at(42), QStringLiteral("logo_guid"));
    EXPECT_EQ(ContactRecord::ColumnNames().last(), QStringLiteral("remark"));
    const QString written = rowOf(columns);
    ContactRecord record;
    QString why;
    ASSERT_TRUE(record.Read(written, &why)) << why.toStdString();
    EXPECT_TRUE(record.bCompanyFlag);
    // The members are checked as well as the text, since a value merely passed through would also
    // survive the round trip.
    EXPECT_EQ(record.nNation, qint16(-32768));
    EXPECT_EQ(record.nNationality, qint16(32767));
    EXPECT_EQ(record.dBirthday, QDate(1980, 12, 31));
    QString saved;
    ASSERT_TRUE(record.Save(saved));
    // Compares the complete xml, so order, names and the written form of numbers and dates all
    // count.
    EXPECT_EQ(saved, written);
}

// Text that is no number or date isn't an error: Read succeeds and the column falls back to 0 or
// to no date.
TEST(ContactRecord, ReadsFlagsAndDatesByTheirRules)
{
    struct Case
    {
        const char *column;
        const char *given;
        const char *written; // as Save writes it back
    };
    // A flag is true for any number but 0, so "2" and "-1" are both written as 1, while "abc"
    // counts as 0. Dates are written back as year-month-day whatever form was read, dropping a
    // time; 2001-02-31 is no calendar day and becomes empty. "1.0" is read as the number 1.
    const Case cases[] = {
        {"company_flag", "2", "1"},          {"company_flag", "abc", "0"},        {"company_flag", " 0 ", "0"},
        {"company_flag", "-1", "1"},         {"birthday", "", ""},                {"birthday", "2001-02-03", "2001-02-03"},
        {"birthday", "2001/2/3", "2001-02-03"}, {"birthday", "2001-02-31", ""},   {"birthday", "2001-02-03 00:00:00", "2001-02-03"},
        {"birthday", "abc", ""},             {"gender", "abc", "0"},              {"customer_flag", " 2 ", "2"},
        {"nation", "", "0"},                 {"share_level", "1.0", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = '" + c.given + "'");
        ContactRecord record;
        // Start values that differ from the expected empty date and 0, so a column that Read
        // skipped would be noticed.
        record.dBirthday = QDate(1999, 1, 1);
        record.bCompanyFlag = true;
        const QString column = QString::fromUtf8(c.column);
        QString why;
        ASSERT_TRUE(record.Read(rowOf({{column, QString::fromUtf8(c.given)}}), &why)) << why.toStdString();
        QString saved;
        ASSERT_TRUE(record.Save(saved));
        EXPECT_EQ(valueOf(saved, column), QString::fromUtf8(c.written));
    }
}

// Read is not all or nothing. After a failure the record is a mix of new and old values, so a
// caller must not go on to use or save it as if it were complete.
TEST(ContactRecord, NumberOutOfItsRangeFailsAfterTheEarlierColumns)
{
    struct Case
    {
        const char *column;
        const char *value;
        bool fails;
    };
    // The limits differ by column: nation takes 32767 but not -32769, idcard_type takes
    // -2147483648, and gender fails at 3000000000, which is beyond a 32-bit integer.
    const Case cases[] = {
        {"nation", "70000", true},       {"nation", "-32769", true},        {"nationality", "32768", true},
        {"nation", "32767", false},      {"gender", "3000000000", true},    {"idcard_type", "-2147483648", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        ContactRecord record;
        // remark is the last column, so its old text survives exactly when Read stops early.
        record.sRemark = QStringLiteral("旧备注");
        record.nNationality = 5;
        QString why;
        const bool read = record.Read(rowOf({{QStringLiteral("display_name"), QStringLiteral("张三")},
                                             {QStringLiteral("tel_o"), QStringLiteral("010-1")},
                                             {QString::fromUtf8(c.column), QString::fromUtf8(c.value)},
                                             {QStringLiteral("remark"), QStringLiteral("新备注")}}),
                                      &why);
        EXPECT_EQ(read, !c.fails);
        // The reason is filled only on failure and is the same text for each of these columns.
        EXPECT_EQ(why, c.fails ? QStringLiteral("溢出") : QString());
        // The columns before the failing one are taken, those after it are not.
        EXPECT_EQ(record.sDisplayName, QStringLiteral("张三"));
        EXPECT_EQ(record.sTelO, QStringLiteral("010-1"));
        EXPECT_EQ(record.sRemark, c.fails ? QStringLiteral("旧备注") : QStringLiteral("新备注"));
    }
}

// A row with few columns is not a partial update. Of the 44 columns 17 keep their value when
// missing and the other 27 are emptied, so a caller has to supply those again or lose them.
TEST(ContactRecord, MissingColumnsEmptyButTheSeventeenKept)
{
    ContactRecord record;
    ASSERT_TRUE(record.Read(rowOf(fullRow())));
    // Read into the record that is already full. The two columns given here are among the 27,
    // which leaves 25 to be emptied, the birthday included.
    ASSERT_TRUE(record.Read(rowOf({{QStringLiteral("_guid_"), QStringLiteral("{C1}")},
                                   {QStringLiteral("display_name"), QStringLiteral("新名")}})));
    QString saved;
    ASSERT_TRUE(record.Save(saved));
    // These are the columns taken only when the row has them. They include text columns such as
    // job_title and a_city, so the type of a column doesn't tell whether it is kept.
    const QStringList kept{
        QStringLiteral("charge_emp_guid"), QStringLiteral("share_level"),  QStringLiteral("share_content"),
        QStringLiteral("company_flag"),    QStringLiteral("contact_type"), QStringLiteral("customer_flag"),
        QStringLiteral("company_category"), QStringLiteral("company_guid"), QStringLiteral("company_name"),
        QStringLiteral("job_title"),       QStringLiteral("a_country"),    QStringLiteral("a_province"),
        QStringLiteral("a_city"),          QStringLiteral("gender"),       QStringLiteral("idcard_type"),
        QStringLiteral("nation"),          QStringLiteral("nationality"),
    };
    ASSERT_EQ(kept.size(), 17);
    for (const auto &[name, value] : fullRow()) {
        SCOPED_TRACE(name.toStdString());
        // The two given columns are tested first, then the kept ones, whose expected value is the
        // one from the first read.
        const QString expected = name == u"_guid_"          ? QStringLiteral("{C1}")
                                 : name == u"display_name"  ? QStringLiteral("新名")
                                 : kept.contains(name)      ? value
                                                            : QString();
        EXPECT_EQ(valueOf(saved, name), expected);
    }
}

// Blanks are trimmed from names and values alike, and only col elements count: in the "other tag"
// case the item is passed over and the col gives 甲.
TEST(ContactRecord, NamesTrimmedWithoutRegardToCaseTheFirstWinning)
{
    struct Case
    {
        const char *name;
        QString xml;
        bool read;
        QString displayName;
    };
    // A blank text counts as a row without columns: Read succeeds and empties the name. The last
    // two cases fail and keep 旧. In the unclosed row the col itself is complete but still not
    // taken, so the xml is parsed as a whole before any column is set, unlike a number out of
    // range.
    const Case cases[] = {
        {"first of two", "<row><col name='display_name' value='甲'/><col name='display_name' value='乙'/></row>", true, "甲"},
        {"upper case", "<row><col name='DISPLAY_NAME' value='甲'/></row>", true, "甲"},
        {"blanks", "<row><col name=' display_name ' value='  甲 '/></row>", true, "甲"},
        {"empty name first", "<row><col name='' value='乙'/><col name='display_name' value='甲'/></row>", true, "甲"},
        {"other tag", "<row><item name='display_name' value='甲'/><col name='display_name' value='乙'/></row>", true, "甲"},
        {"blank text", "  ", true, ""},
        {"no xml", "display_name=甲", false, "旧"},
        {"unclosed", "<row><col name='display_name' value='甲'/>", false, "旧"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactRecord record;
        // An old value tells "emptied" from "left alone".
        record.sDisplayName = QStringLiteral("旧");
        QString why;
        EXPECT_EQ(record.Read(c.xml, &why), c.read);
        // A reason is given exactly when Read fails.
        EXPECT_EQ(why.isEmpty(), c.read);
        EXPECT_EQ(record.sDisplayName, c.displayName);
    }
}

// None is the section of columns such as the keys, the share settings and the logo. A column's
// prefix or place in the row doesn't decide: contact_id is Info, charge_emp_guid has a section of
// its own.
TEST(ContactRecord, SectionsOfTheColumns)
{
    using S = ContactRecord::Section;
    // BIRTHDAY stands for the lookup without regard to case.
    const std::pair<const char *, S> cases[] = {
        {"_guid_", S::None},        {"create_emp_guid", S::None}, {"share_level", S::None},
        {"share_content", S::None}, {"logo_guid", S::None},       {"emp_id", S::None},
        {"contact_id", S::Info},    {"BIRTHDAY", S::Info},        {"charge_emp_guid", S::ChargeEmp},
        {"tel_o", S::Contact},      {"a_city", S::Contact},       {"remark", S::Remark},
    };
    for (const auto &[column, section] : cases)
        EXPECT_EQ(ContactRecord::ColumnSection(QString::fromUtf8(column)), section) << column;
}

namespace {

// Makes the two notice methods public so the test can call them directly, without a contact being
// saved.
class NotifyingHelper : public clsContactHelper
{
public:
    using clsContactHelper::prvNotifyContactChange;
    using clsContactHelper::prvNotifyContactLogChange;
};

} // namespace

// The method called decides the id (1000 for contacts, 1001 for logs), and the change type decides
// which of the three signals is sent.
TEST(ContactHelperNotices, ContactsOn1000AndLogsOn1001)
{
    // Declared before the helper, so it is destroyed after it and the helper never holds a dead
    // listener.
    DataChangeListener listener;
    QStringList heard;
    // Connected without a receiver object, so the lambda runs directly during the signal and heard
    // is complete when the notice returns. data and param are filled in by one arg call, so a
    // percent sign in data can't be taken for a place marker.
    QObject::connect(&listener, &DataChangeListener::DataAdded, [&](qint32 id, const QString &data, const QString &param) {
        heard << QStringLiteral("added %1 %2 %3").arg(id).arg(data, param);
    });
    QObject::connect(&listener, &DataChangeListener::DataUpdated, [&](qint32 id, const QString &data, const QString &param) {
        heard << QStringLiteral("updated %1 %2 %3").arg(id).arg(data, param);
    });
    QObject::connect(&listener, &DataChangeListener::DataDeleted, [&](qint32 id, const QString &data, const QString &param) {
        heard << QStringLiteral("deleted %1 %2 %3").arg(id).arg(data, param);
    });
    NotifyingHelper helper;
    QString row = QStringLiteral("<row/>");
    QString none;
    // Nobody listening: dropped.
    helper.prvNotifyContactChange(PELK_DCT_DATAADDED, QStringLiteral("{C1}"), row);
    // From here on notices arrive. The one before is not kept for later, so four calls give three
    // entries.
    helper.SetDataChangeListener(&listener);
    helper.prvNotifyContactChange(PELK_DCT_DATAADDED, QStringLiteral("{C1}"), row);
    helper.prvNotifyContactChange(PELK_DCT_DATAUPDATED, QStringLiteral("{C1}"), row);
    helper.prvNotifyContactLogChange(PELK_DCT_DATADELETED, QStringLiteral("{L1}"), none);
    // The whole list is compared, which also fixes the order and rules out extra signals. The
    // empty row of the log notice leaves the blank at the end of the last entry.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("added 1000 {C1} <row/>"), QStringLiteral("updated 1000 {C1} <row/>"),
                                  QStringLiteral("deleted 1001 {L1} ")}));
}
