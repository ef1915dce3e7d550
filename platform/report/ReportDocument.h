// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"
#include "ReportLayout.h"
#include "ReportPages.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

class QPageLayout;
class QPrinter;

namespace pelk::report {

// The report object a report module hands the viewer (GetReportObject answers it as a QObject): a
// layout, the module's named texts, the paper and the data file of its first table. Every operation
// answering bool keeps the reason of a failure for lastError() and throws nothing.
class PELK_REPORT_EXPORT ReportDocument : public QObject
{
    Q_OBJECT
public:
    explicit ReportDocument(ReportLayout layout, QObject *parent = nullptr);
    ~ReportDocument() override;

    const ReportLayout &layout() const { return m_layout; }
    // The text of the last failure; empty after a success.
    QString lastError() const { return m_error; }

    // Sets the named text object (ASCII case ignored); fails for a name the layout does not hold.
    bool setText(const QString &name, const QString &value);
    // The named text as it prints: set by a module, else the layout's own; empty for an unknown name.
    QString text(const QString &name) const;

    // Paper "A4", "A3", "A5", "B5", "Letter" or "Legal" in the orientation.
    bool setPaper(const QString &paper, Orientation orientation);
    QString paper() const { return m_paper; }
    Orientation orientation() const { return m_orientation; }

    // Binds the first table (and the sub-bands' tables) to a report data file: a regular file, opened
    // read-only; fails with the names of the tables and columns the layout reads that it lacks. The
    // file is read again by each new layout and never written or deleted. The same file bound again
    // unchanged (its size and change time) keeps the pages laid out from it.
    bool setDataFile(const QString &path);
    QString dataFile() const { return m_dataFile; }

    // The report laid out into pages (kept until a text, the paper or the data file changes); a null
    // ReportPages on failure.
    ReportPages layOut();
    // Whether the pages are laid out already, so that showing or exporting them lays out nothing.
    bool isLaidOut() const { return !m_pages.isNull(); }

    // Writes the report as PDF with the fonts embedded; the file is replaced only once it is complete,
    // and a failed export leaves no file behind.
    bool exportPdf(const QString &path);
    // Prints on the CUPS printer of that name (empty: the default printer), copies times.
    bool print(const QString &printerName, int copies = 1);
    // Prints on a set-up printer (a PDF file, the preview's), copies times; the paper is the report's.
    // The printer's page range (as its dialog left it) and its collation are honoured; a printer that
    // writes a PDF file writes it as exportPdf does, complete or not at all.
    bool print(QPrinter &printer, int copies = 1);

    // The paper of laid-out pages, without margins (the pages carry their own).
    static QPageLayout pageLayout(const ReportPages &pages);

private:
    struct Holder
    {
        QString *text;
        void Clear() { text->clear(); }
        void SetError();
    };
    Holder holder() { return Holder{&m_error}; }

    ReportLayout m_layout;
    QString m_paper;
    Orientation m_orientation;
    QHash<QString, QString> m_texts; // by lower-case name
    QString m_dataFile;
    qint64 m_dataSize = -1;
    QDateTime m_dataTime;
    ReportPages m_pages;
    QString m_error;
};

} // namespace pelk::report
