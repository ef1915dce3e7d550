// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "clsPdaeErrObject.h"

#include <QtCore/QList>
#include <QtCore/QString>

class IPdaeDataExporter;

// The engine's registry of data exporters, in the order they were added (positions from 1). It only
// refers to the exporters: whoever adds one owns it and keeps it alive until Reset or the end of the
// registry. The same exporter may stand in it more than once. Errors are recorded behind the prefix
// "clsDataExpMgr" for GetLastError and RaiseLastError.
class PELK_DAE_EXPORT clsPdaeDataExporterMgr
{
public:
    clsPdaeDataExporterMgr();
    ~clsPdaeDataExporterMgr();
    clsPdaeDataExporterMgr(const clsPdaeDataExporterMgr &) = delete;
    clsPdaeDataExporterMgr &operator=(const clsPdaeDataExporterMgr &) = delete;

    qint32 DataExporterCount() const;
    // Forgets every exporter; the last recorded error stays.
    void Reset();
    // The recorded error as "description(ERR#: n)"; empty when there is none.
    QString GetLastError() const;
    // Throws the recorded error as pelk::Error; nothing when there is none.
    void RaiseLastError() const;

    // Appends cExporter (not owned); false with "No exporter specified." for nullptr.
    bool AddDataExporter(IPdaeDataExporter *cExporter);
    // The first exporter whose MatchExportType answers true, nullptr when none does (no error). An
    // exporter that throws while asked is recorded and ends the search with nullptr.
    IPdaeDataExporter *GetDataExporterByTypeString(const QString &sExportType);
    // The exporter at nIndex (1-based); nullptr with "Invalid index specified." outside the range.
    IPdaeDataExporter *GetDataExporter(qint32 nIndex);
    // The file-dialog filter of every exporter, "Excel(*.XLS)|*.xls" each, joined by "|"; empty when
    // there is no exporter or when one throws while asked (that error is recorded).
    QString GetFileFilterString();

private:
    QList<IPdaeDataExporter *> m_exporters;
    clsPdaeErrObject m_err;
};
