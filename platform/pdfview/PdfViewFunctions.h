// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class QWidget;

namespace pelk::pdfview {

// A PDF view as a window reaches it when it loads this library only for its first PDF page: through
// these functions, resolved by name, it links none of the library's symbols, so that a start that
// shows no PDF loads neither the library nor Qt PDF and Qt Network.
struct PdfViewFunctions
{
    // A new view under parent (which owns it), pages one below the other, each fitted to the width.
    // Null when the view could not be made.
    QWidget *(*create)(QWidget *parent);
    // Shows the file's pages in a view made by create; false when the file is no PDF it can read.
    bool (*load)(QWidget *view, const QString &sFile);
    // Lets go of the shown file, so that it may be deleted.
    void (*close)(QWidget *view);
};

// The name under which libPelkPdfView.so exports the function that answers its table (never null).
inline constexpr char pdfViewFunctionsName[] = "pelk_pdf_view_functions";
using PdfViewFunctionsEntry = const PdfViewFunctions *(*)();

} // namespace pelk::pdfview
