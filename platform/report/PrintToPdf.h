// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtCore/QString>

class QPrintDialog;
class QPrinter;

namespace pelk::report {

// Where a print to a PDF file is proposed: the user's Documents folder (his home when he has none),
// under the name given with ".pdf", numbered ("name (2).pdf") when that file exists.
PELK_REPORT_EXPORT QString proposedPdfFile(const QString &sBaseName);

// Whether the desktop has a printer to print on.
PELK_REPORT_EXPORT bool hasPrinters();

// Readies a printer for a print job: without any printer it prints to the proposed PDF file; with
// printers, the dialog (when given) proposes that file for its print-to-file choice in place of
// print.pdf in the program's working folder.
PELK_REPORT_EXPORT void offerPdfFile(QPrinter &printer, QPrintDialog *dialog, const QString &sBaseName);

} // namespace pelk::report
