// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace pelk::db {
class Recordset;
}

// A data-export plug-in: writes the records of a query into a file of its own format. Clients register
// exporters with the engine, which looks one up by export type and lets it write the file. Implementers
// are QObjects. An exporter reports a failure of MatchExportType or GetExporterInfo by throwing
// pelk::Error; the engine records it and goes on without that answer.
class PELK_DAE_EXPORT IPdaeDataExporter
{
public:
    virtual ~IPdaeDataExporter() = default;

    // The message text of the exporter's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the exporter's last recorded error as pelk::Error; the engine calls it after ExportData
    // answered a negative number.
    virtual void RaiseLastError() = 0;
    // The export type the exporter stands for.
    virtual QString ExportTypeString() const = 0;
    // The number of records the count statement gave, -1 when unknown; set before ExportData.
    virtual void SetDataCount(qint32 value) = 0;
    // Whether the target table is emptied before the records are written; set before ExportData.
    virtual bool ClearTableBeforeExport() const = 0;
    virtual void SetClearTableBeforeExport(bool value) = 0;
    // Sets sFileTypeString to a readable description of the file type for a file dialog and
    // sFileExtensionName to the file name extension without its dot.
    virtual void GetExporterInfo(QString &sFileTypeString, QString &sFileExtensionName) = 0;
    // True when the exporter handles that export type; how it compares is its own affair.
    virtual bool MatchExportType(const QString &sExportTypeString) = 0;
    // The object to report progress to; the caller keeps ownership (nullptr: none).
    virtual void SetProgressUpdater(QObject *cProgUpdater) = 0;
    // Writes the records of rsSrc (may be nullptr; owned by the caller) into the file sFilename, into
    // the table sTableName where the format has tables, with sDataFolder as the folder of field files.
    // It may change sFilename; the caller reports the name as it is afterwards. Negative when the
    // export failed, the error then being held for RaiseLastError.
    virtual qint32 ExportData(pelk::db::Recordset *rsSrc, QString &sFilename, QString &sTableName,
                              const QString &sDataFolder = {}) = 0;
};

Q_DECLARE_INTERFACE(IPdaeDataExporter, "org.pelk.IPdaeDataExporter/1.0")
