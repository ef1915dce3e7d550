// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PrintToPdf.h"
#include "PrintQueue.h"
#include "ReportDataFile.h"
#include "ReportEngine.h"
#include "ReportPainter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintEngine>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace pelk::report {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, what);
}

// Writes the chosen pages to a PDF file through a save file: a failure leaves no file and keeps
// the one there before.
void writePdf(const QString &path, const QString &title, const ReportPages &pages,
              const ReportPainter::Selection &selection)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("pelk"));
        if (!writer.setPageLayout(ReportDocument::pageLayout(pages)))
            fail(QStringLiteral("PDF 文件不接受报表的纸张。"));
        QPainter painter;
        if (!painter.begin(&writer))
            fail(QStringLiteral("无法开始写入 PDF 文件 %1。").arg(path));
        const bool painted = ReportPainter(pages).paintAll(writer, painter, selection);
        painter.end();
        if (!painted)
            fail(QStringLiteral("PDF 文件不接受报表的新一页。"));
    }
    if (!file.commit())
        fail(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
}

// Qt's print dialog leaves the CUPS options it chose (pairs of name and value) under this key of
// the printer's engine; a printer that writes a file has none.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Takes the page set the print dialog left for the print system off the printer and into the
// selection: the pages are chosen and turned here, so that the print system neither picks from
// pages already turned nor picks them again. The dialog counts odd and even among the pages as they
// are sent, which begin at the first of its range.
void takePageChoice(QPrinter &printer, ReportPainter::Selection &selection)
{
    QPrintEngine *engine = printer.printEngine();
    if (!engine)
        return;
    const QStringList options = engine->property(kCupsOptions).toStringList();
    if (options.isEmpty())
        return;
    QStringList kept;
    QString set;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == u"page-set")
            set = options[i + 1];
        else
            kept << options[i] << options[i + 1];
    }
    const bool sentFromEven = selection.first > 0 && selection.first % 2 == 0;
    if (set == u"odd")
        selection.set = sentFromEven ? ReportPainter::PageSet::Even : ReportPainter::PageSet::Odd;
    else if (set == u"even")
        selection.set = sentFromEven ? ReportPainter::PageSet::Odd : ReportPainter::PageSet::Even;
    engine->setProperty(kCupsOptions, kept);
}

} // namespace

QPageLayout ReportDocument::pageLayout(const ReportPages &pages)
{
    static const struct
    {
        const char16_t *name;
        QPageSize::PageSizeId id;
    } ids[] = {{u"A4", QPageSize::A4}, {u"A3", QPageSize::A3}, {u"A5", QPageSize::A5},
               {u"B5", QPageSize::B5}, {u"Letter", QPageSize::Letter}, {u"Legal", QPageSize::Legal}};
    QPageSize size(QSizeF(std::min(pages.paperSize().width(), pages.paperSize().height()),
                          std::max(pages.paperSize().width(), pages.paperSize().height())),
                   QPageSize::Millimeter);
    for (const auto &p : ids)
        if (pages.paperName().compare(QStringView(p.name), Qt::CaseInsensitive) == 0)
            size = QPageSize(p.id);
    return QPageLayout(size, pages.orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}


void ReportDocument::Holder::SetError()
{
    *text = pelk::Error::current().description();
    if (text->isEmpty())
        *text = QStringLiteral("报表出现未知错误。");
}

ReportDocument::ReportDocument(ReportLayout layout, QObject *parent)
    : QObject(parent), m_layout(std::move(layout)), m_paper(m_layout.paper), m_orientation(m_layout.orientation)
{
}

ReportDocument::~ReportDocument() = default;

bool ReportDocument::setText(const QString &name, const QString &value)
{
    auto h = holder();
    return pelk::guard(h, [&] {
        for (const QString &known : m_layout.namedTexts()) {
            if (known.compare(name, Qt::CaseInsensitive) == 0) {
                m_texts.insert(known.toLower(), value);
                m_pages = {};
                return;
            }
        }
        fail(QStringLiteral("报表 %1 没有名为 %2 的文本。").arg(m_layout.name, name));
    });
}

QString ReportDocument::text(const QString &name) const
{
    const auto it = m_texts.find(name.toLower());
    if (it != m_texts.end())
        return *it;
    QString initial;
    const auto look = [&](const std::optional<ReportBand> &band) {
        if (band)
            for (const ReportObject &o : band->objects)
                if (o.source == TextSource::Named && o.value.compare(name, Qt::CaseInsensitive) == 0)
                    initial = o.format;
    };
    look(m_layout.pageHeader);
    look(m_layout.reportHeader);
    look(m_layout.detail);
    look(m_layout.reportFooter);
    look(m_layout.pageFooter);
    for (const ReportGroup &g : m_layout.groups) {
        look(g.header);
        look(g.footer);
    }
    for (const ReportBand &b : m_layout.subBands)
        look(b);
    return initial;
}

bool ReportDocument::setPaper(const QString &paper, Orientation orientation)
{
    auto h = holder();
    return pelk::guard(h, [&] {
        if (!paperSize(paper, orientation))
            fail(QStringLiteral("未知的纸张：") + paper);
        m_paper = paper;
        m_orientation = orientation;
        m_pages = {};
    });
}

bool ReportDocument::setDataFile(const QString &path)
{
    auto h = holder();
    return pelk::guard(h, [&] {
        const QFileInfo info(path);
        // A viewer given the document an export laid out binds the same file again: the pages stand.
        if (!m_pages.isNull() && path == m_dataFile && info.isFile() && info.size() == m_dataSize &&
            info.lastModified() == m_dataTime)
            return;
        detail::DataFile file(path);
        const QStringList missing = detail::missingColumns(m_layout, file);
        if (!missing.isEmpty())
            fail(QStringLiteral("报表数据文件缺少：") + missing.join(QStringLiteral("、")));
        m_dataFile = path;
        m_dataSize = info.size();
        m_dataTime = info.lastModified();
        m_pages = {};
    });
}

ReportPages ReportDocument::layOut()
{
    auto h = holder();
    return pelk::guard(h, ReportPages(), [&] {
        if (m_pages.isNull()) {
            detail::EngineInput input;
            input.layout = &m_layout;
            input.paper = m_paper;
            input.orientation = m_orientation;
            input.texts = m_texts;
            input.dataFile = m_dataFile;
            m_pages = detail::layOut(input);
        }
        return m_pages;
    });
}

bool ReportDocument::exportPdf(const QString &path)
{
    const ReportPages pages = layOut();
    if (pages.isNull())
        return false;
    auto h = holder();
    return pelk::guard(h, [&] { writePdf(path, m_layout.name, pages, {}); });
}

bool ReportDocument::print(const QString &printerName, int copies)
{
    QPrinter printer(printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName),
                     QPrinter::HighResolution);
    // No printer named: the one the user chose for the workstation, else the desktop's default. A
    // chosen printer that cannot be set prints nothing: not on another printer than the one chosen.
    QString gone;
    const bool chosen = printerName.isEmpty() && applyPrinterChoice(printer, &gone);
    auto h = holder();
    const bool found = pelk::guard(h, [&] {
        if (copies < 1)
            fail(QStringLiteral("打印份数 %1 无效。").arg(copies));
        if (!gone.isEmpty())
            fail(gone);
        if (!printerName.isEmpty() && QPrinterInfo::printerInfo(printerName).isNull()) {
            const QString why = queueProblem(printerName);
            fail(why.isEmpty() ? QStringLiteral("找不到打印机：") + printerName : why);
        }
        if (printerName.isEmpty() && !chosen && QPrinterInfo::defaultPrinter().isNull())
            fail(QStringLiteral("没有默认打印机。"));
    });
    if (!found)
        return false;
    return print(printer, copies);
}

bool ReportDocument::print(QPrinter &printer, int copies)
{
    const ReportPages pages = layOut();
    if (pages.isNull())
        return false;
    auto h = holder();
    return pelk::guard(h, [&] {
        if (copies < 1)
            fail(QStringLiteral("打印份数 %1 无效。").arg(copies));
        ReportPainter::Selection selection;
        selection.collate = printer.collateCopies();
        selection.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            selection.first = printer.fromPage();
            selection.last = printer.toPage() > 0 ? printer.toPage() : int(pages.pageCount());
            if (selection.first > pages.pageCount() || selection.last < selection.first)
                fail(QStringLiteral("打印范围第 %1 至 %2 页不在报表的页码内（共 %3 页）。")
                         .arg(selection.first)
                         .arg(selection.last)
                         .arg(pages.pageCount()));
        }
        takePageChoice(printer, selection);
        if (ReportPainter(pages).pageOrder(selection).empty())
            fail(QStringLiteral("所选的页中没有可打印的页（报表共 %1 页）。").arg(pages.pageCount()));
        printer.setFullPage(true);
        printer.setPageLayout(pageLayout(pages));
        if (!m_layout.name.isEmpty())
            printer.setDocName(m_layout.name);
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            // QPrinter leaves a half-written file when a job fails (its abort does nothing on a PDF
            // file): the file is written as an export is.
            selection.copies = copies;
            writePdf(printer.outputFileName(), m_layout.name, pages, selection);
            return;
        }
        printer.setCopyCount(copies);
        // Where the print system makes no copies, the pages are painted again.
        if (!printer.supportsMultipleCopies() || printer.copyCount() != copies) {
            printer.setCopyCount(1);
            selection.copies = copies;
        }
        // The dialog's range, page set and order are drawn here; the print system is not asked to
        // pick or turn pages again.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setPageOrder(QPrinter::FirstPageFirst);
        QString why;
        if (!queueTakesJobs(printer, why))
            fail(why);
        QPainter painter;
        const QString queue = printer.printerName();
        if (!painter.begin(&printer))
            fail(queue.isEmpty() ? QStringLiteral("打印机无法开始打印。")
                                 : QStringLiteral("打印机“%1”无法开始打印。").arg(queue));
        const bool ok = ReportPainter(pages).paintAll(printer, painter, selection);
        const bool ended = painter.end();
        if (!ok || !ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
            fail(queue.isEmpty() ? QStringLiteral("打印机未能完成打印。")
                                 : QStringLiteral("打印机“%1”未能完成打印。").arg(queue));
        // Qt's state stays idle when the queue refuses the job: the print system is asked.
        if (!queueTookJob(printer, why))
            fail(why);
    });
}

} // namespace pelk::report
