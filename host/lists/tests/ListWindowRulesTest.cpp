// SPDX-License-Identifier: GPL-3.0-or-later
// The result-list windows' rules without widgets: the options they read, what a find answer shows and
// the five kinds' configurations.
#include "ListWindowRules.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

namespace {

namespace rules = phost::ListWindowRules;

// Lets PcuGeneralItems write the options text, with "option" as the root and "item" for the
// entries, so the rules are tested on what that class really saves. The broken text in the options
// test imitates the same two names by hand.
QString optionsXml(const std::vector<std::pair<QString, QString>> &items)
{
    PcuGeneralItems options;
    for (const auto &[name, value] : items)
        options.Add(name, value);
    QString xml;
    options.Save(xml, QStringLiteral("option"), QStringLiteral("item"));
    return xml;
}

// The dataset is taken by non-const reference because it is saved directly. The result of Save is
// not looked at, so a failed save shows up in the expectations that use the text.
QString saved(PcuDataset &dataset)
{
    QString xml;
    dataset.Save(xml);
    return xml;
}

} // namespace

// ReadOptions has to tell an option that was not given from one given empty or as zero. Each row
// checks both values, so setting one must not invent the other.
TEST(ListWindowRules, OptionsSetTheTitleAndTheFlagOnlyWhenPresent)
{
    struct Row
    {
        const char *name;
        QString xml;
        // std::nullopt means the XML had no title, an empty string means it had an empty one.
        // Comparing the optionals checks presence as well as value.
        std::optional<QString> title;
        std::optional<bool> flag;
    };
    // The flag is read as a number: 1 and 2 give true, 0 and "abc" give false, and a missing item
    // gives no value. XML that cannot be parsed counts as if neither option was there.
    const Row rows[] = {
        {"both", optionsXml({{QStringLiteral("title"), QStringLiteral("卷宗搜索结果")}, {QStringLiteral("deletefile"), QStringLiteral("1")}}),
         QStringLiteral("卷宗搜索结果"), true},
        {"an empty title", optionsXml({{QStringLiteral("title"), QString()}}), QString(), std::nullopt},
        {"deletefile 2", optionsXml({{QStringLiteral("deletefile"), QStringLiteral("2")}}), std::nullopt, true},
        {"deletefile 0", optionsXml({{QStringLiteral("deletefile"), QStringLiteral("0")}}), std::nullopt, false},
        {"deletefile abc", optionsXml({{QStringLiteral("deletefile"), QStringLiteral("abc")}}), std::nullopt, false},
        {"neither", optionsXml({{QStringLiteral("file"), QStringLiteral("/tmp/x.xml")}}), std::nullopt, std::nullopt},
        {"no XML", QStringLiteral("<option><item"), std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const rules::Options options = rules::ReadOptions(row.xml);
        EXPECT_EQ(options.sTitle, row.title);
        EXPECT_EQ(options.bDeleteFile, row.flag);
    }
}

// Three outcomes: a "result" block is taken out alone, a dataset without one comes back as it was,
// and text that is no dataset gives an empty string.
TEST(ListWindowRules, AFindAnswerShowsItsResultBlock)
{
    PcuDataset withResult;
    const QString rows = QStringLiteral("<data><row><col name='_guid_' value='{A}'/></row></data>");
    ASSERT_TRUE(withResult.AddData(QStringLiteral("result"), rows));
    const QString found = rules::FindResultData(saved(withResult));
    PcuDataset back;
    // The found text is a bare data block, not a document, so it is wrapped in a dataset element
    // before it can be parsed again. The block index counts from 1.
    ASSERT_TRUE(back.Parse(QStringLiteral("<dataset>") + found + QStringLiteral("</dataset>")));
    EXPECT_EQ(back.GetDataRowCountByIndex(1), 1);

    PcuDataset other;
    ASSERT_TRUE(other.AddData(QStringLiteral("rows"), rows));
    const QString otherXml = saved(other);
    // The texts are compared character for character, so an answer without the block must not be
    // parsed and written anew in another form.
    EXPECT_EQ(rules::FindResultData(otherXml), otherXml);
    EXPECT_EQ(rules::FindResultData(QStringLiteral("not a dataset <")), QString());
}

// Pins the names and texts other code relies on. An empty find command, as the document list has,
// means the kind has no find.
TEST(ListWindowRules, EveryKindHasItsOwnClassCaptionAndButtons)
{
    struct Row
    {
        rules::Kind kind;
        QString className;
        QString caption;
        QString find;
        QStringList buttons;
    };
    const Row rows[] = {
        {rules::Kind::Doc, QStringLiteral("frmCHLListDoc"), QStringLiteral("卷宗文档列表 - 查找结果"), {},
         {QStringLiteral("cmdView"), QStringLiteral("cmdEdit"), QStringLiteral("cmdActionPush")}},
        {rules::Kind::Tpl, QStringLiteral("frmCHLListTpl"), QStringLiteral("文档模板列表 - 查找结果"),
         QStringLiteral("tpl.finditems"), {QStringLiteral("cmdOpenPush"), QStringLiteral("cmdView")}},
        {rules::Kind::Contact, QStringLiteral("frmCHLListContact"), QStringLiteral("联系人列表 - 查找结果"),
         QStringLiteral("con.finditems"), {QStringLiteral("cmdViewContact"), QStringLiteral("cmdEditContact")}},
        {rules::Kind::Case, QStringLiteral("frmCHLListCase"), QStringLiteral("卷宗列表 - 查找结果"),
         QStringLiteral("case.finditems"), {QStringLiteral("cmdOpen")}},
        {rules::Kind::Mat, QStringLiteral("frmCHLListMat"), QStringLiteral("法律资料列表 - 查找结果"),
         QStringLiteral("mat.finditems"), {QStringLiteral("cmdEdit"), QStringLiteral("cmdView")}},
    };
    // A kind added to Kinds() without a row here stops the test at this point.
    ASSERT_EQ(rules::Kinds().size(), std::size(rows));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className.toStdString());
        const rules::KindConfig &config = rules::Config(row.kind);
        EXPECT_EQ(config.sClassName, row.className);
        EXPECT_EQ(config.sCaption, row.caption);
        EXPECT_EQ(config.sFindCommand, row.find);
        QStringList names;
        for (const rules::ActionButton &b : config.cButtons)
            names.append(b.sName);
        // Right to left from the close button.
        EXPECT_EQ(names, row.buttons);
        // Columns are configured exactly for the kinds shown in a data list; the other list types
        // must leave them empty.
        EXPECT_EQ(config.sColumns.isEmpty(), config.eList != rules::ListType::Data);
    }
}

// The column definition is checked as plain text: how many columns there are, and that some fields
// are named exactly.
TEST(ListWindowRules, TheDataListsColumnsReadTheFieldsTheirRowsCarry)
{
    struct Row
    {
        rules::Kind kind;
        qint32 count;
        QStringList fields;
    };
    const Row rows[] = {
        {rules::Kind::Doc, 22, {QStringLiteral("approval_flag"), QStringLiteral("protect_icon"), QStringLiteral("case_guid")}},
        {rules::Kind::Tpl, 14, {QStringLiteral("tpl_release_date"), QStringLiteral("tpl_update_date")}},
        {rules::Kind::Mat, 9, {QStringLiteral("mat_type"), QStringLiteral("mat_type_icon")}},
    };
    for (const Row &row : rows) {
        const QString def = rules::Config(row.kind).sColumns;
        // The blank after "<col" keeps an element whose name merely begins with those letters from
        // being counted.
        EXPECT_EQ(def.count(QStringLiteral("<col ")), row.count);
        // Both quotes belong to the searched text, so the whole field name must match:
        // field='mat_type_icon' does not satisfy the search for mat_type.
        for (const QString &field : row.fields)
            EXPECT_TRUE(def.contains(QStringLiteral("field='") + field + u'\'')) << field.toStdString();
    }
    // The caption holds wide spaces between its two characters, which must survive edits of the
    // definition.
    EXPECT_TRUE(rules::Config(rules::Kind::Doc).sColumns.contains(QStringLiteral("caption='标　　题'")));
}

// An icon's id is 65536 plus its icon_type, and its name is "file." plus the icon_code. Type 3
// gives 65539 and type 12 gives 65548.
TEST(ListWindowRules, FileTypeIconsStandUnderTheBasePlusTheirType)
{
    // The third row repeats type 3 with the code "docx". The first row already holds 65539, so the
    // repeat adds no icon and four rows yield three.
    const QString types = QStringLiteral(
        "<data><row><col name='_type_' value='1'/><col name='icon_type' value='3'/><col name='icon_code' value='doc'/></row>"
        "<row><col name='_type_' value='2'/><col name='icon_type' value='x'/><col name='icon_code' value='unknown'/></row>"
        "<row><col name='_type_' value='3'/><col name='icon_type' value='3'/><col name='icon_code' value='docx'/></row>"
        "<row><col name='_type_' value='4'/><col name='icon_type' value='12'/><col name='icon_code' value='pdf'/></row>"
        "</data>");
    const std::vector<rules::FileTypeIcon> icons = rules::FileTypeIcons(types);
    // Fatal on purpose, since the lines below index the vector without a check.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].nID, 65539);
    EXPECT_EQ(icons[0].sIconID, QStringLiteral("file.doc"));
    // A type that is no number stands under the base.
    EXPECT_EQ(icons[1].nID, 65536);
    EXPECT_EQ(icons[1].sIconID, QStringLiteral("file.unknown"));
    EXPECT_EQ(icons[2].nID, 65548);
    EXPECT_TRUE(rules::FileTypeIcons(QStringLiteral("<data/>")).empty());
}
