// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtCore/QString>

#include <functional>

class QPrintDialog;
class QPrinter;

namespace pelk::report {

// Where a print to a PDF file is proposed: the user's Documents folder, made when he has none yet
// (his home when it cannot be made),
// under the name given with ".pdf", numbered ("name (2).pdf") when that file exists.
PELK_REPORT_EXPORT QString proposedPdfFile(const QString &sBaseName);

// Whether the desktop has a printer to print on.
PELK_REPORT_EXPORT bool hasPrinters();

// The workstation's printer choice (printer, paper, margins the user set up), which the program
// installs once its settings are read: every report, chart and rich-text print starts from it. The
// function answers empty, or a Chinese sentence naming the chosen printer when it cannot be set
// (gone from the print system, which does not answer), the printer then left on the desktop's
// default. An empty function leaves the desktop's default printer.
PELK_REPORT_EXPORT void setPrinterChoice(std::function<QString(QPrinter &)> apply);
// Sets printer to the workstation's choice; answers whether there is one. sWhy, where given, gets
// the choice's sentence when its printer could not be set (empty otherwise): nothing may then be
// printed without the user choosing a printer.
PELK_REPORT_EXPORT bool applyPrinterChoice(QPrinter &printer, QString *sWhy = nullptr);

// Readies a printer for a print job: the workstation's printer choice first; without any printer it
// prints to the proposed PDF file. A print dialog reads its printer when it is made: ready the
// printer before making one. Answers the choice's sentence when its printer could not be set
// (empty otherwise).
PELK_REPORT_EXPORT QString offerPdfFile(QPrinter &printer, const QString &sBaseName);
// Has the dialog propose that file for its print-to-file choice in place of print.pdf in the
// program's working folder.
PELK_REPORT_EXPORT void proposePdfFile(QPrintDialog &dialog, const QString &sBaseName);

} // namespace pelk::report
