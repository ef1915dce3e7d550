// SPDX-License-Identifier: GPL-3.0-or-later
// Both chart viewers, the host's MDI window and the report viewing service's modal viewer, over a
// scripted chart module; then the windows themselves: layout, copy, skin pictures and printing to PDF
// files read back.
#include "FakeChartModule.h"
#include "FakeReportModule.h"
#include "HostTestSupport.h"
#include "ReportRunner.h"
#include "frmChtViewer.h"
#include "service/ChtViewer.h"
#include "service/frmChtViewer.h"

#include "ChartControl.h"
#include "ChartViewerPane.h"
#include "HostPrinterSetup.h"
#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PrintQueueTestSupport.h"
#include "PrintToPdf.h"
#include "ReportTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Goes into every parameter row as rpt_id; in lower case it is also the key of the host's history.
const QString kChart = QStringLiteral("Test.FakeChart");

// What a viewer showed of one run.
struct Shown
{
    bool chart = false; // a chart with points
    // The defaults mean that nothing was shown. Both viewers fill the struct by position, so the
    // order of the fields must match their initialiser lists.
    qint32 points = 0;
    QString title;
    bool printable = false;
};

// Lets one test body drive either viewer. A cancelled run returns true with canceled set and no
// error text; a failed run returns false and Error() gives the reason.
class Viewer
{
public:
    virtual ~Viewer() = default;
    virtual bool Run(const QString &params, bool &canceled) = 0;
    virtual QString Error() = 0;
    virtual Shown Last() const = 0;
};

class MdiViewer : public Viewer
{
public:
    // The host and the creator of the scripted module are set before Load. The script is shared
    // with the test, which can change it between runs of the same window.
    MdiViewer(ReportTestHost &host, std::shared_ptr<FakeChartScript> script)
        : m_window(new frmChtViewer)
    {
        m_window->SetHostObj(&host);
        m_window->Runner().SetCreator(FakeChartCreator(std::move(script)));
        m_window->Load();
    }
    // If the window has already been destroyed the guarded pointer is null, and deleting null does
    // nothing.
    ~MdiViewer() override { delete m_window.data(); }
    bool Run(const QString &params, bool &canceled) override
    {
        // Only the first call opens the chart with RunReport; later calls go the way of a repeated
        // command, through NotifyRefresh. The flag is set before the call, so a run after a failed
        // first one is a refresh too.
        const bool first = !m_ran;
        m_ran = true;
        return first ? m_window->RunReport(kChart, params, canceled) : m_window->NotifyRefresh(params, canceled);
    }
    QString Error() override { return m_window->GetLastError(); }
    // Reads the window as it is now, so after a cancelled run it still gives the chart of the run
    // before.
    Shown Last() const override
    {
        return {!m_window->cht->isHidden(), m_window->cht->Model().PointCount(), m_window->windowTitle(),
                m_window->cmdPrint->isEnabled()};
    }
    frmChtViewer *Window() const { return m_window; }

private:
    QPointer<frmChtViewer> m_window;
    bool m_ran = false;
};

class ModalViewer : public Viewer
{
public:
    ModalViewer(ReportTestHost &host, std::shared_ptr<FakeChartScript> script)
    {
        m_viewer.SetHostObj(&host);
        m_viewer.Runner().SetCreator(FakeChartCreator(std::move(script)));
        // The tests ask for the result after RunReport has returned, so the hook copies what they
        // need while the window is at hand. A run that fails before its window shows never gets
        // here, and the counter stays where it was.
        m_viewer.SetShowHook([this](prs::frmChtViewer &window) {
            ++m_windows;
            m_shown = {!window.cht->isHidden(), window.cht->Model().PointCount(), window.windowTitle(),
                       window.cmdPrint->isEnabled()};
            m_key = window.ReportKey();
            m_noData = window.lblNoData->text();
        });
    }
    bool Run(const QString &params, bool &canceled) override
    {
        // Cleared before each run, so that a failed or cancelled run cannot pass off the previous
        // chart as its own.
        m_shown = {};
        return m_viewer.RunReport(kChart, params, canceled);
    }
    QString Error() override { return m_viewer.GetLastError(); }
    Shown Last() const override { return m_shown; }
    int Windows() const { return m_windows; }
    QString Key() const { return m_key; }
    QString NoData() const { return m_noData; }

private:
    prs::ChtViewer m_viewer;
    Shown m_shown;
    int m_windows = 0;
    QString m_key;
    QString m_noData;
};

// Builds the parameter row as the command would hand it over: the root carries the command name,
// then comes rpt_id, then the pairs in their order.
QString params(const QStringList &pairs)
{
    PcuGeneralItems items;
    items.SetRootTag(QStringLiteral("name"), QStringLiteral("rpt.run"));
    items.Add(QStringLiteral("rpt_id"), kChart);
    for (const QString &pair : pairs) {
        // Splits at the first '=', so a value may contain further ones: "query_param=0" becomes
        // the item query_param with the value 0. Each pair needs its '='.
        const qsizetype eq = pair.indexOf(u'=');
        items.Add(pair.left(eq), pair.mid(eq + 1));
    }
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// The parameter chooses the viewer: true for the modal one, false for the MDI window. Host and
// script belong to the fixture and outlive the viewers, which are locals of the test bodies.
class ChartViewers : public ::testing::TestWithParam<bool>
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The trailing slash belongs to the folder, as QTemporaryDir gives its path without one.
        host.tempFolder = temp.path() + u'/';
        host.userGUID = QStringLiteral("{USER-1}");
    }

    // Each call makes a viewer that has not run yet. A test that checks what is kept between runs
    // must go on with the same one.
    std::unique_ptr<Viewer> MakeViewer()
    {
        if (GetParam())
            return std::make_unique<ModalViewer>(host, script);
        return std::make_unique<MdiViewer>(host, script);
    }

    QTemporaryDir temp;
    ReportTestHost host;
    // Shared with the module creator, so failures, data and answers set here after the viewer was
    // made still reach the module; the recorded calls come back the same way.
    std::shared_ptr<FakeChartScript> script = std::make_shared<FakeChartScript>();
};

} // namespace

TEST_P(ChartViewers, ARunShowsTheChartOrRecordsWhyNot)
{
    struct Row
    {
        const char *name;
        // Changes the default script for this row; empty when the default will do.
        std::function<void(FakeChartScript &)> setUp;
        QStringList options;
        QString error; // empty: shown
        // Whether the module must have been asked for its parameter dialog.
        bool dialog = true;
        // Whether the module must have been asked for data. A configuration error leaves this
        // true, since the data is fetched before the configuration is found wanting.
        bool prepared = true;
        // False for a run that succeeds but has no points; it is not looked at in rows with an
        // error.
        bool chart = true;
    };
    // The rows follow a run from the type check over the dialog and the data to the configuration,
    // and each failure shows how far the run came. Type 7 passes and 3 does not: 7 is 4+2+1 and 3
    // is 2+1, so the bit worth 4 makes the difference. For query_param, -1 brings up the dialog,
    // while 0 and a word that is no number suppress it.
    const std::vector<Row> rows = {
        {"chart module", {}, {}, {}},
        {"module of every type bit", [](FakeChartScript &s) { s.type = 7; }, {}, {}},
        {"report module", [](FakeChartScript &s) { s.type = 3; }, {}, QStringLiteral("报表类型不对。"), false, false},
        {"query_param 0", {}, {QStringLiteral("query_param=0")}, {}, false},
        {"query_param -1", {}, {QStringLiteral("query_param=-1")}, {}, true},
        {"query_param a word", {}, {QStringLiteral("query_param=yes")}, {}, false},
        {"query_data 0 on the first run", {}, {QStringLiteral("query_data=0")}, QStringLiteral("Invalid Chart data."),
         true, false},
        {"parameter dialog fails", [](FakeChartScript &s) { s.failAt = QStringLiteral("param"); }, {},
         QStringLiteral("参数对话框出错。"), true, false},
        {"data fails", [](FakeChartScript &s) { s.failAt = QStringLiteral("data"); }, {},
         QStringLiteral("查询图表数据出错。")},
        {"configuration fails", [](FakeChartScript &s) { s.failAt = QStringLiteral("config"); }, {},
         QStringLiteral("图表配置出错。")},
        {"configuration not XML", [](FakeChartScript &s) { s.config = QStringLiteral("<chart><serie>"); }, {},
         QStringLiteral("Invalid Chart Configuration data.")},
        {"configuration without series", [](FakeChartScript &s) { s.config = QStringLiteral("<chart/>"); }, {},
         QStringLiteral("No Serie defined for this chart.")},
        {"data not XML", [](FakeChartScript &s) { s.data = QStringLiteral("<chart"); }, {},
         QStringLiteral("Invalid Chart data.")},
        {"data without points", [](FakeChartScript &s) { s.data = QStringLiteral("<chart/>"); }, {}, {}, true, true,
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        *script = FakeChartScript{};
        // Calling an empty std::function throws, so rows without a change skip it.
        if (row.setUp)
            row.setUp(*script);
        // A new viewer for each row, made from the script just reset, so that no module, data or
        // error is carried over from the row before.
        auto viewer = MakeViewer();
        // Starts at true, so the check below proves that Run writes the flag, on failure as well.
        bool canceled = true;
        const bool done = viewer->Run(params(row.options), canceled);
        EXPECT_EQ(done, row.error.isEmpty());
        EXPECT_FALSE(canceled);
        EXPECT_EQ(viewer->Error(), row.error);
        EXPECT_EQ(script->calls.contains(QStringLiteral("GetChartParamUI")), row.dialog);
        EXPECT_EQ(script->calls.contains(QStringLiteral("PrepareChartData")), row.prepared);
        const Shown shown = viewer->Last();
        if (row.error.isEmpty()) {
            EXPECT_EQ(shown.title, QStringLiteral("律师创收统计表"));
            EXPECT_EQ(shown.chart, row.chart);
            // The default script has two points. Chart and print button go together: without
            // points the run succeeds, but the chart is hidden and printing is disabled.
            EXPECT_EQ(shown.points, row.chart ? 2 : 0);
            EXPECT_EQ(shown.printable, row.chart);
        } else {
            EXPECT_FALSE(shown.chart);
        }
        // Only the modal viewer creates its window per run, so only there can a failed run be seen
        // to show none.
        if (auto *modal = dynamic_cast<ModalViewer *>(viewer.get())) {
            EXPECT_EQ(modal->Windows(), row.error.isEmpty() ? 1 : 0);
        }
    }
}

TEST_P(ChartViewers, CancellingTheDialogShowsNothingAndAsksNothing)
{
    script->cancel = true;
    auto viewer = MakeViewer();
    // Starts opposite to the expected value, so that a flag left unwritten is noticed.
    bool canceled = false;
    EXPECT_TRUE(viewer->Run(params({}), canceled));
    EXPECT_TRUE(canceled);
    EXPECT_EQ(viewer->Error(), QString());
    EXPECT_FALSE(viewer->Last().chart);
    // The whole list is compared, which proves that neither data nor configuration was requested
    // after the cancel.
    EXPECT_EQ(script->calls, (QStringList{QStringLiteral("SetHostObject"), QStringLiteral("GetChartParamUI")}));
    EXPECT_TRUE(host.history.isEmpty());
    // The MDI window exists before its first run and must keep its general title; the modal viewer
    // has no window to ask.
    if (auto *mdi = dynamic_cast<MdiViewer *>(viewer.get())) {
        EXPECT_EQ(mdi->Window()->windowTitle(), QStringLiteral("报表统计"));
    }
}

TEST_P(ChartViewers, AfterAChartQueryData0ShowsItsDataAgainAndACancelledRunKeepsIt)
{
    auto viewer = MakeViewer();
    bool canceled = false;
    ASSERT_TRUE(viewer->Run(params({QStringLiteral("query_param=0")}), canceled)) << viewer->Error().toStdString();
    // Forgets the calls of the first run, so the list below belongs to the second alone.
    script->calls.clear();
    // From now on the module would deliver a chart without points. Two points after the next run
    // can therefore only come from the data kept earlier.
    script->data = QStringLiteral("<chart/>");
    ASSERT_TRUE(viewer->Run(params({QStringLiteral("query_param=0"), QStringLiteral("query_data=0")}), canceled))
        << viewer->Error().toStdString();
    EXPECT_FALSE(script->calls.contains(QStringLiteral("PrepareChartData")));
    EXPECT_EQ(viewer->Last().points, 2);
    EXPECT_TRUE(viewer->Last().chart);
    // The module was kept.
    EXPECT_EQ(script->made, 1);

    script->cancel = true;
    EXPECT_TRUE(viewer->Run(params({}), canceled));
    EXPECT_TRUE(canceled);
    // ModalViewer clears its record before each run, so the chart that survives a cancel can only
    // be seen in the MDI window.
    if (auto *mdi = dynamic_cast<MdiViewer *>(viewer.get())) {
        EXPECT_EQ(mdi->Last().points, 2);
    }
}

TEST_P(ChartViewers, HistorySeedsTheDialogBehindTheCallersOptions)
{
    // History is looked up under the chart id in lower case, so the test has to store it that way.
    host.history.insert(kChart.toLower(), QStringLiteral("<row><col name='from_date' value='2026-01-01'/>"
                                                         "<col name='to_date' value='2026-03-31'/></row>"));
    // Plays the user who accepts the dialog: the seed comes back with dept added, so later checks
    // can tell chosen parameters from the caller's own.
    script->choose = [](const QString &seed) {
        return ReportRunner::MergeHistory(seed, QStringLiteral("<row><col name='dept' value='民商'/></row>"));
    };
    auto viewer = MakeViewer();
    bool canceled = false;
    ASSERT_TRUE(viewer->Run(params({QStringLiteral("to_date=2026-06-30")}), canceled)) << viewer->Error().toStdString();
    ASSERT_EQ(script->seeds.size(), 1);
    PcuGeneralItems seed;
    ASSERT_TRUE(seed.Parse(script->seeds.front()));
    // from_date is found only in the history and is taken from there. to_date is in both,
    // 2026-03-31 in the history and 2026-06-30 from the caller, and the caller wins.
    EXPECT_EQ(seed.GetItemValueByName(QStringLiteral("from_date")), QStringLiteral("2026-01-01"));
    EXPECT_EQ(seed.GetItemValueByName(QStringLiteral("to_date")), QStringLiteral("2026-06-30"));
    // The module's data and configuration take the chosen parameters, and they are remembered.
    ASSERT_EQ(script->params.size(), 2);
    for (const QString &given : script->params) {
        PcuGeneralItems p;
        ASSERT_TRUE(p.Parse(given));
        EXPECT_EQ(p.GetItemValueByName(QStringLiteral("dept")), QStringLiteral("民商"));
    }
    PcuGeneralItems kept;
    // The stored row has been replaced: it now holds the caller's to_date and the dialog's dept.
    ASSERT_TRUE(kept.Parse(host.history.value(kChart.toLower())));
    EXPECT_EQ(kept.GetItemValueByName(QStringLiteral("to_date")), QStringLiteral("2026-06-30"));
    EXPECT_EQ(kept.GetItemValueByName(QStringLiteral("dept")), QStringLiteral("民商"));
}

TEST_P(ChartViewers, AFailedRunDropsTheModuleAndTheNextRunMakesItAgain)
{
    auto viewer = MakeViewer();
    bool canceled = false;
    // The configuration is the last thing the module is asked for, so the module already exists
    // and has delivered its data when the run fails.
    script->failAt = QStringLiteral("config");
    EXPECT_FALSE(viewer->Run(params({QStringLiteral("query_param=0")}), canceled));
    script->failAt.clear();
    // The same viewer goes on. An error text left from the failed run would show in the next
    // check.
    EXPECT_TRUE(viewer->Run(params({QStringLiteral("query_param=0")}), canceled)) << viewer->Error().toStdString();
    EXPECT_EQ(viewer->Error(), QString());
    // Two modules for two runs, where successive good runs share one.
    EXPECT_EQ(script->made, 2);
}

INSTANTIATE_TEST_SUITE_P(BothViewers, ChartViewers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Modal" : "Mdi");
                         });

namespace {

// Used with TEST_F, so there is no test parameter and GetParam must not be called. For that reason
// the helpers create the MDI viewer directly and never go through MakeViewer.
class ChartWindow : public ChartViewers
{
public:
    void SetUp() override
    {
        ChartViewers::SetUp();
        ASSERT_TRUE(out.isValid());
    }

    // Runs the MDI window once without the dialog.
    std::unique_ptr<MdiViewer> Open(const QString &extra = {})
    {
        // The extra text travels within the chart data; an empty one gives a chart without a text
        // box.
        script->data = FakeChartScript::DefaultData(extra);
        auto viewer = std::make_unique<MdiViewer>(host, script);
        bool canceled = false;
        // A function that returns a value cannot use ASSERT, so a failed run is only recorded and
        // the viewer is handed back all the same.
        EXPECT_TRUE(viewer->Run(params({QStringLiteral("query_param=0")}), canceled)) << viewer->Error().toStdString();
        viewer->Window()->resize(800, 500);
        // Shown and given its events here, because geometry, grabbing and visibility in the tests
        // need a window that has been laid out.
        viewer->Window()->show();
        QCoreApplication::processEvents();
        return viewer;
    }

    // Every print job of the window goes to a new PDF file here.
    void PrintToPdf(pelk::chart::ChartViewerPane &pane, const QString &name)
    {
        // Only arranges the target; the printing starts with a click on cmdPrint. The path stays
        // in pdf for reading the result and is replaced by the next call, which is why the factory
        // keeps a copy of its own.
        pdf = QDir(out.path()).filePath(name + QStringLiteral(".pdf"));
        pane.SetPrinterFactory([file = pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            return printer;
        });
    }

    // The first page's size in points, as pdfinfo gives it.
    static QSizeF PageSize(const QString &file)
    {
        // Needs the pdfinfo tool. If it cannot start, takes over a minute or prints no such line,
        // the result is an invalid size of -1 by -1, which fails a check for portrait as well as
        // one for landscape.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        if (!info.waitForFinished(60000))
            return {};
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const qsizetype at = text.indexOf(QStringLiteral("Page size:"));
        if (at < 0)
            return {};
        // The label has 10 characters. From "Page size:  595.28 x 841.89 pts" the words are
        // 595.28, x, 841.89 and pts, so width and height are the words 0 and 2.
        const QStringList words = text.mid(at + 10).simplified().split(u' ');
        return words.size() >= 3 ? QSizeF(words[0].toDouble(), words[2].toDouble()) : QSizeF();
    }

    // Kept apart from temp, which is the host's temporary folder.
    QTemporaryDir out;
    QString pdf;
};

// Has the same picture whatever the mask.
QIcon picture(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

TEST_F(ChartWindow, ASmallWindowLaysItsControlsOutAsAt440By150)
{
    auto viewer = Open();
    frmChtViewer *window = viewer->Window();
    // Takes the geometry at the smallest layout size as the reference; the smaller window below
    // must give the same rectangles, its controls being cut off and not squeezed.
    window->resize(440, 150);
    QCoreApplication::processEvents();
    const QRect box = window->picChart->geometry();
    const QRect close = window->cmdClose->geometry();
    const QRect chart = window->cht->geometry();
    window->resize(300, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->picChart->geometry(), box);
    EXPECT_EQ(window->cmdClose->geometry(), close);
    EXPECT_EQ(window->cht->geometry(), chart);
    // The chart fills its box less 4 pixels, the buttons lie below it, close at the right.
    EXPECT_EQ(chart, QRect(0, 0, box.width() - 4, box.height() - 4));
    EXPECT_GT(window->cmdPrint->geometry().top(), box.bottom());
    // Inside the box the chart has coordinates of its own, but the buttons and the box share the
    // window's, so their edges can be compared directly.
    EXPECT_EQ(close.right(), box.right());
    EXPECT_LT(window->cmdSetMargins->geometry().right(), window->cmdCopy->geometry().left());
    EXPECT_LT(window->cmdCopy->geometry().right(), window->cmdPrint->geometry().left());
    window->resize(900, 600);
    QCoreApplication::processEvents();
    // Above the smallest size the box does grow with the window, so the equal rectangles before
    // are not those of a fixed layout.
    EXPECT_GT(window->picChart->width(), box.width());
    window->grab().save(QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("cht-window-mdi.png")));
}

// Place and LayoutSize are pure calculations and are tested without a window.
TEST(ChartViewerPlacement, TheExtraTextSitsAtTheRightAndTheChartEndsWhereItBegins)
{
    struct Row
    {
        const char *name;
        QSize box;
        std::optional<QSize> extra;
        QRect chart;
        std::optional<QRect> text;
    };
    // In a box of 600 by 300 the chart loses 4 pixels each way: 596 by 296. A text 120 wide ends 8
    // pixels before the right edge, so it begins at 600 - 8 - 120 = 472, and there the chart ends.
    // A text 260 wide in a box of 200 begins at -68, and the chart's width stops at 0 instead of
    // going negative. The same holds for a box of 2 by 3.
    const std::vector<Row> rows = {
        {"no extra text", {600, 300}, std::nullopt, {0, 0, 596, 296}, std::nullopt},
        {"extra text", {600, 300}, QSize(120, 80), {0, 0, 472, 296}, QRect(472, 30, 120, 80)},
        {"extra text wider than the box", {200, 300}, QSize(260, 80), {0, 0, 0, 296}, QRect(-68, 30, 260, 80)},
        {"a box smaller than its border", {2, 3}, std::nullopt, {0, 0, 0, 0}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto placement = pelk::chart::ChartViewerPane::Place(row.box, row.extra);
        EXPECT_EQ(placement.chart, row.chart);
        EXPECT_EQ(placement.extra, row.text);
    }
    // Width and height are raised separately: 1000 by 120 keeps its width and only gets the height
    // 150.
    EXPECT_EQ(pelk::chart::ChartViewerPane::LayoutSize(QSize(300, 100)), QSize(440, 150));
    EXPECT_EQ(pelk::chart::ChartViewerPane::LayoutSize(QSize(1000, 120)), QSize(1000, 150));
}

TEST_F(ChartWindow, CopyPutsAPictureOnTheClipboardAndSaysSoOnce)
{
    auto viewer = Open();
    // Emptied first, so that a picture found afterwards must come from this click.
    QGuiApplication::clipboard()->clear();
    MessageRecorder messages;
    viewer->Window()->cmdCopy->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("图形报告已成功地复制到剪贴板。 您现在可以粘贴到其他绘图程序中。")});
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_FALSE(image.isNull());
    // The picture is in device pixels: on a screen with the ratio 2 it is twice the control's size
    // in each direction.
    EXPECT_EQ(image.size(), viewer->Window()->cht->size() * viewer->Window()->cht->devicePixelRatioF());
}

TEST_F(ChartWindow, TheSkinGivesThreeButtonsTheirPicturesAndOneMissingLeavesItsButton)
{
    auto viewer = Open();
    frmChtViewer *window = viewer->Window();
    // Has pictures for two of the three buttons; the one for printing is missing on purpose.
    FakeSkin skin(QStringLiteral("test"));
    skin.icons.insert(QStringLiteral("btn.addnew.gif"), picture(Qt::green));
    skin.icons.insert(QStringLiteral("btn.cancel.gif"), picture(Qt::red));
    window->SetSkin(&skin);
    EXPECT_TRUE(window->cmdPrint->icon().isNull());
    EXPECT_FALSE(window->cmdCopy->icon().isNull());
    EXPECT_FALSE(window->cmdClose->icon().isNull());
    EXPECT_TRUE(window->cmdSetMargins->icon().isNull());
    // The fake skin records what it was asked for, so even the missing picture shows up here with
    // its mask.
    EXPECT_EQ(skin.masks.value(QStringLiteral("btn.print.gif")), QStringLiteral("@pic"));
    // Set margins asks for no picture.
    EXPECT_EQ(skin.masks.size(), 3);
    // A later skin with the print picture gives it; the others keep theirs when it lacks them.
    FakeSkin second(QStringLiteral("second"));
    second.icons.insert(QStringLiteral("btn.print.gif"), picture(Qt::blue));
    window->SetSkin(&second);
    EXPECT_FALSE(window->cmdPrint->icon().isNull());
    EXPECT_FALSE(window->cmdCopy->icon().isNull());
    // Taking the skin away does not clear the pictures already set.
    window->SetSkin(nullptr);
    EXPECT_FALSE(window->cmdClose->icon().isNull());
}

TEST_F(ChartWindow, PrintingWithExtraTextIsLandscapeForThatJobInTheUsersMargins)
{
    const QString extra = QStringLiteral("说明：本表金额含税\n统计口径为已收款项");
    // The line break inside the text is intended: both lines are looked for in the PDF file.
    auto viewer = Open(extra);
    frmChtViewer *window = viewer->Window();
    ASSERT_FALSE(window->rtxtExtra->isHidden());
    // The extra text box at the right of the box, the chart ending where it begins.
    const QRect box = window->picChart->rect();
    const QRect text = window->rtxtExtra->geometry();
    // QRect::right() is the last pixel inside the rectangle, hence the extra -1 besides the
    // distance of 8.
    EXPECT_EQ(text.right(), box.width() - 8 - 1);
    EXPECT_EQ(text.top(), 30);
    // For the same reason 1 is added here: the first pixel after the chart is the first of the
    // text.
    EXPECT_EQ(window->cht->geometry().right() + 1, text.left());
    window->grab().save(QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("cht-window-extra.png")));

    // The user's page: portrait with wide margins.
    const QMarginsF margins(40, 30, 25, 20);
    window->cht->SetPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter));
    MessageRecorder messages;
    PrintToPdf(*window->picChart, QStringLiteral("cht-print-extra"));
    window->cmdPrint->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("已打印完成！"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("打印成功"));
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Information);
    // Width above height proves landscape although the control was set to portrait.
    const QSizeF page = PageSize(pdf);
    EXPECT_GT(page.width(), page.height()) << page.width() << "x" << page.height();
    // Landscape for that job only: the control keeps the user's page.
    EXPECT_EQ(window->cht->PageLayout().orientation(), QPageLayout::Portrait);

    const auto back = pelk::report::test::readPdf(pdf, QStringLiteral("cht-print-extra"));
    ASSERT_EQ(back.error, QString());
    for (const char *word : {"律师创收统计", "说明：本表金额含税", "统计口径为已收款项", "一月", "二月"})
        EXPECT_TRUE(back.text().contains(QString::fromUtf8(word))) << word << "\n" << back.text().toStdString();
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(back.text()), QString());
    // Every word inside the margins set (millimetres to points), the extra text right of the chart.
    QString why;
    const auto words = pelk::report::test::readWords(pdf, &why);
    ASSERT_EQ(why, QString());
    // PDF positions are in points, 72 to the inch of 25.4 mm. The left margin of 40 mm is about
    // 113.4 points, and one point of tolerance is allowed on each side. The margins stay with
    // their sides: left is still left on the landscape page.
    const double mm = 72.0 / 25.4;
    // chartRight collects the greatest right edge of the month label and textLeft the smallest
    // left edge of the extra text, so both start at the opposite end of the page.
    double chartRight = 0;
    double textLeft = page.width();
    for (const auto &w : words) {
        EXPECT_GE(w.xMin, margins.left() * mm - 1) << w.text.toStdString();
        EXPECT_GE(w.yMin, margins.top() * mm - 1) << w.text.toStdString();
        EXPECT_LE(w.xMax, page.width() - margins.right() * mm + 1) << w.text.toStdString();
        EXPECT_LE(w.yMax, page.height() - margins.bottom() * mm + 1) << w.text.toStdString();
        if (w.text.contains(QStringLiteral("一月")))
            chartRight = std::max(chartRight, w.xMax);
        if (w.text.contains(QStringLiteral("说明")))
            textLeft = std::min(textLeft, w.xMin);
    }
    EXPECT_LT(chartRight, textLeft);

    // Without extra text the chart prints on the control's own page: portrait now.
    auto plain = Open();
    PrintToPdf(*plain->Window()->picChart, QStringLiteral("cht-print-plain"));
    // Takes over the page of the first window after its landscape job, so a turn that had stuck to
    // the control would show up in this print.
    plain->Window()->cht->SetPageLayout(window->cht->PageLayout());
    plain->Window()->cmdPrint->click();
    // The recorder has been collecting since the first print, so this is its second message.
    ASSERT_EQ(messages.shown.size(), 2u);
    const QSizeF plainPage = PageSize(pdf);
    EXPECT_LT(plainPage.width(), plainPage.height());
    const auto plainBack = pelk::report::test::readPdf(pdf, QStringLiteral("cht-print-plain"));
    EXPECT_TRUE(plainBack.text().contains(QStringLiteral("律师创收统计"))) << plainBack.text().toStdString();
}

// Without a page set up for the chart, its print takes the workstation's queue, paper and margins,
// turned landscape beside extra text. A queue that refuses the job, is stopped, has gone since it
// was chosen, or a print system that does not answer, is an error that names the queue: nothing is
// told as printed and nothing prints elsewhere (another queue, a PDF file).
TEST_F(ChartWindow, PrintsOnTheWorkstationsQueueAndPaper)
{
    PELK_REQUIRE_PRINT_QUEUES();
    namespace test = pelk::report::test;
    // Made with the reason for its refusal, which must come back word for word in the message to
    // the user.
    const test::RefusingQueue refusing(QStringLiteral("更换硒鼓"));
    ASSERT_EQ(refusing.error(), QString());
    const test::OwnQueue stopped;
    ASSERT_EQ(stopped.error(), QString());
    // The queue still exists but processes nothing, so a job would only wait in it.
    ASSERT_EQ(test::runPrintTool(QStringLiteral("cupsdisable"), {stopped.name()}), QString());
    QString goneName;
    {
        // The queue lives only inside these braces. Its name is kept, and the choice further down
        // points to a queue that no longer exists.
        const test::OwnQueue gone;
        ASSERT_EQ(gone.error(), QString());
        goneName = gone.name();
    }
    enum class Scheduler { Answers, Silent };
    struct Row
    {
        const char *name;
        QString queue;
        QString extra;
        QString told; // empty: printed
        Scheduler scheduler = Scheduler::Answers;
    };
    const Row rows[] = {
        {"the chart alone", QStringLiteral("PDF2"), {}, {}},
        {"beside its extra text", QStringLiteral("PDF2"), QStringLiteral("说明"), {}},
        {"on a queue that refuses", refusing.name(), {},
         QStringLiteral("打印机“%1”不接受打印作业：更换硒鼓").arg(refusing.name())},
        {"on a stopped queue", stopped.name(), {}, QStringLiteral("打印机“%1”已暂停，作业在队列中等待。").arg(stopped.name())},
        {"on a queue that has gone", goneName, {},
         QStringLiteral("打印机“%1”已不在打印系统中，请在「系统 → 打印设置」中重新选择。").arg(goneName)},
        {"with the print system silent", QStringLiteral("PDF2"), {},
         QStringLiteral("打印作业无法交给打印机“PDF2”：打印系统没有应答。"), Scheduler::Silent},
    };
    // The document name by which this test finds its own jobs among others on the same queues.
    const QString title = test::jobTitle(QStringLiteral("ChartOnTheWorkstationsQueue"));
    // Where a PDF file would be proposed.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // Points the home folder to an empty directory, so that a PDF file written in place of a
    // failed print would be found there and not land among the user's documents.
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The workstation's choice as the program keeps and applies it.
        PcuOption option;
        const auto keep = [&option](const char *name, const QString &value) {
            option.SetOption(QString::fromLatin1(name), value, QStringLiteral("main_log"), QStringLiteral("printer"));
        };
        keep("printer", row.queue);
        keep("paper", QStringLiteral("Letter"));
        keep("orientation", QStringLiteral("0"));
        keep("margins", QStringLiteral("20.00,20.00,20.00,20.00"));
        // The function refers to option, which lives for one row only; it is therefore taken back
        // right after the click and before the row ends.
        pelk::report::setPrinterChoice(
            [&option](QPrinter &printer) { return phost::HostPrinterSetup::Apply(option, printer); });
        auto viewer = Open(row.extra);
        // The window's own printer, the desktop's default, named so that its job is found.
        viewer->Window()->picChart->SetPrinterFactory([title] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setDocName(title);
            return printer;
        });
        MessageRecorder messages;
        // Remembers the last job so far, so that only jobs started by this click are counted.
        const int before = test::lastPrintJob();
        {
            // The silence lasts only for the click. It ends with the braces, because the job lists
            // consulted afterwards need a print system that answers.
            std::optional<test::NoPrintScheduler> silent;
            if (row.scheduler == Scheduler::Silent)
                silent.emplace();
            viewer->Window()->cmdPrint->click();
        }
        pelk::report::setPrinterChoice({});
        // One message in every case: either the success or the error, never both.
        ASSERT_EQ(messages.shown.size(), 1u);
        if (!row.told.isEmpty()) {
            EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
            EXPECT_TRUE(messages.shown[0].text.contains(row.told)) << messages.shown[0].text.toStdString();
            // Counts this test's jobs on both PDF queues and every new job on the refusing one; a
            // job sent elsewhere in place of the chosen queue would show here.
            EXPECT_EQ(test::jobsAfter(QStringLiteral("PDF"), before, title) +
                          test::jobsAfter(QStringLiteral("PDF2"), before, title) + test::jobsAfter(refusing.name(), before),
                      0);
            // Searches subfolders too, as a PDF file might be put into a documents folder below
            // the home directory.
            QDirIterator files(home.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
            EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
            continue;
        }
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("已打印完成！"));
        // Success is not taken from the message alone: the job itself is fetched from the chosen
        // queue and its pages and paper are checked.
        const test::PrintedJob job = test::printedJob(row.queue, title, before);
        ASSERT_TRUE(job.error.isEmpty()) << job.error.toStdString();
        EXPECT_EQ(job.pages, 1);
        EXPECT_TRUE(test::isPaper(job.pageSize, QPageSize::Letter)) << job.pageSize.width() << "x" << job.pageSize.height();
    }
    qputenv("HOME", oldHome);
}

// The printer set-up accepted while the print system does not answer keeps the workstation's queue:
// it says so (and nothing of a print job), sets up only the page, and once the print system is back
// the next chart prints on that queue on the page set up.
TEST_F(ChartWindow, APrinterSetUpWithThePrintSystemSilentKeepsTheQueueForTheNextChart)
{
    PELK_REQUIRE_PRINT_QUEUES();
    namespace test = pelk::report::test;
    PcuOption option;
    const auto keep = [&option](const char *name, const QString &value) {
        option.SetOption(QString::fromLatin1(name), value, QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    // Reads back under the same group and section as keep writes, so the checks see what the
    // set-up has stored.
    const auto kept = [&option](const char *name) {
        return option.GetOption(QString::fromLatin1(name), QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    keep("printer", QStringLiteral("PDF2"));
    keep("paper", QStringLiteral("A4"));
    keep("orientation", QStringLiteral("0"));
    keep("margins", QStringLiteral("20.00,20.00,20.00,20.00"));
    QStringList seen; // each dialog's title, and a message box's text
    bool accepted = false;
    {
        // Covers the set-up only; by the time of the print at the end the print system answers
        // again.
        const test::NoPrintScheduler silent;
        // The timer keeps firing while a dialog closes, and this pointer keeps one dialog from
        // being answered twice. It turns null with the dialog's destruction, so a later dialog
        // that happens to get the same address is not mistaken for it.
        QPointer<QDialog> last;
        QTimer answer;
        // HostPrinterSetup::Run blocks in its dialogs, so they are answered from a timer that runs
        // in their event loops.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == last)
                return;
            last = dialog;
            // A message box is recorded by its text, since that is what is checked; other dialogs
            // are recorded by their title.
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                seen << box->text();
                box->accept();
                return;
            }
            seen << dialog->windowTitle();
            // The page set-up: Letter, in the usual papers' Chinese name.
            if (auto *paper = dialog->findChild<QComboBox *>(QStringLiteral("paper")))
                paper->setCurrentIndex(paper->findText(QStringLiteral("信纸")));
            dialog->accept();
        });
        answer.start(10);
        accepted = phost::HostPrinterSetup::Run(option, nullptr);
    }
    EXPECT_TRUE(accepted);
    // The order and the number count: first the notice, then the page set-up, and no dialog for
    // choosing a printer.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("打印系统没有应答，现在无法选择打印机。本机的打印机“PDF2”保持不变，"
                                                "下面只设置纸张、方向和页边距。"),
                                 QStringLiteral("页面设置")}));
    EXPECT_EQ(kept("printer"), QStringLiteral("PDF2"));
    // The paper went from A4 to Letter while the queue stayed, so the accepted page was stored
    // without touching the printer.
    EXPECT_EQ(kept("paper"), QStringLiteral("Letter"));

    // The print system back: the next chart prints on PDF2, on Letter.
    pelk::report::setPrinterChoice([&option](QPrinter &printer) { return phost::HostPrinterSetup::Apply(option, printer); });
    const QString title = test::jobTitle(QStringLiteral("ChartAfterASilentSetUp"));
    auto viewer = Open();
    // The factory gives a plain default printer with a name for finding the job; queue and paper
    // have to come from the stored choice.
    viewer->Window()->picChart->SetPrinterFactory([title] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(title);
        return printer;
    });
    MessageRecorder messages;
    const int before = test::lastPrintJob();
    viewer->Window()->cmdPrint->click();
    pelk::report::setPrinterChoice({});
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("已打印完成！")});
    const test::PrintedJob job = test::printedJob(QStringLiteral("PDF2"), title, before);
    ASSERT_TRUE(job.error.isEmpty()) << job.error.toStdString();
    EXPECT_TRUE(test::isPaper(job.pageSize, QPageSize::Letter)) << job.pageSize.width() << "x" << job.pageSize.height();
}

TEST_F(ChartWindow, ExtraTextWiderThanTheBoxLeavesTheChartNoWidthAndStillPrints)
{
    // Seven characters twenty times over make 140 in one line, wider than the box of a window 500
    // pixels wide.
    const QString extra = QString(QStringLiteral("很长的说明文字")).repeated(20);
    auto viewer = Open(extra);
    frmChtViewer *window = viewer->Window();
    window->resize(500, 300);
    QCoreApplication::processEvents();
    // The width stops at 0, as in the placement table above.
    EXPECT_EQ(window->cht->width(), 0);
    MessageRecorder messages;
    PrintToPdf(*window->picChart, QStringLiteral("cht-print-wide"));
    window->cmdPrint->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("已打印完成！")});
    const auto back = pelk::report::test::readPdf(pdf, QStringLiteral("cht-print-wide"));
    ASSERT_EQ(back.error, QString());
    EXPECT_TRUE(back.text().contains(QStringLiteral("很长的说明文字"))) << back.text().toStdString();
}

TEST_F(ChartWindow, AFailingPrintShowsOnlyItsError)
{
    auto viewer = Open(QStringLiteral("说明"));
    frmChtViewer *window = viewer->Window();
    MessageRecorder messages;
    window->picChart->SetPrinterFactory([dir = out.path()] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist and nothing here creates it, so the printer cannot open its
        // output file.
        printer->setOutputFileName(dir + QStringLiteral("/no/such/folder/x.pdf"));
        return printer;
    });
    window->cmdPrint->click();
    // Exactly one message, so the error is not followed by the news of a finished print.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("已打印完成！"));
    EXPECT_FALSE(messages.shown[0].text.trimmed().isEmpty());
}

// Without any printer the chart's print goes to a PDF file in the user's documents, and the window
// says where.
TEST_F(ChartWindow, WithoutAPrinterThePrintGoesToAPdfFileInTheUsersDocuments)
{
    // Has to live until the end of the test, since both prints must find no printer.
    const pelk::report::test::NoPrintScheduler none;
    ASSERT_FALSE(pelk::report::hasPrinters());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDocuments = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("HOME", QFile::encodeName(home.path()));
    // With this variable unset and the home folder moved, the documents folder is looked up below
    // the temporary home.
    qunsetenv("XDG_DOCUMENTS_DIR");
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    // Asked for only after the environment has been changed; before that it would give the real
    // user's folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto viewer = Open(QStringLiteral("说明"));
    frmChtViewer *window = viewer->Window();
    MessageRecorder messages;
    // The window's own printer: the system's default, of which there is none.
    window->picChart->SetPrinterFactory([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); });
    window->cmdPrint->click();
    const QString expected = QDir(documents).filePath(QStringLiteral("图表.pdf"));
    // The message has to carry the full path, as the user chose neither the folder nor the name.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有可用的打印机，图表已打印到 PDF 文件：") + expected});
    EXPECT_TRUE(QFileInfo(expected).size() > 0) << expected.toStdString();
    // A second print keeps the first file.
    window->cmdPrint->click();
    // The second print gets a number in its name: 图表.pdf stays and 图表 (2).pdf is added.
    EXPECT_TRUE(QFileInfo::exists(QDir(documents).filePath(QStringLiteral("图表 (2).pdf"))));
    qputenv("HOME", oldHome);
    // Restored only if it had a value. Setting it to an empty one would leave a variable that was
    // not there before.
    if (!oldDocuments.isEmpty())
        qputenv("XDG_DOCUMENTS_DIR", oldDocuments);
}

TEST_F(ChartWindow, TheModalWindowWithoutDataShowsItsLabelAndOnlyCloseWorks)
{
    script->data = QStringLiteral("<chart/>");
    // Uses the viewer directly because the checks need the live window inside the hook, not the
    // copy that ModalViewer keeps.
    prs::ChtViewer viewer;
    viewer.SetHostObj(&host);
    viewer.Runner().SetCreator(FakeChartCreator(script));
    bool seen = false;
    viewer.SetShowHook([&](prs::frmChtViewer &window) {
        seen = true;
        // isVisible() is true only for widgets whose window is shown, so the window is shown
        // before the label is checked.
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.ReportKey(), QStringLiteral("{5E9C0000-0000-0000-0000-0000000C4A27}"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("律师创收统计表"));
        EXPECT_TRUE(window.cht->isHidden());
        EXPECT_TRUE(window.lblNoData->isVisible());
        EXPECT_EQ(window.lblNoData->text(), QStringLiteral("(No data for report...)"));
        for (QPushButton *b : {window.cmdPrint, window.cmdCopy, window.cmdSetMargins, window.cmdHelp})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(window.cmdClose->isEnabled());
        EXPECT_TRUE(window.cmdClose->isDefault());
        window.grab().save(QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("cht-modal-nodata.png")));
    });
    bool canceled = false;
    // Data without points is a successful run: the window comes up with its label and no error is
    // recorded.
    EXPECT_TRUE(viewer.RunReport(kChart, params({QStringLiteral("query_param=0")}), canceled))
        << viewer.GetLastError().toStdString();
    // Without this check a hook that was never called would let the test pass with none of its
    // expectations tried.
    EXPECT_TRUE(seen);
}

TEST_F(ChartWindow, TheModalWindowCopiesAndTellsItInItsOwnText)
{
    prs::ChtViewer viewer;
    viewer.SetHostObj(&host);
    viewer.Runner().SetCreator(FakeChartCreator(script));
    // Declared outside the hook, so that the message can still be read after the run has returned.
    MessageRecorder messages;
    viewer.SetShowHook([&](prs::frmChtViewer &window) {
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.cmdCopy->isEnabled());
        QGuiApplication::clipboard()->clear();
        window.cmdCopy->click();
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
        window.grab().save(QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("cht-modal.png")));
    });
    bool canceled = false;
    ASSERT_TRUE(viewer.RunReport(kChart, params({QStringLiteral("query_param=0")}), canceled));
    // The modal window tells the copy in English, unlike the MDI window, whose text for the same
    // click is Chinese.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The graphic report has been successfully copied to "
                                                           "clipboard. You can paste it to other program now.")});
}
