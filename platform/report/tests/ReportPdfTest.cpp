// SPDX-License-Identifier: GPL-3.0-or-later
// Reports exported to PDF and printed through QPrinter, read back with poppler's tools: the Chinese texts
// and the totals copy out as they were laid out. The pages are left as PNG files for a person to look at.
#include "ReportDataCheck.h"
#include "OwnHome.h"
#include "PrintToPdf.h"
#include "ReportDocument.h"
#include "ReportPages.h"
#include "ReportTestSupport.h"
#include "PrintQueueTestSupport.h"

#include "PelkCurrency.h"
#include "PelkError.h"
#include "PelkNumberFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <gtest/gtest.h>

#include <utility>

using namespace pelk::report;

namespace {

// Characters that a font mapping shared glyphs to radicals gives back wrongly (民, 言, 金, 門, 食 ...).
const QStringList Lawyers{QStringLiteral("张民言"), QStringLiteral("金门食"), QStringLiteral("马骨龙")};

QString layout()
{
    return QStringLiteral(
        "<report name=\"律师工作小时费用清单\">"
        "<page-header height=\"12\"><text x=\"0\" y=\"0\" width=\"180\" height=\"9\" font-size=\"16\" bold=\"1\" "
        "align=\"center\" font=\"黑体\">律师工作小时费用清单</text><line x1=\"0\" y1=\"11\" x2=\"180\" y2=\"11\" pen-width=\"0.4\"/>"
        "</page-header>"
        "<report-header height=\"8\"><text name=\"txtPeriod\" x=\"0\" y=\"0\" width=\"180\" height=\"6\"/></report-header>"
        "<group field=\"emp_name\"><group-header height=\"7\" keep-with-next=\"1\"><text field=\"emp_name\" x=\"0\" y=\"0\" "
        "width=\"100\" height=\"6\" bold=\"1\"/></group-header>"
        "<group-footer height=\"8\"><text x=\"80\" y=\"1\" width=\"30\" height=\"6\">小计：</text><text sum=\"s_charge_fee\" "
        "format=\"#,##0.00\" x=\"120\" y=\"1\" width=\"60\" height=\"6\" align=\"right\"/></group-footer></group>"
        "<detail height=\"6\"><text field=\"charge_desc\" x=\"2\" y=\"0\" width=\"116\" height=\"6\" wrap=\"1\" grow=\"1\"/>"
        "<text field=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"60\" height=\"6\" align=\"right\"/>"
        "<line x1=\"0\" y1=\"6\" x2=\"180\" y2=\"6\" pen-width=\"0.1\"/></detail>"
        "<report-footer height=\"10\"><text x=\"80\" y=\"2\" width=\"30\" height=\"6\" bold=\"1\">合计：</text>"
        "<text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"2\" width=\"60\" height=\"6\" align=\"right\" bold=\"1\"/>"
        "<rect x=\"0\" y=\"0\" width=\"180\" height=\"10\"/></report-footer>"
        "<page-footer height=\"8\"><text x=\"0\" y=\"2\" width=\"180\" height=\"6\" align=\"center\">第 {page} 页，共 {pages} 页</text>"
        "</page-footer></report>");
}

class ReportPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStringList values;
        // 90 rows over two and a half pages, one long wrapped description.
        for (int i = 1; i <= 90; ++i) {
            const QString desc = i == 45 ? QStringLiteral("审阅人民法院送达的判决书，就上诉期限、上诉理由及证据材料向委托人作出书面说明，并起草上诉状初稿")
                                         : QStringLiteral("合同纠纷咨询第%1次").arg(i);
            values.append(QStringLiteral("('%1', '%2', %3)").arg(Lawyers[(i - 1) / 30], desc).arg(i * 111.11, 0, 'f', 2));
        }
        m_file = m_dir.filePath(QStringLiteral("fees.rdb"));
        const QString error = test::makeDataFile(
            m_file, QStringLiteral("CREATE TABLE D_DATA (emp_name VARCHAR(50), charge_desc VARCHAR(255), s_charge_fee NUMERIC);"
                                   "INSERT INTO D_DATA VALUES ") +
                        values.join(u',') + u';');
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        m_doc = std::make_unique<ReportDocument>(ReportLayout::fromXml(layout()));
        ASSERT_TRUE(m_doc->setDataFile(m_file)) << m_doc->lastError().toStdString();
        ASSERT_TRUE(m_doc->setText(QStringLiteral("txtPeriod"), QStringLiteral("期间：2026年1月1日至2026年12月31日")));
    }

    // The report's texts as laid out, page by page, white space removed (pdftotext breaks lines its way).
    QStringList laidOut()
    {
        const ReportPages pages = m_doc->layOut();
        QStringList result;
        for (qsizetype p = 0; p < pages.pageCount(); ++p) {
            QString all;
            for (const ReportItem &item : pages.items(p))
                for (qsizetype i = 0; item.kind == ObjectKind::Text && i < item.lineCount(); ++i)
                    all += item.lineText(i);
            result.append(all);
        }
        return result;
    }

    static QString squeezed(QString text)
    {
        text.remove(u' ');
        text.remove(u'\n');
        text.remove(u'\f');
        return text;
    }

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<ReportDocument> m_doc;
};

} // namespace

TEST_F(ReportPdfTest, ExportedTextsAndTotalsCopyOutUnchanged)
{
    const QStringList expected = laidOut();
    ASSERT_EQ(expected.size(), 3);
    const test::PdfReadBack pdf = test::exportAndRead(*m_doc, QStringLiteral("report-fees"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pageTexts.size(), expected.size());
    EXPECT_EQ(pdf.pngFiles.size(), expected.size());
    for (qsizetype p = 0; p < expected.size(); ++p) {
        const QString text = pdf.pageTexts[p];
        EXPECT_EQ(test::firstRadicalOrCompatibility(text), QString()) << "page " << p + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("第 %1 页，共 3 页").arg(p + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("律师工作小时费用清单")));
        // Every character laid out on the page, in the reading order of the page.
        QString got = squeezed(text);
        for (const QChar c : squeezed(expected[p]))
            EXPECT_TRUE(got.contains(c)) << "page " << p + 1 << " lacks " << QString(c).toStdString();
    }
    const QString all = squeezed(pdf.text());
    for (const QString &lawyer : Lawyers)
        EXPECT_TRUE(all.contains(lawyer)) << lawyer.toStdString();
    // Sums of the rows computed apart: 111.11 * (1 + ... + 30) and so on, in cents.
    const auto sum = [](int from, int to) {
        qint64 cents = 0;
        for (int i = from; i <= to; ++i)
            cents += 11111LL * i;
        return pelk::NumberFormat(QStringLiteral("#,##0.00")).format(pelk::Currency::fromUnits(0, cents));
    };
    // Each label's amount is the word on its line to its right (pdftotext's reading order is its own).
    const QList<test::PdfWord> words = test::readWords(QDir(test::outputFolder()).filePath(QStringLiteral("report-fees.pdf")));
    const auto amountsRightOf = [&](const QString &label) {
        QStringList amounts;
        for (const test::PdfWord &w : words) {
            if (w.text != label)
                continue;
            const test::PdfWord *nearest = nullptr;
            for (const test::PdfWord &o : words)
                if (o.page == w.page && std::abs(o.yMin - w.yMin) < 1 && o.xMin > w.xMax && (!nearest || o.xMin < nearest->xMin))
                    nearest = &o;
            amounts.append(nearest ? QString::number(w.page + 1) + u' ' + nearest->text : QString());
        }
        return amounts;
    };
    EXPECT_EQ(amountsRightOf(QStringLiteral("小计：")),
              (QStringList{QStringLiteral("1 ") + sum(1, 30), QStringLiteral("2 ") + sum(31, 60), QStringLiteral("3 ") + sum(61, 90)}));
    EXPECT_EQ(amountsRightOf(QStringLiteral("合计：")), QStringList{QStringLiteral("3 ") + sum(1, 90)});
    EXPECT_TRUE(all.contains(QStringLiteral("期间：2026年1月1日至2026年12月31日")));
    EXPECT_TRUE(all.contains(QStringLiteral("审阅人民法院送达的判决书")));
}

TEST_F(ReportPdfTest, PrintsThroughAPrinterTwoCopiesOneAfterTheOther)
{
    const QString path = QDir(test::outputFolder()).filePath(QStringLiteral("report-printed.pdf"));
    QFile::remove(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(m_doc->print(printer, 2)) << m_doc->lastError().toStdString();
    const test::PdfReadBack pdf = test::readPdf(path, QStringLiteral("report-printed"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pageTexts.size(), 6);
    for (int copy = 0; copy < 2; ++copy)
        for (int p = 0; p < 3; ++p)
            EXPECT_TRUE(pdf.pageTexts[copy * 3 + p].contains(QStringLiteral("第 %1 页，共 3 页").arg(p + 1)))
                << "copy " << copy + 1 << " page " << p + 1;
    EXPECT_EQ(test::firstRadicalOrCompatibility(pdf.text()), QString());
    // The words stand where they were laid out: the page header's title centred on A4 (595 points).
    const QList<test::PdfWord> words = test::readWords(path);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.front().page, 0);
    EXPECT_NEAR((words.front().xMin + words.front().xMax) / 2, 595.0 / 2, 2.0) << words.front().text.toStdString();
    EXPECT_NEAR(words.front().yMin, 15 / 25.4 * 72, 3.0);
}

// A printer's page range, copies and collation, as its dialog leaves them, decide the pages printed;
// a range outside the report prints nothing and writes no file.
TEST_F(ReportPdfTest, PrintsThePrintersPageRangeCopiesAndCollation)
{
    struct Row
    {
        const char *name;
        int from, to, copies;
        bool collate;
        QList<int> pages; // empty: refused
        bool reverse = false;
    };
    const Row rows[] = {
        {"every page", 0, 0, 1, true, {1, 2, 3}},
        {"pages 2 to 3", 2, 3, 1, true, {2, 3}},
        {"one page", 2, 2, 1, true, {2}},
        {"to past the end", 3, 9, 1, true, {3}},
        {"collated copies", 1, 2, 2, true, {1, 2, 1, 2}},
        {"copies page by page", 2, 3, 3, false, {2, 2, 2, 3, 3, 3}},
        {"a range past the end", 4, 5, 1, true, {}},
        {"every page, last first", 0, 0, 1, true, {3, 2, 1}, true},
        {"a range, last first", 1, 2, 1, true, {2, 1}, true},
        {"collated copies, last first", 2, 3, 2, true, {3, 2, 3, 2}, true},
        {"copies page by page, last first", 1, 2, 2, false, {2, 2, 1, 1}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = m_dir.filePath(QStringLiteral("range.pdf"));
        QFile::remove(path);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (row.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(row.from, row.to);
        }
        printer.setCollateCopies(row.collate);
        printer.setPageOrder(row.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        const bool printed = m_doc->print(printer, row.copies);
        EXPECT_EQ(printed, !row.pages.isEmpty()) << m_doc->lastError().toStdString();
        if (!printed) {
            EXPECT_TRUE(m_doc->lastError().contains(QStringLiteral("共 3 页"))) << m_doc->lastError().toStdString();
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        const test::PdfReadBack pdf = test::readPdf(path, QStringLiteral("report-range"));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        QList<int> pages;
        for (const QString &text : pdf.pageTexts)
            for (int p = 1; p <= 3; ++p)
                if (text.contains(QStringLiteral("第 %1 页，共 3 页").arg(p)))
                    pages.append(p);
        EXPECT_EQ(pages, row.pages);
    }
}

// A print to a PDF file that fails leaves no file behind and keeps the one there before.
TEST_F(ReportPdfTest, AFailedPrintToAPdfFileLeavesNoFile)
{
    const QString old = m_dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    for (const QString &path : {old, m_dir.filePath(QStringLiteral("new.pdf"))}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(7, 8);
        EXPECT_FALSE(m_doc->print(printer, 1));
        EXPECT_FALSE(m_doc->lastError().isEmpty());
    }
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("new.pdf"))));
    // A folder that is not there: no file, a reason in Chinese.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("none/x.pdf")));
    EXPECT_FALSE(m_doc->print(printer, 1));
    EXPECT_TRUE(m_doc->lastError().startsWith(QStringLiteral("无法写入文件"))) << m_doc->lastError().toStdString();
}

// A print without a printer named goes to the workstation's printer choice: here a fake target,
// a PDF file, that the choice sets up.
TEST_F(ReportPdfTest, APrintWithoutAPrinterNamedGoesToTheWorkstationsChoice)
{
    const QString path = m_dir.filePath(QStringLiteral("chosen.pdf"));
    setPrinterChoice([&path](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return QString();
    });
    const bool printed = m_doc->print(QString(), 1);
    setPrinterChoice({});
    ASSERT_TRUE(printed) << m_doc->lastError().toStdString();
    const test::PdfReadBack pdf = test::readPdf(path, QStringLiteral("report-chosen"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pageTexts.size(), 3);
    // The dialogs' printers start from it too. Where no printer is, they are offered a PDF file in
    // the documents folder, made when missing: a home of the test's own stands in for the user's.
    const pelk::test::OwnHome ownHome(m_dir.filePath(QStringLiteral("home")));
    const QString home = ownHome.path();
    ASSERT_TRUE(QFileInfo(home).isDir());
    QPrinter printer(QPrinter::HighResolution);
    setPrinterChoice([](QPrinter &p) {
        p.setPageOrientation(QPageLayout::Landscape);
        return QString();
    });
    offerPdfFile(printer, QStringLiteral("x"));
    setPrinterChoice({});
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(printer.outputFileName().isEmpty() || printer.outputFileName().startsWith(home + u'/'))
        << printer.outputFileName().toStdString();
}

TEST_F(ReportPdfTest, PrintingRefusesAnUnknownPrinterAndNoCopies)
{
    EXPECT_FALSE(m_doc->print(QStringLiteral("no-such-printer-here"), 1));
    EXPECT_TRUE(m_doc->lastError().contains(QStringLiteral("no-such-printer-here"))) << m_doc->lastError().toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("none.pdf")));
    EXPECT_FALSE(m_doc->print(printer, 0));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("none.pdf"))));
}

// A module's direct print on a queue by name, or on the workstation's queue without one: every
// copy, on the report's paper.
TEST_F(ReportPdfTest, ADirectPrintPrintsEveryCopyOnTheQueueOnTheReportsPaper)
{
    PELK_REQUIRE_PRINT_QUEUES();
    // The job is named after the report.
    const QString title = test::jobTitle(QStringLiteral("ReportPdfDirectPrint"));
    ReportDocument doc(ReportLayout::fromXml(
        layout().replace(QStringLiteral("<report name=\"律师工作小时费用清单\">"), QStringLiteral("<report name=\"%1\">").arg(title))));
    ASSERT_EQ(doc.layout().name, title);
    ASSERT_TRUE(doc.setDataFile(m_file)) << doc.lastError().toStdString();
    ASSERT_TRUE(doc.setPaper(QStringLiteral("Letter"), Orientation::Landscape)) << doc.lastError().toStdString();
    const int pages = int(doc.layOut().pageCount());
    struct Row
    {
        const char *name;
        QString printer;
        int copies;
    };
    const Row rows[] = {
        {"named", QStringLiteral("PDF2"), 2},
        {"the workstation's", QString(), 1},
    };
    setPrinterChoice([](QPrinter &printer) {
        printer.setPrinterName(QStringLiteral("PDF2"));
        return QString();
    });
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int before = test::lastPrintJob();
        ASSERT_TRUE(doc.print(row.printer, row.copies)) << doc.lastError().toStdString();
        const test::PrintedJob job = test::printedJob(QStringLiteral("PDF2"), title, before);
        ASSERT_TRUE(job.error.isEmpty()) << job.error.toStdString();
        EXPECT_EQ(job.pages, pages * row.copies);
        // Letter, fed upright: the landscape pages come out turned on it.
        EXPECT_TRUE(test::isPaper(job.pageSize, QPageSize::Letter)) << job.pageSize.width() << "x" << job.pageSize.height();
    }
    setPrinterChoice({});
}

// A job the queue refuses, or that cannot be handed to it, is a failed print that names the queue
// and says what the print system said; nothing reaches the queue, whether the queue is named, chosen
// for the workstation or set on a printer.
TEST_F(ReportPdfTest, AJobTheQueueRefusesOrCannotTakeIsAFailedPrintNamingTheQueue)
{
    PELK_REQUIRE_PRINT_QUEUES();
    const test::RefusingQueue refusing(QStringLiteral("更换硒鼓"));
    ASSERT_EQ(refusing.error(), QString());
    const QString queue = refusing.name();
    const int before = test::lastPrintJob();
    const QString refused = QStringLiteral("打印机“%1”不接受打印作业：更换硒鼓。").arg(queue);
    EXPECT_FALSE(m_doc->print(queue, 1));
    EXPECT_EQ(m_doc->lastError(), refused);
    setPrinterChoice([&queue](QPrinter &printer) {
        printer.setPrinterName(queue);
        return QString();
    });
    EXPECT_FALSE(m_doc->print(QString(), 2));
    setPrinterChoice({});
    EXPECT_EQ(m_doc->lastError(), refused);
    QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    EXPECT_FALSE(m_doc->print(printer, 1));
    EXPECT_EQ(m_doc->lastError(), refused);
    EXPECT_EQ(test::jobsAfter(queue, before), 0);
    // A queue that has gone meanwhile: the print system has no such printer.
    ASSERT_EQ(test::runPrintTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}), QString());
    EXPECT_FALSE(m_doc->print(printer, 1));
    EXPECT_EQ(m_doc->lastError(), QStringLiteral("打印系统中没有打印机“%1”。").arg(queue));
    // A print system that does not answer: the job cannot be handed over.
    QPrinter unreachable(QPrinterInfo::printerInfo(QStringLiteral("PDF2")), QPrinter::HighResolution);
    {
        const test::NoPrintScheduler none;
        EXPECT_FALSE(m_doc->print(unreachable, 1));
    }
    EXPECT_EQ(m_doc->lastError(), QStringLiteral("打印作业无法交给打印机“PDF2”：打印系统没有应答。"));
}

// A queue that is stopped, or that holds the jobs it takes, keeps the job waiting: the print is told
// as not printed, naming the queue and the reason its keeper stopped it for, whether the queue is
// named, chosen for the workstation or set on a printer; the job waits there and on no other queue.
TEST_F(ReportPdfTest, AJobWaitingOnAStoppedOrHoldingQueueIsNotPrinted)
{
    PELK_REQUIRE_PRINT_QUEUES();
    struct Row
    {
        const char *name;
        QString program;
        QStringList arguments; // lpadmin's after the queue's name, the others' before it
        QString told;          // %1: the queue
    };
    const Row rows[] = {
        {"stopped", QStringLiteral("cupsdisable"), {}, QStringLiteral("打印机“%1”已暂停，作业在队列中等待。")},
        {"stopped for a reason", QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("维修中")},
         QStringLiteral("打印机“%1”已暂停（维修中），作业在队列中等待。")},
        {"holding its jobs", QStringLiteral("lpadmin"),
         {QStringLiteral("-o"), QStringLiteral("job-hold-until-default=indefinite")},
         QStringLiteral("打印机“%1”暂扣了作业，作业在队列中等待。")},
    };
    const QString title = test::jobTitle(QStringLiteral("ReportPdfWaitingJob"));
    ReportDocument doc(ReportLayout::fromXml(
        layout().replace(QStringLiteral("<report name=\"律师工作小时费用清单\">"), QStringLiteral("<report name=\"%1\">").arg(title))));
    ASSERT_TRUE(doc.setDataFile(m_file)) << doc.lastError().toStdString();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const test::OwnQueue own;
        ASSERT_EQ(own.error(), QString());
        const QString queue = own.name();
        const QStringList arguments = row.program == u"lpadmin" ? QStringList{QStringLiteral("-p"), queue} + row.arguments
                                                                : row.arguments + QStringList{queue};
        ASSERT_EQ(test::runPrintTool(row.program, arguments), QString());
        const QString told = row.told.arg(queue);
        const int before = test::lastPrintJob();
        EXPECT_FALSE(doc.print(queue, 1));
        EXPECT_EQ(doc.lastError(), told);
        setPrinterChoice([&queue](QPrinter &printer) {
            printer.setPrinterName(queue);
            return QString();
        });
        EXPECT_FALSE(doc.print(QString(), 1));
        setPrinterChoice({});
        EXPECT_EQ(doc.lastError(), told);
        QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
        EXPECT_FALSE(doc.print(printer, 1));
        EXPECT_EQ(doc.lastError(), told);
        EXPECT_EQ(test::jobsAfter(queue, before, title), 3);
        EXPECT_EQ(test::jobsAfter(QStringLiteral("PDF"), before, title) + test::jobsAfter(QStringLiteral("PDF2"), before, title), 0);
    }
}

TEST_F(ReportPdfTest, AFailedExportLeavesTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ReportDocument broken(ReportLayout::fromXml(layout()));
    // Not bound: the layout reads columns, so it cannot be laid out.
    EXPECT_FALSE(broken.exportPdf(path));
    EXPECT_FALSE(broken.lastError().isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_FALSE(m_doc->exportPdf(m_dir.filePath(QStringLiteral("no-folder/x.pdf"))));
    EXPECT_FALSE(m_doc->lastError().isEmpty());
}

TEST(ReportDataCheckTest, ALayoutIsCheckedAgainstItsBlankFile)
{
    const QString blank = QStringLiteral(PELK_REPORT_DATA_DIR "/blk_casehourcharge.rdb");
    ASSERT_TRUE(QFileInfo::exists(blank));
    const QString columns = QStringLiteral(
        "<detail height=\"6\"><text field=\"emp_name\" x=\"0\" y=\"0\" width=\"30\" height=\"6\"/>"
        "<text field=\"start_time\" format=\"yyyy-MM-dd\" x=\"30\" y=\"0\" width=\"30\" height=\"6\"/>%1</detail>"
        "<report-footer height=\"6\"><text sum=\"s_charge_fee\" x=\"0\" y=\"0\" width=\"30\" height=\"6\"/>"
        "<text sum=\"charge_minutes\" x=\"30\" y=\"0\" width=\"30\" height=\"6\"/>%2</report-footer>");
    const struct
    {
        const char *name;
        QString detail, footer;
        QStringList missing;
    } cases[] = {
        {"every column there", {}, {}, {}},
        {"a column it lacks", QStringLiteral("<text field=\"client_name\" x=\"60\" y=\"0\" width=\"30\" height=\"6\"/>"), {},
         {QStringLiteral("D_DATA.client_name")}},
        {"a sum over a text", {}, QStringLiteral("<text sum=\"remark\" x=\"60\" y=\"0\" width=\"30\" height=\"6\"/>"),
         {QStringLiteral("D_DATA.remark（不是数字）")}},
    };
    for (const auto &c : cases) {
        const ReportLayout layout =
            ReportLayout::fromXml(QStringLiteral("<report>%1</report>").arg(columns.arg(c.detail, c.footer)));
        EXPECT_EQ(missingColumns(layout, blank), c.missing) << c.name;
    }
    const ReportLayout sub = ReportLayout::fromXml(
        QStringLiteral("<report><detail height=\"6\"/><sub-band table=\"D_CASEINFO_NOTES\" height=\"5\"/></report>"));
    EXPECT_EQ(missingColumns(sub, blank), QStringList{QStringLiteral("D_CASEINFO_NOTES")});
    EXPECT_THROW(missingColumns(sub, QStringLiteral(PELK_REPORT_DATA_DIR "/none.rdb")), pelk::Error);
    // The blank file binds and prints its headers with no row.
    ReportDocument doc(ReportLayout::fromXml(QStringLiteral("<report>%1</report>").arg(columns.arg(QString(), QString()))));
    ASSERT_TRUE(doc.setDataFile(blank)) << doc.lastError().toStdString();
    const ReportPages pages = doc.layOut();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.texts(0), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00")}));
}
