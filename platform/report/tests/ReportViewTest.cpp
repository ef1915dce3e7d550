// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainTextCheck.h"
#include "PrintQueueTestSupport.h"
#include "PrintToPdf.h"
#include "ReportDocument.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace pelk::report;

namespace {

// Writes rows numbered rows to a data file at the given path and binds a report to it: 60 rows of
// 6 mm make two pages, 200 make five. Its footer line "第 n 页，共 N 页" is what the tests read back to
// tell pages apart. Set-up failures use EXPECT, since ASSERT cannot return from a function with a
// result; the document comes back either way, with the failure recorded.
std::unique_ptr<ReportDocument> twoPages(const QString &file, int rows = 60, const QString &name = {})
{
    QStringList values;
    // Both %1 markers take the same number, as one arg() call replaces every occurrence of the
    // lowest marker: row 3 becomes ('第3项：起草民事起诉状', 3).
    for (int i = 1; i <= rows; ++i)
        values.append(QStringLiteral("('第%1项：起草民事起诉状', %1)").arg(i));
    const QString error = test::makeDataFile(file, QStringLiteral("CREATE TABLE D_DATA (charge_desc VARCHAR(255), s_charge_fee "
                                                                  "NUMERIC); INSERT INTO D_DATA VALUES ") +
                                                       values.join(u',') + u';');
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The %1 after the word report is the one marker in this text; {page} and {pages} are the
    // layout's own and pass through arg() untouched. An empty name leaves the attribute out
    // altogether, which the test of the proposed file name relies on.
    auto doc = std::make_unique<ReportDocument>(ReportLayout::fromXml(QStringLiteral(
        "<report%1><page-header height=\"10\"><text x=\"0\" y=\"0\" width=\"180\" height=\"8\" font-size=\"14\" align=\"center\">"
        "案件工作记录</text></page-header><detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"140\" "
        "height=\"6\"/><text field=\"s_charge_fee\" format=\"0.00\" x=\"140\" y=\"0\" width=\"40\" height=\"6\" align=\"right\"/>"
        "<line x1=\"0\" y1=\"6\" x2=\"180\" y2=\"6\"/></detail><page-footer height=\"8\"><text x=\"0\" y=\"2\" width=\"180\" "
        "height=\"6\" align=\"center\">第 {page} 页，共 {pages} 页</text></page-footer></report>")
            .arg(name.isEmpty() ? QString() : QStringLiteral(" name=\"%1\"").arg(name))));
    EXPECT_TRUE(doc->setDataFile(file)) << doc->lastError().toStdString();
    return doc;
}

// A report of one row a page, each page's number printed large in its header, so that a page can be
// told by its picture.
std::unique_ptr<ReportDocument> numberedPages(const QString &file, int pages, const QString &name)
{
    QStringList values;
    for (int i = 1; i <= pages; ++i)
        values.append(QStringLiteral("('第%1页的内容')").arg(i));
    const QString error = test::makeDataFile(
        file, QStringLiteral("CREATE TABLE D_DATA (charge_desc VARCHAR(255)); INSERT INTO D_DATA VALUES ") + values.join(u',') + u';');
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The heights force one row a page: the 40 mm header and a 200 mm detail fill 240 mm of A4's
    // 297, so a second detail never fits. The number of rows is therefore the number of pages.
    // Changing either height can break this, and the tests that compare pages by picture with it.
    auto doc = std::make_unique<ReportDocument>(ReportLayout::fromXml(QStringLiteral(
        "<report name=\"%1\"><page-header height=\"40\"><text x=\"0\" y=\"0\" width=\"180\" height=\"40\" "
        "font-size=\"72\" align=\"center\">{page}</text></page-header><detail height=\"200\"><text field=\"charge_desc\" "
        "x=\"0\" y=\"0\" width=\"180\" height=\"8\"/></detail></report>")
                                                                    .arg(name)));
    EXPECT_TRUE(doc->setDataFile(file)) << doc->lastError().toStdString();
    return doc;
}

} // namespace

// Drives the view through its actions, found by object name as a toolbar click would reach them,
// and compares the current page and the page label after each. Renaming an action or the label
// breaks this test, even where the view still works.
TEST(ReportViewTest, ShowsThePagesWithZoomAndPageNavigation)
{
    QTemporaryDir dir;
    auto doc = twoPages(dir.filePath(QStringLiteral("view.rdb")));
    // The view gets a plain pointer and does not own the document. Declared after doc, it is
    // destroyed first, so the document is there for as long as the view shows it.
    ReportView view;
    view.resize(900, 800);
    ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.pageCount(), 2);
    EXPECT_EQ(view.currentPage(), 1);
    auto *label = view.findChild<QLabel *>(QStringLiteral("lblPage"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("第 1 页，共 2 页"));

    // The steps run in sequence, each starting on the page the one before left. The repeated ones
    // check the ends: next on page 2 stays on 2, previous on page 1 stays on 1. The last two then
    // jump from 1 to 2 and back.
    const struct
    {
        const char *action;
        int page;
    } steps[] = {{"actNextPage", 2}, {"actNextPage", 2}, {"actPreviousPage", 1}, {"actPreviousPage", 1},
                 {"actLastPage", 2}, {"actFirstPage", 1}};
    for (const auto &step : steps) {
        auto *action = view.findChild<QAction *>(QString::fromLatin1(step.action));
        ASSERT_NE(action, nullptr) << step.action;
        action->trigger();
        QApplication::processEvents();
        EXPECT_EQ(view.currentPage(), step.page) << step.action;
        EXPECT_EQ(label->text(), QStringLiteral("第 %1 页，共 2 页").arg(step.page)) << step.action;
    }
    // A known factor to start from, whatever setReport() left. One step in must end above it. Two
    // steps out follow, because the first may do no more than undo the step in; the second has to
    // land below the start.
    view.setZoomFactor(1.0);
    const double before = view.zoomFactor();
    view.findChild<QAction *>(QStringLiteral("actZoomIn"))->trigger();
    EXPECT_GT(view.zoomFactor(), before);
    view.findChild<QAction *>(QStringLiteral("actZoomOut"))->trigger();
    view.findChild<QAction *>(QStringLiteral("actZoomOut"))->trigger();
    EXPECT_LT(view.zoomFactor(), before);
    // These two are looked up and checked for a caption but not triggered here: printing opens a
    // modal dialog, which would block the test without something to answer it.
    for (const char *name : {"actPrint", "actFitWidth"}) {
        auto *action = view.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->text().isEmpty());
    }

    view.fitToWidth();
    QApplication::processEvents();
    const QImage picture = view.grab().toImage();
    EXPECT_TRUE(picture.save(QDir(test::outputFolder()).filePath(QStringLiteral("report-view.png"))));
    // The page is drawn: dark pixels of its text and lines on the white paper.
    int dark = 0;
    // Every second pixel in both directions is enough: a view of 900 by 800 gives 450 * 400 =
    // 180000 samples at a scale of one, of which more than 50 must be darker than grey 80.
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 50);

    // Taken away, the view shows nothing.
    EXPECT_TRUE(view.setReport(nullptr));
    // Passing null counts as success, not as a refused report, and leaves no pointer to the
    // document in the view.
    EXPECT_EQ(view.report(), nullptr);
}

TEST(ReportViewTest, AReportThatCannotBeLaidOutIsRefused)
{
    // The detail reads a column but no data file is bound, so laying out fails. setReport()
    // reports that by its result, while the reason is kept on the document, where the caller has
    // to look for it.
    ReportDocument unbound(ReportLayout::fromXml(QStringLiteral(
        "<report><detail height=\"6\"><text field=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"6\"/></detail></report>")));
    ReportView view;
    EXPECT_FALSE(view.setReport(&unbound));
    EXPECT_FALSE(unbound.lastError().isEmpty());
}

// The print dialog offers a PDF file in the user's documents under the report's name, not print.pdf
// in the program's working folder; a fresh account without a Documents folder gets one made, not
// its home without a word.
TEST(ReportViewTest, ThePrintDialogProposesAPdfFileInTheUsersDocuments)
{
    QTemporaryDir dir;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Qt finds the user's home through HOME on Linux, so pointing it at a temporary folder keeps
    // the test out of the real Documents folder. The old value is kept to be put back at the end,
    // since the environment is shared by every test in the process.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    struct Row
    {
        const char *name;
        bool documentsFolder;
    };
    // Both rows share one home folder, so the second has to remove the Documents folder that the
    // first one made; otherwise it would test the same case twice.
    for (const Row row : {Row{"with a Documents folder", true}, Row{"without one: it is made", false}}) {
        SCOPED_TRACE(row.name);
        const QString documents = home.filePath(QStringLiteral("Documents"));
        if (row.documentsFolder)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            QDir(documents).removeRecursively();
        // The expected folder is asked of Qt rather than put together here, so it matches what the
        // program is given. The check after it rules out Qt's fallback to the home folder itself,
        // which would make the comparison of paths below pass for the wrong place.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        ASSERT_NE(QDir(folder), QDir(home.path()));
        auto doc = twoPages(dir.filePath(QStringLiteral("print.rdb")));
        ReportView view;
        ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
        // This text stays if no dialog comes up or it has no file name field, so the failed
        // comparison below says what went wrong.
        QString proposed = QStringLiteral("(no dialog)");
        // printWithDialog() blocks in the dialog's own event loop, so the answer to it has to be
        // queued beforehand: the zero timer fires once that loop runs, finds the dialog as the
        // active modal window and closes it. Without the reject() the test would hang.
        QTimer::singleShot(0, [&proposed] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QApplication::processEvents();
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                proposed = file->text();
            dialog->reject();
        });
        EXPECT_FALSE(view.printWithDialog());
        // The layout has no name: the file is named for printing.
        EXPECT_EQ(proposed, QDir(folder).filePath(QStringLiteral("打印.pdf")));
        // In the second row the folder was removed above, so its being there now shows that it was
        // made on the way to the dialog, even though the dialog was then cancelled.
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    qputenv("HOME", oldHome);
}

// The preview's 打印 opens its dialog on the workstation's queue, and the dialog's page range,
// copies and collation are what the queue prints, on the report's paper; a print to a file that
// fails says why in a message and leaves no file.
TEST(ReportViewTest, PrintsThePagesCopiesAndCollationChosenInTheDialog)
{
    PELK_REQUIRE_PRINT_QUEUES();
    QTemporaryDir dir;
    // The report carries this title as its name, and the print job is named after the report. That
    // is how printedJob() finds this test's job among others on the same queue.
    const QString title = test::jobTitle(QStringLiteral("ReportViewDialogPrint"));
    auto doc = twoPages(dir.filePath(QStringLiteral("five.rdb")), 200, title);
    ReportView view;
    ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
    ASSERT_EQ(view.pageCount(), 5);
    // The choice is set through a free function, not on the view, so it outlasts the view and is
    // cleared at the end of the test. An empty string as its result means that the printer was set
    // up; a text would be the reason why not.
    setPrinterChoice([](QPrinter &printer) {
        printer.setPrinterName(QStringLiteral("PDF2"));
        return QString();
    });
    struct Row
    {
        const char *name;
        int from, to, copies;
        bool collate;
        QString file; // empty: on the queue
        QList<int> pages; // empty: the print fails
    };
    // Collation decides the order: pages 4 to 5 twice are 4, 5, 4, 5 when collated, while 1 to 2
    // twice, page by page, are 1, 1, 2, 2. For the rows on the queue the length of the list is
    // compared, 2 and 4 pages; for the one printed to a file, the order as well.
    const Row rows[] = {
        {"pages 2 to 3", 2, 3, 1, true, {}, {2, 3}},
        {"two copies collated", 4, 5, 2, true, {}, {4, 5, 4, 5}},
        {"two copies page by page, to a file", 1, 2, 2, false, dir.filePath(QStringLiteral("uncollated.pdf")), {1, 1, 2, 2}},
        {"to a file in a folder that is not there", 1, 5, 1, true, dir.filePath(QStringLiteral("none/x.pdf")), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Job numbers up to this one belong to earlier prints. Later checks look past it, so jobs
        // left by other rows are not counted.
        const int before = test::lastPrintJob();
        QString missing;
        QString opened;
        QString message = QStringLiteral("(no message)");
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                missing = QStringLiteral("no dialog");
                return;
            }
            QApplication::processEvents();
            // These object names come from inside Qt's own print dialog on Unix and are no public
            // interface, so another Qt may name them differently. If one is not found, the named
            // widgets are listed with their classes for the failure message, and the dialog is
            // rejected so that the blocked call returns.
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *range = dialog->findChild<QAbstractButton *>(QStringLiteral("printRange"));
            auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
            auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            auto *collate = dialog->findChild<QCheckBox *>(QStringLiteral("collate"));
            if (!printers || !file || !range || !from || !to || !copies || !collate) {
                for (QWidget *w : dialog->findChildren<QWidget *>())
                    if (!w->objectName().isEmpty())
                        missing += w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className()) + u';';
                dialog->reject();
                return;
            }
            // Read before anything is changed, so it tells the printer the dialog opened on. It
            // must be the workstation's choice even in the rows that switch to a file afterwards.
            opened = printers->currentText();
            if (!row.file.isEmpty()) {
                // The file printer comes last, after the desktop's queues.
                printers->setCurrentIndex(printers->count() - 1);
                // Lets the dialog finish reacting to the change of printer before the file name is
                // written, so that its reaction cannot replace the name.
                QApplication::processEvents();
                file->setText(row.file);
            }
            range->setChecked(true);
            // The upper end goes first, so that from is never raised above to on the way: for
            // pages 4 to 5, to is already 5 when from becomes 4.
            to->setValue(row.to);
            from->setValue(row.from);
            copies->setValue(row.copies);
            collate->setChecked(row.collate);
            // A failure is told once the dialog has gone.
            QTimer::singleShot(0, [&] {
                // Runs in the message box's own loop, and has to close the box or
                // printWithDialog() would not return. When the print succeeds there is no box, and
                // message keeps its placeholder, which is checked below.
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    message = box->text();
                    box->accept();
                }
            });
            dialog->accept();
        });
        const bool printed = view.printWithDialog();
        // The checks wait until here because an ASSERT inside the timer's lambda would leave the
        // lambda and not the test.
        ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
        EXPECT_EQ(opened, QStringLiteral("PDF2"));
        EXPECT_EQ(printed, !row.pages.isEmpty());
        if (row.pages.isEmpty()) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("报表没有打印："))) << message.toStdString();
            EXPECT_FALSE(QFileInfo::exists(row.file));
            EXPECT_EQ(test::jobsAfter(QStringLiteral("PDF"), before) + test::jobsAfter(QStringLiteral("PDF2"), before), 0);
            continue;
        }
        EXPECT_EQ(message, QStringLiteral("(no message)"));
        if (row.file.isEmpty()) {
            // The queue's PDF writer keeps the pages' look but not their text: its pages are counted.
            const test::PrintedJob job = test::printedJob(QStringLiteral("PDF2"), title, before);
            ASSERT_TRUE(job.error.isEmpty()) << job.error.toStdString();
            EXPECT_EQ(job.pages, row.pages.size());
            EXPECT_TRUE(test::isPaper(job.pageSize, QPageSize::A4)) << job.pageSize.width() << "x" << job.pageSize.height();
            continue;
        }
        const test::PdfReadBack pdf = test::readPdf(row.file, QStringLiteral("report-view-range"));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        QList<int> pages;
        // Each page is matched against the five possible footers and its number appended in file
        // order. Repeated pages are kept, so copies show up as 1, 1, 2, 2.
        for (const QString &text : pdf.pageTexts)
            for (int p = 1; p <= 5; ++p)
                if (text.contains(QStringLiteral("第 %1 页，共 5 页").arg(p)))
                    pages.append(p);
        EXPECT_EQ(pages, row.pages);
    }
    setPrinterChoice({});
}

// 反向打印 with a page set (odd or even pages) or a range prints exactly the pages chosen, last
// first: the pages are chosen, then turned, and the queue picks none again. The queue's PDF writer
// keeps no text: its pages are told apart by their pictures.
TEST(ReportViewTest, ReverseOrderWithAPageSetOrRangePrintsTheChosenPagesLastFirst)
{
    PELK_REQUIRE_PRINT_QUEUES();
    enum Set { All = 0, Odd = 1, Even = 2 }; // the order of the dialog's page set list
    struct Row
    {
        const char *name;
        int pages;
        int from, to; // 0: every page
        Set set;
        QList<int> printed; // empty: refused, nothing printed
    };
    // The set picks by page number, not by place within the range: odd pages of 2 to 5 are 3 and
    // 5, printed as 5, 3. Choosing twice would show: if the queue took the even sheets of an
    // already chosen 4, 2, just page 2 would come out. Even pages of 3 to 3 leave nothing, so that
    // print is refused.
    const Row rows[] = {
        {"4 pages, even", 4, 0, 0, Even, {4, 2}},
        {"4 pages, odd", 4, 0, 0, Odd, {3, 1}},
        {"4 pages, odd of 1 to 4", 4, 1, 4, Odd, {3, 1}},
        {"4 pages, 2 to 3", 4, 2, 3, All, {3, 2}},
        {"5 pages, odd", 5, 0, 0, Odd, {5, 3, 1}},
        {"5 pages, odd of 2 to 5", 5, 2, 5, Odd, {5, 3}},
        {"5 pages, even of 2 to 5", 5, 2, 5, Even, {4, 2}},
        {"5 pages, even of 1 to 3", 5, 1, 3, Even, {2}},
        {"5 pages, 2 to 4", 5, 2, 4, All, {4, 3, 2}},
        {"5 pages, even of 3 to 3", 5, 3, 3, Even, {}},
    };
    QTemporaryDir dir;
    const QString title = test::jobTitle(QStringLiteral("ReportViewReversePageSet"));
    setPrinterChoice([](QPrinter &printer) {
        printer.setPrinterName(QStringLiteral("PDF2"));
        return QString();
    });
    // The document, the view and the reference PDF are made once for each page count, and the rows
    // for the other count are skipped. The reference has every page in its natural order, so a
    // printed page's picture can be traced to its number.
    for (const int pages : {4, 5}) {
        auto doc = numberedPages(dir.filePath(QStringLiteral("numbered-%1.rdb").arg(pages)), pages, title);
        ReportView view;
        ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
        ASSERT_EQ(view.pageCount(), pages);
        const QString reference = dir.filePath(QStringLiteral("numbered-%1.pdf").arg(pages));
        ASSERT_TRUE(doc->exportPdf(reference)) << doc->lastError().toStdString();
        for (const Row &row : rows) {
            if (row.pages != pages)
                continue;
            SCOPED_TRACE(row.name);
            const int before = test::lastPrintJob();
            QString missing;
            QString message = QStringLiteral("(no message)");
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                if (!dialog) {
                    missing = QStringLiteral("no dialog");
                    return;
                }
                QApplication::processEvents();
                auto *range = dialog->findChild<QAbstractButton *>(QStringLiteral("printRange"));
                auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
                auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
                auto *reverse = dialog->findChild<QCheckBox *>(QStringLiteral("reverse"));
                auto *set = dialog->findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
                // The enum's values are used as indexes into this list, so a list without exactly
                // three entries is given up on here instead of choosing some other set by mistake.
                if (!range || !from || !to || !reverse || !set || set->count() != 3) {
                    missing = QStringLiteral("the dialog's range, order or page set");
                    dialog->reject();
                    return;
                }
                // A row with from 0 leaves the range as the dialog opened it, which is every page.
                if (row.from > 0) {
                    range->setChecked(true);
                    to->setValue(row.to);
                    from->setValue(row.from);
                }
                reverse->setChecked(true);
                set->setCurrentIndex(row.set);
                QTimer::singleShot(0, [&] {
                    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                        message = box->text();
                        box->accept();
                    }
                });
                // accept() may delete the dialog, and a QPointer turns null when that happens, so
                // the check after it does not touch a dead object.
                QPointer<QPrintDialog> open(dialog);
                dialog->accept();
                // A choice the dialog itself refuses keeps it open.
                if (open && open->isVisible()) {
                    // The dialog's own complaint is a message box as well, answered by the timer
                    // above, so message already holds its text. Rejecting the dialog lets
                    // printWithDialog() return and the test fail with that text.
                    missing = QStringLiteral("the dialog stayed open: ") + message;
                    open->reject();
                }
            });
            const bool printed = view.printWithDialog();
            ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
            if (row.printed.isEmpty()) {
                EXPECT_FALSE(printed);
                // The total in this text is fixed at 5 because the one refused row in the table
                // uses the report of five pages.
                EXPECT_EQ(message, QStringLiteral("报表没有打印：所选的页中没有可打印的页（报表共 5 页）。"));
                EXPECT_EQ(test::jobsAfter(QStringLiteral("PDF"), before, title) + test::jobsAfter(QStringLiteral("PDF2"), before, title), 0);
                continue;
            }
            ASSERT_TRUE(printed) << message.toStdString();
            const test::PrintedJob job = test::printedJob(QStringLiteral("PDF2"), title, before);
            ASSERT_TRUE(job.error.isEmpty()) << job.error.toStdString();
            QString why;
            EXPECT_EQ(test::pagesByPicture(job.file, reference, QStringLiteral("report-view-reverse"), &why), row.printed);
            EXPECT_EQ(why, QString());
        }
    }
    setPrinterChoice({});
}

// A queue's refusal reason is its owner's text: the box tells it as typed and reads no picture it names.
TEST(ReportViewTest, AQueuesRefusalReasonShowsAsTypedInTheFailureBox)
{
    PELK_REQUIRE_PRINT_QUEUES();
    const PictureBait bait;
    ASSERT_FALSE(bait.markup().isEmpty());
    // The reason starts with markup that names a picture. A box that took it for rich text would
    // hide the tags and load the picture; one that shows it as typed gives back the same string,
    // which is what the comparison at the end asks for.
    const QString reason = bait.markup() + QStringLiteral("更换硒鼓");
    const test::RefusingQueue refusing(reason);
    ASSERT_EQ(refusing.error(), QString());
    QTemporaryDir dir;
    auto doc = twoPages(dir.filePath(QStringLiteral("refused.rdb")));
    ReportView view;
    ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
    const QString queue = refusing.name();
    setPrinterChoice([&queue](QPrinter &printer) {
        printer.setPrinterName(queue);
        return QString();
    });
    // Empty as long as no box was seen, which keeps a missing box apart from one with the wrong
    // content.
    std::optional<ShownBox> shown;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // The box has to be examined before it is accepted, while it is still on the
                // screen.
                shown = LookAt(box);
                box->accept();
            }
        });
        dialog->accept();
    });
    EXPECT_FALSE(view.printWithDialog());
    setPrinterChoice({});
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->plain);
    EXPECT_EQ(shown->read, QStringLiteral("报表没有打印：打印机“%1”不接受打印作业：%2。").arg(queue, reason));
    EXPECT_FALSE(shown->picture);
}

// The preview's 打印 on a queue that is stopped or holds the job, or with a print system that stops
// answering once the queue was chosen, tells the report as not printed, naming the queue; a chosen
// queue that has gone is told before the dialog, which then opens on the default queue for the user
// to choose. Nothing prints on another queue.
TEST(ReportViewTest, APrintThatWaitsOrCannotBeHandedOverIsToldNamingTheQueue)
{
    PELK_REQUIRE_PRINT_QUEUES();
    // Two ways for a job to be taken and yet not printed: cupsdisable stops the queue while it
    // still accepts jobs, and an indefinite default hold keeps each new job back on a queue that
    // runs. Each has its own queue and its own message.
    const test::OwnQueue stopped;
    ASSERT_EQ(stopped.error(), QString());
    ASSERT_EQ(test::runPrintTool(QStringLiteral("cupsdisable"), {stopped.name()}), QString());
    const test::OwnQueue holding;
    ASSERT_EQ(holding.error(), QString());
    ASSERT_EQ(test::runPrintTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), holding.name(), QStringLiteral("-o"),
                                                             QStringLiteral("job-hold-until-default=indefinite")}),
              QString());
    const QString goneTold = QStringLiteral("打印机“X”已不在打印系统中。");
    enum class Then { Accept, SchedulerStops, Reject };
    struct Row
    {
        const char *name;
        QString queue; // empty: the choice cannot be set
        Then then;
        QString before; // the message before the dialog
        QString opened;
        QString after; // the message after it
    };
    // In the last row the choice fails, so its reason is told first and the dialog opens on the
    // default queue, PDF. Cancelling there is the user's own decision, so no second message is
    // expected.
    const Row rows[] = {
        {"stopped", stopped.name(), Then::Accept, {}, stopped.name(),
         QStringLiteral("报表没有打印：打印机“%1”已暂停，作业在队列中等待。").arg(stopped.name())},
        {"holding the job", holding.name(), Then::Accept, {}, holding.name(),
         QStringLiteral("报表没有打印：打印机“%1”暂扣了作业，作业在队列中等待。").arg(holding.name())},
        {"the print system stops answering", QStringLiteral("PDF2"), Then::SchedulerStops, {}, QStringLiteral("PDF2"),
         QStringLiteral("报表没有打印：打印作业无法交给打印机“PDF2”：打印系统没有应答。")},
        {"the chosen queue has gone", {}, Then::Reject, goneTold, QStringLiteral("PDF"), {}},
    };
    QTemporaryDir dir;
    const QString title = test::jobTitle(QStringLiteral("ReportViewWaiting"));
    auto doc = twoPages(dir.filePath(QStringLiteral("waiting.rdb")), 60, title);
    ReportView view;
    ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setPrinterChoice([&row, &goneTold](QPrinter &printer) {
            if (row.queue.isEmpty())
                return goneTold;
            printer.setPrinterName(row.queue);
            return QString();
        });
        const int before = test::lastPrintJob();
        QString toldBefore, opened, toldAfter;
        // Made while the dialog is open, so that the queue could still be found when it opened,
        // and kept until printWithDialog() has returned. It has to be reset before the jobs are
        // counted, for the print system to answer again.
        std::optional<test::NoPrintScheduler> silent;
        std::function<void()> step;
        const auto afterDialog = [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                toldAfter = box->text();
                box->accept();
            }
        };
        const auto onDialog = [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QApplication::processEvents();
            if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
                opened = printers->currentText();
            if (row.then == Then::Reject) {
                dialog->reject();
                return;
            }
            if (row.then == Then::SchedulerStops)
                silent.emplace();
            QTimer::singleShot(0, afterDialog);
            dialog->accept();
        };
        // Two windows can come first. If it is a message box, its text is kept and the dialog's
        // turn is queued before accept(), because the box closes and the dialog opens within the
        // same blocked call. Otherwise the dialog is already there and is handled at once.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                toldBefore = box->text();
                QTimer::singleShot(0, onDialog);
                box->accept();
                return;
            }
            onDialog();
        });
        EXPECT_FALSE(view.printWithDialog());
        silent.reset();
        setPrinterChoice({});
        EXPECT_EQ(toldBefore, row.before);
        EXPECT_EQ(opened, row.opened);
        EXPECT_EQ(toldAfter, row.after);
        // The waiting jobs stay on the queues made for this test, so the two ordinary ones must
        // have none with this title: nothing was sent on to another printer.
        EXPECT_EQ(test::jobsAfter(QStringLiteral("PDF"), before, title) + test::jobsAfter(QStringLiteral("PDF2"), before, title), 0);
    }
}

// The preview shows the report's own paper and orientation, not the default printer's.
TEST(ReportViewTest, ThePreviewShowsTheReportsOwnPaper)
{
    QTemporaryDir dir;
    // The report and Qt each have their own orientation type, so a row names both: the one set on
    // the document and the one the preview must show.
    const struct
    {
        const char *name;
        QString paper;
        Orientation orientation;
        QPageSize::PageSizeId id;
        QPageLayout::Orientation shown;
    } rows[] = {
        {"A4 upright", QStringLiteral("A4"), Orientation::Portrait, QPageSize::A4, QPageLayout::Portrait},
        {"A3 across", QStringLiteral("A3"), Orientation::Landscape, QPageSize::A3, QPageLayout::Landscape},
        {"Letter", QStringLiteral("Letter"), Orientation::Portrait, QPageSize::Letter, QPageLayout::Portrait},
        {"A5 across", QStringLiteral("A5"), Orientation::Landscape, QPageSize::A5, QPageLayout::Landscape},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto doc = twoPages(dir.filePath(QStringLiteral("paper.rdb")));
        ASSERT_TRUE(doc->setPaper(row.paper, row.orientation)) << doc->lastError().toStdString();
        ReportView view;
        ASSERT_TRUE(view.setReport(doc.get())) << doc->lastError().toStdString();
        const QPageLayout shown = view.previewPageLayout();
        EXPECT_EQ(shown.pageSize().id(), row.id);
        EXPECT_EQ(shown.orientation(), row.shown);
        // A default QMarginsF is zero on all four sides, so the preview's page must add no margins
        // of its own to the report's.
        EXPECT_EQ(shown.margins(QPageLayout::Millimeter), QMarginsF());
    }
}

// Without a theme icon the print button shows the program's own printer, not the style's floppy disk.
TEST(ReportViewTest, ThePrintButtonShowsAPrinterWithoutAThemeIcon)
{
    ReportView view;
    auto *print = view.findChild<QAction *>(QStringLiteral("actPrint"));
    ASSERT_NE(print, nullptr);
    // Both pictures are brought to one pixel format before they are compared, as images of
    // different formats can differ with the same look.
    const QImage shown = print->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shown.isNull());
    // A theme's icon takes precedence over the program's own, so on such a desktop there is
    // nothing to compare and the rest is skipped.
    if (QIcon::hasThemeIcon(QStringLiteral("document-print")))
        GTEST_SKIP() << "the desktop's theme has a print icon";
    // Loaded without scaling, so the comparison also needs the icon to give the picture back at
    // its stored size when asked for 24 by 24.
    const QImage own = QImage(QStringLiteral(":/report/print.xpm")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(shown, own);
    const QImage floppy =
        view.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(shown, floppy);
}
