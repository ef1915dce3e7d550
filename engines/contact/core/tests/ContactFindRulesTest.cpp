// SPDX-License-Identifier: GPL-3.0-or-later
// The contact search without widgets: the function and parameters a condition gives, the list style,
// the chosen rows in selection order, the default condition and the compound data.
#include "ContactFindRules.h"

#include "IPdaeDataAccess.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

#include <map>

using namespace ContactFindRules;

namespace {

// Turns name/value pairs into the one-row xml that BuildSearch takes. Callers number the search
// lines themselves (data1 with field1, data2 with field2) and give count. Save is checked with
// EXPECT_TRUE because gtest's ASSERT macros can't be used in a function that returns a value.
QString condition(const std::vector<std::pair<QString, QString>> &cItems)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cItems)
        items.Add(name, value);
    QString xml;
    EXPECT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Gives lookup by name. Duplicate names would collapse in the map, so the size and the order are
// checked on cSearch.params itself.
std::map<QString, QString> paramsOf(const Search &cSearch)
{
    return {cSearch.params.begin(), cSearch.params.end()};
}

// Answers every call with one row and records the function and parameters.
class RecordingEngine : public IPdaeDataAccess
{
public:
    // One entry for each SimpleGetDataItem call, written as function, parameter count and
    // first-row flag. It grows over the whole test unless cleared.
    QStringList calls;
    // Only changes the return value; SimpleGetDataItem still writes its row.
    bool failing = false;
    // The calls a search has no use for fail and leave no entry in calls.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        // arg works on the literal alone, so the function name is put in front unaltered. cParams
        // is dereferenced directly, so a call must come with a parameter set.
        calls << sFuncName + QStringLiteral("|%1|first=%2").arg(cParams->Count()).arg(bFirstRowOnly);
        // Written before the outcome is decided, so a failed call also leaves a row behind that
        // RunSearch has to drop.
        sDataXml = QStringLiteral("<data><row><col name='_guid_' value='{A}'/></row></data>");
        return !failing;
    }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return QStringLiteral("连接已断开。"); }
    bool IsConnectionOK() const override { return true; }
};

} // namespace

// An empty function is a valid outcome meaning "nothing to search". BuildSearch still returns true
// for an unknown first field or a count of 0, and fails only for xml it can't parse.
TEST(ContactFindRules, TheFirstLineChoosesTheFunctionAndEveryLineFillsItsField)
{
    struct Case
    {
        const char *name;
        QString condition;
        QString function;
        // Only the names listed here are compared, so an empty map leaves just the checks common
        // to all cases.
        std::map<QString, QString> expect;   // parameters checked
    };
    const Case cases[] = {
        {"name, tel, name: one name search with the third text",
         condition({{"data1", "*张*"}, {"field1", "name"}, {"data2", "*139*"}, {"field2", "tel"},
                    {"data3", "*李*"}, {"field3", "NAME"}, {"count", "3"}}),
         "con.findcontactlistbyname", {{"findname", "*李*"}, {"findtel", "*139*"}, {"findid", ""}}},
        {"tel, then name", condition({{"data1", "*139*"}, {"field1", "tel"}, {"data2", "*张*"}, {"field2", "name"},
                                      {"count", "2"}}),
         "con.findcontactlistbytel", {{"findtel", "*139*"}, {"findname", "*张*"}}},
        {"personal", condition({{"data1", "*公司*"}, {"field1", "personal"}, {"count", "1"}}),
         "con.findcontactlistbypersonal", {{"findpersonal", "*公司*"}}},
        {"remark", condition({{"data1", "*老*"}, {"field1", "Remark"}, {"count", "1"}}),
         "con.findcontactlistbyremark", {{"findremark", "*老*"}}},
        {"unknown first field: no call", condition({{"data1", "x"}, {"field1", "fax"}, {"data2", "*1*"},
                                                    {"field2", "tel"}, {"count", "2"}}),
         "", {{"findtel", "*1*"}}},
        {"no lines: no call", condition({{"data1", "x"}, {"field1", "name"}, {"count", "0"}}), "", {{"findname", ""}}},
        {"count no number", condition({{"data1", "x"}, {"field1", "name"}, {"count", "x"}}), "", {}},
        {"lines beyond count ignored", condition({{"data1", "a"}, {"field1", "id"}, {"data2", "b"}, {"field2", "email"},
                                                  {"count", "1"}}),
         "con.findcontactlistbycontactid", {{"findid", "a"}, {"findemail", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Search search;
        // ASSERT ends the whole test, not just this case, as the checks below need a filled
        // search.
        ASSERT_TRUE(BuildSearch(c.condition, QStringLiteral("{EMP}"), search, nullptr));
        EXPECT_EQ(search.function, c.function);
        // The full set of 13 is present whichever fields were used; unused ones are there with an
        // empty value. Of the order, only empguid in front is fixed here.
        ASSERT_EQ(search.params.size(), 13u);
        EXPECT_EQ(search.params.front().first, QStringLiteral("empguid"));
        const auto params = paramsOf(search);
        EXPECT_EQ(params.at(QStringLiteral("empguid")), QStringLiteral("{EMP}"));
        // at() throws for a missing name, so a parameter that is absent fails differently from one
        // that is empty.
        for (const auto &[name, value] : c.expect)
            EXPECT_EQ(params.at(name), value) << name.toStdString();
    }
    Search search;
    QString error;
    // Broken xml is an error with a text, unlike the conditions above that merely give no call.
    EXPECT_FALSE(BuildSearch(QStringLiteral("<row><col"), {}, search, &error));
    EXPECT_FALSE(error.isEmpty());
}

// An unknown company value widens the search to both kinds, while an unknown type or customer
// value becomes the code -1.
TEST(ContactFindRules, TheScopeGivesFlagsCodesAndTheListStyle)
{
    struct Case
    {
        const char *name;
        const char *company, *type, *customer;
        PCL_CONTACT_LIST_STYLE_ENUM style;
        // Expected as text, since the parameters are strings even where they carry flags or codes.
        const char *incCompany, *incPerson, *contactType, *customerCode;
    };
    // For "PERSON" the style is PCLS_PERSON_ONLY with inccompany 0 and incperson 1, so style and
    // flags agree. "lawer" is the spelling that gives code 2 and has to stay as it is.
    const Case cases[] = {
        {"company", "company", "general", "not", PCLS_COMPANY_ONLY, "1", "0", "0", "0"},
        {"person in other case", "PERSON", "GJF", "Customer", PCLS_PERSON_ONLY, "0", "1", "1", "1"},
        {"other", "", "lawer", "consultant", PCLS_BOTH, "1", "1", "2", "2"},
        {"unknown values", "both", "x", "y", PCLS_BOTH, "1", "1", "-1", "-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Search search;
        // The count of 0 shows that the scope is read without any search line. The employee
        // argument is empty while the condition holds emp, so the two can't be confused.
        ASSERT_TRUE(BuildSearch(condition({{"company", c.company}, {"type", c.type}, {"customer", c.customer},
                                           {"emp", "{E}"}, {"count", "0"}}),
                                {}, search, nullptr));
        EXPECT_EQ(search.style, c.style);
        // ListStyle alone must agree with BuildSearch, otherwise the list would be styled for
        // other contacts than the search returns.
        EXPECT_EQ(ListStyle(QString::fromUtf8(c.company)), c.style);
        const auto params = paramsOf(search);
        EXPECT_EQ(params.at(QStringLiteral("inccompany")), QString::fromUtf8(c.incCompany));
        EXPECT_EQ(params.at(QStringLiteral("incperson")), QString::fromUtf8(c.incPerson));
        EXPECT_EQ(params.at(QStringLiteral("contacttype")), QString::fromUtf8(c.contactType));
        EXPECT_EQ(params.at(QStringLiteral("customer")), QString::fromUtf8(c.customerCode));
        EXPECT_EQ(params.at(QStringLiteral("emp")), QStringLiteral("{E}"));
    }
}

// The three runs share one engine, one search and one result, so each also shows that nothing is
// left over from the run before.
TEST(ContactFindRules, ASearchRunsOnceWithAllRowsOrNotAtAll)
{
    RecordingEngine engine;
    Search search;
    ASSERT_TRUE(BuildSearch(condition({{"data1", "*"}, {"field1", "name"}, {"count", "1"}}), {}, search, nullptr));
    QString result;
    EXPECT_TRUE(RunSearch(&engine, search, result, nullptr));
    // 13 is the full parameter set, and first=0 means that all rows were asked for.
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("con.findcontactlistbyname|13|first=0")});
    EXPECT_FALSE(result.isEmpty());

    // The result still holds the first run's row and the engine writes it again, so an empty
    // result proves that RunSearch clears it after the failure.
    engine.failing = true;
    QString error;
    EXPECT_FALSE(RunSearch(&engine, search, result, &error));
    EXPECT_EQ(error, QStringLiteral("连接已断开。"));
    EXPECT_TRUE(result.isEmpty());

    // Without a function the search succeeds with no call and an empty result. The calls are
    // cleared first because both earlier runs left an entry.
    search.function.clear();
    engine.calls.clear();
    result = QStringLiteral("stale");
    EXPECT_TRUE(RunSearch(&engine, search, result, nullptr));
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_TRUE(result.isEmpty());
}

// SelectedList walks the keys, not the result: {C}, {X}, {A} gives 丙 and then 甲. {X} matches no
// row and is passed over without an error, and the return value counts the rows taken, here 2.
TEST(ContactFindRules, ChosenRowsFollowTheSelectionAndSkipUnknownKeys)
{
    // The row with index 0 has a key of its own, so a plain search by key would find it. {B} is in
    // the result but not among the keys.
    const QString result = QStringLiteral("<data id='x'><row index='0'><col name='_guid_' value='H'/></row>"
                                          "<row index='1'><col name='_guid_' value='{A}'/><col name='display_name' value='甲'/></row>"
                                          "<row index='2'><col name='_guid_' value='{B}'/><col name='display_name' value='乙'/></row>"
                                          "<row index='3'><col name='_guid_' value='{C}'/><col name='display_name' value='丙'/></row></data>");
    // The keys are repeated columns of one single row, so their order in that row is the selection
    // order.
    const QString keys = QStringLiteral("<row><col name='_guid_' value='{C}'/><col name='_guid_' value='{X}'/>"
                                        "<col name='_guid_' value='{A}'/></row>");
    QString list;
    EXPECT_EQ(SelectedList(result, keys, list, nullptr), 2);
    PcuDataset chosen;
    // The list is one part of a dataset, under the name R, and needs a root around it here to be
    // parsed.
    ASSERT_TRUE(chosen.Parse(QStringLiteral("<dataset>") + list + QStringLiteral("</dataset>")));
    ASSERT_TRUE(chosen.ExistData(QStringLiteral("R")));
    ASSERT_EQ(chosen.GetDataRowCount(QStringLiteral("R")), 2);
    // Rows are counted from 1. The row count is asserted first because the returned pointer is
    // used without a check.
    EXPECT_EQ(chosen.GetDataRowColItems(QStringLiteral("R"), 1)->GetItemValueByName(QStringLiteral("display_name")),
              QStringLiteral("丙"));
    EXPECT_EQ(chosen.GetDataRowColItems(QStringLiteral("R"), 2)->GetItemValueByName(QStringLiteral("display_name")),
              QStringLiteral("甲"));
    // The header row is no choice.
    EXPECT_EQ(SelectedList(result, QStringLiteral("<row><col name='_guid_' value='H'/></row>"), list, nullptr), 0);
    // An empty result after a failed search holds none of the keys.
    EXPECT_EQ(SelectedList(QString(), keys, list, nullptr), 0);
}

TEST(ContactFindRules, DefaultConditionAndCompoundData)
{
    // The root and item names come from the caller; only the attribute layout and the name emp are
    // fixed.
    EXPECT_EQ(DefaultCondition(QStringLiteral("data"), QStringLiteral("item"), QStringLiteral("{E}")),
              QStringLiteral("<data><item name=\"emp\" value=\"{E}\"/></data>"));
    const QString cond = condition({{"data1", "*"}, {"field1", "name"}, {"count", "1"}});
    QString data;
    // Condition and result become two named parts of one dataset. Of the two result rows the one
    // with index 0 isn't counted, which leaves 1.
    ASSERT_TRUE(CompoundData(cond, QStringLiteral("<data><row index='0'/><row><col name='_guid_' value='{A}'/></row></data>"),
                             data));
    PcuDataset compound;
    ASSERT_TRUE(compound.Parse(data));
    ASSERT_EQ(compound.GetDataRowCount(QStringLiteral("condition")), 1);
    EXPECT_EQ(compound.GetDataRowColItems(QStringLiteral("condition"), 1)->GetItemValueByName(QStringLiteral("field1")),
              QStringLiteral("name"));
    EXPECT_EQ(compound.GetDataRowCount(QStringLiteral("result")), 1);
    // Empty texts still give a dataset that parses, with no rows in either part. Parsing into the
    // same object must replace the earlier content, or the counts of 1 would remain.
    ASSERT_TRUE(CompoundData(QString(), QString(), data));
    ASSERT_TRUE(compound.Parse(data));
    EXPECT_EQ(compound.GetDataRowCount(QStringLiteral("condition")), 0);
    EXPECT_EQ(compound.GetDataRowCount(QStringLiteral("result")), 0);
}
