// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseRecordFileWriter.h"

#include "PcuErrObject.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

class PcuGeneralItems;

// The case record file: a record form's row as general items under the root "log" ("type" the kind,
// "thlog" for a discussion, and "ver" "1.0"), one "item" per field with its label as "type" and any
// extra value, every "_guid_" left out; named by a new GUID with the kind word as extension, in the
// host's temp folder. And the document row that stores it (document types 102 visit, 101 phone, 103
// discussion, 1000 external materials) with its composed title or remark, cut to 128 characters.
//
// Times are written in the system's fixed form ("yyyy-MM-dd HH:mm:ss"); older files in a
// workstation's regional form and ISO 8601 are read. A time that is no date refuses the record
// before any file is written.
class CaseRecordLogFile : public ICaseRecordFileWriter
{
public:
    CaseRecordLogFile();
    ~CaseRecordLogFile() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    // sKind "hmlog", "dhlog", "tllog" or "reflog" (any letter case).
    bool SaveLogFile(const QString &sKind, const QString &sDataXml, QString &sFilename,
                     QString &sDocItemXml) override;
    QString GetLastError() const override;

    bool SaveHMLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename);
    bool SaveDHLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename);
    bool SaveTLLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename);
    bool SaveREFLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename);

    // A record time as stored now or by older workstations (RecordTime::Read, which the record
    // reports read too); nothing when the text names no date and time.
    static std::optional<QDateTime> ReadRecordTime(const QString &sText);
    // The first 128 characters.
    static QString Cut128(const QString &sText);

private:
    bool Save(const QString &sKind, const QString &sDataXml, QString &sDocItemXml, QString &sFilename);

    IPelkHost *m_host = nullptr;
    PcuErrObject m_err;
};
