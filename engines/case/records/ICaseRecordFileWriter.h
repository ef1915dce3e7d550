// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;

// Writes a case record (visit "hmlog", phone "dhlog", discussion "tllog", external materials
// "reflog") from its dialog's row into a record file in the temp folder, and the document row that
// describes it ("file_name" naming that file).
class ICaseRecordFileWriter
{
public:
    virtual ~ICaseRecordFileWriter() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // sKind: the record's code as above. False with the error recorded; sFilename then names the file
    // made so far, if any.
    virtual bool SaveLogFile(const QString &sKind, const QString &sDataXml, QString &sFilename,
                             QString &sDocItemXml) = 0;
    // The recorded error's message; empty when none.
    virtual QString GetLastError() const = 0;
};
