// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pelk::pdfview {
struct PdfViewFunctions;
}

// The PDF view's functions from the PDF view library, which the viewer loads from the program's lib
// folder (<program folder>/../lib, in the build tree as in the installation) for its first window and
// keeps loaded: the engine does not link it, so that a start loads neither it nor Qt PDF with Qt
// Network. Null when the library cannot be loaded; sWhy (when given) then receives the text for the
// user.
const pelk::pdfview::PdfViewFunctions *CasePdfViewFunctions(QString *sWhy = nullptr);
