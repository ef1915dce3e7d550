// SPDX-License-Identifier: GPL-3.0-or-later
// The shaping of the two case forms' data: the client's name by kind, the gender in words, the long
// texts in pieces and whole, the hourly-rate text, the fee columns, the contacts without client and
// opposing party, and the init data.
#include "CaseFormData.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

namespace {

using CaseFormData::Form;

// Checks how CaseFormData turns engine answers into the data of the two case forms, on strings
// alone, with no engine or host. A test builds its input with rowOf and dataOf; shape passes it to
// Shape and unpacks the two results, the dataset with one case row and the contacts, and the init
// data, into an Out whose items the test compares. Each case takes a fresh Out, because shape
// appends to the contact lists. HourRateText, Pieces and PadText are also called directly.
const QString kCase = QStringLiteral("{0D000000-0000-0000-0000-0000000000CA}");

// A column left out of cols is missing from the row, which is not the same as a column with an
// empty value; the tables below use both.
QString rowOf(const std::vector<std::pair<QString, QString>> &cols, const QString &tag = QStringLiteral("row"))
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cols)
        items.Add(name, value);
    QString xml;
    items.Save(xml, tag, QStringLiteral("col"));
    return xml;
}

// Data XML of rows as the engine answers a function.
QString dataOf(const std::vector<std::vector<std::pair<QString, QString>>> &rows)
{
    // The name d serves to get the rows back out of this one dataset and has no link to the names
    // in Shape's result.
    PcuDataset data;
    data.AddData(QStringLiteral("d"));
    for (const auto &row : rows)
        data.AddDataRow(QStringLiteral("d"), rowOf(row));
    QString xml;
    data.GetData(QStringLiteral("d"), xml);
    return xml;
}

// The three contact lists run in parallel: the entries at one index belong to the same contact
// row, in the order of the dataset.
struct Out
{
    PcuGeneralItems caseRow;
    QStringList contactTypes;
    QStringList contactNames;
    QStringList contactPhones;
    PcuGeneralItems init;
};

// Fills a parameter and returns nothing, because the ASSERT macros need a void function. They end
// this helper but not its caller, so it is called within ASSERT_NO_FATAL_FAILURE; otherwise a test
// would go on with a half-filled Out.
void shape(Out &out, Form form, const QString &caseRow, const QString &rates, const QString &contacts)
{
    const auto shaped = CaseFormData::Shape(form, kCase, caseRow, rates, contacts);
    PcuDataset data;
    ASSERT_TRUE(data.Parse(shaped.datasetXml)) << data.GetLastError().toStdString();
    ASSERT_EQ(data.GetDataRowCount(QStringLiteral("case")), 1);
    QString row;
    ASSERT_TRUE(data.GetDataRow(QStringLiteral("case"), 1, row));
    ASSERT_TRUE(out.caseRow.Parse(row));
    // Rows are numbered from 1, so the loop includes the count itself.
    for (qint32 i = 1; i <= data.GetDataRowCount(QStringLiteral("contact")); ++i) {
        auto cols = data.GetDataRowColItems(QStringLiteral("contact"), i);
        out.contactTypes << cols->GetItemValueByName(QStringLiteral("case_contact_type"));
        out.contactNames << cols->GetItemValueByName(QStringLiteral("contact_name"));
        out.contactPhones << cols->GetItemValueByName(QStringLiteral("contact_tel"));
    }
    ASSERT_TRUE(out.init.Parse(shaped.initXml));
}

QString text(qsizetype n, QChar c = u'字')
{
    return QString(n, c);
}

} // namespace

TEST(CaseFormDataTest, TheCaseRowIsShapedForTheForm)
{
    struct Row
    {
        const char *name;
        std::vector<std::pair<QString, QString>> cols;
        std::vector<std::pair<QString, QString>> expect;
    };
    // 1100 characters and an end mark make 1101. Four pieces of 250 hold the first 1000, and the
    // last 101, with the mark, are found in the whole remark alone.
    const QString longText = text(1100) + QStringLiteral("尾");
    // Of the company flags here, 0 leaves the name in customer_name, while 1, an empty flag and
    // one that is no number move it to customer_name_c. The base pay goes to the column of charge
    // type 3 or 4 with 0 in the other, and an empty type puts 0 in both.
    const std::vector<Row> rows = {
        {"a person keeps the name, gender 1",
         {{"company_flag", "0"}, {"customer_name", "张三"}, {"gender", "1"}},
         {{"customer_name", "张三"}, {"customer_name_c", ""}, {"gender", "男"}}},
        {"a company moves the name, gender 2",
         {{"company_flag", "1"}, {"customer_name", "某某公司"}, {"gender", "2"}},
         {{"customer_name", ""}, {"customer_name_c", "某某公司"}, {"gender", "女"}}},
        {"an empty company flag reads as unknown, gender 3",
         {{"company_flag", ""}, {"customer_name", "王五"}, {"gender", "3"}},
         {{"customer_name", ""}, {"customer_name_c", "王五"}, {"gender", ""}}},
        {"a company flag that is no number reads as unknown",
         {{"company_flag", "x"}, {"customer_name", "赵六"}},
         {{"customer_name", ""}, {"customer_name_c", "赵六"}}},
        {"no description", {{"case_desc", ""}},
         {{"case_desc1", ""}, {"case_desc2", ""}, {"case_desc", ""}}},
        {"250 characters are one piece", {{"case_desc", text(250)}},
         {{"case_desc1", text(250)}, {"case_desc2", ""}, {"case_desc", text(250)}}},
        {"251 characters are two", {{"case_solution", text(251)}},
         {{"case_solution1", text(250)}, {"case_solution2", QStringLiteral("字")}, {"case_solution3", ""}}},
        {"1101 characters: four pieces and the whole text", {{"remark", longText}},
         {{"remark4", text(250)}, {"remark", longText}}},
        {"charge type 3 takes the base pay for the agreed fee",
         {{"charge_type", "3"}, {"charge_base_pay", "5000"}, {"charge_percentage", "8.5"}},
         {{"ct_3_basepay", "5000"}, {"ct_4_basepay", "0"}, {"ct_1_percentage", "8.5"}}},
        {"charge type 4 takes it for the risk fee, its remark the risk agreement",
         {{"charge_type", "4"}, {"charge_base_pay", "2000"}, {"charge_agreement", "胜诉后另付"}},
         {{"ct_3_basepay", "0"}, {"ct_4_basepay", "2000"}, {"charge_agreement_caption", "风险代理约定"},
          {"ct_4_agreement1", "胜诉后另付"}}},
        {"by the hour the remark is the fee's remark", {{"charge_type", "2"}, {"charge_agreement", "按月结算"}},
         {{"charge_agreement_caption", "收费备注"}, {"charge_agreement", "按月结算"}}},
        {"an empty charge type takes none", {{"charge_type", ""}, {"charge_base_pay", "2000"}},
         {{"ct_3_basepay", "0"}, {"ct_4_basepay", "0"}, {"charge_agreement_caption", "收费备注"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Out out;
        ASSERT_NO_FATAL_FAILURE(shape(out, Form::InfoForm, rowOf(row.cols), {}, {}));
        // The second argument of the lookup comes back for a column that is not there, so an
        // expected empty text is met by an empty column and not by a missing one.
        for (const auto &[name, value] : row.expect)
            EXPECT_EQ(out.caseRow.GetItemValueByName(name, QStringLiteral("<none>")), value) << name.toStdString();
    }
}

TEST(CaseFormDataTest, HourlyRatesPrintTheStoredDecimalTwoToALine)
{
    struct Row
    {
        const char *name;
        std::vector<std::vector<std::pair<QString, QString>>> rates;
        QString text;
    };
    const QString gap(5, QChar(0x3000));
    // The name is trimmed and filled up to four characters with ideographic spaces, the amount up
    // to eight with plain spaces in front: 300 becomes 300.00 after two spaces, and 2,000.00 fits
    // exactly. Five ideographic spaces follow the first lawyer of a line, a line break the second.
    const std::vector<Row> rows = {
        {"none", {}, {}},
        {"300", {{{"emp_name", "王律"}, {"hour_rate", "300"}}},
         QStringLiteral("王律\u3000\u3000律师：  300.00 /小时") + gap},
        {"300.6 keeps its decimal", {{{"emp_name", " 李明华 "}, {"hour_rate", "300.6000"}}},
         QStringLiteral("李明华\u3000律师：  300.60 /小时") + gap},
        {"2000 is grouped as every amount", {{{"emp_name", "李明华"}, {"hour_rate", "2000"}}},
         QStringLiteral("李明华\u3000律师：2,000.00 /小时") + gap},
        {"two lawyers share a line; a rate that is no number is 0.00, a long name stays whole",
         {{{"emp_name", "王律"}, {"hour_rate", "300"}}, {{"emp_name", "欧阳明华子"}, {"hour_rate", "abc"}}},
         QStringLiteral("王律\u3000\u3000律师：  300.00 /小时") + gap + QStringLiteral("欧阳明华子律师：    0.00 /小时\r\n")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString rates = CaseFormData::HourRateText(dataOf(row.rates));
        EXPECT_EQ(rates, row.text);
        Out out;
        ASSERT_NO_FATAL_FAILURE(shape(out, Form::InfoForm, rowOf({{"case_id", "1"}}), dataOf(row.rates), {}));
        EXPECT_EQ(out.caseRow.GetItemValueByName(QStringLiteral("ct_2_hourrate")), row.text);
        // The texts of this table are shorter than 250 characters, so the first piece equals the
        // whole text.
        EXPECT_EQ(out.caseRow.GetItemValueByName(QStringLiteral("ct_2_hourrate1")), row.text.left(250));
    }
}

TEST(CaseFormDataTest, ContactsLeaveOutClientAndOpposingPartyAndTheFirstOpposingPartyIsInitData)
{
    using Contact = std::vector<std::pair<QString, QString>>;
    const Contact client{{"case_contact_type", "4"}, {"contact_name", "张三"}};
    // Each party prints every number it has stored, each once: mobile, office, home.
    const Contact partyB{{"case_contact_type", "44"}, {"contact_name", "李四"}, {"tel_o", "0755-26660002"},
                         {"tel_h", "010-1"}, {"remark", "首个"}};
    const Contact partyB2{{"case_contact_type", "44"}, {"contact_name", "李五"}};
    const Contact lawyer{{"case_contact_type", "1"}, {"contact_name", "王律"}};
    // The office and home numbers are the same, so the expected phone text has that number once,
    // after the mobile number.
    const Contact witness{{"case_contact_type", "6"}, {"contact_name", "证人甲"}, {"tel_m", "13900000006"},
                          {"tel_o", "0755-26660006"}, {"tel_h", "0755-26660006"}};
    struct Row
    {
        const char *name;
        std::vector<Contact> contacts;
        QStringList names;
        QStringList phones;
        QString partyB;
    };
    // When no contact is left to print, eight rows of type 9999 with empty texts take their place.
    // Two contacts are not filled up to eight: the last case expects two names and no more.
    const QStringList eight(8, QString());
    // The witness stays before the lawyer as in the input, so contacts are not sorted by type. Of
    // the two opposing parties, the first gives the init data and the second appears nowhere in
    // the results checked.
    const std::vector<Row> rows = {
        {"none: eight empty lines", {}, eight, eight, {}},
        {"client and opposing party only: eight empty lines", {client, partyB}, eight, eight, QStringLiteral("李四")},
        {"two opposing parties, a witness and a lawyer", {partyB, client, witness, partyB2, lawyer},
         {QStringLiteral("证人甲"), QStringLiteral("王律")}, {QStringLiteral("13900000006，0755-26660006"), QString()},
         QStringLiteral("李四")},
    };
    for (const Form form : {Form::InfoForm, Form::CoverPage}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            Out out;
            ASSERT_NO_FATAL_FAILURE(shape(out, form, rowOf({{"case_id", "2026-1"}, {"company_flag", "0"}}), {},
                                          dataOf(row.contacts)));
            EXPECT_EQ(out.contactNames, row.names);
            EXPECT_EQ(out.contactPhones, row.phones);
            if (row.names == eight) {
                EXPECT_EQ(out.contactTypes, QStringList(8, QStringLiteral("9999")));
            }
            EXPECT_EQ(out.init.GetItemValueByName(QStringLiteral("party_b_name")), row.partyB);
            if (!row.partyB.isEmpty()) {
                EXPECT_EQ(out.init.GetItemValueByName(QStringLiteral("party_b_phone")),
                          QStringLiteral("0755-26660002，010-1"));
                EXPECT_EQ(out.init.GetItemValueByName(QStringLiteral("party_b_remark")), QStringLiteral("首个"));
            }
        }
    }
}

TEST(CaseFormDataTest, TheInitDataListsItsItemsInEachFormsOrder)
{
    // dealership_values is given in small letters, but the init data lists it in capitals. The
    // three party_b items are expected too although no contacts are passed. The forms differ in
    // whether case_abroad_type comes before or after DEALERSHIP_VALUES.
    const QString row = rowOf({{"case_id", "2026-1"}, {"company_flag", "1"}, {"case_type", "1"}, {"case_role", "2"},
                               {"case_phase", "3"}, {"charge_type", "2"}, {"case_legal_aid_flag", "1"},
                               {"case_abroad_type", "5"}, {"dealership_values", "代为起诉"}});
    const struct
    {
        Form form;
        QStringList names;
    } rows[] = {
        {Form::InfoForm,
         {"case_id", "company_flag", "case_type", "case_role", "case_phase", "charge_type", "case_legal_aid_flag",
          "case_abroad_type", "DEALERSHIP_VALUES", "party_b_name", "party_b_phone", "party_b_remark"}},
        {Form::CoverPage,
         {"case_id", "company_flag", "case_type", "case_role", "case_phase", "charge_type", "case_legal_aid_flag",
          "DEALERSHIP_VALUES", "case_abroad_type", "party_b_name", "party_b_phone", "party_b_remark"}},
    };
    for (const auto &r : rows) {
        Out out;
        ASSERT_NO_FATAL_FAILURE(shape(out, r.form, row, {}, {}));
        QStringList names;
        for (const auto &item : out.init)
            names << item->Name();
        EXPECT_EQ(names, r.names);
        EXPECT_EQ(out.init.GetItemValueByName(QStringLiteral("DEALERSHIP_VALUES")), QStringLiteral("代为起诉"));
        // The cover page has no fee columns.
        EXPECT_EQ(out.caseRow.GetItemByName(QStringLiteral("ct_3_basepay")) != nullptr, r.form == Form::InfoForm);
    }
}

TEST(CaseFormDataTest, PiecesNeverSplitACharacterOutsideTheBasicPlane)
{
    // One character, but two QChar units, a surrogate pair. The sizes below count units.
    const QString pair = QStringLiteral("\U00020000");
    struct Row
    {
        const char *name;
        QString text;
        QList<qsizetype> sizes;
    };
    // In the last case the text has 249 + 2 + 10 units, and a cut at 250 would fall between the
    // halves of the pair. The cut moves back by one, which gives pieces of 249 and 12.
    const std::vector<Row> rows = {
        {"empty", {}, {0, 0, 0, 0}},
        {"600 characters", text(600), {250, 250, 100, 0}},
        {"a pair across the first cut moves whole to the second piece", text(249) + pair + text(10), {249, 12, 0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The result has four entries even for an empty text, the unused ones being empty, so a
        // caller can fill four columns without a check of the size.
        const QStringList pieces = CaseFormData::Pieces(row.text, 250, 4);
        QList<qsizetype> sizes;
        for (const QString &p : pieces)
            sizes << p.size();
        EXPECT_EQ(sizes, row.sizes);
        // Nothing is lost or doubled at the cuts. Four pieces of 250 can hold no more than 1000
        // units, hence the limit on the right.
        EXPECT_EQ(pieces.join(QString()), row.text.left(1000));
    }
    // The text is trimmed first, so 300.00 counts six characters and gets two spaces in front. A
    // text longer than the width, as the nine digits below, comes back whole, so no digit of an
    // amount is cut off.
    EXPECT_EQ(CaseFormData::PadText(QStringLiteral(" 300.00 "), 8, true, QStringLiteral(" ")), QStringLiteral("  300.00"));
    EXPECT_EQ(CaseFormData::PadText(QStringLiteral("123456789"), 8, true, QStringLiteral("*")), QStringLiteral("123456789"));
}
