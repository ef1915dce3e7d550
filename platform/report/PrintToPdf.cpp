// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintToPdf.h"

#include "PelkFileName.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QLineEdit>

namespace pelk::report {

QString proposedPdfFile(const QString &sBaseName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A fresh account has no Documents folder until something makes it: it is made, as the desktop
    // makes it, rather than dropping the PDF silently into the home among the settings folders.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // A name from data must stay a plain file name inside the folder, and Qt's own boxes of the print
    // dialog quote it: the same safe name as a stored document's (no markup, no control characters).
    QString base = sBaseName.trimmed();
    base.replace(u'/', u'_');
    base.replace(u'\\', u'_');
    base = pelk::safeFileName(base);
    if (base.isEmpty() || base.startsWith(u'.'))
        base = QStringLiteral("打印") + base;
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return path;
}

namespace {

std::function<QString(QPrinter &)> &printerChoice()
{
    static std::function<QString(QPrinter &)> choice;
    return choice;
}

} // namespace

void setPrinterChoice(std::function<QString(QPrinter &)> apply)
{
    printerChoice() = std::move(apply);
}

bool applyPrinterChoice(QPrinter &printer, QString *sWhy)
{
    if (sWhy)
        sWhy->clear();
    if (!printerChoice())
        return false;
    const QString why = printerChoice()(printer);
    if (sWhy)
        *sWhy = why;
    return true;
}

bool hasPrinters()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString offerPdfFile(QPrinter &printer, const QString &sBaseName)
{
    if (!printer.outputFileName().isEmpty())
        return {};
    QString why;
    applyPrinterChoice(printer, &why);
    if (!hasPrinters()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposedPdfFile(sBaseName));
    }
    return why;
}

void proposePdfFile(QPrintDialog &dialog, const QString &sBaseName)
{
    // Qt's own dialog proposes print.pdf in the working folder (which the host makes the
    // installation's) or the home folder alone, read from the printer when the dialog was made and
    // again when it shows: the proposal goes into its file box, the line edit named "filename", once
    // it has shown.
    QPrinter *printer = dialog.printer();
    const QString proposed = printer && !printer->outputFileName().isEmpty() ? printer->outputFileName()
                                                                             : proposedPdfFile(sBaseName);
    QMetaObject::invokeMethod(
        &dialog,
        [dialog = &dialog, proposed] {
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                file->setText(proposed);
        },
        Qt::QueuedConnection);
}

} // namespace pelk::report
