// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "ReportDataFile.h"
#include "ReportEngine.h"
#include "ReportPainter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace pelk::report {

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, what);
}

QPageLayout pageLayout(const ReportPages &pages)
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

} // namespace

void ReportDocument::Holder::SetError()
{
    *text = pelk::Error::current().description();
    if (text->isEmpty())
        *text = QStringLiteral("Report: unknown failure");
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
        fail(QStringLiteral("Report: the layout %1 has no text object named %2").arg(m_layout.name, name));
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
            fail(QStringLiteral("Report: unknown paper ") + paper);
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
            fail(QStringLiteral("Report: the data file lacks ") + missing.join(QStringLiteral(", ")));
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
    return pelk::guard(h, [&] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            fail(QStringLiteral("Report: cannot write %1: %2").arg(path, file.errorString()));
        {
            QPdfWriter writer(&file);
            writer.setResolution(1200);
            writer.setTitle(m_layout.name);
            writer.setCreator(QStringLiteral("pelk"));
            if (!writer.setPageLayout(pageLayout(pages)))
                fail(QStringLiteral("Report: the PDF writer refused the paper"));
            QPainter painter;
            if (!painter.begin(&writer))
                fail(QStringLiteral("Report: the PDF writer did not start"));
            const bool painted = ReportPainter(pages).paintAll(writer, painter);
            painter.end();
            if (!painted)
                fail(QStringLiteral("Report: the PDF writer refused a page"));
        }
        if (!file.commit())
            fail(QStringLiteral("Report: cannot write %1: %2").arg(path, file.errorString()));
    });
}

bool ReportDocument::print(const QString &printerName, int copies)
{
    auto h = holder();
    const bool found = pelk::guard(h, [&] {
        if (copies < 1)
            fail(QStringLiteral("Report: %1 copies").arg(copies));
        if (!printerName.isEmpty() && QPrinterInfo::printerInfo(printerName).isNull())
            fail(QStringLiteral("Report: no printer named ") + printerName);
        if (printerName.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
            fail(QStringLiteral("Report: no default printer"));
    });
    if (!found)
        return false;
    QPrinter printer(printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName),
                     QPrinter::HighResolution);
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
            fail(QStringLiteral("Report: %1 copies").arg(copies));
        printer.setFullPage(true);
        printer.setPageLayout(pageLayout(pages));
        if (!m_layout.name.isEmpty())
            printer.setDocName(m_layout.name);
        printer.setCopyCount(copies);
        // Where the print system makes no copies (a PDF file), the pages are painted again.
        int painted = 1;
        if (!printer.supportsMultipleCopies() || printer.copyCount() != copies) {
            printer.setCopyCount(1);
            painted = copies;
        }
        QPainter painter;
        if (!painter.begin(&printer))
            fail(QStringLiteral("Report: the printer did not start the job"));
        const bool ok = ReportPainter(pages).paintAll(printer, painter, painted);
        painter.end();
        if (!ok || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
            fail(QStringLiteral("Report: the printer failed the job"));
    });
}

} // namespace pelk::report
