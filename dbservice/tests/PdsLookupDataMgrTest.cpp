// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsLookupDataMgr.h"

#include "EngineRows.h"
#include "FakeDataAccess.h"

#include "PcuGeneralItems.h"
#include "PdaeFunctionResult.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

namespace {

using Row = FakeDataAccess::Row;

// A lookup list file as the engine writes it for "pco.getlookupdatatofile": a "data" element with the
// header row first.
QByteArray engineListFile(const QList<Row> &rows)
{
    // The temporary folder and its file vanish when this function returns, so the content is read
    // into memory first. A file that cannot be opened gives an empty array. The guid "G" passed
    // below turns up again in the root element that the sort test expects.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xml"));
    PdaeFunctionResult result;
    EXPECT_TRUE(result.AddFunctionResult_DataFile(QStringLiteral("G"), *textRecords(rows), path, {}))
        << result.GetLastError().toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The server side of the cache: tables with change times, lists with rows, downloads counted.
class LookupServer
{
public:
    // The handlers capture this, so the LookupServer must stay at its address for as long as the
    // engine may call them. They read the maps at call time, which lets a test change times and
    // lists between two calls.
    explicit LookupServer(FakeDataAccess &engine)
    {
        engine.on(QStringLiteral("pco.gettableupdateinfo"), [this](const FakeDataAccess::Call &call) {
            // Recorded before the lookup, so a table without a time is listed too. The tests use
            // this to see which table name was really asked for.
            tableQueries.append(call.value(QStringLiteral("table")));
            const auto it = updateTimes.find(call.value(QStringLiteral("table")));
            // A table missing from updateTimes is answered without a row, which is how this server
            // says that it knows no time for it.
            if (it == updateTimes.end())
                return FakeDataAccess::Answer::None();
            return FakeDataAccess::Answer::OneRow({{QStringLiteral("update_time"), it->second}});
        });
        engine.on(QStringLiteral("pco.getalltableupdateinfo"), [this](const FakeDataAccess::Call &) {
            // A non-empty text makes the whole question fail, unlike a table that is merely
            // missing from the rows.
            if (!allTimesFailure.isEmpty())
                return FakeDataAccess::Answer::Fail(allTimesFailure);
            QList<Row> rows;
            for (const auto &[table, time] : updateTimes)
                rows.append({{QStringLiteral("table_name"), table}, {QStringLiteral("update_time"), time}});
            return FakeDataAccess::Answer::Rows(rows);
        });
        engine.on(QStringLiteral("pco.getlookupdatatofile"), [this](const FakeDataAccess::Call &call) {
            const QString id = call.value(QStringLiteral("dataid"));
            // Counted before the file is opened, so an attempt that cannot write its file counts
            // as a download as well.
            ++downloads[id];
            QFile file(call.value(QStringLiteral("file")));
            if (!file.open(QIODevice::WriteOnly))
                return FakeDataAccess::Answer::Fail(QStringLiteral("cannot write"));
            // Indexing the map creates an empty row list for an unknown id. Such a download
            // therefore succeeds with a list that has no data rows.
            file.write(engineListFile(lists[id]));
            return FakeDataAccess::Answer::None();
        });
    }

    std::map<QString, QString> updateTimes;
    std::map<QString, QList<Row>> lists;
    std::map<QString, int> downloads;
    QStringList tableQueries;
    // When not empty, the question for every table's time fails with this text.
    QString allTimesFailure;
};

class PdsLookupDataMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The manager shares the engine with the LookupServer, so its calls end up in the handlers
        // registered there. Folder and info file are set before a list is added, because the
        // fetched files and their times are stored there.
        mgr.SetDBAccessEngine(engine.get());
        mgr.SetLookupDataFolder(folder.path() + u'/');
        mgr.SetCacheInfFile(infoFile());
        // The codes are stored as 10, 2, 1 so that orders can be told apart: ascending by number
        // gives 1, 2, 10 and ascending by text gives 1, 10, 2.
        server.lists[QStringLiteral("s_s_case_type")] = {
            {{QStringLiteral("_code_"), QStringLiteral("10")}, {QStringLiteral("_name_"), QStringLiteral("民事")}},
            {{QStringLiteral("_code_"), QStringLiteral("2")}, {QStringLiteral("_name_"), QStringLiteral("刑事")}},
            {{QStringLiteral("_code_"), QStringLiteral("1")}, {QStringLiteral("_name_"), QStringLiteral("行政")}},
        };
        // The fraction lets the tests check that a change by one microsecond within the same
        // second is noticed.
        server.updateTimes[QStringLiteral("s_s_case_type")] = QStringLiteral("2024-05-01 10:00:00.250000");
    }

    QString infoFile() const { return folder.path() + QStringLiteral("/main.lkf"); }

    QString listFile(const QString &id)
    {
        QString file;
        // A failed lookup is reported here but does not stop the test; the returned path is then
        // empty.
        EXPECT_TRUE(mgr.GetLookupDataFile(id, file)) << mgr.GetLastError().toStdString();
        return file;
    }

    // The data rows' values of one column, in document order.
    static QStringList columnValues(const QString &xml, const QString &col)
    {
        pelk::xml::Document doc;
        EXPECT_TRUE(doc.loadXml(xml));
        QStringList out;
        // The header row is a row element too, so its value comes first. For these lists that is a
        // type name such as "text", which is why the expected lists start with it.
        for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("/data/row"))) {
            // The column name goes into the XPath as a quoted literal, and the comparison is exact
            // in case. A row without the column gives "-", so a gap does not shift the values
            // after it.
            const pelk::xml::Node c = row.selectSingleNode(QStringLiteral("col[@name=") + pelk::xml::xpathLiteral(col)
                                                           + u']');
            out << (c.isNull() ? QStringLiteral("-") : c.attribute(QStringLiteral("value")));
        }
        return out;
    }

    // The order of these members matters. LookupServer needs an existing engine for its
    // constructor, and destruction runs backwards: the manager goes first, then the server, the
    // engine and last the folder with the files.
    QTemporaryDir folder;
    std::shared_ptr<FakeDataAccess> engine = std::make_shared<FakeDataAccess>();
    LookupServer server{*engine};
    PdsLookupDataMgr mgr;
};

// After a first fetch (the server's time T0 = 10:00:00.250), the server answers another time, the
// file may be deleted, and a refresh may be forced.
struct RefreshCase
{
    const char *name;
    const char *serverTime; // nullptr: the server knows no time
    bool deleteFile;
    bool force;
    bool fetched;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const RefreshCase &c, std::ostream *os)
{
    *os << c.name;
}

class LookupRefreshRule : public PdsLookupDataMgrTest, public ::testing::WithParamInterface<RefreshCase>
{
};

TEST_P(LookupRefreshRule, FetchesOnlyWhenTheRuleSays)
{
    const RefreshCase &c = GetParam();
    const QString id = QStringLiteral("s_s_case_type");
    // The first fetch brings the file and the time 10:00:00.250000, against which the later
    // answers are compared. The download count of 1 is the base for the check below.
    ASSERT_TRUE(mgr.AddLookupData(id)) << mgr.GetLastError().toStdString();
    ASSERT_EQ(server.downloads[id], 1);
    if (c.serverTime)
        server.updateTimes[id] = QString::fromLatin1(c.serverTime);
    else
        server.updateTimes.erase(id);
    // The path is asked from the manager, as the file name is generated. Deleting the file leaves
    // the entry registered, so the refresh has to notice the gap by itself.
    if (c.deleteFile) {
        ASSERT_TRUE(QFile::remove(listFile(id)));
    }

    ASSERT_TRUE(mgr.RefreshLookupData(id, c.force)) << mgr.GetLastError().toStdString();
    // The refresh returns true whether or not it fetched, so the download count is what tells the
    // two apart: 2 after a fetch, otherwise still 1.
    EXPECT_EQ(server.downloads[id], c.fetched ? 2 : 1);
    EXPECT_TRUE(QFileInfo::exists(listFile(id)));
}

// A list is fetched when the server's time is later, not merely different: 09:59:59 fetches
// nothing, while 10:00:00.250001 against the stored .250000 does. A missing file, force or an
// unknown server time leads to a fetch regardless of the comparison.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupRefreshRule,
    ::testing::Values(RefreshCase{"Equal", "2024-05-01 10:00:00.250000", false, false, false},
                      RefreshCase{"Earlier", "2024-05-01 09:59:59", false, false, false},
                      RefreshCase{"Later", "2024-05-01 10:00:01", false, false, true},
                      RefreshCase{"LaterInTheSameSecond", "2024-05-01 10:00:00.250001", false, false, true},
                      RefreshCase{"FileMissing", "2024-05-01 10:00:00.250000", true, false, true},
                      RefreshCase{"Forced", "2024-05-01 10:00:00.250000", false, true, true},
                      RefreshCase{"NoServerTime", nullptr, false, false, true}),
    [](const ::testing::TestParamInfo<RefreshCase> &info) { return std::string(info.param.name); });

TEST_F(PdsLookupDataMgrTest, NewListIsFetchedAndKeepsTheServersTimeAtFullPrecision)
{
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("s_s_case_type")));
    EXPECT_EQ(server.downloads[QStringLiteral("s_s_case_type")], 1);
    // One question for the list's own table: without a base list the id itself serves as the table
    // name.
    EXPECT_EQ(server.tableQueries, QStringList{QStringLiteral("s_s_case_type")});

    PcuGeneralItems info;
    ASSERT_TRUE(info.ParseFile(infoFile(), true, QStringLiteral("item")));
    // Items are numbered from 1. Each holds the list id as name, the data file as value and the
    // server's time as extra value.
    ASSERT_EQ(info.Count(), 1);
    EXPECT_EQ(info.Item(1)->Name(), "s_s_case_type");
    EXPECT_TRUE(info.Item(1)->Value().endsWith(QStringLiteral(".lkd")));
    // A GUID in braces has 38 characters, 36 plus the two braces, and ".lkd" adds 4. The stored
    // value is thus a bare file name without a folder.
    EXPECT_EQ(info.Item(1)->Value().size(), 38 + 4);
    // The server sent six digits of fraction and the file holds nine, padded with zeros. Cutting
    // the time to milliseconds here would make a list with microseconds look older than it is.
    EXPECT_EQ(info.Item(1)->ExtraValue(), "2024-05-01 10:00:00.250000000");

    QDateTime time;
    // The id is found in another letter case. QDateTime holds milliseconds, so the caller sees
    // .250 of the stored fraction.
    ASSERT_TRUE(mgr.GetLookupDataRefreshInfo(QStringLiteral("S_S_CASE_TYPE"), time));
    EXPECT_EQ(time, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 250)));
}

TEST_F(PdsLookupDataMgrTest, BaseListDecidesFreshnessAndIsKeptFromTheFirstRegistration)
{
    const QString id = QStringLiteral("nl.emplist");
    server.lists[id] = {{{QStringLiteral("_guid_"), QStringLiteral("{E1}")}}};
    server.updateTimes[QStringLiteral("d_emp")] = QStringLiteral("2024-05-01 08:00:00");
    // A trap: the list's own name gets a time far in the future. If freshness were judged by it
    // instead of by d_emp, the second registration below would download again.
    server.updateTimes[id] = QStringLiteral("2030-01-01 00:00:00");

    ASSERT_TRUE(mgr.AddLookupData(id, QStringLiteral("d_emp")));
    EXPECT_EQ(server.tableQueries, QStringList{QStringLiteral("d_emp")});
    EXPECT_EQ(server.downloads[id], 1);

    // Registered again with another base: the first stays.
    ASSERT_TRUE(mgr.AddLookupData(id, QStringLiteral("d_dept")));
    // The last question still names d_emp, and no download follows since its time is unchanged. A
    // switch to d_dept, for which the server has no time, would have led to a fetch.
    EXPECT_EQ(server.tableQueries.last(), "d_emp");
    EXPECT_EQ(server.downloads[id], 1);

    // One second later on the base table makes the list stale, although nothing about the list's
    // own name has changed.
    server.updateTimes[QStringLiteral("d_emp")] = QStringLiteral("2024-05-01 08:00:01");
    ASSERT_TRUE(mgr.RefreshLookupData(id));
    EXPECT_EQ(server.downloads[id], 2);
    // The base table is used for its time alone; it is not downloaded as a list.
    EXPECT_EQ(server.downloads.count(QStringLiteral("d_emp")), 0u);
}

// Lists as the host registers them: two on one source table (named in another letter case once), and
// two on tables of their own.
const QString kLists = QStringLiteral("<list><item name='s_sys_config'/><item name='nl.emplist' value='d_emp'/>"
                                      "<item name='nl.lawerlist' value='D_Emp'/><item name='s_s_case_type'/></list>");
// Kept in name order because fetched() walks a sorted map and the results are compared as ordered
// lists.
const QStringList kAllLists{"nl.emplist", "nl.lawerlist", "s_s_case_type", "s_sys_config"};

class LookupBatch : public PdsLookupDataMgrTest
{
protected:
    // The base setup runs first, as it prepares the folder, the manager and the time of
    // s_s_case_type. The loop then replaces that list's rows too, so here each list has one row
    // that carries its own id.
    void SetUp() override
    {
        PdsLookupDataMgrTest::SetUp();
        for (const QString &id : kAllLists)
            server.lists[id] = {{{QStringLiteral("_guid_"), id}}};
        server.updateTimes[QStringLiteral("s_sys_config")] = QStringLiteral("2024-05-01 09:00:00");
        server.updateTimes[QStringLiteral("d_emp")] = QStringLiteral("2024-05-01 08:00:00.5");
    }

    // The lists downloaded since the last look, in name order.
    QStringList fetched()
    {
        QStringList ids;
        for (const auto &[id, count] : server.downloads) {
            // Reading downloads[id] in a test may have created an entry with count 0, which is no
            // download. Clearing afterwards starts the next look from nothing, so some tests call
            // this just to drop earlier fetches.
            if (count > 0)
                ids.append(id);
        }
        server.downloads.clear();
        return ids;
    }

    // The engine's calls since the last look, by function name.
    QStringList callNames()
    {
        QStringList names;
        for (const FakeDataAccess::Call &call : engine->recorded)
            names.append(call.name);
        // Emptying the record makes each call cover the time since the previous one. The tests
        // also call this without using the result, to discard the calls of their preparation.
        engine->recorded.clear();
        return names;
    }
};

TEST_F(LookupBatch, SeveralListsCostOneQuestionAndNothingMoreWhenUnchanged)
{
    // Nothing to refresh asks nothing.
    EXPECT_TRUE(mgr.RefreshAllLookupData());
    // A name made of blanks is skipped, so this list is as good as empty and must not cost a
    // question either.
    EXPECT_TRUE(mgr.RefreshLookupDataList(QStringLiteral("<list><item name=' '/></list>")));
    EXPECT_EQ(callNames(), QStringList());

    ASSERT_TRUE(mgr.AddLookupDataList(kLists)) << mgr.GetLastError().toStdString();
    // The filter text occurs in the names of both the one-table question and the all-tables
    // question. A question per list would therefore show up here, while the download calls are
    // dropped.
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
    EXPECT_EQ(fetched(), kAllLists);

    // Four ways to run over the lists, each to be answered by the one question alone. The last
    // uses a second manager that starts from the info file, with true asking it to refresh as it
    // loads.
    const std::pair<const char *, std::function<bool()>> runs[] = {
        {"RefreshAllLookupData", [&] { return mgr.RefreshAllLookupData(); }},
        {"RefreshLookupDataList", [&] { return mgr.RefreshLookupDataList(kLists); }},
        {"AddLookupDataList", [&] { return mgr.AddLookupDataList(kLists); }},
        {"LoadCachedData", [&] {
             PdsLookupDataMgr next;
             next.SetDBAccessEngine(engine.get());
             next.SetLookupDataFolder(folder.path() + u'/');
             return next.LoadCachedData(infoFile(), true) && next.GetLastError().isEmpty();
         }},
    };
    for (const auto &[name, run] : runs) {
        EXPECT_TRUE(run()) << name << ": " << mgr.GetLastError().toStdString();
        // Compared without a filter this time: besides the question, no call at all may have been
        // recorded, not even a download.
        EXPECT_EQ(callNames(), QStringList{"pco.getalltableupdateinfo"}) << name;
        EXPECT_EQ(fetched(), QStringList()) << name;
    }

    // Forced, every list is fetched, still after one question.
    ASSERT_TRUE(mgr.AddLookupDataList(kLists, true));
    // Forcing decides that the files are fetched, but the times are still read, once, because the
    // fetched lists have to be stored with them.
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
    EXPECT_EQ(fetched(), kAllLists);
}

// After the lists were fetched, one change on the server or on disk; then all are refreshed twice.
struct BatchCase
{
    const char *name;
    const char *table;      // the table whose time changes, or nullptr
    const char *time;       // its new time; nullptr: the server drops its row
    const char *deletedList; // the list whose file is deleted, or nullptr
    bool questionFails;      // the question for every time fails on the first refresh
    // The lists expected from the first refresh, in name order.
    QStringList fetched;
    // The lists expected from the second refresh, when the question for the times works again.
    QStringList fetchedAgain;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const BatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class LookupBatchRule : public LookupBatch, public ::testing::WithParamInterface<BatchCase>
{
};

TEST_P(LookupBatchRule, RefreshesExactlyTheStaleListsAfterOneQuestion)
{
    const BatchCase &c = GetParam();
    ASSERT_TRUE(mgr.AddLookupDataList(kLists)) << mgr.GetLastError().toStdString();
    // This call and the next discard the downloads and questions of the first fetch, so the checks
    // below see the refresh alone.
    fetched();
    callNames();
    // A table with a time gets a new one, a table without a time loses its entry on the server,
    // and a null table leaves the times as they were.
    if (c.table && c.time)
        server.updateTimes[QString::fromLatin1(c.table)] = QString::fromLatin1(c.time);
    else if (c.table)
        server.updateTimes.erase(QString::fromLatin1(c.table));
    if (c.deletedList) {
        ASSERT_TRUE(QFile::remove(listFile(QString::fromLatin1(c.deletedList))));
    }
    if (c.questionFails)
        server.allTimesFailure = QStringLiteral("offline");

    // Even with the question failing the refresh succeeds and leaves no error text: not knowing
    // the times costs downloads, but it is no failure of the run.
    ASSERT_TRUE(mgr.RefreshAllLookupData()) << mgr.GetLastError().toStdString();
    EXPECT_EQ(mgr.GetLastError(), "");
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
    EXPECT_EQ(fetched(), c.fetched);

    // The fetched lists took the server's new times: only what has none is fetched again.
    server.allTimesFailure.clear();
    ASSERT_TRUE(mgr.RefreshLookupDataList(kLists)) << mgr.GetLastError().toStdString();
    EXPECT_EQ(fetched(), c.fetchedAgain);
    for (const QString &id : kAllLists)
        EXPECT_TRUE(QFileInfo::exists(listFile(id))) << id.toStdString();
}

// The shared case moves d_emp from 08:00:00.5 to 08:00:00.500001. Both lists based on it are
// fetched, including the one registered with "D_Emp", so table names match in any letter case. A
// dropped time concerns one list; a failed question leaves all four without a time.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupBatchRule,
    ::testing::Values(
        BatchCase{"NothingChanged", nullptr, nullptr, nullptr, false, {}, {}},
        BatchCase{"ChangedTableRefreshesOnlyItsList", "s_sys_config", "2024-05-01 09:00:01", nullptr, false,
                  {"s_sys_config"}, {}},
        BatchCase{"SharedTableRefreshesEveryListOnIt", "d_emp", "2024-05-01 08:00:00.500001", nullptr, false,
                  {"nl.emplist", "nl.lawerlist"}, {}},
        BatchCase{"EarlierTimeRefreshesNothing", "d_emp", "2024-04-30 08:00:00", nullptr, false, {}, {}},
        BatchCase{"MissingFileRefetchesThatList", nullptr, nullptr, "nl.lawerlist", false, {"nl.lawerlist"}, {}},
        BatchCase{"TableWithoutTimeIsFetchedEveryTime", "s_s_case_type", nullptr, nullptr, false, {"s_s_case_type"},
                  {"s_s_case_type"}},
        // The lists then keep the zero time, so the next refresh fetches them again.
        BatchCase{"FailedQuestionFetchesEveryList", nullptr, nullptr, nullptr, true, kAllLists, kAllLists}),
    [](const ::testing::TestParamInfo<BatchCase> &info) { return std::string(info.param.name); });

TEST_F(LookupBatch, ListRefreshStopsAtAnUnknownListAfterOneQuestion)
{
    ASSERT_TRUE(mgr.AddLookupDataList(kLists)) << mgr.GetLastError().toStdString();
    fetched();
    callNames();
    // Both lists based on d_emp are now stale, so which of them gets fetched shows where the run
    // stopped.
    server.updateTimes[QStringLiteral("d_emp")] = QStringLiteral("2024-05-02 08:00:00");
    EXPECT_FALSE(mgr.RefreshLookupDataList(
        QStringLiteral("<list><item name='nl.emplist'/><item name='nope'/><item name='nl.lawerlist'/></list>")));
    EXPECT_EQ(mgr.GetLastError(), "Specified lookup data not found - nope.");
    // Items are handled in document order: nl.emplist is fetched, "nope" ends the run, and
    // nl.lawerlist is not reached although it is stale. What was fetched before the failure stays.
    EXPECT_EQ(fetched(), QStringList{"nl.emplist"});
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
}

TEST_F(LookupBatch, HeldTimesServeEveryListRunUntilReleased)
{
    // Holding alone reads nothing. The first run after it asks the question, and the answer is
    // kept from then on.
    mgr.HoldUpdateTimes(true);
    ASSERT_TRUE(mgr.AddLookupDataList(QStringLiteral("<list><item name='s_sys_config'/></list>")));
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
    EXPECT_EQ(fetched(), QStringList{"s_sys_config"});

    // A change after the reading is not seen while the times are held: the lists added meanwhile are
    // fetched by the rule against the times as read, and nothing asks again.
    server.updateTimes[QStringLiteral("s_sys_config")] = QStringLiteral("2024-05-01 09:30:00");
    ASSERT_TRUE(mgr.AddLookupDataList(
        QStringLiteral("<list><item name='nl.emplist' value='d_emp'/><item name='s_sys_config'/></list>")));
    ASSERT_TRUE(mgr.AddLookupDataList(kLists));
    ASSERT_TRUE(mgr.RefreshLookupDataList(kLists));
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList());
    // The three lists not yet present are fetched. s_sys_config is not, since the held time
    // 09:00:00 equals the one stored with it, although the server has moved on to 09:30:00.
    EXPECT_EQ(fetched(), (QStringList{"nl.emplist", "nl.lawerlist", "s_s_case_type"}));

    // Released, the next run asks anew and finds the change.
    mgr.HoldUpdateTimes(false);
    ASSERT_TRUE(mgr.RefreshAllLookupData()) << mgr.GetLastError().toStdString();
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
    // The new question brings 09:30:00 for s_sys_config, later than the stored 09:00:00. The other
    // lists were stored with times that still hold.
    EXPECT_EQ(fetched(), QStringList{"s_sys_config"});
}

// The start holds the times from the host's lists to the end of the libraries' start, which hold
// them again for their own run: the inner release keeps them, the outer one forgets them.
TEST_F(LookupBatch, NestedHoldsKeepTheTimesUntilTheOutermostRelease)
{
    // Counts the questions since the previous look, since callNames() empties the record. Each
    // expected number below therefore stands for its own section of the test.
    const auto readings = [this] { return callNames().filter(QStringLiteral("tableupdateinfo")).size(); };
    mgr.HoldUpdateTimes(true);
    ASSERT_TRUE(mgr.AddLookupDataList(QStringLiteral("<list><item name='s_sys_config'/></list>")));
    EXPECT_EQ(readings(), 1);
    mgr.HoldUpdateTimes(true);
    ASSERT_TRUE(mgr.AddLookupDataList(kLists));
    // Takes back the inner hold while the outer one remains. The refresh that follows must still
    // use the times read at the start, hence 0 readings.
    mgr.HoldUpdateTimes(false);
    ASSERT_TRUE(mgr.RefreshAllLookupData());
    EXPECT_EQ(readings(), 0);
    mgr.HoldUpdateTimes(false);
    // A release more than the holds changes nothing: the next runs ask anew each time.
    mgr.HoldUpdateTimes(false);
    ASSERT_TRUE(mgr.RefreshAllLookupData());
    ASSERT_TRUE(mgr.RefreshAllLookupData());
    // With nothing held, two runs cost two questions.
    EXPECT_EQ(readings(), 2);
    // Checks that the surplus release left no debt. If the holds had been counted below zero, this
    // one would merely bring them back to zero and the two runs would ask twice instead of once.
    mgr.HoldUpdateTimes(true);
    ASSERT_TRUE(mgr.RefreshAllLookupData());
    ASSERT_TRUE(mgr.RefreshAllLookupData());
    EXPECT_EQ(readings(), 1);
}

// A run over several lists writes the info file at its end, also when a list fails: what was fetched
// before the failure keeps its time, and a later start fetches only what changed since.
TEST_F(LookupBatch, TheInfoFileKeepsEveryFetchedListOfARunThatFailed)
{
    ASSERT_TRUE(mgr.AddLookupDataList(kLists)) << mgr.GetLastError().toStdString();
    // Plays a later start: a new manager knows what the info file says and nothing else. The
    // counts are cleared after loading, so the result shows what the refresh fetches on the
    // strength of the stored times.
    const auto nextStart = [this] {
        PdsLookupDataMgr next;
        next.SetDBAccessEngine(engine.get());
        next.SetLookupDataFolder(folder.path() + u'/');
        EXPECT_TRUE(next.LoadCachedData(infoFile()));
        fetched();
        EXPECT_TRUE(next.RefreshAllLookupData()) << next.GetLastError().toStdString();
        return fetched();
    };
    // Nothing changed: a later start fetches nothing.
    EXPECT_EQ(nextStart(), QStringList());

    server.updateTimes[QStringLiteral("d_emp")] = QStringLiteral("2024-05-02 08:00:00");
    fetched();
    EXPECT_FALSE(mgr.RefreshLookupDataList(
        QStringLiteral("<list><item name='nl.emplist'/><item name='nope'/><item name='nl.lawerlist'/></list>")));
    EXPECT_EQ(mgr.GetLastError(), "Specified lookup data not found - nope.");
    EXPECT_EQ(fetched(), QStringList{"nl.emplist"});
    // nl.emplist was fetched before the run failed and is not fetched again, so its new time had
    // reached the info file. nl.lawerlist still carries the old time there and is the one list
    // left to fetch.
    EXPECT_EQ(nextStart(), QStringList{"nl.lawerlist"});
}

TEST_F(LookupBatch, AFailedQuestionIsNotHeld)
{
    mgr.HoldUpdateTimes(true);
    server.allTimesFailure = QStringLiteral("offline");
    // The failed question does not fail the run: the list is downloaded, but without a time from
    // the server.
    ASSERT_TRUE(mgr.AddLookupDataList(QStringLiteral("<list><item name='s_sys_config'/></list>")));
    EXPECT_EQ(fetched(), QStringList{"s_sys_config"});
    server.allTimesFailure.clear();
    callNames();

    // The next run asks again and keeps what it read: the list fetched without a time is fetched
    // once more, the others by the rule.
    ASSERT_TRUE(mgr.AddLookupDataList(kLists)) << mgr.GetLastError().toStdString();
    ASSERT_TRUE(mgr.RefreshAllLookupData()) << mgr.GetLastError().toStdString();
    // One question for two runs: the first asks because the failed answer was not kept, and the
    // second uses what the first read.
    EXPECT_EQ(callNames().filter(QStringLiteral("tableupdateinfo")), QStringList{"pco.getalltableupdateinfo"});
    // s_sys_config appears again although it was just fetched, since it was stored without a time.
    // The other three are fetched for the first time.
    EXPECT_EQ(fetched(), kAllLists);
}

TEST_F(PdsLookupDataMgrTest, ListOperationsSkipBlankNamesAndStopAtTheFirstFailure)
{
    server.lists[QStringLiteral("d_dept")] = {{{QStringLiteral("_guid_"), QStringLiteral("{D1}")}}};
    // Takes the place of the handler that LookupServer registered for this function, so it has to
    // count and write the file itself. The one difference is that the list "broken" fails.
    engine->on(QStringLiteral("pco.getlookupdatatofile"), [this](const FakeDataAccess::Call &call) {
        const QString id = call.value(QStringLiteral("dataid"));
        if (id == u"broken")
            return FakeDataAccess::Answer::Fail(QStringLiteral("no such list"));
        ++server.downloads[id];
        QFile file(call.value(QStringLiteral("file")));
        file.open(QIODevice::WriteOnly);
        file.write(engineListFile(server.lists[id]));
        return FakeDataAccess::Answer::None();
    });
    EXPECT_TRUE(mgr.AddLookupDataList(QStringLiteral("<list/>")));
    // The blank name in second place is passed over without ending the run. "broken" ends it, so
    // s_s_case_type behind it is not handled.
    EXPECT_FALSE(mgr.AddLookupDataList(QStringLiteral(
        "<list><item name='d_dept'/><item name='  '/><item name='broken'/><item name='s_s_case_type'/></list>")));
    EXPECT_EQ(mgr.GetLastError(), "no such list");
    QString file;
    EXPECT_TRUE(mgr.GetLookupDataFile(QStringLiteral("d_dept"), file));
    // A list is registered before its download, so "broken" has an entry and a file name even
    // though the fetch failed. s_s_case_type was not reached and is unknown.
    EXPECT_TRUE(mgr.GetLookupDataFile(QStringLiteral("broken"), file));
    EXPECT_FALSE(mgr.GetLookupDataFile(QStringLiteral("s_s_case_type"), file));
    EXPECT_EQ(mgr.GetLastError(), "Specified lookup data not found - s_s_case_type.");
    EXPECT_EQ(server.downloads[QStringLiteral("d_dept")], 1);
}

TEST_F(PdsLookupDataMgrTest, DownloadFailureKeepsTheEntryAndItsTime)
{
    const QString id = QStringLiteral("s_s_case_type");
    ASSERT_TRUE(mgr.AddLookupData(id));
    // From here on every download fails. Force is needed below because the stored time equals the
    // server's and the list would otherwise be left alone.
    engine->on(QStringLiteral("pco.getlookupdatatofile"), FakeDataAccess::Answer::Fail(QStringLiteral("offline")));
    EXPECT_FALSE(mgr.RefreshLookupData(id, true));
    EXPECT_EQ(mgr.GetLastError(), "offline");
    QDateTime time;
    EXPECT_TRUE(mgr.GetLookupDataRefreshInfo(id, time));
    // The time of the last successful fetch is kept. Clearing it or taking a new one would
    // misstate what the file on disk contains.
    EXPECT_EQ(time, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 250)));
}

TEST_F(PdsLookupDataMgrTest, DamagedInfoFileGivesAnEmptyCacheAndEverythingIsFetchedAgain)
{
    // Each content has to be rejected as a whole, whether it is broken XML or well-formed with an
    // entry that breaks a rule. Names differing just in letter case count as the same name.
    const QString damaged[] = {
        QStringLiteral("<list><item name='s_s_case_type' value='{A}.lkd'"),  // cut short
        QStringLiteral("<list><item name='a' value='{00000000-0000-0000-0000-000000000001}.lkd'/>"
                       "<item name='A' value='{00000000-0000-0000-0000-000000000002}.lkd'/></list>"), // a name twice
        QStringLiteral("<list><item name='s_s_case_type' value='../../etc/passwd'/></list>"), // not a list file
        QStringLiteral("<list><item name='s_s_case_type' value='{00000000-0000-0000-0000-000000000001}.lkd&#10;'/>"
                       "</list>"), // a list file's name and a line break
        QStringLiteral("\x01\x02 binary"),
    };
    for (const QString &content : damaged) {
        QFile file(infoFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toUtf8());
        // Closed before the load so that the content has reached the disk.
        file.close();

        PdsLookupDataMgr fresh;
        fresh.SetDBAccessEngine(engine.get());
        fresh.SetLookupDataFolder(folder.path() + u'/');
        // A damaged info file is no error for the caller: loading reports success without an error
        // text, keeps the path and starts with an empty cache.
        EXPECT_TRUE(fresh.LoadCachedData(infoFile())) << content.toStdString();
        EXPECT_EQ(fresh.GetLastError(), "");
        EXPECT_EQ(fresh.CacheInfFile(), infoFile());
        QString listFile;
        EXPECT_FALSE(fresh.GetLookupDataFile(QStringLiteral("s_s_case_type"), listFile));

        // The server lives through all rounds of the loop, so each round compares with the count
        // it started from.
        const int before = server.downloads[QStringLiteral("s_s_case_type")];
        ASSERT_TRUE(fresh.AddLookupData(QStringLiteral("s_s_case_type"))) << fresh.GetLastError().toStdString();
        EXPECT_EQ(server.downloads[QStringLiteral("s_s_case_type")], before + 1);

        // The info file was written anew, whole.
        PcuGeneralItems info;
        EXPECT_TRUE(info.ParseFile(infoFile(), true, QStringLiteral("item")));
        // One entry, the list just added. Anything taken over from the damaged content, such as
        // the items "a" and "A", would raise the count.
        EXPECT_EQ(info.Count(), 1);
    }
}

TEST_F(PdsLookupDataMgrTest, InfoFileRoundTripsThroughLoad)
{
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("s_s_case_type")));
    server.lists[QStringLiteral("nl.emplist")] = {{{QStringLiteral("_guid_"), QStringLiteral("{E1}")}}};
    // The server has no time for d_emp, so this entry covers the round trip of a list stored
    // without one.
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")));

    PdsLookupDataMgr next;
    next.SetDBAccessEngine(engine.get());
    next.SetLookupDataFolder(folder.path() + u'/');
    ASSERT_TRUE(next.LoadCachedData(infoFile()));
    QString a;
    QString b;
    EXPECT_TRUE(mgr.GetLookupDataFile(QStringLiteral("nl.emplist"), a));
    EXPECT_TRUE(next.GetLookupDataFile(QStringLiteral("nl.emplist"), b));
    // Equal paths mean that the generated file name was read back from the info file. A new name
    // would leave the cached file unused and cost a download.
    EXPECT_EQ(a, b);
    // Fresh on the server, present on disk: a new run fetches nothing.
    const int downloads = server.downloads[QStringLiteral("s_s_case_type")];
    ASSERT_TRUE(next.AddLookupData(QStringLiteral("s_s_case_type")));
    EXPECT_EQ(server.downloads[QStringLiteral("s_s_case_type")], downloads);
}

TEST_F(PdsLookupDataMgrTest, InfoFileSettingsAndMissingFile)
{
    // A folder and an empty path are refused by an exception, and the path set before stays in
    // force.
    EXPECT_THROW(mgr.SetCacheInfFile(folder.path()), pelk::Error);
    EXPECT_THROW(mgr.SetCacheInfFile(QString()), pelk::Error);
    EXPECT_EQ(mgr.CacheInfFile(), infoFile());

    const QString missing = folder.path() + QStringLiteral("/other.lkf");
    // A path where no file exists is accepted: the cache starts empty and the path is remembered
    // for later saving. Loading itself does not create the file.
    EXPECT_TRUE(mgr.LoadCachedData(missing));
    EXPECT_EQ(mgr.CacheInfFile(), missing);
    EXPECT_FALSE(QFileInfo::exists(missing));

    // In contrast to SetCacheInfFile, which throws, loading from a folder reports its error
    // through the return value and GetLastError().
    EXPECT_FALSE(mgr.LoadCachedData(folder.path()));
    EXPECT_EQ(mgr.GetLastError(), "Not a valid cache inf file.");

    PdsLookupDataMgr blank;
    EXPECT_FALSE(blank.LoadCachedData());
    EXPECT_EQ(blank.GetLastError(), "No cache inf file specified.");
    EXPECT_FALSE(blank.SaveCacheInfFile());
    EXPECT_EQ(blank.GetLastError(), "No cache inf file specified.");
}

TEST_F(PdsLookupDataMgrTest, WithoutInfoFileAFetchSavesNothing)
{
    // No info file is set for this manager. The fetch still has to succeed, and nothing may appear
    // under the path that the fixture gave to mgr, which itself has fetched nothing here.
    PdsLookupDataMgr bare;
    bare.SetDBAccessEngine(engine.get());
    bare.SetLookupDataFolder(folder.path() + u'/');
    EXPECT_TRUE(bare.AddLookupData(QStringLiteral("s_s_case_type")));
    EXPECT_FALSE(QFileInfo::exists(infoFile()));
}

TEST_F(PdsLookupDataMgrTest, RemovingForgetsTheListAndDeletesItsFileButNotItsMemoryCopy)
{
    const QString id = QStringLiteral("s_s_case_type");
    ASSERT_TRUE(mgr.AddLookupData(id));
    const QString file = listFile(id);
    QString xml;
    // Reading the list puts it into memory. This has to come before the removal, as the file is
    // gone afterwards and the later read could not be served from it.
    ASSERT_TRUE(mgr.GetLookupDataXml(id, xml));

    EXPECT_FALSE(mgr.RemoveLookupData(QStringLiteral("unknown")));
    EXPECT_EQ(mgr.GetLastError(), "Specified lookup data not found - unknown.");
    // Removal trims the id and ignores letter case, so this names the list registered as
    // s_s_case_type.
    EXPECT_TRUE(mgr.RemoveLookupData(QStringLiteral(" S_S_Case_Type ")));
    EXPECT_FALSE(QFileInfo::exists(file));
    QString again;
    // The read succeeds with entry and file gone, and the text is the one read before: the memory
    // copy is asked first.
    EXPECT_TRUE(mgr.GetLookupDataXml(id, again));
    EXPECT_EQ(again, xml);

    ASSERT_TRUE(mgr.AddLookupData(id));
    // An id with blanks around it is registered but cannot be found by its trimmed name; removing
    // everything still removes it.
    EXPECT_FALSE(mgr.AddLookupData(QStringLiteral(" odd ")));
    EXPECT_TRUE(mgr.RemoveAllLookupData());
    EXPECT_TRUE(mgr.SaveCacheInfFile());
    PcuGeneralItems info;
    EXPECT_TRUE(info.ParseFile(infoFile(), true, QStringLiteral("item")));
    // No entries remain in the saved file, neither that of s_s_case_type nor that of the id with
    // blanks around it.
    EXPECT_EQ(info.Count(), 0);
    QString none;
    EXPECT_FALSE(mgr.GetLookupDataFile(id, none));
}

TEST_F(PdsLookupDataMgrTest, MemoryCopyServesReadsUntilADownloadRenewsIt)
{
    const QString id = QStringLiteral("s_s_case_type");
    ASSERT_TRUE(mgr.AddLookupData(id));
    QString first;
    ASSERT_TRUE(mgr.GetLookupDataXml(id, first));
    // The header's type name comes first, then the rows in the order in which the server sent
    // them.
    EXPECT_EQ(columnValues(first, QStringLiteral("_code_")), (QStringList{"text", "10", "2", "1"}));

    // Changed behind the manager's back: reads still come from memory.
    QFile file(listFile(id));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(engineListFile({{{QStringLiteral("_code_"), QStringLiteral("99")}}}));
    file.close();
    QString second;
    ASSERT_TRUE(mgr.GetLookupDataXml(id, second));
    EXPECT_EQ(second, first);

    // A download renews the copy.
    server.lists[id] = {{{QStringLiteral("_code_"), QStringLiteral("7")}}};
    // Forced because the server's time has not changed. The renewed text shows 7, the server's
    // row, and not the 99 written into the file by hand.
    ASSERT_TRUE(mgr.RefreshLookupData(id, true));
    QString third;
    ASSERT_TRUE(mgr.GetLookupDataXml(id, third));
    EXPECT_EQ(columnValues(third, QStringLiteral("_code_")), (QStringList{"text", "7"}));
}

TEST_F(PdsLookupDataMgrTest, DataRevisionGrowsWhenAListMayReadDifferently)
{
    const QString id = QStringLiteral("s_s_case_type");
    ASSERT_TRUE(mgr.AddLookupData(id));
    struct Step
    {
        const char *name;
        std::function<bool()> run;
        bool grows;
    };
    // The steps share one manager and build on each other. The list can be registered again
    // because the step before removed it, and the change of the table counts as later than the
    // time taken by the forced refresh.
    const Step steps[] = {
        {"a read", [&] { QString xml; return mgr.GetLookupDataXml(id, xml, QStringLiteral("_code_")); }, false},
        {"a row query", [&] { return mgr.QueryLookupDataRowData(id, QStringLiteral("_code_"), QStringLiteral("2")) != nullptr; }, false},
        {"a refresh finding the list fresh", [&] { return mgr.RefreshLookupData(id); }, false},
        {"a forced refresh", [&] { return mgr.RefreshLookupData(id, true); }, true},
        {"a refresh after the table changed", [&] {
             server.updateTimes[id] = QStringLiteral("2024-05-01 10:00:01");
             return mgr.RefreshLookupData(id);
         }, true},
        {"the info file loaded", [&] { return mgr.LoadCachedData(); }, true},
        {"the list removed", [&] { return mgr.RemoveLookupData(id); }, true},
        {"the list registered again", [&] { return mgr.AddLookupData(id); }, true},
        {"the folder set", [&] { mgr.SetLookupDataFolder(mgr.LookupDataFolder()); return true; }, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Taken anew for every step, so a step is judged by its own effect and not by that of an
        // earlier one.
        const quint64 before = mgr.DataRevision();
        ASSERT_TRUE(step.run()) << mgr.GetLastError().toStdString();
        EXPECT_EQ(mgr.DataRevision() > before, step.grows);
    }
}

TEST_F(PdsLookupDataMgrTest, ReadingAnUnknownOrBrokenListLeavesTheCallersText)
{
    // A marker text: after a failed read it must still be there, so the caller's variable is not
    // overwritten or emptied.
    QString xml = QStringLiteral("kept");
    EXPECT_FALSE(mgr.GetLookupDataXml(QStringLiteral("nothing"), xml));
    EXPECT_EQ(mgr.GetLastError(), "Specified lookup data not found - nothing.");
    EXPECT_EQ(xml, "kept");

    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("s_s_case_type")));
    // A second manager that has read no list yet. It knows the entry from the info file but has no
    // memory copy that could hide the deleted file.
    PdsLookupDataMgr other;
    other.SetDBAccessEngine(engine.get());
    other.SetLookupDataFolder(folder.path() + u'/');
    ASSERT_TRUE(other.LoadCachedData(infoFile()));
    const QString file = listFile(QStringLiteral("s_s_case_type"));
    QFile::remove(file);
    EXPECT_FALSE(other.GetLookupDataXml(QStringLiteral("s_s_case_type"), xml));
    EXPECT_EQ(other.GetLastError(), QStringLiteral("Invalid lookup data file - ") + file + u'.');
    EXPECT_EQ(xml, "kept");
}

struct SortCase
{
    const char *name;
    const char *column;
    bool ascending;
    bool number;
    // The expected values of _code_ including the header's, which stays in first place whatever
    // the order.
    QStringList codes;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const SortCase &c, std::ostream *os)
{
    *os << c.name;
}

class LookupSort : public PdsLookupDataMgrTest, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P(LookupSort, SortsDataRowsWithTheHeaderFirst)
{
    const SortCase &c = GetParam();
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("s_s_case_type")));
    QString xml;
    ASSERT_TRUE(mgr.GetLookupDataXml(QStringLiteral("s_s_case_type"), xml, QString::fromLatin1(c.column), c.ascending,
                                     c.number))
        << mgr.GetLastError().toStdString();
    EXPECT_EQ(columnValues(xml, QStringLiteral("_code_")), c.codes);
    EXPECT_FALSE(xml.startsWith(QStringLiteral("<?xml")));
    // The text starts at the root element without an XML declaration, and the row with index 0,
    // the header, comes first even after a descending sort.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<data guid=\"G\" type=\"file\"><row index=\"0\">"))) << xml.toStdString();
}

// As text "10" sorts before "2", as numbers after it. The column name matches in any letter case,
// and a name made of blanks returns the rows as stored instead of failing as an unknown column.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupSort,
    ::testing::Values(SortCase{"NumberAscending", "_code_", true, true, {"text", "1", "2", "10"}},
                      SortCase{"NumberDescending", "_code_", false, true, {"text", "10", "2", "1"}},
                      SortCase{"TextAscending", "_code_", true, false, {"text", "1", "10", "2"}},
                      SortCase{"ColumnInCapitals", "_CODE_", true, true, {"text", "1", "2", "10"}},
                      SortCase{"BlankMeansNoSort", "   ", true, true, {"text", "10", "2", "1"}}),
    [](const ::testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(PdsLookupDataMgrTest, SortLeavesRowsWithoutIndexOutAndKeepsTheMemoryCopyUnsorted)
{
    const QString id = QStringLiteral("s_s_case_type");
    ASSERT_TRUE(mgr.AddLookupData(id));
    QFile file(listFile(id));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The middle row with the value 3 has no index attribute. Sorted by number it would be the
    // first data row, so its absence is easy to see.
    file.write("<data><row index='0'><col name='_code_' value='integer'/></row>"
               "<row index='1'><col name='_code_' value='5'/></row><row><col name='_code_' value='3'/></row>"
               "<row index='2'><col name='_code_' value='4'/></row></data>");
    file.close();
    // A manager without an engine is enough to read what is on disk. It also starts without a
    // memory copy, so it sees the rewritten file.
    PdsLookupDataMgr reader;
    reader.SetLookupDataFolder(folder.path() + u'/');
    ASSERT_TRUE(reader.LoadCachedData(infoFile()));
    QString sorted;
    ASSERT_TRUE(reader.GetLookupDataXml(id, sorted, QStringLiteral("_code_"), true, true));
    EXPECT_EQ(columnValues(sorted, QStringLiteral("_code_")), (QStringList{"integer", "4", "5"}));
    // Asked after the sort on purpose: the result still has the stored order 5, 3, 4 with the row
    // lacking an index, so sorting worked on something other than the kept text.
    QString plain;
    ASSERT_TRUE(reader.GetLookupDataXml(id, plain));
    EXPECT_EQ(columnValues(plain, QStringLiteral("_code_")), (QStringList{"integer", "5", "3", "4"}));
}

// A sorted list is kept for the next ask of the same order, and sorted again once the list changed.
TEST_F(PdsLookupDataMgrTest, ASortedListFollowsTheListWhenItChanges)
{
    const QString id = QStringLiteral("s_s_case_type");
    ASSERT_TRUE(mgr.AddLookupData(id));
    const auto sorted = [&](bool bAscending) {
        QString xml;
        EXPECT_TRUE(mgr.GetLookupDataXml(id, xml, QStringLiteral("_code_"), bAscending, true))
            << mgr.GetLastError().toStdString();
        return columnValues(xml, QStringLiteral("_code_"));
    };
    EXPECT_EQ(sorted(true), (QStringList{"text", "1", "2", "10"}));
    // The same order a second time: a kept result must equal the first one, and the descending
    // order after it must not be answered from it.
    EXPECT_EQ(sorted(true), (QStringList{"text", "1", "2", "10"}));
    EXPECT_EQ(sorted(false), (QStringList{"text", "10", "2", "1"}));

    // The new row is appended as the last one, so a sort of the new data has to move it between 2
    // and 10. The later time on the server makes the refresh download without force.
    server.lists[id].append({{QStringLiteral("_code_"), QStringLiteral("5")}, {QStringLiteral("_name_"), QStringLiteral("非诉")}});
    server.updateTimes[id] = QStringLiteral("2024-05-02 10:00:00");
    ASSERT_TRUE(mgr.RefreshLookupData(id)) << mgr.GetLastError().toStdString();
    EXPECT_EQ(sorted(true), (QStringList{"text", "1", "2", "5", "10"}));
    // Both directions had been asked for before the change, so both kept results have to be
    // dropped by the download.
    EXPECT_EQ(sorted(false), (QStringList{"text", "10", "5", "2", "1"}));
}

TEST_F(PdsLookupDataMgrTest, SortByAnUnknownColumnFailsAndLeavesTheUnsortedText)
{
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("s_s_case_type")));
    QString xml;
    EXPECT_FALSE(mgr.GetLookupDataXml(QStringLiteral("s_s_case_type"), xml, QStringLiteral("nope")));
    EXPECT_EQ(mgr.GetLastError(), "Specified Sort By Column can't be found - nope.");
    // Different from an unknown list, which leaves the caller's text alone: the list is read
    // before the column is looked for, so the caller receives it unsorted along with the failure.
    EXPECT_EQ(columnValues(xml, QStringLiteral("_code_")), (QStringList{"text", "10", "2", "1"}));
}

struct RowCase
{
    const char *name;
    const char *column;
    const char *value;
    // The _code_ of the row that should be found, whatever column was searched.
    const char *foundName; // nullptr: no row
    const char *error;
};

// Printed by name: the raw bytes would include padding.
void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

class LookupQueryRow : public PdsLookupDataMgrTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(LookupQueryRow, FindsTheFirstDataRowByExactValue)
{
    const RowCase &c = GetParam();
    // The query runs on this text and not on a cached list, so nothing has to be registered. Rows
    // with quotes, an ampersand and the value "text" cover what could upset a lookup built from
    // strings.
    const QString xml = QString::fromUtf8(engineListFile({
        {{QStringLiteral("_code_"), QStringLiteral("A")}, {QStringLiteral("_name_"), QStringLiteral("O'Neil & Co")}},
        {{QStringLiteral("_code_"), QStringLiteral("text")}, {QStringLiteral("_name_"), QStringLiteral("名为\"text\"")}},
        {{QStringLiteral("_code_"), QStringLiteral("B")}, {QStringLiteral("_name_"), QStringLiteral("a\"b'c")}},
        {{QStringLiteral("_code_"), QStringLiteral("C")}, {QStringLiteral("_name_"), QStringLiteral("text")}},
    }));
    const PcuGeneralItemsPtr row =
        mgr.QueryDataRow(xml, QString::fromLatin1(c.column), QString::fromUtf8(c.value));
    if (c.foundName) {
        ASSERT_NE(row, nullptr) << mgr.GetLastError().toStdString();
        EXPECT_EQ(row->Count(), 2);
        EXPECT_EQ(row->GetItemValueByName(QStringLiteral("_code_")), QString::fromUtf8(c.foundName));
        EXPECT_EQ(mgr.GetLastError(), "");
    } else {
        EXPECT_EQ(row, nullptr);
        // The value appears in the message unaltered. For " A" this gives two blanks after the
        // dash, one of the message and one of the value.
        EXPECT_EQ(mgr.GetLastError(), QString::fromUtf8(c.error));
    }
}

// Column names match in any letter case, values exactly: "a" does not find "A", and neither does "
// A". An unknown column has its own message, so it can be told from a value that does not occur.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupQueryRow,
    ::testing::Values(RowCase{"Apostrophe", "_name_", "O'Neil & Co", "A", nullptr},
                      RowCase{"BothQuotes", "_name_", "a\"b'c", "B", nullptr},
                      RowCase{"ColumnAnyCase", "_NAME_", "O'Neil & Co", "A", nullptr},
                      // "text" is also the header's type name: only the data rows count.
                      RowCase{"HeaderIsNoDataRow", "_name_", "text", "C", nullptr},
                      RowCase{"ValueThatIsADataCode", "_code_", "text", "text", nullptr},
                      RowCase{"ExactCase", "_code_", "a", nullptr, "Specified row not found - a."},
                      RowCase{"ExactBlanks", "_code_", " A", nullptr, "Specified row not found -  A."},
                      RowCase{"UnknownColumn", "x", "A", nullptr, "Specified key column can't be found - x."}),
    [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

TEST_F(PdsLookupDataMgrTest, QueryDataRowRefusesBrokenData)
{
    // Text that cannot be parsed and a well-formed document without any row give two different
    // messages, and both return null.
    EXPECT_EQ(mgr.QueryDataRow(QStringLiteral("<data"), QStringLiteral("a"), QStringLiteral("b")), nullptr);
    EXPECT_EQ(mgr.GetLastError(), "Invalid lookup data.");
    EXPECT_EQ(mgr.QueryDataRow(QStringLiteral("<data/>"), QStringLiteral("a"), QStringLiteral("b")), nullptr);
    EXPECT_EQ(mgr.GetLastError(), "No data found.");
}

TEST_F(PdsLookupDataMgrTest, QueryLookupDataRowDataReadsTheCachedList)
{
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("s_s_case_type")));
    const PcuGeneralItemsPtr row =
        mgr.QueryLookupDataRowData(QStringLiteral("s_s_case_type"), QStringLiteral("_code_"), QStringLiteral("2"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItemValueByName(QStringLiteral("_name_")), "刑事");
    // Each answer is a list of the caller's own, also when the row was found before.
    row->SetItemValueByName(QStringLiteral("_name_"), QStringLiteral("改过"));
    const PcuGeneralItemsPtr again =
        mgr.QueryLookupDataRowData(QStringLiteral("s_s_case_type"), QStringLiteral("_code_"), QStringLiteral("2"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, row);
    EXPECT_EQ(again->GetItemValueByName(QStringLiteral("_name_")), "刑事");
    // A list downloaded anew answers its own rows: a changed one, and none where its row is gone.
    server.lists[QStringLiteral("s_s_case_type")] = {{{QStringLiteral("_code_"), QStringLiteral("2")},
                                                      {QStringLiteral("_name_"), QStringLiteral("刑事案件")}}};
    // Forced, since the server's time is unchanged. A row kept from the earlier query would still
    // carry the old name and show up below.
    ASSERT_TRUE(mgr.RefreshLookupData(QStringLiteral("s_s_case_type"), true));
    const PcuGeneralItemsPtr renewed =
        mgr.QueryLookupDataRowData(QStringLiteral("s_s_case_type"), QStringLiteral("_code_"), QStringLiteral("2"));
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->GetItemValueByName(QStringLiteral("_name_")), "刑事案件");
    server.lists[QStringLiteral("s_s_case_type")] = {{{QStringLiteral("_code_"), QStringLiteral("1")},
                                                      {QStringLiteral("_name_"), QStringLiteral("民事")}}};
    ASSERT_TRUE(mgr.RefreshLookupData(QStringLiteral("s_s_case_type"), true));
    EXPECT_EQ(mgr.QueryLookupDataRowData(QStringLiteral("s_s_case_type"), QStringLiteral("_code_"), QStringLiteral("2")),
              nullptr);
    EXPECT_EQ(mgr.GetLastError(), "Specified row not found - 2.");

    // The server has no rows for this id, so the download creates a file that the test can then
    // replace with one holding a header and nothing else.
    ASSERT_TRUE(mgr.AddLookupData(QStringLiteral("empty")));
    QFile file(listFile(QStringLiteral("empty")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<data><row index='0'><col name='_code_' value='text'/></row></data>");
    file.close();
    EXPECT_EQ(mgr.QueryLookupDataRowData(QStringLiteral("empty"), QStringLiteral("_code_"), QStringLiteral("1")), nullptr);
    // A header without data rows counts as a row that was not found, not as missing data, which is
    // the message for a document without any row.
    EXPECT_EQ(mgr.GetLastError(), "Specified row not found - 1.");
    EXPECT_EQ(mgr.QueryLookupDataRowData(QStringLiteral("none"), QStringLiteral("_code_"), QStringLiteral("1")), nullptr);
    EXPECT_EQ(mgr.GetLastError(), "Specified lookup data not found - none.");
}

TEST_F(PdsLookupDataMgrTest, WithoutEngineAFetchFailsWithTheMissingObject)
{
    PdsLookupDataMgr bare;
    bare.SetLookupDataFolder(folder.path() + u'/');
    // Adding a list needs the engine, which was not set here. The failure arrives as false with
    // the text for an unset object and its error number 91, not as an exception.
    EXPECT_FALSE(bare.AddLookupData(QStringLiteral("s_s_case_type")));
    EXPECT_EQ(bare.GetLastError(), "对象变量或 With 块变量未设置(ERR#: 91)");
}

} // namespace
