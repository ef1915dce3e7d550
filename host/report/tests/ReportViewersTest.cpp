// SPDX-License-Identifier: GPL-3.0-or-later
// Both report viewers, the host's MDI window and the report viewing service's modal viewer, over a
// scripted report module, a scripted right check and real report data files in a temp folder.
#include "FakeReportModule.h"
#include "ReportRunner.h"
#include "frmRptViewer.h"
#include "service/RptViewer.h"
#include "service/frmRptViewer.h"

#include "ReportDocument.h"
#include "ReportView.h"
#include "PcuGeneralItems.h"
#include "ReportTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The same id stands spelled out in params() as rpt_id, and in lower case as the key under which
// the host keeps the history.
const QString kReport = QStringLiteral("Test.FakeReport");

// One viewer as the tests drive it: runs, what it shows, closing.
class Viewer
{
public:
    // Tests hold a viewer through a pointer to this base, so reset() has to reach the derived
    // destructor, which tears down the real window or service object.
    virtual ~Viewer() = default;
    virtual const char *Name() const = 0;
    // The first run, then repeated ones.
    virtual bool Run(const QString &params, bool &canceled) = 0;
    virtual QString Error() = 0;
    // The data file of the report on screen when the run showed one; empty when none showed.
    virtual QString ShownFile() const = 0;
    // Stays 0 after a run that showed nothing, which is how the tests tell a refusal from a report
    // without pages.
    virtual int ShownPages() const = 0;
    virtual QString ShownTitle() const = 0;
    virtual void Close() = 0;
};

// Drives the MDI window itself, so what it shows is read live from the window's controls for as
// long as the window exists.
class MdiViewer : public Viewer
{
public:
    // Host and creator are set before Load() and before the first run, so the window only meets
    // the scripted module. The fixture keeps its own shared pointer to the script and can change
    // the module's behaviour after this constructor has returned.
    MdiViewer(ReportTestHost &host, std::shared_ptr<FakeReportScript> script)
        : m_window(new frmRptViewer)
    {
        m_window->SetHostObj(&host);
        m_window->Runner().SetCreator(FakeReportCreator(std::move(script)));
        m_window->Load();
    }
    // QPointer turns null if the window has been destroyed elsewhere, for instance after a close,
    // and deleting null does nothing.
    ~MdiViewer() override { delete m_window.data(); }
    const char *Name() const override { return "MDI window"; }
    // The first call opens the report by id; later ones go through NotifyRefresh, which takes no
    // id and has to know the report from before. m_ran is set before the outcome is known, so a
    // retry after a failed first run is a refresh too.
    bool Run(const QString &params, bool &canceled) override
    {
        const bool first = !m_ran;
        m_ran = true;
        return first ? m_window->RunReport(kReport, params, canceled)
                     : m_window->NotifyRefresh(params, canceled);
    }
    QString Error() override { return m_window->GetLastError(); }
    // The runner's file name is passed on only while the control holds a report, so a refused
    // first run reads as no file.
    QString ShownFile() const override
    {
        return m_window->crvReport->report() ? m_window->Runner().DataFile() : QString();
    }
    int ShownPages() const override { return m_window->crvReport->report() ? m_window->crvReport->pageCount() : 0; }
    QString ShownTitle() const override { return m_window->windowTitle(); }
    void Close() override { m_window->close(); }
    frmRptViewer *Window() const { return m_window; }

private:
    QPointer<frmRptViewer> m_window;
    bool m_ran = false;
};

// Works from a snapshot: the show hook copies what the window holds while it is open, and the
// getters answer from these copies after RunReport has returned.
class ModalViewer : public Viewer
{
public:
    // The hook captures this, so the object has to stay at its address. MakeViewer() keeps it on
    // the heap and the other test keeps it as a local; neither moves it.
    ModalViewer(ReportTestHost &host, std::shared_ptr<FakeReportScript> script)
    {
        m_viewer.SetHostObj(&host);
        m_viewer.Runner().SetCreator(FakeReportCreator(std::move(script)));
        // What the modal window showed, noted before it closes.
        m_viewer.SetShowHook([this](prs::frmRptViewer &window) {
            m_file = window.ReportDataFile();
            // The file has to be looked for here, since it is gone once the run is over. A later
            // check could not tell a deleted file from one that was never there.
            m_fileExisted = QFile::exists(m_file);
            m_pages = window.crvReport->pageCount();
            m_title = window.windowTitle();
            m_key = window.ReportKey();
        });
    }
    const char *Name() const override { return "modal viewer"; }
    // File and page count are cleared so that a run that never reaches the hook doesn't report the
    // previous one's. Title, key and m_fileExisted keep their last values; ShownFile() still comes
    // out empty then, because m_file is.
    bool Run(const QString &params, bool &canceled) override
    {
        m_file.clear();
        m_pages = 0;
        return m_viewer.RunReport(kReport, params, canceled);
    }
    QString Error() override { return m_viewer.GetLastError(); }
    QString ShownFile() const override { return m_fileExisted ? m_file : QString(); }
    int ShownPages() const override { return m_pages; }
    QString ShownTitle() const override { return m_title; }
    // Has nothing to do, since the getters need no open window.
    void Close() override {}
    QString Key() const { return m_key; }

private:
    prs::RptViewer m_viewer;
    QString m_file;
    bool m_fileExisted = false;
    int m_pages = 0;
    QString m_title;
    QString m_key;
};

// Builds the parameter row of a run from "name=value" pairs. Values go into the XML unescaped, so
// they must not contain quotes, ampersands or angle brackets.
QString params(const QStringList &pairs)
{
    QString xml = QStringLiteral("<row name='rpt.run'><col name='rpt_id' value='Test.FakeReport'/>");
    for (const QString &pair : pairs) {
        // Only the first equals sign splits, so a value may contain more of them: "case_guid={C1}"
        // becomes name case_guid and value {C1}.
        const qsizetype eq = pair.indexOf(u'=');
        // The two-argument arg() fills both places in one pass, so a percent sign with a digit
        // inside a name or value is not taken for a place marker.
        xml += QStringLiteral("<col name='%1' value='%2'/>").arg(pair.left(eq), pair.mid(eq + 1));
    }
    return xml + QStringLiteral("</row>");
}

// The bool parameter picks the viewer, true for the modal one and false for the MDI window, so
// each TEST_P body has to hold for both. Tests that need one particular viewer construct it
// themselves.
class ReportViewers : public ::testing::TestWithParam<bool>
{
public:
    // Starts from a run that would succeed: a valid temp folder, a known user and a right check
    // that answers code 0. Each test then spoils just what it is about.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(outside.isValid());
        host.tempFolder = temp.path() + u'/';
        host.userGUID = QStringLiteral("{USER-1}");
        // The host keeps a plain pointer to data. As data is declared before host, it is also
        // destroyed after it.
        host.dataAccess = &data;
        data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
    }

    std::unique_ptr<Viewer> MakeViewer()
    {
        if (GetParam())
            return std::make_unique<ModalViewer>(host, script);
        return std::make_unique<MdiViewer>(host, script);
    }

    // A report data file the caller made, in the folder given.
    QString CallerFile(const QString &folder, const QString &name)
    {
        // The tests choose the name as well as the folder, so two files can differ in nothing but
        // where they lie.
        const QString path = QDir(folder).filePath(name);
        // makeDataFile returns an error text, empty on success. The check on it is an EXPECT
        // because ASSERT can't be used in a function that returns a value.
        const QString error = pelk::report::test::makeDataFile(
            path, QStringLiteral("CREATE TABLE D_DATA (charge_desc VARCHAR(100)); INSERT INTO D_DATA VALUES ('调查取证');"));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return path;
    }

    // Bare file names in QDir's default name order, so two listings can be compared directly.
    QStringList TempFiles() const { return QDir(temp.path()).entryList(QDir::Files); }

    QTemporaryDir temp;
    QTemporaryDir outside;
    FakeRightData data;
    ReportTestHost host;
    // Shared with the module creator. Tests reset it by assigning to the object and not by putting
    // in a new pointer, otherwise a viewer already made would go on following the old script.
    std::shared_ptr<FakeReportScript> script = std::make_shared<FakeReportScript>();
};

} // namespace

TEST_P(ReportViewers, ARunShowsTheReportOrSaysWhyNot)
{
    // One scripted situation and what must be seen of it. The defaults describe a full run: dialog
    // asked, data prepared, right checked once.
    struct Row
    {
        const char *name;
        std::function<void(ReportViewers &)> setUp;
        QStringList options;
        QString error; // empty: shown
        // Together with the two fields below it tells how far the run got, judged by the calls the
        // module and the right check received.
        bool dialog = true;
        bool prepared = true;
        qsizetype rightChecks = 1;
    };
    // The expectations fix the order of a run: module type, dialog, right check, temp file name,
    // data preparation, report object. A failure at one stage must leave the later ones untouched,
    // so a failing dialog means 0 right checks, and a missing temp folder comes after 1 right
    // check but before preparation. The type is a set of bits: 7 contains 1, 2 and 4 and is
    // accepted, while 4 or 1 alone is refused. Both query_param=0 and query_param=no skip the
    // dialog, yet the right is still checked.
    const std::vector<Row> rows = {
        {"report module", {}, {}, {}},
        {"module of every type bit", [](ReportViewers &t) { t.script->type = 7; }, {}, {}},
        {"chart module", [](ReportViewers &t) { t.script->type = 4; }, {}, QStringLiteral("报表类型不对。"), false, false, 0},
        {"data collection", [](ReportViewers &t) { t.script->type = 1; }, {}, QStringLiteral("报表类型不对。"), false, false, 0},
        {"query_param 0", {}, {QStringLiteral("query_param=0")}, {}, false},
        {"query_param no", {}, {QStringLiteral("query_param=no")}, {}, false},
        {"query_param 1", {}, {QStringLiteral("query_param=1")}, {}, true},
        {"right refused", [](ReportViewers &t) { t.data.rowXml = FakeRightData::Answer(QStringLiteral("5"), QStringLiteral("您没有查看该卷宗费用的权限。")); },
         {}, QStringLiteral("您没有查看该卷宗费用的权限。"), true, false},
        {"right code not a number", [](ReportViewers &t) { t.data.rowXml = FakeRightData::Answer(QStringLiteral("x"), QStringLiteral("拒绝。")); },
         {}, QStringLiteral("拒绝。"), true, false},
        {"right check without a row", [](ReportViewers &t) { t.data.rowXml.clear(); }, {}, QStringLiteral("未知错误。"), true, false},
        {"right check that fails", [](ReportViewers &t) { t.data.fails = true; }, {},
         QStringLiteral("检查报表权限出错：Database connection lost(ERR#: -1)"), true, false},
        {"no temp folder", [](ReportViewers &t) { t.host.tempFolder.clear(); }, {},
         QStringLiteral("生成报表临时数据文件名出错。"), true, false},
        {"parameter dialog fails", [](ReportViewers &t) { t.script->failAt = QStringLiteral("param"); }, {},
         QStringLiteral("参数对话框出错。"), true, false, 0},
        {"data preparation fails", [](ReportViewers &t) { t.script->failAt = QStringLiteral("prepare"); }, {},
         QStringLiteral("准备报表数据出错。")},
        {"report object fails", [](ReportViewers &t) { t.script->failAt = QStringLiteral("object"); }, {},
         QStringLiteral("报表设计文件读取出错。")},
        {"report object of another kind", [](ReportViewers &t) { t.script->wrongObject = true; }, {},
         QStringLiteral("返回的报表对象类型不对。")},
    };
    // All rows share one fixture and SetUp() runs only once, so script, right answer and temp
    // folder are put back by hand before each row spoils them.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        *script = FakeReportScript{};
        data.fails = false;
        data.asked.clear();
        data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
        // Needed after the row that empties the folder name, or the rows behind it would fail for
        // that reason.
        host.tempFolder = temp.path() + u'/';
        if (row.setUp)
            row.setUp(*this);
        // Listed before the viewer exists, so anything extra at the end comes from the run.
        const QStringList before = TempFiles();
        auto viewer = MakeViewer();
        // Starts as true so that the run has to write false itself, on failure as well as on
        // success.
        bool canceled = true;
        // row is const, so the options are copied before the case is appended.
        const bool done = viewer->Run(params(QStringList(row.options) << QStringLiteral("case_guid={C1}")), canceled);
        EXPECT_EQ(done, row.error.isEmpty());
        EXPECT_FALSE(canceled);
        EXPECT_EQ(viewer->Error(), row.error);
        EXPECT_EQ(script->calls.contains(QStringLiteral("GetReportParamUI")), row.dialog);
        EXPECT_EQ(script->calls.contains(QStringLiteral("PrepareReportData")), row.prepared);
        // Counts attempts and not grants: the right check that fails with a lost connection still
        // counts as 1.
        EXPECT_EQ(data.asked.size(), row.rightChecks);
        if (row.error.isEmpty()) {
            EXPECT_EQ(viewer->ShownPages(), 1);
            EXPECT_EQ(viewer->ShownTitle(), QStringLiteral("律师工作小时费用清单"));
            EXPECT_TRUE(viewer->ShownFile().startsWith(temp.path() + QStringLiteral("/rpt~")));
            EXPECT_TRUE(viewer->ShownFile().endsWith(QStringLiteral("~.tmp")));
            // "rpt~" has 4 characters and "~.tmp" has 5, which leaves exactly 32 for the part
            // between them, 41 in all.
            EXPECT_EQ(QFileInfo(viewer->ShownFile()).fileName().size(), 4 + 32 + 5);
            // The question is made of report id, case and user. value(0) gives an empty string on
            // an empty list, so a missing check fails the comparison and doesn't crash.
            EXPECT_EQ(data.asked.value(0), QStringLiteral("Test.FakeReport|{C1}|{USER-1}"));
        } else {
            EXPECT_EQ(viewer->ShownPages(), 0);
        }
        // The MDI window holds on to its data file while the report is on screen, so it has to be
        // closed and destroyed before the folder is compared.
        viewer->Close();
        viewer.reset();
        // Nothing the run made stays behind; a file the caller had there is the caller's still.
        EXPECT_EQ(TempFiles(), before);
        // No row puts a file there, so this normally finds nothing; it clears what an earlier
        // failed row may have left.
        for (const QString &file : before)
            QFile::remove(QDir(temp.path()).filePath(file));
    }
}

TEST_P(ReportViewers, ACallersDataFileIsShownOnlyFromTheTempFolderAndThenDeleted)
{
    // Both files have the same name in the pattern of the viewers' own files, so only the folder
    // can decide between them.
    const QString inside = CallerFile(temp.path(), QStringLiteral("rpt~0123456789ABCDEF0123456789ABCDEF~.tmp"));
    const QString mine = CallerFile(outside.path(), QStringLiteral("rpt~0123456789ABCDEF0123456789ABCDEF~.tmp"));
    struct Row
    {
        const char *name;
        QString file;
        QString error;
    };
    // The second path begins with the temp folder's name but leads through ".." to the file
    // outside, which works because both temporary folders share a parent. Comparing the start of
    // the text would let it pass, so the path has to be resolved first. The accepted file comes
    // last because showing it uses it up.
    const std::vector<Row> rows = {
        {"a file outside the temp folder", mine, QStringLiteral("报表数据文件不在程序的临时文件夹中，不能显示该报表。")},
        {"a path out of the temp folder", temp.path() + QStringLiteral("/../") + QDir(outside.path()).dirName() +
                                              QStringLiteral("/rpt~0123456789ABCDEF0123456789ABCDEF~.tmp"),
         QStringLiteral("报表数据文件不在程序的临时文件夹中，不能显示该报表。")},
        {"the file the caller wrote into the temp folder", inside, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto viewer = MakeViewer();
        bool canceled = false;
        // query_data=0 makes the viewer take the caller's file in place of having the module
        // prepare one.
        EXPECT_EQ(viewer->Run(params({QStringLiteral("query_data=0"), QStringLiteral("query_param=0"),
                                      QStringLiteral("case_guid={C1}"), QStringLiteral("rpt_data_file=") + row.file}),
                              canceled),
                  row.error.isEmpty());
        EXPECT_EQ(viewer->Error(), row.error);
        // The script is not reset between rows, so this covers all the runs up to here, the shown
        // one included.
        EXPECT_FALSE(script->calls.contains(QStringLiteral("PrepareReportData")));
        if (row.error.isEmpty()) {
            // The caller's file is shown where it lies and not as a copy under a new name.
            EXPECT_EQ(viewer->ShownFile(), inside);
        }
        viewer->Close();
        viewer.reset();
    }
    // The refused runs deleted nothing; the shown one took its file along when it closed.
    EXPECT_TRUE(QFile::exists(mine));
    // Showing a file hands it over: the viewer deletes it at the end although the caller created
    // it.
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(TempFiles().isEmpty());
}

// Cancelling is not an error: the run returns true with an empty error text, and only canceled
// tells it from a shown report.
TEST_P(ReportViewers, CancellingTheDialogShowsNothingAndAsksNothing)
{
    script->cancel = true;
    auto viewer = MakeViewer();
    bool canceled = false;
    EXPECT_TRUE(viewer->Run(params({QStringLiteral("case_guid={C1}")}), canceled));
    EXPECT_TRUE(canceled);
    EXPECT_EQ(viewer->Error(), QString());
    EXPECT_EQ(viewer->ShownPages(), 0);
    EXPECT_TRUE(data.asked.isEmpty());
    // The exact list, not just a search in it: after the dialog the module must not be called
    // again, neither for data nor for a report object.
    EXPECT_EQ(script->calls, (QStringList{QStringLiteral("SetHostObject"), QStringLiteral("GetReportParamUI")}));
    EXPECT_TRUE(TempFiles().isEmpty());
    // Cancelled parameters are not remembered.
    EXPECT_TRUE(host.history.isEmpty());
}

TEST_P(ReportViewers, HistorySeedsTheDialogBehindTheCallersOptions)
{
    // History is kept under the report id in lower case. case_guid also comes from the caller and
    // must lose here, while from_date is known to the history alone and must come through.
    host.history.insert(QStringLiteral("test.fakereport"),
                        QStringLiteral("<row><col name='case_guid' value='{OLD}'/><col name='from_date' value='2026-01-01'/></row>"));
    // The dialog answers what it was seeded with, and a name of its own.
    script->choose = [](const QString &seed) {
        return ReportRunner::MergeHistory(seed, QStringLiteral("<row><col name='case_name' value='张三诉李四'/></row>"));
    };
    auto viewer = MakeViewer();
    bool canceled = false;
    ASSERT_TRUE(viewer->Run(params({QStringLiteral("case_guid={NEW}")}), canceled)) << viewer->Error().toStdString();
    // Exactly one seed means that the dialog was opened once; front() below relies on there being
    // one.
    ASSERT_EQ(script->seeds.size(), 1);
    PcuGeneralItems seed;
    ASSERT_TRUE(seed.Parse(script->seeds.front()));
    EXPECT_EQ(seed.GetItemValueByName(QStringLiteral("case_guid")), QStringLiteral("{NEW}"));
    EXPECT_EQ(seed.GetItemValueByName(QStringLiteral("from_date")), QStringLiteral("2026-01-01"));
    // The right is checked on the caller's case, and the chosen parameters are what is remembered.
    EXPECT_EQ(data.asked, QStringList{QStringLiteral("Test.FakeReport|{NEW}|{USER-1}")});
    PcuGeneralItems kept;
    // The old entry is replaced under the same key: {OLD} has given way to {NEW}, and case_name
    // from the dialog has been added.
    ASSERT_TRUE(kept.Parse(host.history.value(QStringLiteral("test.fakereport"))));
    EXPECT_EQ(kept.GetItemValueByName(QStringLiteral("case_guid")), QStringLiteral("{NEW}"));
    EXPECT_EQ(kept.GetItemValueByName(QStringLiteral("case_name")), QStringLiteral("张三诉李四"));
    viewer->Close();
}

// The first run is refused after the module has been made, and the second must not depend on what
// is left of it.
TEST_P(ReportViewers, AFailedOrCancelledRunLeavesNoFileAndTheNextRunMakesTheModuleAgain)
{
    auto viewer = MakeViewer();
    bool canceled = false;
    data.rowXml = FakeRightData::Answer(QStringLiteral("1"), QStringLiteral("无权。"));
    EXPECT_FALSE(viewer->Run(params({QStringLiteral("case_guid={C1}")}), canceled));
    data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
    EXPECT_TRUE(viewer->Run(params({QStringLiteral("case_guid={C1}")}), canceled)) << viewer->Error().toStdString();
    // One module for each run: the refused run gives its module up. After a run that succeeds the
    // modal viewer keeps it, as the last test in this file shows.
    EXPECT_EQ(script->made, 2);
    viewer->Close();
    viewer.reset();
    EXPECT_TRUE(TempFiles().isEmpty());
}

// The suffix Mdi or Modal goes into the test name, so a failure tells which viewer it belongs to.
INSTANTIATE_TEST_SUITE_P(BothViewers, ReportViewers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Modal" : "Mdi");
                         });

// Borrows the fixture's data for plain TEST_F tests. These have no parameter, so they must not
// call MakeViewer(), which reads GetParam().
class MdiReportViewer : public ReportViewers
{
};

// The rule tested is that the old report and its file are given up only once the new report is
// ready, so no failure leaves the window empty.
TEST_F(MdiReportViewer, ARepeatedRunSwapsTheDataFileOnlyWhenItShows)
{
    MdiViewer viewer(host, script);
    bool canceled = false;
    const QString p = params({QStringLiteral("case_guid={C1}"), QStringLiteral("query_param=0")});
    ASSERT_TRUE(viewer.Run(p, canceled)) << viewer.Error().toStdString();
    const QString first = viewer.ShownFile();
    // Kept to compare identity: the same address later means that the report on screen was never
    // replaced.
    pelk::report::ReportDocument *shown = viewer.Window()->crvReport->report();
    ASSERT_TRUE(QFile::exists(first));

    struct Row
    {
        const char *name;
        std::function<void()> setUp;
    };
    // The failures strike at different depths: before any data is prepared, during preparation,
    // and after it, when the new file may already exist and has to be removed again.
    const std::vector<Row> failures = {
        {"refused", [this] { data.rowXml = FakeRightData::Answer(QStringLiteral("5"), QStringLiteral("无权。")); }},
        {"preparation fails", [this] { script->failAt = QStringLiteral("prepare"); }},
        {"no report object", [this] { script->wrongObject = true; }},
    };
    for (const Row &row : failures) {
        SCOPED_TRACE(row.name);
        *script = FakeReportScript{};
        data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
        row.setUp();
        EXPECT_FALSE(viewer.Run(p, canceled));
        // The earlier report stays on the screen with its file; the new file is gone.
        EXPECT_EQ(viewer.Window()->crvReport->report(), shown);
        EXPECT_EQ(viewer.ShownFile(), first);
        EXPECT_TRUE(QFile::exists(first));
        // Exactly one file may remain, which catches both a leftover of the failed run and the
        // loss of the old file.
        EXPECT_EQ(TempFiles(), QStringList{QFileInfo(first).fileName()});
    }
    *script = FakeReportScript{};
    data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
    script->cancel = true;
    // These parameters leave out query_param=0, unlike p, because without a dialog there would be
    // nothing to cancel.
    EXPECT_TRUE(viewer.Run(params({QStringLiteral("case_guid={C1}")}), canceled));
    EXPECT_TRUE(canceled);
    EXPECT_EQ(viewer.Window()->crvReport->report(), shown);

    script->cancel = false;
    ASSERT_TRUE(viewer.Run(p, canceled)) << viewer.Error().toStdString();
    const QString second = viewer.ShownFile();
    EXPECT_NE(second, first);
    // Only the successful swap deletes the first file, so the folder again holds just the one on
    // screen.
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(TempFiles(), QStringList{QFileInfo(second).fileName()});
    viewer.Close();
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(MdiReportViewer, TheViewerKeepsItsMinimumSizeInASmallWindow)
{
    MdiViewer viewer(host, script);
    viewer.Window()->resize(30, 20);
    // Qt puts off resize events for a hidden widget, so the window has to be shown before the
    // control's size means anything.
    viewer.Window()->show();
    // A window of 30 by 20 still gets a control of 50 by 40. Above that the control follows the
    // window at 2 pixels less each way, so 400 by 300 gives 398 by 298.
    EXPECT_EQ(viewer.Window()->crvReport->size(), QSize(50, 40));
    viewer.Window()->resize(400, 300);
    EXPECT_EQ(viewer.Window()->crvReport->size(), QSize(398, 298));
    // No report has been run, so this is the title the window starts with.
    EXPECT_EQ(viewer.Window()->windowTitle(), QStringLiteral("报表"));
}

TEST(ModalReportViewer, TheWindowCarriesTheModulesKeyAndASecondRunReusesTheModule)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    FakeRightData data;
    data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
    ReportTestHost host;
    // Given without the closing slash that the fixture adds; the viewer has to cope with both
    // forms.
    host.tempFolder = temp.path();
    host.dataAccess = &data;
    auto script = std::make_shared<FakeReportScript>();
    ModalViewer viewer(host, script);
    bool canceled = false;
    const QString p = params({QStringLiteral("case_guid={C1}"), QStringLiteral("query_param=0")});
    ASSERT_TRUE(viewer.Run(p, canceled)) << viewer.Error().toStdString();
    EXPECT_EQ(viewer.Key(), QStringLiteral("{5E9C0000-0000-0000-0000-00000000F4CE}"));
    ASSERT_TRUE(viewer.Run(p, canceled)) << viewer.Error().toStdString();
    // Two shown runs, one module, and below it the host handed over once: the second run goes
    // straight to the module that is already set up.
    EXPECT_EQ(script->made, 1);
    EXPECT_EQ(script->calls.count(QStringLiteral("SetHostObject")), 1);
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
}
