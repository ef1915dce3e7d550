// SPDX-License-Identifier: GPL-3.0-or-later
// The case-reason data class and the definitions behind it against a seeded firm database on both
// backends, through the host's engine: each list with its columns and order, a category placed after
// its parent whatever its index, the listener it keeps, and failures without an engine or in a
// definition.
#include "CaseReasonTestData.h"
#include "HostDataDbFixture.h"

#include "clsCHLCaseReasonMgmtHelper.h"

#include "DataChangeListener.h"
#include "MessageRecorder.h"
#include "PelkError.h"
#include "XmlDocument.h"

namespace {

using namespace CaseReasonTestData;

// The rows of a data block (header row left out) as column maps, in order.
QList<QMap<QString, QString>> RowsOf(const QString &sXml)
{
    // Empty and unreadable text both give no rows, so a test that must tell them apart has to look
    // at the text as well. A QMap sorts its keys, so the order of the columns within a row is lost
    // while the order of the rows is kept.
    QList<QMap<QString, QString>> rows;
    pelk::xml::Document doc;
    if (sXml.isEmpty() || !doc.loadXml(sXml))
        return rows;
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']"))) {
        QMap<QString, QString> cols;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            cols.insert(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
        rows.append(cols);
    }
    return rows;
}

// A row without the column contributes an empty string, so the result has one entry for each row
// and positions stay comparable between columns.
QStringList Column(const QList<QMap<QString, QString>> &cRows, const QString &sName)
{
    QStringList values;
    for (const auto &row : cRows)
        values.append(row.value(sName));
    return values;
}

class CaseReasonHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base's SetUp returns only from there. Without the check that
        // follows, the seeding would go on without a working database.
        HostDataOnFirmDatabase::SetUp();
        if (HasFatalFailure())
            return;
        // The test data does not know the fixture, so it is given a function that runs one
        // statement with its values.
        Seed([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
    }
};

} // namespace

TEST_P(CaseReasonHelperOnFirmDatabase, CategoriesComeAsATreeWithTheirColumns)
{
    clsCHLCaseReasonMgmtHelper helper;
    helper.SetHostObj(host.get());
    QString list = QStringLiteral("left over");
    ASSERT_TRUE(helper.GetReasonCatList(list)) << helper.GetLastError().toStdString();
    const auto rows = RowsOf(list);
    // As a tree reads, siblings by index: each category right under its parent, 劳动争议 ("0001")
    // below 民事 ("01") although its index sorts first; the category whose parent is gone stands at
    // the top.
    EXPECT_EQ(Column(rows, QStringLiteral("_guid_")),
              (QStringList{kCatCivil, kCatLabour, kCatContract, kCatSale, kCatCriminal, kCatOrphan}));
    // The third level is covered by kCatSale, whose parent is kCatContract. The last entry is the
    // category whose parent is gone: its parent column reads empty, as for a real top-level
    // category, so a tree can be built without looking for a missing node.
    EXPECT_EQ(Column(rows, QStringLiteral("_pguid_")),
              (QStringList{QString(), kCatCivil, kCatCivil, kCatContract, QString(), QString()}));
    // Sorting by this column alone would put "0001" before "01", and so a child before its parent.
    // Siblings do follow it: "0001" comes before "0101" under "01", and "01", "02", "03" follow
    // each other at the top.
    EXPECT_EQ(Column(rows, QStringLiteral("index_str")),
              (QStringList{QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("0101"), QStringLiteral("010101"),
                           QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(Column(rows, QStringLiteral("system_flag")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")}));
    // value(0) returns an empty map when there are no rows, so a wrong result fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(rows.value(0).value(QStringLiteral("_name_")), QStringLiteral("民事"));
    EXPECT_EQ(helper.GetLastError(), QString());
}

TEST_P(CaseReasonHelperOnFirmDatabase, EachListReadsItsRowsAndColumns)
{
    clsCHLCaseReasonMgmtHelper helper;
    helper.SetHostObj(host.get());
    using Reader = std::function<bool(QString &)>;
    struct Case
    {
        const char *name;
        Reader read;
        QStringList guids;
        QStringList columns;
    };
    // Column names are listed in sorted order because they are compared with the keys of a QMap.
    // The underscore sorts before the small letters, which puts "_uid_" ahead of "index_str".
    const QStringList reasonColumns{QStringLiteral("_desc_"),      QStringLiteral("_guid_"),
                                    QStringLiteral("_name_"),      QStringLiteral("_pguid_"),
                                    QStringLiteral("_uid_"),       QStringLiteral("index_str"),
                                    QStringLiteral("reason_cat_name"), QStringLiteral("system_flag")};
    const QStringList bizColumns{QStringLiteral("_desc_"), QStringLiteral("_guid_"), QStringLiteral("_name_"),
                                 QStringLiteral("_type_"), QStringLiteral("_uid_"), QStringLiteral("system_flag")};
    // cat is captured by value because the reader is stored in the table and runs after this call
    // has ended. helper can be a reference, since it lives as long as the test.
    const auto reasons = [&helper](const QString &cat) {
        return Reader([&helper, cat](QString &x) { return helper.GetReasonList(cat, x); });
    };
    // An empty category means no filter, so kReasonOther, which has no category, appears there
    // alone. Otherwise only reasons filed directly under the category count: kCatCivil has none,
    // although kCatContract below it has two. An unknown category is answered with success and
    // nothing listed.
    const Case cases[] = {
        {"every case reason for the empty category",
         reasons(QString()),
         {kReasonLoan, kReasonPrivateLoan, kReasonSale, kReasonTheft, kReasonOther},
         reasonColumns},
        {"a category's own reasons, the child reason included", reasons(kCatContract),
         {kReasonLoan, kReasonPrivateLoan}, reasonColumns},
        {"a category's reasons, not its sub-categories'", reasons(kCatCivil), {}, {}},
        {"a third-level category", reasons(kCatSale), {kReasonSale}, reasonColumns},
        {"an unknown category", reasons(guid("0000000000FF")), {}, {}},
        {"non-litigation business types", [&helper](QString &x) { return helper.GetBizTypeList_FS(x); },
         {kFsCompany, kFsReview}, bizColumns},
        {"arbitration business types", [&helper](QString &x) { return helper.GetBizTypeList_ZC(x); }, {kZcLabour},
         bizColumns},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString list = QStringLiteral("left over");
        ASSERT_TRUE(c.read(list)) << helper.GetLastError().toStdString();
        const auto rows = RowsOf(list);
        EXPECT_EQ(Column(rows, QStringLiteral("_guid_")), c.guids);
        // A result without rows must be an empty text, not a block with only a header. This also
        // catches unreadable text, which RowsOf would report as no rows.
        EXPECT_EQ(list.isEmpty(), c.guids.isEmpty());
        // first() must not be called on an empty list, hence the test before it; cases without
        // rows expect no columns.
        EXPECT_EQ(rows.isEmpty() ? QStringList() : rows.first().keys(), c.columns);
    }

    QString list;
    ASSERT_TRUE(helper.GetReasonList(kCatContract, list));
    const auto rows = RowsOf(list);
    // Fatal because rows[1] below needs a second row.
    ASSERT_EQ(rows.size(), 2);
    // The parent here is another case reason, not a category: the private loan stands under the
    // loan, while its category is given by name in a column of its own.
    EXPECT_EQ(rows[1].value(QStringLiteral("_pguid_")), kReasonLoan);
    EXPECT_EQ(rows[1].value(QStringLiteral("reason_cat_name")), QStringLiteral("合同纠纷"));
    EXPECT_EQ(rows[1].value(QStringLiteral("_uid_")), QStringLiteral("R2"));
    ASSERT_TRUE(helper.GetReasonList(QString(), list));
    // Index 4 is kReasonOther, the last of the five in the full list above.
    EXPECT_EQ(RowsOf(list).value(4).value(QStringLiteral("reason_cat_name")), QString()) << "no category";
}

TEST_P(CaseReasonHelperOnFirmDatabase, KeepsTheListenerOf6006UntilGivenAnother)
{
    clsCHLCaseReasonMgmtHelper helper;
    EXPECT_EQ(helper.GetDataChangeListener(), nullptr);
    helper.SetHostObj(host.get());
    // The helper has no listener until it gets a host, and SetHostObj then takes this one from it.
    // The cast checks that the object the host returns really is a DataChangeListener.
    auto *group = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTCASEREASON));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(helper.GetDataChangeListener(), group);
    // The management-data group's one object, whatever id of the group it was asked for.
    EXPECT_EQ(helper.GetDataChangeListener(), host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTDEPT));
    DataChangeListener own;
    helper.SetDataChangeListener(&own);
    EXPECT_EQ(helper.GetDataChangeListener(), &own);
    // Setting a null host must not clear a listener that was set explicitly.
    helper.SetHostObj(nullptr);
    EXPECT_EQ(helper.GetDataChangeListener(), &own) << "a none host takes nothing";
}

TEST_P(CaseReasonHelperOnFirmDatabase, FailuresLeaveTheListEmptyAndTheNextCallStartsClear)
{
    // Never given a host, so there is no engine to ask. The call reports this by returning false
    // and keeping a text, and only RaiseLastError turns that text into an exception.
    clsCHLCaseReasonMgmtHelper unhosted;
    QString list = QStringLiteral("left over");
    EXPECT_FALSE(unhosted.GetReasonCatList(list));
    EXPECT_EQ(list, QString());
    EXPECT_FALSE(unhosted.GetLastError().isEmpty());
    EXPECT_THROW(unhosted.RaiseLastError(), pelk::Error);

    clsCHLCaseReasonMgmtHelper helper;
    helper.SetHostObj(host.get());
    // Replaces the definition behind the arbitration list with a query on a table that does not
    // exist, so the failure arises in the database and has to travel back through the engine.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("biztypezc.getitems"),
        QStringLiteral("<functiondef name=\"biztypezc.getitems\"><function name=\"public.getdata\">"
                       "<param name=\"sql\">SELECT _guid_ FROM s_l_no_such_table</param></function></functiondef>")));
    list = QStringLiteral("left over");
    EXPECT_FALSE(helper.GetBizTypeList_ZC(list));
    EXPECT_EQ(list, QString());
    // Compared without regard to case, so the check does not depend on how a backend spells the
    // table name in its message.
    EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral("s_l_no_such_table"), Qt::CaseInsensitive))
        << helper.GetLastError().toStdString();
    // The non-litigation list uses a definition that was not replaced. It succeeds and clears the
    // recorded error, after which RaiseLastError has nothing to throw.
    EXPECT_TRUE(helper.GetBizTypeList_FS(list)) << helper.GetLastError().toStdString();
    EXPECT_EQ(helper.GetLastError(), QString());
    EXPECT_NO_THROW(helper.RaiseLastError());
}

TEST_P(CaseReasonHelperOnFirmDatabase, TellsWhetherAReasonIsFiledUnderACategory)
{
    clsCHLCaseReasonMgmtHelper helper;
    helper.SetHostObj(host.get());
    // The answer is a number rather than a bool because it has three values: 1 for filed there, 0
    // for not, and -1 when the read failed.
    EXPECT_EQ(helper.IsReasonInCat(kReasonPrivateLoan, kCatContract), 1);
    EXPECT_EQ(helper.IsReasonInCat(kReasonPrivateLoan, kCatCriminal), 0);
    // A reason without a category does not count as filed under the empty category, although both
    // are empty.
    EXPECT_EQ(helper.IsReasonInCat(kReasonOther, QString()), 0);
    EXPECT_EQ(helper.GetLastError(), QString());

    // The flag as the function answers it.
    struct Case
    {
        const char *name;
        const char *select;
        qint32 answer;
    };
    // Only a flag that reads as 1 counts as yes. Text that is no number and a missing row both
    // give 0 without an error, not -1. The last query asks one column to equal two different ids,
    // so it cannot return a row.
    const Case cases[] = {
        {"in", "SELECT '1' AS in_flag", 1},
        {"not in", "SELECT '0' AS in_flag", 0},
        {"no number", "SELECT 'x' AS in_flag", 0},
        {"no row", "SELECT 1 AS in_flag FROM s_l_case_reason WHERE _guid_ = '%guid%' AND _guid_ = '%cat_guid%'", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case installs its own query under the same name, keeping both parameters declared,
        // so the helper's unchanged call reaches it.
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
            QStringLiteral("reason.isincat"),
            QStringLiteral("<functiondef name='reason.isincat'><paramdef><param name='guid' type='text' value='x'/>"
                           "<param name='cat_guid' type='text' value='x'/></paramdef><function name='public.getdata'>"
                           "<param name='sql'>") +
                QLatin1String(c.select) + QStringLiteral("</param></function></functiondef>")));
        EXPECT_EQ(helper.IsReasonInCat(kReasonLoan, kCatContract), c.answer);
        EXPECT_EQ(helper.GetLastError(), QString());
    }

    // A failing read answers -1 with the engine's text, shown by ShowError; the next call starts clean.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("reason.isincat")));
    // Must exist before ShowError is called, so that the message is collected here and can be
    // compared.
    MessageRecorder messages;
    EXPECT_EQ(helper.IsReasonInCat(kReasonLoan, kCatContract), -1);
    const QString error = helper.GetLastError();
    EXPECT_TRUE(error.contains(QStringLiteral("reason.isincat"))) << error.toStdString();
    helper.ShowError();
    EXPECT_EQ(messages.texts(), QStringList{error});
    QString list;
    EXPECT_TRUE(helper.GetReasonCatList(list));
    // The successful call has cleared the error, so ShowError shows nothing and the count stays at
    // one.
    helper.ShowError();
    EXPECT_EQ(messages.texts().size(), 1);
}

// Without this the parameterised tests above would have no backend to run on.
INSTANTIATE_TEST_SUITE_P(Backends, CaseReasonHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
