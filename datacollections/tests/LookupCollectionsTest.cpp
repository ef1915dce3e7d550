// SPDX-License-Identifier: GPL-3.0-or-later
// The collections no window opens yet, without a database: transaction descriptions, approval
// reasons with their levels, holidays, employee leave and the finance items, over scripted functions
// and a recording host.
#include "ApprReasonDC.h"
#include "EmpVacationDC.h"
#include "FinanceItems.h"
#include "HolidayDC.h"
#include "TransDescDC.h"

#include "InputTestHost.h"
#include "ListTestSupport.h"
#include "ScriptedDataAccess.h"

#include "PucColumn.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <gtest/gtest.h>

#include <memory>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace lookupcollectionstest {

namespace {

// Builds one <col> element in the attribute order that the definition test compares as plain text,
// so moving an attribute here breaks that comparison. The visible flag fills three attributes
// (visible, selectable and resizable), while editable stays "0" and the caption alignment stays
// "c". The values go in through one arg() call, which replaces the places in a single pass, so a
// caption holding "%3" would not be expanded again. The caption is written as given, without XML
// escaping.
QString Col(const char *field, const QString &caption, int width, char align, bool visible, bool sortable,
            bool removable = false)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("<col field=\"%1\" caption=\"%2\" capalign=\"c\" align=\"%3\" width=\"%4\" visible=\"%5\" "
                          "selectable=\"%5\" removable=\"%6\" resizable=\"%5\" editable=\"0\" sortable=\"%7\"/>")
        .arg(QLatin1String(field), caption, QChar(QLatin1Char(align)), QString::number(width), flag(visible),
             flag(removable), flag(sortable));
}

// Width 4 with no caption is the fixed form of a key or flag column. Passing visible as false also
// turns selectable and resizable to "0".
QString Hidden(const char *field)
{
    return Col(field, QString(), 4, 'l', false, false);
}

// A host that also hands out an option object.
class OptionHost : public InputTestHost
{
public:
    PcuOption option;

    // The caller receives the address of a member, so the pointer is good only while this host
    // lives and must not be deleted. Other object ids go on to the base host.
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        if (eObjID == HOID_OPTION) {
            cObj = &option;
            return true;
        }
        return InputTestHost::QueryObject(eObjID, cObj);
    }
};

// The options of a command as "name=value" in order.
QString Options(const QString &sCmdXml)
{
    // Parsing the command first lets a test compare names, values and their order without
    // depending on how the XML is quoted. For example, an option named guid with the value {H}
    // becomes "guid={H}", and several are joined by commas. A comma inside a value is not marked
    // in the result.
    PcuGeneralItems options;
    options.Parse(sCmdXml);
    QStringList parts;
    for (const PcuGeneralItemPtr &item : options)
        parts << item->Name() + u'=' + item->Value();
    return parts.join(u',');
}

// Each test gets a fresh fixture: a collection made by Make() asks the host for data access and
// options, the engine answers its reads from scripted text, and the list shows the rows. Commands
// end in the host, which records them and then accepts or refuses them by the refusal text. Tests
// therefore check three traces: engine.calls for reads, host.ranCommands for commands and the
// list's model for cells. These traces pile up within one test, so loops clear them before
// counting.
class LookupCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.dataAccess = &engine;
        // The handler reads refusal at the moment a command runs, not when it is installed, so a
        // test can switch from accepting to refusing halfway. An empty text means success, and any
        // other text becomes the command's error.
        host.commands = [this](const QString &, QString &, QString &sError) {
            sError = refusal;
            return refusal.isEmpty();
        };
        // Starts from an "@database" section without entries, the section that SetLevelOption
        // writes to. A failure here is fatal in SetUp, so googletest does not run the test body.
        ASSERT_TRUE(host.option.LoadOptionFromXml(QStringLiteral("<config><section id=\"@database\"/></config>")))
            << host.option.GetLastError().toStdString();
    }

    // ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling test
    // goes on with its next line.
    void SetLevelOption(const QString &sName, const QString &sValue)
    {
        ASSERT_TRUE(host.option.SetOption(sName, sValue, QStringLiteral("@database"), QStringLiteral("caseapproval")));
    }

    template <class T>
    std::unique_ptr<T> Make()
    {
        // The collection gets a plain pointer to the fixture's host. The tests keep the result in
        // a local variable, so the collection is gone before the host is destroyed.
        auto collection = std::make_unique<T>();
        collection->SetHostObject(&host);
        return collection;
    }

    // "[x]", "[ ]" or the cell's text.
    QString Cell(const PucRecord *cRecord, const QString &sField) const
    {
        // The column is found by its field name, so the test does not depend on the column order
        // or on hidden columns.
        const qint32 item = list.GetReportControlColItemIndex(sField);
        const PucRecordModel *model = list.DataListControl()->RecordModel();
        const QModelIndex index = model->IndexOf(cRecord, item);
        // A check state is valid only for cells drawn as a box; a plain text cell gives an invalid
        // variant and its text is returned alone.
        const QVariant box = model->data(index, Qt::CheckStateRole);
        const QString text = model->data(index, Qt::DisplayRole).toString();
        if (!box.isValid())
            return text;
        // The text stays in front of the mark, so a comparison with exactly "[x]" also proves that
        // the box cell shows no text, such as a raw "1".
        return text + (box.toInt() == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
    }

    // Hidden columns are counted too and give their empty captions, so a caller has to skip the
    // leading fixed columns itself.
    QStringList Captions() const
    {
        QStringList captions;
        const PucRecordModel *model = list.DataListControl()->RecordModel();
        for (qint32 i = 0; i < model->ColumnCount(); ++i)
            captions << model->Column(i).caption;
        return captions;
    }

    OptionHost host;
    ScriptedDataAccess engine;
    PucDataList list;
    // Empty accepts commands; any other text refuses each one with that text as the error.
    QString refusal;
};

} // namespace

// Compares whole strings, so a changed width, caption, order or flag in a collection fails here
// and has to be changed in both places on purpose.
TEST_F(LookupCollectionTest, EachCollectionWritesItsColumnDefinitionExactly)
{
    const QString def = QStringLiteral("<def>");
    const QString end = QStringLiteral("</def>");
    struct Case
    {
        const char *name;
        QString columns;
        QString expected;
    };
    // Only the approval reasons are made with a host, because their level columns come from the
    // host's options; with no option set, one level "审批1" is expected. The id column of the
    // finance items is written with Col and not Hidden because it is visible, with width 0. The
    // removable flag is set for two columns only, the last ones of the holidays and of the
    // employee leave.
    const Case cases[] = {
        {"transaction descriptions", TransDescDC().ColumnDefinition(),
         def + Hidden("_guid_") + Col("_desc_", QStringLiteral("财务摘要项目"), 250, 'l', true, true) + end},
        {"approval reasons", Make<ApprReasonDC>()->ColumnDefinition(),
         def + Hidden("_guid_") + Hidden("level_flag") + Hidden("_uid_") +
             Col("_type_", QStringLiteral("编号"), 60, 'l', true, true) +
             Col("_name_", QStringLiteral("审批不通过原因"), 180, 'l', true, true) +
             Col("level_1", QStringLiteral("审批1"), 100, 'c', true, true) + end},
        {"holidays", HolidayDC().ColumnDefinition(),
         def + Hidden("_guid_") + Hidden("from_date") + Hidden("to_date") + Hidden("_type_") +
             Col("_name_", QStringLiteral("节假日"), 90, 'l', true, false) +
             Col("s_from_date", QStringLiteral("开始日期"), 100, 'l', true, false) +
             Col("s_to_date", QStringLiteral("结束日期"), 100, 'l', true, false) +
             Col("lunar_flag", QStringLiteral("农历？"), 60, 'c', true, false) +
             Col("remind_flag", QStringLiteral("提醒？"), 60, 'c', true, false) +
             Col("_desc_", QStringLiteral("详细说明"), 200, 'l', true, false, true) + end},
        {"employee leave", EmpVacationDC().ColumnDefinition(),
         def + Hidden("_guid_") + Hidden("emp_guid") + Hidden("vac_type") +
             Col("emp_name", QStringLiteral("员　工"), 90, 'l', true, false) +
             Col("vac_year", QStringLiteral("年　度"), 50, 'c', true, false) +
             Col("from_date", QStringLiteral("开始日期"), 80, 'r', true, false) +
             Col("to_date", QStringLiteral("结束日期"), 80, 'r', true, false) +
             Col("vac_days", QStringLiteral("年假(天)"), 70, 'c', true, false) +
             Col("used_days", QStringLiteral("已　用"), 70, 'c', true, false) +
             Col("available_days", QStringLiteral("剩　余"), 70, 'c', true, false) +
             Col("remark", QStringLiteral("备　注"), 120, 'l', true, false, true) + end},
        {"finance items", FinanceItems().ColumnDefinition(),
         def + Col("id", QString(), 0, 'l', true, true) + Col("_type_", QStringLiteral("项目序号"), 100, 'l', true, true) +
             Col("_name_", QStringLiteral("项目名称"), 100, 'l', true, true) +
             Col("_desc_", QStringLiteral("备注"), 60, 'l', true, true) + end},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.columns, c.expected) << c.name;
}

// The number of level columns is held between 1 and 30: no count, "0" and "abc" each give one
// level, "3" gives three and "40" gives thirty. A level without its own caption option falls back
// to "审批" and its number.
TEST_F(LookupCollectionTest, ApprovalLevelsComeFromTheHostsOptionsHeldToThirtyLevels)
{
    struct Case
    {
        const char *name;
        const char *count; // nullptr: no option
        QList<std::pair<const char *, QString>> captions;
        QStringList levelCaptions;
    };
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringLiteral("审批") + QString::number(i);
    const Case cases[] = {
        {"no count", nullptr, {}, {QStringLiteral("审批1")}},
        {"zero", "0", {}, {QStringLiteral("审批1")}},
        {"not a number", "abc", {{"Level1", QStringLiteral("部门审批")}}, {QStringLiteral("部门审批")}},
        {"three, the second named", "3", {{"Level2", QStringLiteral("主任<审批> & 'A'")}},
         {QStringLiteral("审批1"), QStringLiteral("主任<审批> & 'A'"), QStringLiteral("审批3")}},
        {"forty", "40", {}, thirty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the options anew drops the captions of the case before. Without it the "Level1"
        // caption of the third case would show up in the fourth, which expects the default "审批1"
        // there.
        ASSERT_TRUE(host.option.LoadOptionFromXml(QStringLiteral("<config><section id=\"@database\"/></config>")));
        if (c.count)
            SetLevelOption(QStringLiteral("LevelCount"), QLatin1String(c.count));
        for (const auto &[name, caption] : c.captions)
            SetLevelOption(QLatin1String(name), caption);
        auto collection = Make<ApprReasonDC>();
        ASSERT_TRUE(collection->InitializeDataList(&list)) << collection->GetLastError().toStdString();
        // The definition reads back with the captions as set.
        const QList<PucColumn> columns = PucColumn::ReadDefinition(collection->ColumnDefinition());
        // Five fixed columns come before the levels, so a count of 3 gives 8 columns and the last
        // field is "level_3". A caption with angle brackets, an ampersand and quotes must survive
        // being written into the XML and read back, which works only if it is escaped on the way.
        // The check is fatal because columns.last() below needs a list that is not empty.
        ASSERT_EQ(columns.size(), 5 + c.levelCaptions.size());
        EXPECT_EQ(Captions().mid(5), c.levelCaptions);
        EXPECT_EQ(columns.last().field, QStringLiteral("level_") + QString::number(c.levelCaptions.size()));
    }
    // Without a host the levels cannot be read: False with the error, and no exception leaves.
    ApprReasonDC lonely;
    // The local collection never gets a host, so the options cannot be reached even though the
    // list itself is usable.
    EXPECT_FALSE(lonely.InitializeDataList(&list));
    EXPECT_EQ(lonely.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
}

TEST_F(LookupCollectionTest, AReasonIsTickedAtTheLevelsOfItsBitsAndABadFlagTicksNone)
{
    // Three levels are set before the list is initialized, because the level columns are created
    // from this count.
    SetLevelOption(QStringLiteral("LevelCount"), QStringLiteral("3"));
    auto collection = Make<ApprReasonDC>();
    ASSERT_TRUE(collection->InitializeDataList(&list));
    struct Case
    {
        const char *flag;
        const char *boxes;
    };
    // Level i is the bit 2^i: the bit of value 1 is no level.
    const Case cases[] = {{"10", "[x] [ ] [x]"}, {"11", "[x] [ ] [x]"}, {"1", "[ ] [ ] [ ]"}, {"14", "[x] [x] [x]"},
                          {"16", "[ ] [ ] [ ]"}, {"", "[ ] [ ] [ ]"},   {"abc", "[ ] [ ] [ ]"}};
    QList<TestRow> rows;
    for (const Case &c : cases) {
        // The suffix gives even the empty flag a key that is not empty, "-key", so its record can
        // be found like the others.
        rows << TestRow{{QStringLiteral("_guid_"), QLatin1String(c.flag) + QStringLiteral("-key")},
                        {QStringLiteral("level_flag"), QLatin1String(c.flag)},
                        {QStringLiteral("_uid_"), QString()},
                        {QStringLiteral("_type_"), QStringLiteral("1")},
                        {QStringLiteral("_name_"), QStringLiteral("材料不全")}};
    }
    // An answer is a pair: the data first, then the error text, which is empty for a read that
    // succeeds.
    engine.answers.insert(QStringLiteral("apprreason.getitems"), {DataXml(rows), {}});
    ASSERT_TRUE(collection->RefreshUI(&list)) << collection->GetLastError().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        const PucRecord *record = list.GetReportRecordByKeyValue(QLatin1String(c.flag) + QStringLiteral("-key"));
        ASSERT_NE(record, nullptr);
        // Flag 10 is 2 + 8, which ticks levels 1 and 3; flag 11 adds only the bit of value 1 and
        // looks the same. Flag 14 is 2 + 4 + 8 and ticks the three boxes. Flag 16 would be level
        // 4, for which there is no column here, so nothing is ticked. An empty or non-numeric flag
        // counts as no level.
        EXPECT_EQ(Cell(record, QStringLiteral("level_1")) + u' ' + Cell(record, QStringLiteral("level_2")) + u' ' +
                      Cell(record, QStringLiteral("level_3")),
                  QLatin1String(c.boxes));
    }
    // The recorder was not cleared in this test, so this also proves that InitializeDataList reads
    // nothing and that the refresh needs a single call without parameters.
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("apprreason.getitems()")}));
}

TEST_F(LookupCollectionTest, HolidayFlagsShowAsBoxesAndADeleteCarriesTheStoredRow)
{
    auto collection = Make<HolidayDC>();
    ASSERT_TRUE(collection->InitializeDataList(&list));
    struct Case
    {
        const char *flag;
        const char *box;
    };
    // Of these texts only "1" ticks a box; the empty text and "x" show an empty box and not an
    // error.
    const Case cases[] = {{"1", "[x]"}, {"0", "[ ]"}, {"", "[ ]"}, {"x", "[ ]"}};
    QList<TestRow> rows;
    for (const Case &c : cases) {
        // One flag text feeds both flag columns, and the "H" in front keeps the key from being
        // empty when the flag is.
        rows << TestRow{{QStringLiteral("_guid_"), QStringLiteral("H") + QLatin1String(c.flag)},
                        {QStringLiteral("_name_"), QStringLiteral("春节")},
                        {QStringLiteral("s_from_date"), QStringLiteral("2026-02-17")},
                        {QStringLiteral("lunar_flag"), QLatin1String(c.flag)},
                        {QStringLiteral("remind_flag"), QLatin1String(c.flag)}};
    }
    engine.answers.insert(QStringLiteral("holiday.getitems"), {DataXml(rows), {}});
    ASSERT_TRUE(collection->RefreshUI(&list)) << collection->GetLastError().toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        const PucRecord *record = list.GetReportRecordByKeyValue(QStringLiteral("H") + QLatin1String(c.flag));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Cell(record, QStringLiteral("lunar_flag")), QLatin1String(c.box));
        EXPECT_EQ(Cell(record, QStringLiteral("remind_flag")), QLatin1String(c.box));
        EXPECT_EQ(Cell(record, QStringLiteral("s_from_date")), QStringLiteral("2026-02-17"));
    }

    struct Delete
    {
        const char *name;
        QString row;
        QString error;
    };
    // Builds the stored row that a delete reads first; only the system flag differs between the
    // cases.
    const auto holiday = [](const char *system) {
        return RowXml({{QStringLiteral("_guid_"), QStringLiteral("{H}")}, {QStringLiteral("_name_"), QStringLiteral("春节")},
                       {QStringLiteral("system_flag"), QLatin1String(system)}});
    };
    // An empty row means the holiday is not stored. Any non-zero number counts as built in, here 1
    // and -1, while "x" counts as zero and so allows the delete.
    const Delete deletes[] = {
        {"unknown", QString(), QStringLiteral("该节假日项目不存在，请核实。")},
        {"built in", holiday("1"), QStringLiteral("该项目系系统内建，不可以被删除。")},
        {"built in by -1", holiday("-1"), QStringLiteral("该项目系系统内建，不可以被删除。")},
        {"ordinary", holiday("0"), QString()},
        {"a flag that is no number", holiday("x"), QString()},
    };
    for (const Delete &d : deletes) {
        SCOPED_TRACE(d.name);
        // Replaces the row of the case before; the single-row function "holiday.getitem" is
        // scripted apart from "holiday.getitems", which filled the list.
        engine.answers[QStringLiteral("holiday.getitem")] = {d.row, {}};
        // Emptied per case, so that a size of 1 below means this delete sent exactly one command.
        host.ranCommands.clear();
        EXPECT_EQ(collection->DeleteItem(QStringLiteral("{H}")), d.error.isEmpty());
        // One collection serves the whole loop, so the accepted case after the refused ones also
        // proves that an old error text is cleared.
        EXPECT_EQ(collection->GetLastError(), d.error);
        if (d.error.isEmpty()) {
            ASSERT_EQ(host.ranCommands.size(), 1);
            EXPECT_TRUE(host.ranCommands[0].startsWith(QStringLiteral("<cmd name=\"mgmt.delholiday\">")));
            // The command carries the stored columns in their order, followed by the item key as
            // guid. The expected flag is picked by the first letter of the case name: "ordinary"
            // stands for "0" and the other accepted case for "x", so renaming a case can change
            // what is expected.
            EXPECT_EQ(Options(host.ranCommands[0]),
                      QStringLiteral("_guid_={H},_name_=春节,system_flag=") + QLatin1String(d.name[0] == 'o' ? "0" : "x") +
                          QStringLiteral(",guid={H}"));
            EXPECT_EQ(host.parents.last(), nullptr);
        } else {
            EXPECT_TRUE(host.ranCommands.isEmpty());
        }
    }
    // A host that refuses the delete: its text.
    refusal = QStringLiteral("Command not implemented - mgmt.delholiday");
    // The engine still holds the last row of the loop, whose flag "x" permits a delete. The call
    // therefore gets past the collection's own checks, and the error can only be the host's text.
    EXPECT_FALSE(collection->DeleteItem(QStringLiteral("{H}")));
    EXPECT_EQ(collection->GetLastError(), refusal);
}

TEST_F(LookupCollectionTest, LeaveStartsAtThePreviousYearAndColoursItsDayCountsByIndex)
{
    auto collection = Make<EmpVacationDC>();
    // A fixed date makes the test independent of the real clock. The first of January 2026 is the
    // edge where the previous year, 2025, is only one day away.
    collection->SetCurrentDate([] { return QDate(2026, 1, 1); });
    ASSERT_TRUE(collection->InitializeDataList(&list));
    const TestRow row{{QStringLiteral("_guid_"), QStringLiteral("{V}")},   {QStringLiteral("emp_name"), QStringLiteral("张明")},
                      {QStringLiteral("vac_year"), QStringLiteral("2025")}, {QStringLiteral("vac_days"), QStringLiteral("10")},
                      {QStringLiteral("used_days"), QStringLiteral("3")},   {QStringLiteral("available_days"), QStringLiteral("7")}};
    engine.answers.insert(QStringLiteral("empvacation.getitems"), {DataXml({row}), {}});
    // The caller asks for 1990, but the recorded call below must show fromyear=2025 and toyear=0,
    // so the year comes from the injected date and not from this parameter.
    ASSERT_TRUE(collection->RefreshUI(&list, QStringLiteral("<row><col name='fromyear' value='1990'/></row>")))
        << collection->GetLastError().toStdString();
    EXPECT_EQ(engine.calls, QStringList({QStringLiteral("empvacation.getitems(fromyear=2025,toyear=0)")}));
    const PucRecord *record = list.GetReportRecordByKeyValue(QStringLiteral("{V}"));
    ASSERT_NE(record, nullptr);
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    for (qint32 item = 0; item < model->ColumnCount(); ++item) {
        SCOPED_TRACE(item);
        const QVariant colour = model->data(model->IndexOf(record, item), Qt::ForegroundRole);
        // Indexes count the hidden columns too: three hidden ones, then name, year and the two
        // dates, which puts the granted days at 7, the used days at 8 and the available days at 9.
        // The other cells must carry no colour of their own in the record.
        switch (item) {
        case 7:
            EXPECT_EQ(colour.value<QBrush>().color(), QColor(0, 128, 0));
            break;
        case 8:
            EXPECT_EQ(colour.value<QBrush>().color(), QColor(128, 0, 0));
            break;
        case 9:
            EXPECT_EQ(colour.value<QBrush>().color(), QColor(0, 0, 255));
            break;
        default:
            EXPECT_FALSE(record->TextColor(item).isValid());
        }
    }
    // Ties the colour index to its column: if a column were inserted in front, this check would
    // fail and show that the indexes above have moved.
    EXPECT_EQ(model->Column(7).caption, QStringLiteral("年假(天)"));

    // No library answers the leave commands: the host's refusal.
    refusal = QStringLiteral("系统不支持该命令：<cmd name=\"mgmt.newempvacation\"/>");
    // The host records a command even when it refuses it, so the text can be checked after the
    // False result.
    EXPECT_FALSE(collection->AddItemUI());
    EXPECT_EQ(collection->GetLastError(), refusal);
    EXPECT_EQ(host.ranCommands.last(), QStringLiteral("<cmd name=\"mgmt.newempvacation\"/>"));
    auto descriptions = Make<TransDescDC>();
    // No row with this key was scripted, yet the command goes out with the key unchanged; whether
    // the item exists is not decided by the collection. It returns False here because the refusal
    // text is still set.
    EXPECT_FALSE(descriptions->EditItemUI(QStringLiteral("{no such}")));
    EXPECT_EQ(host.ranCommands.last(),
              QStringLiteral("<cmd name=\"mgmt.edittransdesc\"><option name=\"guid\" value=\"{no such}\"/></cmd>"));
}

TEST_F(LookupCollectionTest, FinanceItemsTakeTheirTableFromTheKeyTableAlone)
{
    auto collection = Make<FinanceItems>();
    ASSERT_TRUE(collection->InitializeDataList(&list));
    engine.answers.insert(QStringLiteral("fina.actionitem"),
                          {DataXml({{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("_type_"), QStringLiteral("5")},
                                     {QStringLiteral("_name_"), QStringLiteral("现金")}}}),
                           {}});
    // The single-row read of ViewItemUI is scripted apart from the list read; in the call log it
    // is marked by "first" at the end.
    engine.firstRowAnswers.insert(QStringLiteral("fina.actionitem"),
                                  {RowXml({{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("_type_"), QStringLiteral("5")},
                                           {QStringLiteral("_name_"), QStringLiteral("现金")}}),
                                   {}});
    struct Case
    {
        const char *key;
        QString table; // empty: refused
    };
    // Keys match exactly, so "pay" in lower case gives no table although "PAY" does. A text that
    // is not one of the known keys also gives an empty name, never the text itself.
    const Case cases[] = {{"PAY", QStringLiteral("S_L_FINA_PAY_TYPE")},     {"INBIZ", QStringLiteral("S_L_FINA_INBIZ_TYPE")},
                          {"INOTHER", QStringLiteral("S_L_FINA_INOTH_TYPE")}, {"OUTINN", QStringLiteral("S_L_FINA_OUTINN_TYPE")},
                          {"OUTOUT", QStringLiteral("S_L_FINA_OUTOUT_TYPE")}, {"pay", QString()},
                          {"d_user; --", QString()}};
    const QString noTable = QStringLiteral("未找到表名（dc_FinanceItems）");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FinanceItems::GetTableName(QLatin1String(c.key)), c.table);
        // A caller's own table name is ignored.
        const QString params = RowXml({{QStringLiteral("key"), QLatin1String(c.key)},
                                       {QStringLiteral("tablename"), QStringLiteral("d_user")},
                                       {QStringLiteral("action"), QStringLiteral("edit")}});
        engine.calls.clear();
        host.ranCommands.clear();
        const bool listed = collection->RefreshUI(&list, params);
        // RefreshUI takes the parameters as an argument, but ViewItemUI gets only the item number
        // and finds them in this option, so it has to be set before the call.
        collection->SetOption(QStringLiteral("params"), params);
        const bool viewed = collection->ViewItemUI(QStringLiteral("5"));
        // A key without a table must stop both calls before anything reaches the engine or the
        // host.
        if (c.table.isEmpty()) {
            EXPECT_FALSE(listed);
            EXPECT_FALSE(viewed);
            EXPECT_EQ(collection->GetLastError(), noTable);
            EXPECT_TRUE(engine.calls.isEmpty());
            EXPECT_TRUE(host.ranCommands.isEmpty());
            continue;
        }
        ASSERT_TRUE(listed) << collection->GetLastError().toStdString();
        ASSERT_TRUE(viewed) << collection->GetLastError().toStdString();
        const QString key = QStringLiteral("key=") + QLatin1String(c.key);
        // The caller's action "edit" does not reach the reads: the list is read with "selectall"
        // and item number -1, the single item with "view" and 5.
        EXPECT_EQ(engine.calls, QStringList({QStringLiteral("fina.actionitem(") + key + QStringLiteral(",action=selectall,_type_=-1)"),
                                             QStringLiteral("fina.actionitem(") + key + QStringLiteral(",action=view,_type_=5)first")}));
        ASSERT_EQ(host.ranCommands.size(), 1);
        // The command, unlike the reads, keeps the caller's action "edit". The name comes from the
        // stored row, _desc_ is empty because that row has no such column, and tablename is the
        // one found from the key and not the caller's "d_user".
        EXPECT_EQ(Options(host.ranCommands[0]), key + QStringLiteral(",action=edit,prefix=查看,readonly=1,_name_=现金,_desc_=,"
                                                                     "_type_=5,tablename=") +
                                                    c.table);
        EXPECT_EQ(host.parents.last(), nullptr);
    }
}

TEST_F(LookupCollectionTest, FinanceItemNumbersAreWholeAndAFailedReadSendsNothing)
{
    auto collection = Make<FinanceItems>();
    collection->SetOption(QStringLiteral("params"), RowXml({{QStringLiteral("key"), QStringLiteral("PAY")},
                                                            {QStringLiteral("action"), QStringLiteral("edit")}}));
    engine.answers.insert(QStringLiteral("fina.actionitem"),
                          {RowXml({{QStringLiteral("_type_"), QStringLiteral("40000")}, {QStringLiteral("_name_"), QStringLiteral("转账")}}),
                           {}});
    struct Case
    {
        const char *number;
        bool sent;
    };
    // 40000 is above the 16-bit limit of 32767 and must pass, so the number needs a wider type.
    // Blanks around a number are accepted. "2.5" is refused and not rounded, and 99999999999 lies
    // beyond the 32-bit limit of 2147483647 and gives the same mismatch error as plain text does.
    const Case cases[] = {{"40000", true}, {" 7 ", true}, {"2.5", false}, {"abc", false}, {"", false}, {"99999999999", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        host.ranCommands.clear();
        EXPECT_EQ(collection->EditItemUI(QLatin1String(c.number)), c.sent);
        EXPECT_EQ(host.ranCommands.size(), c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(collection->GetLastError(), QStringLiteral("类型不匹配(ERR#: 13)"));
        }
    }

    // Prefix and read-only per member: only viewing is read-only.
    struct Member
    {
        const char *name;
        // The lambdas hold the collection by reference and run only in the loop below, while it is
        // still alive.
        std::function<bool()> call;
        QString prefix;
        QString readOnly;
    };
    const Member members[] = {
        {"add", [&] { return collection->AddItemUI(); }, QStringLiteral("添加"), QStringLiteral("0")},
        {"edit", [&] { return collection->EditItemUI(QStringLiteral("3")); }, QStringLiteral("修改"), QStringLiteral("0")},
        {"view", [&] { return collection->ViewItemUI(QStringLiteral("3")); }, QStringLiteral("查看"), QStringLiteral("1")},
    };
    for (const Member &m : members) {
        SCOPED_TRACE(m.name);
        host.ranCommands.clear();
        ASSERT_TRUE(m.call()) << collection->GetLastError().toStdString();
        ASSERT_EQ(host.ranCommands.size(), 1);
        PcuGeneralItems options;
        options.Parse(host.ranCommands[0]);
        // Looked up by name, since the order of the options is already fixed by the test of the
        // key table.
        EXPECT_EQ(options.GetItemValueByName(QStringLiteral("prefix")), m.prefix);
        EXPECT_EQ(options.GetItemValueByName(QStringLiteral("readonly")), m.readOnly);
    }

    // A delete carries its parameter list as the item key, "action" set to "delete".
    host.ranCommands.clear();
    // The collection's own option still says PAY, but the delete takes key and table from the list
    // it is given. The caller's action "x" is overwritten in its place, and the table name is
    // added at the end.
    ASSERT_TRUE(collection->DeleteItem(RowXml({{QStringLiteral("key"), QStringLiteral("OUTOUT")},
                                               {QStringLiteral("action"), QStringLiteral("x")},
                                               {QStringLiteral("_type_"), QStringLiteral("4")}})));
    EXPECT_EQ(Options(host.ranCommands.last()), QStringLiteral("key=OUTOUT,action=delete,_type_=4,tablename=S_L_FINA_OUTOUT_TYPE"));

    // An item that is not stored, a read that fails, a list without an action: False, nothing sent.
    host.ranCommands.clear();
    // No data and no error text: the collection has to supply its own message for a missing item.
    engine.answers[QStringLiteral("fina.actionitem")] = {};
    EXPECT_FALSE(collection->EditItemUI(QStringLiteral("3")));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("未获取（fina.actionitem）数据"));
    // When the read itself fails, its error text must come through unchanged and not be replaced
    // by the message for missing data.
    engine.answers[QStringLiteral("fina.actionitem")] = {{}, QStringLiteral("database is locked(ERR#: 5)")};
    EXPECT_FALSE(collection->ViewItemUI(QStringLiteral("3")));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("database is locked(ERR#: 5)"));
    // The engine would still answer with the lock error, but the message expected here is the one
    // for missing data, so a list without an action is told apart from a failed read.
    collection->SetOption(QStringLiteral("params"), RowXml({{QStringLiteral("key"), QStringLiteral("PAY")}}));
    EXPECT_FALSE(collection->EditItemUI(QStringLiteral("3")));
    EXPECT_EQ(collection->GetLastError(), QStringLiteral("未获取（fina.actionitem）数据"));
    EXPECT_TRUE(host.ranCommands.isEmpty());
    // Without a parameter list at all: no table.
    FinanceItems bare;
    // With a host in place, the missing parameter list is the only reason left for the refusals.
    // The list was not initialized in this test either, and the refresh is still expected to
    // report the missing table.
    bare.SetHostObject(&host);
    EXPECT_FALSE(bare.AddItemUI());
    EXPECT_EQ(bare.GetLastError(), QStringLiteral("未找到表名（dc_FinanceItems）"));
    EXPECT_FALSE(bare.RefreshUI(&list));
    EXPECT_EQ(bare.GetLastError(), QStringLiteral("未找到表名（dc_FinanceItems）"));
    EXPECT_TRUE(host.ranCommands.isEmpty());
}

} // namespace lookupcollectionstest
