// SPDX-License-Identifier: GPL-3.0-or-later
// The hour-charge statistics on a seeded firm database, both backends, through a real host: the three
// database functions (the status row, the list, the settlement in one transaction and what the schema
// refuses), and the run of the helper with a stand-in hourly-fee list module made by its class name
// and a recording library answering "rpt.runmodal": its steps, its failures and what it announces.
#include "HourChargeStatFixture.h"

#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

#include <sys/stat.h>

namespace {

using namespace hourstattest;

// Mask of the group and other permission bits. ANDed with a file's permissions it must leave
// nothing, which shows that the file belongs to its owner alone; the owner's own bits are checked
// separately.
constexpr QFileDevice::Permissions kAnyoneElse = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

// Works in two phases on the same database: first the answers while the hourly case has no
// settlement, then, after a real run has stored one, the answers that depend on the last counted
// day. The order matters, because the settlement in the middle fills the first field of the later
// answers.
TEST_P(HourChargeStatOnFirmDatabase, StatusRowTellsWhetherTheRangeMayBeCounted)
{
    const QDate start(2026, 1, 5);
    const QDate today = QDate::currentDate();
    // One question to the status function and its whole answer. The answer has three fields joined
    // by bars: the last day already counted (empty when there is none), a result code and the
    // sentence for the user.
    struct Row
    {
        const char *name;
        QString emp;
        QString caseGuid;
        qint32 calcFlag;
        QString answer;
    };
    const QString noRight = QStringLiteral("您没有对该卷宗进行小时计费统计的权限。");
    const QString notHourly = QStringLiteral("该卷宗不是小时计费卷宗，不能进行小时计费统计。");
    // The flag separates the two uses of the function: 0 asks whether the range may be settled, -1
    // whether it may be listed. The general case and the assistant are therefore refused with
    // codes 2 and 3 under 0 and let through with code 0 under -1, while the stranger gets code 1
    // even for listing.
    const Row before[] = {
        {"never counted", kLead, kHourCase, 0, QStringLiteral("|0|")},
        {"another kind of case cannot be settled", kLead, kGeneralCase, 0, QStringLiteral("|2|") + notHourly},
        {"but can be listed", kLead, kGeneralCase, -1, QStringLiteral("|0|")},
        {"an assistant may not settle", kAssist, kHourCase, 0, QStringLiteral("|3|") + noRight},
        {"but may list", kAssist, kHourCase, -1, QStringLiteral("|0|")},
        {"a stranger sees no case", kStranger, kHourCase, -1, QStringLiteral("|1|指定的卷宗没有找到。")},
    };
    for (const Row &r : before) {
        SCOPED_TRACE(r.name);
        // Switches the user for the calls that follow. The switch outlives the loop, and the last
        // row leaves the stranger in place, so the lead has to be set again before the settlement
        // below.
        As(r.emp);
        EXPECT_EQ(Status(r.caseGuid, start, today, r.calcFlag), r.answer);
    }
    As(kLead);
    // Settles the hours without a document or a fee entry, which is enough to leave a last counted
    // day. Run answers with the error text, so an empty string means that the run went through.
    ASSERT_EQ(Run(Settlement({{"add_doc", QStringLiteral("0")}, {"add_fee", QStringLiteral("0")}}), false), QString());
    EXPECT_EQ(Status(kHourCase, start, today, 0), QStringLiteral("2026-03-10|0|"));
    // The last counted day is itself still accepted as an end: 10 March gives code 0 and 9 March,
    // one day earlier, gives code 4. The date in the first field is filled in both answers, so the
    // caller can name it to the user.
    EXPECT_EQ(Status(kHourCase, start, QDate(2026, 3, 10), 0), QStringLiteral("2026-03-10|0|"));
    EXPECT_EQ(Status(kHourCase, start, QDate(2026, 3, 9), 0),
              QStringLiteral("2026-03-10|4|统计截至日期不能早于上次统计截止日期。"));
    As(kStranger);
    EXPECT_EQ(Status(kHourCase, start, today, -1), QStringLiteral("|1|指定的卷宗没有找到。"));
}

// Checks the list in two steps: first which items a range selects, by guid and in order, then that
// a row has the same columns and values as the one from the item list function.
TEST_P(HourChargeStatOnFirmDatabase, ListOnlyAnswersWhatARunWouldCountAsTheItemListDoes)
{
    struct Row
    {
        const char *name;
        QString caseGuid;
        QString from;
        QString to;
        QStringList items;
    };
    // For the hourly case the first day does not narrow the list: asked from 3 March, it still
    // returns the item of 2 March, because that item is open. For the general case the first day
    // counts: 4 March to 4 March returns one item, and starting on 1 March adds the one of 3
    // March.
    const Row rows[] = {
        {"open finished items up to the last day inclusive", kHourCase, QStringLiteral("1899-12-30"),
         QStringLiteral("2026-03-10"), {kMarch2, kMarch10}},
        // An item no settlement holds is billed by the next run, whatever day the last one ended.
        {"every open item up to a later last day, whatever the first", kHourCase, QStringLiteral("2026-03-03"),
         QStringLiteral("2026-03-31"), {kMarch2, kMarch10, kMarch20}},
        {"one day takes the open items before it too", kHourCase, QStringLiteral("2026-03-10"),
         QStringLiteral("2026-03-10"), {kMarch2, kMarch10}},
        {"another kind of case lists its range, settled items too", kGeneralCase, QStringLiteral("2026-03-04"),
         QStringLiteral("2026-03-04"), {kGeneral4}},
        {"another kind of case lists settled items too", kGeneralCase, QStringLiteral("2026-03-01"),
         QStringLiteral("2026-03-04"), {kGeneral3, kGeneral4}},
        {"a range before every item", kHourCase, QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"), {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PcuGeneralItems params;
        params.Add(QStringLiteral("caseguid"), r.caseGuid);
        params.Add(QStringLiteral("empguid"), kLead);
        params.Add(QStringLiteral("fromdate"), r.from);
        params.Add(QStringLiteral("todate"), r.to);
        QString xml;
        ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.hourchargestat_listonly"), &params, &xml))
            << Engine().GetLastError().toStdString();
        // The guids are compared as an ordered list, so a change of the sort order fails here just
        // as a missing or an extra item does.
        EXPECT_EQ(rowsOf(xml, {QStringLiteral("_guid_")}), r.items);
    }
    // The columns are the item list's, which are the report's.
    PcuGeneralItems params;
    // One day, 2 March, is asked of both functions so that one row can be compared column by
    // column. The same parameter object is emptied and filled again in between, because the two
    // functions name the range differently: fromdate and todate here, startdate and enddate there.
    params.Add(QStringLiteral("caseguid"), kHourCase);
    params.Add(QStringLiteral("empguid"), kLead);
    params.Add(QStringLiteral("fromdate"), QStringLiteral("2026-03-02"));
    params.Add(QStringLiteral("todate"), QStringLiteral("2026-03-02"));
    QString listed;
    ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.hourchargestat_listonly"), &params, &listed));
    params.Reset();
    params.Add(QStringLiteral("caseguid"), kHourCase);
    params.Add(QStringLiteral("empguid"), kLead);
    params.Add(QStringLiteral("startdate"), QStringLiteral("2026-03-02"));
    params.Add(QStringLiteral("enddate"), QStringLiteral("2026-03-02"));
    // The item list takes a flag that the list function does not have. With 0 it is asked for open
    // items, which is what the list returns for the hourly case.
    params.Add(QStringLiteral("calcflag"), QStringLiteral("0"));
    QString items;
    ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.gethourchargeitems"), &params, &items));
    const QStringList columns{QStringLiteral("_guid_"), QStringLiteral("case_id"), QStringLiteral("emp_name"),
                              QStringLiteral("charge_desc"), QStringLiteral("s_start_time"), QStringLiteral("s_end_time"),
                              QStringLiteral("charge_minutes"), QStringLiteral("s_hour_rate"), QStringLiteral("s_charge_fee"),
                              QStringLiteral("calc_flag")};
    EXPECT_EQ(rowsOf(listed, columns), rowsOf(items, columns));
    // A fixed value beside the comparison of the two lists, which would also hold if both were
    // empty or wrong in the same way. Here 120 minutes cost 600, that is 300 an hour; value(0)
    // gives an empty string for an empty list, so the check then fails instead of crashing.
    EXPECT_EQ(rowsOf(listed, {QStringLiteral("charge_minutes"), QStringLiteral("s_charge_fee")}).value(0),
              QStringLiteral("120|600"));
}

// Runs one settlement with the default row and follows it from the statistics row to the items,
// the fee, the document and the stored file. The later queries on the statistics table have no
// condition and rely on this run having made the one row in it.
TEST_P(HourChargeStatOnFirmDatabase, SettlementStoresItemsFeeDocumentAndFileTogether)
{
    QString result;
    ASSERT_EQ(Run(Settlement(), false, &result), QString());

    // The report data file held exactly the items that were settled.
    EXPECT_EQ(script->rows, (QStringList{kMarch2 + QStringLiteral("|会见当事人|600"), kMarch10 + QStringLiteral("|起草答辩状|150")}));
    const QString stat = Text(QStringLiteral("SELECT _guid_ FROM d_case_hour_charge_stat WHERE case_guid = $1"), {kHourCase});
    // A settled item carries three marks together: the guid of the statistics row, the calculation
    // flag 1 and the item status 3. The count of 2 stands for the items of 2 and 10 March.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE stat_guid = $1 AND calc_flag = 1 AND item_status = 3"), {stat}), 2);
    // The item of 20 March lies after the last day and the running one is not finished, so both
    // have to keep the flag 0 and remain available to a later run.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ IN ($1, $2) AND calc_flag = 0"), {kMarch20, kRunning}), 2);
    EXPECT_EQ(Text(QStringLiteral("SELECT pelk_datetext(to_date) FROM d_case_hour_charge_stat")), QStringLiteral("2026-03-10"));
    // Never counted before: the period begins with the first item's day, not with the zero date.
    EXPECT_EQ(Text(QStringLiteral("SELECT pelk_datetext(from_date) FROM d_case_hour_charge_stat")), QStringLiteral("2026-03-02"));
    EXPECT_EQ(Text(QStringLiteral("SELECT emp_guid FROM d_case_hour_charge_stat")), kLead);

    // The fee entry: the sum of the listed fees, under the statistics row.
    EXPECT_EQ(Text(QStringLiteral("SELECT t.trans_desc FROM d_case_trans t JOIN d_case_hour_charge_stat s ON s.trans_guid = t._guid_")),
              QStringLiteral("2026-03-02～2026-03-10 按小时法律服务收费"));
    // The amount is 600 for the item of 2 March plus 150 for the item of 10 March, the same two
    // fees that the report data file held. The text is turned into a number first, so the way a
    // backend writes decimals does not matter.
    EXPECT_DOUBLE_EQ(Text(QStringLiteral("SELECT recvable_amt FROM d_case_trans WHERE case_guid = $1 AND trans_type = 1"), {kHourCase}).toDouble(), 750.0);
    // Paid by the case's client to the firm, as a fee entered by hand.
    EXPECT_EQ(Text(QStringLiteral("SELECT payee_guid || '|' || payee || '|' || payto_guid || '|' || payto FROM d_case_trans "
                                  "WHERE case_guid = $1"), {kHourCase}),
              kClient + QStringLiteral("|华东机械有限公司|") + kFirm + QStringLiteral("|衡卷律师事务所"));

    // The document with the PDF as its file, named by the statistics row and the answered rows.
    const QString doc = Text(QStringLiteral("SELECT doc_guid FROM d_case_hour_charge_stat"));
    // The document's guid comes back in each of the two answered rows, so a caller can find the
    // document from the result without asking the database again.
    EXPECT_EQ(rowsOf(result, {QStringLiteral("_guid_"), QStringLiteral("doc_guid")}),
              (QStringList{kMarch2 + u'|' + doc, kMarch10 + u'|' + doc}));
    EXPECT_EQ(Text(QStringLiteral("SELECT doc_title || '|' || file_name || '|' || create_emp_guid FROM d_case_doc WHERE _guid_ = $1"), {doc}),
              QStringLiteral("小时收费明细（2026-03-02～2026-03-10）|小时收费明细（2026-03-02～2026-03-10）.pdf|") + kLead);
    // Its kind is one the documents tab names.
    EXPECT_EQ(Text(QStringLiteral("SELECT t._name_ FROM d_case_doc d JOIN s_s_doc_type t ON t._type_ = d.doc_type "
                                  "WHERE d._guid_ = $1"), {doc}),
              QStringLiteral("一般文书"));
    auto file = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT f.file_content FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid WHERE d._guid_ = $1"), {doc}});
    ASSERT_FALSE(file->atEnd());
    EXPECT_EQ(file->field(0).value().toByteArray(), script->pdfBytes);
    EXPECT_EQ(Text(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {doc}).isEmpty(), false);

    // A second run over the same range settles nothing; the settlement itself refuses too.
    const qint64 written = Written();
    // The first run has settled both items up to 10 March, so the helper finds nothing open and
    // answers with its sentence. The count taken just before is compared at the end, after the
    // direct call to the database function has been refused as well.
    EXPECT_EQ(Run(Settlement(), false), QStringLiteral("指定时间范围内没有小时数据可以统计。"));
    PcuGeneralItems params;
    // Calls the database function directly, past the helper's own check, with an item list that
    // names no item and a count of 0. The first entry spells out std::pair so that the element
    // type of the list can be deduced; the braced entries after it are converted to that type.
    for (const auto &[name, value] : {std::pair{"caseguid", kHourCase}, {"empguid", kLead}, {"fromdate", QStringLiteral("1899-12-30")},
                                      {"todate", QStringLiteral("2026-03-10")}, {"transtitle", QStringLiteral("再次")},
                                      {"docguid", QString()}, {"statguid", guid("0000000005A2")}, {"items", QStringLiteral(";")},
                                      {"itemcount", QStringLiteral("0")}, {"firmguid", kFirm}})
        params.Add(QString::fromLatin1(name), value);
    EXPECT_FALSE(Engine().SimpleExecuteSQL(QStringLiteral("case.hourchargestat"), &params));
    // The sentence is searched for inside the error text and not compared with the whole of it,
    // because the engine's message may hold more than what the database function raised.
    EXPECT_NE(Engine().GetLastError().indexOf(QStringLiteral("指定时间范围内没有小时数据可以统计。")), -1)
        << Engine().GetLastError().toStdString();
    EXPECT_EQ(Written(), written);
}

TEST_P(HourChargeStatOnFirmDatabase, WithoutTheBillingRightNothingIsSettled)
{
    // The assistant is named on the case (he sees it); in the second row the case is shared with him
    // for billing, but not for adding documents.
    struct Row
    {
        const char *name;
        const char *shared;
        QString data;
        QString message;
    };
    // A null in the second column means that the case is not shared with the assistant at all. The
    // two rows end in different sentences: without the billing right he is told about that right,
    // and with it the refusal moves on to the right to add documents.
    const Row rows[] = {
        {"no billing right", nullptr, Settlement(), QStringLiteral("您没有对该卷宗进行小时计费统计的权限。")},
        {"billing, but no right to store the list as a document", "case.trans.edit", Settlement(),
         QStringLiteral("您没有在该卷宗中添加文档的权限。")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Takes back what an earlier row shared, so that each row starts from the assistant's
        // rights as seeded. The share of the last row is left in place on purpose for the run
        // after the loop.
        Execute(QStringLiteral("DELETE FROM d_access_res"));
        if (r.shared)
            Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                                   "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = $3"),
                    {kHourCase, QStringLiteral("{CA5E8900-0000-0000-0000-0000000000F2}"), QString::fromLatin1(r.shared)});
        As(kAssist);
        *script = HourChargeListScript{};
        // The refusal is the sentence alone, told before any list is made.
        EXPECT_EQ(Run(r.data, false), r.message);
        // No report module was made, so the rights are checked before the export begins. A check
        // made later would show up here even if nothing had been stored.
        EXPECT_EQ(script->made, 0);
        EXPECT_EQ(Written(), 1); // the item settled before the run
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), 0);
        EXPECT_EQ(TempFiles(QStringLiteral("*.rdb")), QStringList());
        EXPECT_EQ(TempFiles(QStringLiteral("*.pdf")), QStringList());
        EXPECT_TRUE(notices.empty());
    }
    // Without the document the shared biller settles.
    EXPECT_EQ(Run(Settlement({{"add_doc", QStringLiteral("0")}}), false), QString());
    // The sum reads by its digits: 1000 and 100 stand for the statistics row and the fee, the
    // missing 10 for the document that was not asked for, and 3 for the settled items, one seeded
    // as settled and two from this run.
    EXPECT_EQ(Written(), 1000 + 100 + 3);
}

// Swaps the stored settlement function for one that fails in its last statement, then runs the
// helper as usual. By then the statistics row is inserted and the items are marked, so the checks
// pass only if the whole transaction is taken back.
TEST_P(HourChargeStatOnFirmDatabase, AFailureInsideTheSettlementWritesNothing)
{
    // The settlement as stored, but its fee entry breaks the schema after the items were marked.
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // The definition is removed first and then loaded under the same name, so the helper calls the
    // replacement without knowing of it. Its first two statements are valid; the third inserts a
    // fee without a transaction type, which the schema refuses.
    ASSERT_TRUE(engine->RemoveFunctionDef(QStringLiteral("case.hourchargestat")));
    QString report;
    ASSERT_TRUE(engine->LoadFunctionDefsXml(QStringLiteral(
        "<functionlib><functiondef name='case.hourchargestat'><paramdef>"
        "<param name='caseguid' type='text' value=''/><param name='empguid' type='text' value=''/>"
        "<param name='fromdate' type='datetime' value=''/><param name='todate' type='datetime' value=''/>"
        "<param name='docguid' type='text' value=''/><param name='statguid' type='text' value=''/></paramdef>"
        "<function name='public.executesql'><param name='sql'>"
        "INSERT INTO d_case_hour_charge_stat (_guid_, case_guid, emp_guid, from_date, to_date, doc_guid) VALUES "
        "('%statguid%', '%caseguid%', '%empguid%', pelk_date(%fromdate%), pelk_date(%todate%), '%docguid%');"
        "UPDATE d_case_hour_charge SET calc_flag = 1, stat_guid = '%statguid%' WHERE case_guid = '%caseguid%' AND calc_flag = 0;"
        "INSERT INTO d_case_trans (_guid_, case_guid, trans_type) VALUES ('%statguid%', '%caseguid%', NULL)"
        "</param></function></functiondef></functionlib>"),
                                            report))
        << report.toStdString();
    const QString err = Run(Settlement(), false);
    // The run has to report an error, but its wording is left open because it starts from the
    // database's own refusal, which is not the same text on both backends.
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(Written(), 1); // the item settled before the run
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), 0);
    // Counts over the whole table, and 0 is right although one item was settled beforehand: the
    // seeded item has the flag but no statistics guid, so any hit would come from this run.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE stat_guid IS NOT NULL")), 0);
    EXPECT_EQ(TempFiles(QStringLiteral("*.rdb")), QStringList());
    EXPECT_TRUE(notices.empty());
}

// Turns on everything a run can do after storing: the copy to a folder, the viewer, the opening of
// the copy and the announcements. The checks follow the path of the data, from the export through
// the viewer's command to the files and the notices.
TEST_P(HourChargeStatOnFirmDatabase, RunExportsSettlesAnnouncesShowsAndOpensInThisOrder)
{
    // Has to exist before the run, since it catches the file address that the run opens and keeps
    // it for the check further down instead of passing it to a real program.
    UrlRecorder opened({QStringLiteral("file")});
    const QString folder = dir.path() + QStringLiteral("/明细");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(Run(Settlement({{"save_doc", QStringLiteral("1")}, {"save_folder", folder}, {"open_doc", QStringLiteral("1")},
                              {"stat_date", QStringLiteral("2026-03-11 16:20:00")}}),
                  false),
              QString());

    EXPECT_EQ(script->calls, (QStringList{QStringLiteral("SetHostObject"), QStringLiteral("ExportReport")}));
    EXPECT_EQ(script->format, 31);
    // The row was given a statistics date with a time, 2026-03-11 16:20:00, but the report
    // receives the day alone. The first day is that of the first listed item, 2 March.
    EXPECT_EQ(script->paramXml,
              rowXml({{"case_id", QStringLiteral("2026-计时-0001")}, {"from_date", QStringLiteral("2026-03-02")},
                      {"to_date", QStringLiteral("2026-03-10")}, {"stat_date", QStringLiteral("2026-03-11")}}));
    const QString pdf = QDir(tempFolder).filePath(QStringLiteral("小时收费明细（2026-03-02～2026-03-10）.pdf"));
    EXPECT_EQ(script->exportedFile, pdf);
    EXPECT_TRUE(dynamic_cast<IHostTempFiles *>(host.get())->IsRegisteredTempFile(pdf));

    // The viewer got the prepared file, the four parameters and the case; it deleted the file.
    const QStringList names = lib->property("names").toStringList();
    EXPECT_EQ(host->GetLastError(), QString());
    ASSERT_EQ(names, QStringList{QStringLiteral("rpt.runmodal")});
    const QString command = lib->property("commands").toStringList().value(0);
    PcuGeneralItems options;
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(command));
    // Looks up each option of the viewer's command by its name, wherever it stands in the XML. A
    // missing option stops the test at that name instead of comparing an empty value; the order of
    // the options is not checked.
    for (const auto &[name, value] : {std::pair{"rpt_id", kModule}, {"query_data", QStringLiteral("0")},
                                      {"query_param", QStringLiteral("0")}, {"rpt_data_file", script->dataFile},
                                      {"case_guid", kHourCase}, {"case_id", QStringLiteral("2026-计时-0001")},
                                      {"from_date", QStringLiteral("2026-03-02")}, {"to_date", QStringLiteral("2026-03-10")},
                                      {"stat_date", QStringLiteral("2026-03-11")}}) {
        SCOPED_TRACE(name);
        const pelk::xml::Node option = cmd.selectSingleNode(QStringLiteral("//*[@name=") + pelk::xml::xpathLiteral(QString::fromLatin1(name)) + u']');
        ASSERT_FALSE(option.isNull());
        EXPECT_EQ(option.attribute(QStringLiteral("value")), value);
    }
    EXPECT_FALSE(QFile::exists(script->dataFile));
    // The viewer read two rows from the data file, so the file was still complete when the viewer
    // started and went away afterwards. Together with the check above, this fixes both ends of the
    // file's life.
    EXPECT_EQ(lib->property("report.rows").toStringList().size(), 2);

    // The copy in the folder is what was stored, and it is what was opened.
    const QString copy = QDir(folder).filePath(QStringLiteral("小时收费明细（2026-03-02～2026-03-10）.pdf"));
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), script->pdfBytes);
    ASSERT_EQ(opened.opened.size(), 1);
    // Both sides are compared as canonical paths, so a temporary folder that is reached through a
    // symbolic link does not make the same file look like two.
    EXPECT_EQ(opened.opened.value(0).toLocalFile(), QFileInfo(copy).canonicalFilePath());

    // The billable-hour lists and the case's documents hear of it.
    const QString doc = Text(QStringLiteral("SELECT doc_guid FROM d_case_hour_charge_stat"));
    const QString trans = Text(QStringLiteral("SELECT trans_guid FROM d_case_hour_charge_stat"));
    QStringList heard;
    for (const Notice &n : notices)
        heard << QStringLiteral("%1 %2 %3").arg(n.kind).arg(n.id).arg(n.dataId);
    // The notices are compared with their order: first the list of the case's hours, then the new
    // document, then the new fee. Each carries the guid a listener needs, the case for the list
    // and the new row for the other two.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("list 2006 ") + kHourCase, QStringLiteral("added 2004 ") + doc,
                                  QStringLiteral("added 2003 ") + trans}));
    // The size is asserted before the notices are read by index. The two about new rows also have
    // to name the case, since their own guid is that of the document or the fee.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(colOf(notices[1].param, "case_guid"), kHourCase);
    EXPECT_EQ(colOf(notices[2].param, "case_guid"), kHourCase);
}

TEST_P(HourChargeStatOnFirmDatabase, FailuresBeforeTheSettlementLeaveNothing)
{
    // A row prepares its failure through arrange, which gets the fixture and may change the
    // script, the database, the module or the files. The last field is the number of report
    // modules made, which tells whether the run failed before or during the export.
    struct Row
    {
        const char *name;
        std::function<void(HourChargeStatOnFirmDatabase &)> arrange;
        QString data;
        QString message;
        qint32 made;
    };
    // The order of the rows matters. The row without any items has to come before the one that
    // inserts two short items on 20 February: both ask up to 28 February, and once those items
    // exist the run answers with the other sentence.
    const Row rows[] = {
        {"the export fails", [](HourChargeStatOnFirmDatabase &t) { t.script->failExport = true; }, Settlement(),
         QStringLiteral("导出报表出错。"), 1},
        {"no items up to the last day", [](HourChargeStatOnFirmDatabase &) {},
         Settlement({{"to_date", QStringLiteral("2026-02-28")}}),
         QStringLiteral("指定时间范围内没有小时数据可以统计。"), 0},
        // Stopwatch runs of seconds: no minute to bill, no fee of 0.00 and no list of nothing.
        {"only items under a minute up to the last day",
         [this](HourChargeStatOnFirmDatabase &) {
             // Two items of 30 and 59 seconds. Together they last 89 seconds, more than a minute,
             // and the run is still refused: minutes are counted per item, and each of these has
             // none.
             for (const auto &[item, seconds] : {std::pair{guid("0000000001B1"), 30}, std::pair{guid("0000000001B2"), 59}}) {
                 const QDateTime start(QDate(2026, 2, 20), QTime(9, 0));
                 Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, "
                                        "charge_desc, start_time, end_time, item_status, calc_flag) "
                                        "VALUES ($1, $2, $3, 300, '通话', $4, $5, 2, 0)"),
                         {item, kHourCase, kLead, start, start.addSecs(seconds)});
             }
         },
         Settlement({{"to_date", QStringLiteral("2026-02-28")}}),
         QStringLiteral("指定时间范围内的小时计费项目合计不到一分钟，没有可以统计的费用。"), 0},
        {"the module is not there",
         [](HourChargeStatOnFirmDatabase &) { clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, [] { return new QObject; }); },
         Settlement(), QStringLiteral("报表对象创建失败 - PelkRptService.CaseHourChargeList尚未发布(?)"), 0},
        {"a title that would hide the file", [](HourChargeStatOnFirmDatabase &) {},
         Settlement({{"doc_title", QStringLiteral(".明细")}}), QStringLiteral("文档标题不能用作文件名，请重新输入文档标题。"), 0},
        // The file layer's own words are English: the user reads what failed (last: the blank stays broken).
        {"a blank report data file that is no database",
         [blankPath = QString(dir.path() + QStringLiteral("/sysdata/blk_casehourcharge.rdb"))](HourChargeStatOnFirmDatabase &) {
             // The blank may have been installed without write permission, so that is granted
             // before the file is opened for truncation. An ASSERT in here leaves just the lambda,
             // after which the row goes on and fails at its message.
             QFile blank(blankPath);
             blank.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             ASSERT_TRUE(blank.open(QIODevice::WriteOnly | QIODevice::Truncate));
             blank.write("not a report data file");
         },
         Settlement(), QStringLiteral("准备报表数据文件出错。"), 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        *script = HourChargeListScript{};
        clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, [s = script] { return new FakeHourChargeListModule(s); });
        r.arrange(*this);
        EXPECT_EQ(Run(r.data, false), r.message);
        EXPECT_EQ(script->made, r.made);
        // The count stays at the one item that was seeded as settled. The checks after it look for
        // what a stopped run could leave outside the database: a data file, a PDF, an opened
        // viewer or a notice.
        EXPECT_EQ(Written(), 1);
        EXPECT_EQ(TempFiles(QStringLiteral("*.rdb")), QStringList());
        EXPECT_EQ(TempFiles(QStringLiteral("*.pdf")), QStringList());
        EXPECT_EQ(lib->property("names").toStringList(), QStringList());
        EXPECT_TRUE(notices.empty());
    }
}

TEST_P(HourChargeStatOnFirmDatabase, ListOnlySettlesNothingAndAsksBeforeReplacingACopy)
{
    // A umask that lets others read what the program does not keep to its user.
    const mode_t umask = ::umask(022);
    // The umask belongs to the whole process, so it has to be put back even when an ASSERT ends
    // the test early; otherwise later tests would create their files under it. With 022 a plainly
    // created file would be readable by group and others.
    const auto restoreUmask = qScopeGuard([umask] { ::umask(umask); });
    const QString folder = dir.path() + QStringLiteral("/copies");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/清单.pdf");
    // The folder ends in a slash and the title has blanks around it, yet the copy is expected at
    // the plain path above: the run has to trim the title and join the two without doubling the
    // separator.
    const QString data = Settlement({{"case_guid", kGeneralCase}, {"from_date", QStringLiteral("2026-03-01")},
                                     {"to_date", QStringLiteral("2026-03-04")}, {"save_doc", QStringLiteral("1")},
                                     {"save_folder", folder + u'/'}, {"doc_title", QStringLiteral(" 清单 ")}});
    // The last field serves twice: it is the number of questions the user must see, and a value
    // other than 0 also makes the loop put an old file in the way beforehand.
    struct Row
    {
        const char *name;
        pelk::MessageAnswer answer;
        QByteArray content;
        qint32 asked;
    };
    const Row rows[] = {
        {"a new file is copied without asking", pelk::MessageAnswer::No, script->pdfBytes, 0},
        {"an existing one stays when the user says no", pelk::MessageAnswer::No, QByteArrayLiteral("旧的"), 1},
        {"and is replaced when he says yes", pelk::MessageAnswer::Yes, script->pdfBytes, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Removes the copy an earlier row left behind. Otherwise the first row's case of a free
        // name could not be told from a replacement, and the old content would not be certain.
        QFile::remove(copy);
        // The block closes the old file before the run starts, so its content is on disk and no
        // handle is open when the run decides whether to ask.
        if (r.asked) {
            QFile old(copy);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("旧的");
        }
        MessageRecorder messages(r.answer);
        QString result;
        ASSERT_EQ(Run(data, true, &result), QString());
        EXPECT_EQ(rowsOf(result, {QStringLiteral("_guid_")}), (QStringList{kGeneral3, kGeneral4}));
        EXPECT_EQ(qint32(messages.shown.size()), r.asked);
        if (r.asked) {
            // The question has to name the full path of the copy, so the user can see which file
            // would be replaced.
            EXPECT_NE(messages.texts().value(0).indexOf(copy), -1);
        }
        QFile copied(copy);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), r.content);
        // A copy holds the client's fees: the user's alone, whatever the umask or the file replaced.
        if (r.content == script->pdfBytes) {
            EXPECT_EQ(QFileInfo(copy).permissions() & kAnyoneElse, QFileDevice::Permissions());
            EXPECT_TRUE(QFileInfo(copy).permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    }
    // Listing writes nothing, whatever the row asked for.
    EXPECT_EQ(Written(), 1);
    // One settled item of this case was there from the start. The number still being 1 shows that
    // listing marked nothing, although the list contained the open item as well.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE case_guid = $1 AND calc_flag = 1"), {kGeneralCase}), 1);
    EXPECT_TRUE(notices.empty());
}

TEST_P(HourChargeStatOnFirmDatabase, TheInstalledHourlyFeeListMakesThePdfThatIsStored)
{
    // The report service's own module, from the plugin folder.
    clsCaseHourChargeHelper::ReportModules().RegisterBuiltIn(kModule, {});
    ASSERT_EQ(Run(Settlement(), false), QString());
    const QString pdf = QDir(tempFolder).filePath(QStringLiteral("小时收费明细（2026-03-02～2026-03-10）.pdf"));
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    QString text;
    // The text of all pages is joined first, so the checks do not depend on where the report
    // breaks its pages.
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    for (const QString &shown : {QStringLiteral("会见当事人"), QStringLiteral("起草答辩状"), QStringLiteral("2026-计时-0001"),
                                 QStringLiteral("2026-03-02")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    // The period the case's document prints begins with the first item, never with the zero date.
    EXPECT_FALSE(text.contains(QStringLiteral("1899"))) << text.toStdString();
    // Works because the exported PDF is still in the temporary folder after the run, where it
    // stays as a registered temporary file. Its bytes are the reference for what the database
    // holds.
    QFile exported(pdf);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    auto file = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT f.file_content FROM d_case_hour_charge_stat s JOIN d_case_doc d ON d._guid_ = s.doc_guid "
                       "JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid"), {}});
    ASSERT_FALSE(file->atEnd());
    EXPECT_EQ(file->field(0).value().toByteArray(), exported.readAll());
    EXPECT_EQ(lib->property("names").toStringList(), QStringList{QStringLiteral("rpt.runmodal")});
}

// Each row lets a second engine write at the moment the first one exports, that is after the items
// were read and before they are settled. The outcome must be one of two: the listed items are
// billed as they were printed, or the run is refused and stores nothing.
TEST_P(HourChargeStatOnFirmDatabase, SettlementBillsTheListedItemsWhateverAnotherWorkstationWritesMeanwhile)
{
    // Another workstation on the same firm database, writing while this one exports the list.
    PdaeDbAccessEngine other;
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(other, database().connectionString()), QString());
    const QString added = guid("000000000106");
    auto params = [](std::initializer_list<std::pair<const char *, QString>> values) {
        auto items = std::make_shared<PcuGeneralItems>();
        for (const auto &[name, value] : values)
            items->Add(QString::fromLatin1(name), value);
        return items;
    };
    // The March 10th item's rate set to 260 by an employee, nothing else changed; the store's answer.
    const auto changeRate = [&](PdaeDbAccessEngine &e, const QString &sEmp, QString &answer) {
        // The rate is the one field whose set flag is 1; the description, times and remark are
        // sent along but switched off, so the 1899 times are mere fillers. The row version 1 is
        // that of an item that has just been seeded.
        const auto p = params({{"guid", kMarch10}, {"empguid", sEmp}, {"rowversion", QStringLiteral("1")},
                               {"setrate", QStringLiteral("1")}, {"hourrate", QStringLiteral("260")},
                               {"setdesc", QStringLiteral("0")}, {"chargedesc", {}},
                               {"setstart", QStringLiteral("0")}, {"hasstart", QStringLiteral("0")},
                               {"starttime", QStringLiteral("1899-12-30 00:00:00")},
                               {"setend", QStringLiteral("0")}, {"hasend", QStringLiteral("0")},
                               {"endtime", QStringLiteral("1899-12-30 00:00:00")},
                               {"setremark", QStringLiteral("0")}, {"remark", {}}});
        return e.SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitem"), p.get(), &answer, true);
    };
    // The write answers whether the other workstation got the outcome the row describes, which for
    // one row is a refusal. The last two fields list the items settled and the items left open
    // afterwards; a deleted item appears in neither.
    struct Row
    {
        const char *name;
        std::function<bool(PdaeDbAccessEngine &)> write;
        QString error;
        QStringList billed;
        QStringList open;
    };
    const Row rows[] = {
        {"the assistant adds an item in the range: it stays open for the next run",
         [&](PdaeDbAccessEngine &e) {
             // The new item is on 8 March, inside the range that is being settled, so the date
             // alone would include it. It was not in the exported list and therefore has to stay
             // open.
             const auto p = params({{"guid", added}, {"caseguid", kHourCase}, {"empguid", kAssist}, {"lawyer", kAssist},
                                    {"hourrate", QStringLiteral("0")}, {"chargedesc", QStringLiteral("补充证据")},
                                    {"hasstart", QStringLiteral("1")}, {"starttime", QStringLiteral("2026-03-08 10:00:00")},
                                    {"hasend", QStringLiteral("1")}, {"endtime", QStringLiteral("2026-03-08 11:00:00")},
                                    {"remark", {}}});
             QString answer;
             return e.SimpleExecuteSQL(QStringLiteral("case.addhourchargeitem"), p.get(), &answer, true) &&
                    colOf(answer, "added") == u"1";
         },
         {}, {kMarch2, kMarch10}, {added, kMarch20, kRunning}},
        {"the stopwatch finishes the running item: not listed, not billed",
         [&](PdaeDbAccessEngine &e) {
             const auto p = params({{"guid", kRunning}, {"empguid", kLead}, {"timing", QStringLiteral("0")}});
             QString answer;
             return e.SimpleExecuteSQL(QStringLiteral("case.updatehourchargeitemendtime"), p.get(), &answer, true) &&
                    !colOf(answer, "s_end_time").isEmpty();
         },
         {}, {kMarch2, kMarch10}, {kMarch20, kRunning}},
        // The rate is the billing right's: the store refuses the owner's change itself.
        {"the assistant's change of the rate of his listed item is refused: both are billed",
         [&](PdaeDbAccessEngine &e) {
             QString answer;
             // A refused change is not an error of the call: the function succeeds and answers no
             // row. Both halves are needed, since a call that failed for some other reason would
             // also leave the answer empty.
             return changeRate(e, kAssist, answer) && answer.isEmpty();
         },
         {}, {kMarch2, kMarch10}, {kMarch20, kRunning}},
        {"the lead changes the rate of a listed item: nothing is billed",
         [&](PdaeDbAccessEngine &e) {
             QString answer;
             return changeRate(e, kLead, answer) && colOf(answer, "_guid_") == kMarch10;
         },
         kListChanged, {}, {kMarch2, kMarch10, kMarch20, kRunning}},
        {"the assistant deletes a listed item: nothing is billed",
         [&](PdaeDbAccessEngine &e) {
             const auto p = params({{"guid", kMarch10}, {"empguid", kAssist}});
             return e.SimpleDeleteDataItem(QStringLiteral("case.deletehourchargeitem"), p.get());
         },
         kListChanged, {}, {kMarch2, kMarch20, kRunning}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        for (const char *table : {"d_case_hour_charge", "d_case_hour_charge_stat", "d_case_trans", "d_case_doc", "d_case_doc_file"})
            Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // A fatal failure inside the seeding would end just that function and let the loop go on
        // with half the items. The wrapper turns it into a failure that stops this test.
        ASSERT_NO_FATAL_FAILURE(SeedItems());
        notices.clear();
        *script = HourChargeListScript{};
        bool written = false;
        script->duringExport = [&] { written = r.write(other); };
        EXPECT_EQ(Run(Settlement(), false), r.error);
        // Guards against a row that passes for the wrong reason: if the hook was not called or the
        // other write went differently, the run would look undisturbed and the item checks would
        // mean little.
        EXPECT_TRUE(written) << other.GetLastError().toStdString();
        QStringList billed;
        for (const QString &item : {kMarch2, kMarch10})
            if (Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 1"), {item}) == 1)
                billed << item;
        EXPECT_EQ(billed, r.billed);
        QStringList open;
        // The items are asked in the same order in which the rows write their expected lists, the
        // added one first. In the rows that add nothing, its count is 0 and it drops out.
        for (const QString &item : {added, kMarch2, kMarch10, kMarch20, kRunning})
            if (Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 0 "
                                     "AND stat_guid IS NULL"), {item}) == 1)
                open << item;
        EXPECT_EQ(open, r.open);
        if (r.error.isEmpty()) {
            // What was billed is what the PDF listed and priced.
            EXPECT_EQ(script->rows, (QStringList{kMarch2 + QStringLiteral("|会见当事人|600"), kMarch10 + QStringLiteral("|起草答辩状|150")}));
            EXPECT_DOUBLE_EQ(Text(QStringLiteral("SELECT recvable_amt FROM d_case_trans WHERE case_guid = $1"), {kHourCase}).toDouble(), 750.0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), 1);
        } else {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge_stat")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_trans")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), 0);
            // The refusal comes after the export, so a PDF had already been made at that point. It
            // lists items that were not billed and has to be gone again.
            EXPECT_EQ(TempFiles(QStringLiteral("*.pdf")), QStringList());
            EXPECT_TRUE(notices.empty());
        }
    }
    // The refused run is run again over the same range and bills what is there now.
    *script = HourChargeListScript{};
    // The script was reset just before, which also drops the hook of the last round. That round
    // deleted the item of 10 March, so this run bills the item of 2 March alone, for 600.
    EXPECT_EQ(Run(Settlement(), false), QString());
    EXPECT_EQ(script->rows, QStringList{kMarch2 + QStringLiteral("|会见当事人|600")});
}

// Separates a failure after the commit from one before it. The run still answers without an error,
// because the hours are settled; the trouble with the copy is told in a message of its own.
TEST_P(HourChargeStatOnFirmDatabase, ACopyThatFailsAfterTheSettlementSaysTheRunIsStored)
{
    // A folder holding a folder of the list's name: the copy cannot be made.
    const QString folder = dir.path() + QStringLiteral("/明细");
    const QString target = folder + QStringLiteral("/小时收费明细（2026-03-02～2026-03-10）.pdf");
    ASSERT_TRUE(QDir().mkpath(target));
    // Yes is the answer to the first message, the question whether to replace what already has
    // that name. The run then tries the copy, fails on the folder and shows the second message,
    // which is the one checked below.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    EXPECT_EQ(Run(Settlement({{"save_doc", QStringLiteral("1")}, {"save_folder", folder}}), false), QString());
    // Stored whole: items, fee and document; the viewer still shows the list.
    EXPECT_EQ(Written(), 1000 + 100 + 10 + 3);
    EXPECT_EQ(lib->property("names").toStringList(), QStringList{QStringLiteral("rpt.runmodal")});
    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
    EXPECT_NE(texts.value(1).indexOf(QStringLiteral("小时计费统计已经完成并保存到卷宗中")), -1) << texts.join(u'\n').toStdString();
    EXPECT_NE(texts.value(1).indexOf(target), -1);
    // A retry finds nothing open: the run was not to be repeated.
    EXPECT_EQ(Run(Settlement(), false), QStringLiteral("指定时间范围内没有小时数据可以统计。"));
}

// The fee's summary and the list's title name the period the run stores and prints, which begins
// with the first item it bills; titles the user typed stay as typed.
TEST_P(HourChargeStatOnFirmDatabase, TheFeeAndTheListNameThePeriodStoredAndPrinted)
{
    const QString early = guid("000000000107");
    // The three expected values are the stored first day, the fee's description and the document's
    // title. The file name is derived from the title in the check, so it has no field here.
    struct Row
    {
        const char *name;
        bool settledBefore; // a run up to 5 March came first, and an item of 4 March was added after it
        QString data;
        QString from;
        QString fee;
        QString doc;
    };
    // Both titles have the standard wording for the range as entered, 5 to 20 March. The open item
    // of 4 March moves the start of the period, so the stored titles are expected to begin with 4
    // March, while the typed titles in the last row contain no period to adjust.
    const QString afterTheFirst = Settlement({{"from_date", QStringLiteral("2026-03-05")}, {"to_date", QStringLiteral("2026-03-20")},
                                              {"fee_title", QStringLiteral("2026-03-05～2026-03-20 按小时法律服务收费")},
                                              {"doc_title", QStringLiteral("小时收费明细（2026-03-05～2026-03-20）")}});
    const Row rows[] = {
        {"never counted: from the first item's day", false, Settlement(), QStringLiteral("2026-03-02"),
         QStringLiteral("2026-03-02～2026-03-10 按小时法律服务收费"), QStringLiteral("小时收费明细（2026-03-02～2026-03-10）")},
        {"an item left open before the last run's end", true, afterTheFirst, QStringLiteral("2026-03-04"),
         QStringLiteral("2026-03-04～2026-03-20 按小时法律服务收费"), QStringLiteral("小时收费明细（2026-03-04～2026-03-20）")},
        {"typed titles stay", true,
         Settlement({{"from_date", QStringLiteral("2026-03-05")}, {"to_date", QStringLiteral("2026-03-20")},
                     {"fee_title", QStringLiteral("三月份律师费")}, {"doc_title", QStringLiteral("三月份小时收费明细")}}),
         QStringLiteral("2026-03-04"), QStringLiteral("三月份律师费"), QStringLiteral("三月份小时收费明细")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        for (const char *table : {"d_case_hour_charge_stat", "d_case_trans", "d_case_doc", "d_case_doc_file", "d_case_hour_charge"})
            Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        ASSERT_NO_FATAL_FAILURE(SeedItems());
        if (r.settledBefore) {
            // The first run settles the item of 2 March and ends on 5 March. The item of 4 March
            // is added afterwards and so stays open before that end, which is what makes the
            // second run's period begin on 4 March and not on the 5th it was given.
            ASSERT_EQ(Run(Settlement({{"to_date", QStringLiteral("2026-03-05")}}), false), QString());
            Item(early, kHourCase, kLead, QDateTime(QDate(2026, 3, 4), QTime(15, 0)), 60, 300);
        }
        *script = HourChargeListScript{};
        ASSERT_EQ(Run(r.data, false), QString());
        const QString to = colOf(r.data, "to_date");
        // What the list prints as its period.
        EXPECT_EQ(colOf(script->paramXml, "from_date"), r.from);
        // The last day picks the statistics row: in the rows with an earlier settlement there are
        // two, one up to 5 March and one up to 20 March. The joins also require that the row
        // really names its fee and its document.
        EXPECT_EQ(Text(QStringLiteral("SELECT pelk_datetext(s.from_date) || '|' || t.trans_desc || '|' || d.doc_title || '|' || "
                                      "d.file_name FROM d_case_hour_charge_stat s JOIN d_case_trans t ON t._guid_ = s.trans_guid "
                                      "JOIN d_case_doc d ON d._guid_ = s.doc_guid WHERE pelk_datetext(s.to_date) = $1"),
                       {to}),
                  QStringList({r.from, r.fee, r.doc, r.doc + QStringLiteral(".pdf")}).join(u'|'));
        // The case window is told the fee and the list by the names stored.
        QStringList told;
        for (const Notice &n : notices) {
            if (n.id == PELK_DATACHANGE_ID_CASETRANS || n.id == PELK_DATACHANGE_ID_CASEDOC)
                told << colOf(n.param, n.id == PELK_DATACHANGE_ID_CASEDOC ? "doc_title" : "trans_desc");
        }
        // The notices are not cleared between rows, and an earlier settlement adds its own. The
        // last two therefore belong to the run just made, the document first and the fee after it.
        EXPECT_EQ(told.mid(told.size() - 2), (QStringList{r.doc, r.fee}));
    }
}

// A settlement's fee is not deleted, whoever asks: its hours stay settled by it and would never be
// billed again. Another fee is deleted, and deleting the case takes the fee and the settlement along.
TEST_P(HourChargeStatOnFirmDatabase, ASettlementsFeeStaysAndItsHoursStayBilled)
{
    ASSERT_EQ(Run(Settlement(), false), QString());
    const QString fee = Text(QStringLiteral("SELECT trans_guid FROM d_case_hour_charge_stat"));
    const QString handEntered = guid("0000000007F1");
    Execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type, trans_desc, recvable_amt) "
                           "VALUES ($1, $2, 1, '咨询费', 100)"),
            {handEntered, kHourCase});
    // Deletes a fee the way the program does, through the stored function with the fee and its
    // case, so that the refusal tested is the one in the database.
    const auto del = [this](const QString &sGuid) {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGuid);
        params.Add(QStringLiteral("caseguid"), kHourCase);
        return Engine().SimpleDeleteDataItem(QStringLiteral("case.deletetransitem"), &params);
    };
    // The fee entered by hand goes first and must succeed. This shows that the user and the
    // parameters are in order, so the refusal that follows can be put down to the settlement
    // behind the other fee.
    EXPECT_TRUE(del(handEntered)) << Engine().GetLastError().toStdString();
    EXPECT_FALSE(del(fee));
    EXPECT_NE(Engine().GetLastError().indexOf(
                  QStringLiteral("该收费记录由小时计费统计生成，其中的小时计费已经结算，不能删除；如有错误，请修改该收费记录。")),
              -1)
        << Engine().GetLastError().toStdString();
    // Nothing of the settlement went: the fee, its row, its document, its two settled items.
    EXPECT_EQ(Written(), 1000 + 100 + 10 + 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_trans WHERE _guid_ = $1"), {handEntered}), 0);
    // Without the case nothing of it stays.
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), kHourCase);
    params.Add(QStringLiteral("empguid"), kLead);
    QString answer;
    ASSERT_TRUE(Engine().SimpleExecuteSQL(QStringLiteral("case.delete"), &params, &answer)) << Engine().GetLastError().toStdString();
    // The function reports its outcome in a row as well, so a call that succeeds is not enough;
    // the code 0 says that the case was really deleted.
    EXPECT_EQ(rowsOf(answer, {QStringLiteral("result_code")}), QStringList{QStringLiteral("0")}) << answer.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case WHERE _guid_ = $1"), {kHourCase}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_trans WHERE case_guid = $1"), {kHourCase}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge_stat WHERE case_guid = $1"), {kHourCase}), 0);
}

// Runs each of the tests above once per backend, with the backend's name in the test name, so a
// failure shows at once which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, HourChargeStatOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
