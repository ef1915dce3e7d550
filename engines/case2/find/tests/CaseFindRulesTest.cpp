// SPDX-License-Identifier: GPL-3.0-or-later
// The case search without widgets: the parameters a condition gives and the answer each window asks
// for, the default condition, the compound data and the selected rows in the list's order.
#include "CaseFindRules.h"

#include "IPdaeDataAccess.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

using namespace CaseFindRules;

namespace {

// Feeds CaseFindRules with plain texts and checks the answers without a window or database. This
// helper writes the conditions, kFound is the answer searched and picked from, and RecordingEngine
// turns each call into one line of text, so that a single comparison covers the method used, the
// function, the parameters and their order. The tests follow the data's path: condition to
// parameters, answer to compound data, and answer plus key list to selected rows.
QString condition(const std::vector<std::pair<QString, QString>> &cItems)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cItems)
        items.Add(name, value);
    QString xml;
    EXPECT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Row 0 names the columns, rows 1 to 3 are the cases {A}, {B} and {C}. The index values matter:
// selected rows keep them.
const QString kFound = QStringLiteral(
    "<data guid='x' type='0'><row index='0'><col name='_guid_' value='text'/><col name='case_id' value='text'/></row>"
    "<row index='1'><col name='_guid_' value='{A}'/><col name='case_id' value='2024-001'/></row>"
    "<row index='2'><col name='_guid_' value='{B}'/><col name='case_id' value='2024-002'/></row>"
    "<row index='3'><col name='_guid_' value='{C}'/><col name='case_id' value='2024-003'/></row></data>");

// Records every call with its parameters in order, answering the rows it is given.
class RecordingEngine : public IPdaeDataAccess
{
public:
    QStringList calls;
    QString answer;
    // When set, the calls return false but still hand out the answer, so a test can see whether
    // the caller drops it.
    bool failing = false;
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        // "get" and "exec" tell the two engine methods apart in the recorded lines.
        record(QStringLiteral("get"), sFuncName, cParams, bFirstRowOnly);
        sDataXml = answer;
        return !failing;
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        record(QStringLiteral("exec"), sFuncName, cParams, bFirstRow);
        // The answer is optional in this method, so the pointer may be null.
        if (sDataXml)
            *sDataXml = answer;
        return !failing;
    }
    QString GetLastError() const override { return QStringLiteral("PdaeDbAccessEngine:连接已断开。"); }
    bool IsConnectionOK() const override { return true; }

private:
    void record(const QString &kind, const QString &name, const PcuGeneralItems *cParams, bool first)
    {
        QStringList params;
        // Items count from 1, and a null parameter list is recorded as no parameters.
        for (qint32 i = 1; cParams && i <= cParams->Count(); ++i)
            params << cParams->Item(i)->Name() + u'=' + cParams->Item(i)->Value();
        // Gives lines such as "get case.finditemlist empguid={ME},findstr=2024*,...". The ending "
        // first" appears when just the first row was asked for; the expected lines lack it, so
        // both searches must ask for all rows.
        calls << kind + u' ' + name + u' ' + params.join(u',') + (first ? QStringLiteral(" first") : QString());
    }
};

} // namespace

TEST(CaseFindRules, ConditionGivesTheSevenParametersInOrder)
{
    RecordingEngine engine;
    engine.answer = kFound;
    // The items are out of order on purpose: emp comes first here and has to arrive last.
    const QString full = condition({{"emp", "{E2}"}, {"legalaid", "1"}, {"data", "*张三*"}, {"field", "dsrname"},
                                    {"type", "2"}, {"category", "{CAT}"}});
    QString result;
    ASSERT_TRUE(RunSearch(&engine, full, QStringLiteral("{ME}"), Answer::WholeEntry, result, nullptr));
    EXPECT_EQ(result, kFound);
    // Missing items give empty values; the dialog asks for the rows alone.
    ASSERT_TRUE(RunSearch(&engine, condition({{"data", "2024*"}, {"field", "id"}}), QStringLiteral("{ME}"),
                          Answer::RowsOnly, result, nullptr));
    // WholeEntry goes through SimpleExecuteSQL, RowsOnly through SimpleGetDataItem, both with the
    // same function and the same seven names. The second condition has two items, and the four it
    // lacks arrive as empty values.
    EXPECT_EQ(engine.calls,
              (QStringList{QStringLiteral("exec case.finditemlist empguid={ME},findstr=*张三*,field=dsrname,type=2,"
                                          "category={CAT},legalaid=1,emp={E2}"),
                           QStringLiteral("get case.finditemlist empguid={ME},findstr=2024*,field=id,type=,category=,"
                                          "legalaid=,emp=")}));
}

TEST(CaseFindRules, UnreadableConditionOrFailingEngineAnswersItsText)
{
    RecordingEngine engine;
    // Starts with old text, so that a failed search can be seen to clear the result and not merely
    // leave it alone.
    QString result = QStringLiteral("old");
    QString error;
    EXPECT_FALSE(RunSearch(&engine, QStringLiteral("<row><col"), QStringLiteral("{ME}"), Answer::RowsOnly, result, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(result.isEmpty());
    // A condition that cannot be read ends the search before the engine is asked.
    EXPECT_TRUE(engine.calls.isEmpty());
    engine.failing = true;
    // The engine fails but fills in rows all the same; the result must come back empty, with the
    // engine's own error text.
    engine.answer = kFound;
    EXPECT_FALSE(RunSearch(&engine, condition({{"field", "id"}}), QStringLiteral("{ME}"), Answer::WholeEntry, result, &error));
    EXPECT_EQ(error, QStringLiteral("PdaeDbAccessEngine:连接已断开。"));
    EXPECT_TRUE(result.isEmpty());
}

TEST(CaseFindRules, DefaultConditionHoldsTheEmptyTextTheNumberAndTheEmployee)
{
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(DefaultCondition(QStringLiteral("{ME}"))));
    // The positions are checked as well as the values, so adding or moving an item in the default
    // condition breaks this test.
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item(1)->Name(), QStringLiteral("data"));
    EXPECT_EQ(items.Item(1)->Value(), QString());
    EXPECT_EQ(items.Item(2)->Name(), QStringLiteral("field"));
    EXPECT_EQ(items.Item(2)->Value(), QStringLiteral("id"));
    EXPECT_EQ(items.Item(3)->Name(), QStringLiteral("emp"));
    EXPECT_EQ(items.Item(3)->Value(), QStringLiteral("{ME}"));
    EXPECT_TRUE(DefaultCondition(QStringLiteral("{ME}")).startsWith(QStringLiteral("<row")));
}

TEST(CaseFindRules, CompoundDataWithoutRowsKeepsTheCondition)
{
    const QString cond = condition({{"data", "*无此案*"}, {"field", "name"}, {"emp", ""}});
    QString data;
    // An empty answer is a valid input: the data set still has its "result" block, without rows,
    // beside the condition.
    ASSERT_TRUE(CompoundData(cond, QString(), data));
    PcuDataset dataset;
    ASSERT_TRUE(dataset.Parse(data)) << data.toStdString();
    QString row;
    ASSERT_TRUE(dataset.GetDataRow(QStringLiteral("condition"), 1, row));
    PcuGeneralItems kept;
    ASSERT_TRUE(kept.Parse(row));
    EXPECT_EQ(kept.GetItemValueByName(QStringLiteral("data")), QStringLiteral("*无此案*"));
    EXPECT_EQ(kept.GetItemValueByName(QStringLiteral("field")), QStringLiteral("name"));
    QString rows;
    ASSERT_TRUE(dataset.GetData(QStringLiteral("result"), rows));
    EXPECT_FALSE(rows.contains(QStringLiteral("<row")));
    // With rows the header row is left out.
    ASSERT_TRUE(CompoundData(cond, kFound, data));
    ASSERT_TRUE(dataset.Parse(data));
    ASSERT_TRUE(dataset.GetData(QStringLiteral("result"), rows));
    // kFound has four row elements, and three remain because row 0 only describes the columns.
    EXPECT_EQ(rows.count(QStringLiteral("<row")), 3);
    EXPECT_FALSE(rows.contains(QStringLiteral("index=\"0\"")));
}

TEST(CaseFindRules, SelectedRowsFollowTheKeyListWithTheirIndexes)
{
    PcuGeneralItems keys;
    // The keys ask for {C} before {A}, against the order of the answer, with a key in between that
    // the answer does not hold.
    keys.Add(QStringLiteral("k"), QStringLiteral("{C}"));
    keys.Add(QStringLiteral("k"), QStringLiteral("{GONE}"));
    keys.Add(QStringLiteral("k"), QStringLiteral("{A}"));
    QString keyXml;
    ASSERT_TRUE(keys.Save(keyXml));
    QString list;
    // The result counts the rows copied. {GONE} is skipped without an error, so three keys give 2.
    ASSERT_EQ(SelectedList(kFound, keyXml, list, nullptr), 2);
    PcuDataset selected;
    ASSERT_TRUE(selected.Parse(list)) << list.toStdString();
    QString first;
    QString second;
    ASSERT_TRUE(selected.GetDataRow(QStringLiteral("R"), 1, first));
    ASSERT_TRUE(selected.GetDataRow(QStringLiteral("R"), 2, second));
    // {C} comes first because the key list leads, yet it keeps index 3 from the answer; rows are
    // not numbered anew.
    EXPECT_TRUE(first.contains(QStringLiteral("2024-003")) && first.contains(QStringLiteral("index=\"3\"")))
        << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("2024-001")) && second.contains(QStringLiteral("index=\"1\"")))
        << second.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("guid=\"R\""))) << list.toStdString();
    QString error;
    // An unreadable key list gives -1, which sets it apart from a count, and clears the list of
    // the call before.
    EXPECT_EQ(SelectedList(kFound, QStringLiteral("<unclosed"), list, &error), -1);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}
