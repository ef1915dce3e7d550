// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkOfficeExport.h"

#include <QtCore/QString>

namespace pelk::office {

// Converts documents with headless LibreOffice ("soffice --convert-to"), for the import of legacy
// .doc/.xls files and for viewing. Every call runs its own soffice process with a throw-away user
// profile in which macros are disabled and the macro security level is "very high", so no document
// macro runs and the user's own profile is never touched. Throws pelk::Error on failure.
class PELK_OFFICE_EXPORT OfficeConverter
{
public:
    // Uses the program named by PELK_SOFFICE when set, else "soffice" found on PATH.
    OfficeConverter();

    // Whether a LibreOffice program was found.
    bool available() const;
    static bool isAvailable();
    QString program() const;

    // Converts inputPath to format (a LibreOffice filter name: "docx", "xlsx", "pdf",
    // "txt:Text (encoded):UTF8", "csv:Text - txt - csv (StarCalc):44,34,76") into outputDir, which must
    // exist; answers the path of the file made. Throws when LibreOffice is missing, fails, exceeds the
    // time limit or makes no file.
    QString convert(const QString &inputPath, const QString &format, const QString &outputDir) const;

    // The time limit of one conversion, in milliseconds (default 120000).
    void setTimeoutMs(int milliseconds);

private:
    QString m_program;
    int m_timeoutMs = 120000;
};

} // namespace pelk::office
