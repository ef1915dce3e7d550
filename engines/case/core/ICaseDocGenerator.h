// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;

// The two generator classes of this contract, whose factories are asked apart (CaseClassFactory's
// kind): the start document of a case document from a template or a blank document, and the letter
// with its letterhead, content template and recipient.
class clsCaseDocGenerator;
class clsCaseLetterGenerator;

// Makes the start file of a new document from a document row, with its template variables written.
class ICaseDocGenerator
{
public:
    virtual ~ICaseDocGenerator() = default;

    // Keeps the host (owned by the host) and takes the shared objects it needs.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // sDocFilename: the file to make, or empty to let the generator choose a temp file; on return the
    // name used. 0 made, 1 the user cancelled the template variables, -1 failed (error recorded).
    virtual qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename) = 0;
    // The recorded error's message; empty when none.
    virtual QString GetLastError() const = 0;
    // Throws the recorded error; nothing when none is recorded.
    virtual void RaiseLastError() = 0;
};
