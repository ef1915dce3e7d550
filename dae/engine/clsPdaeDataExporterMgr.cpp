// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeDataExporterMgr.h"

#include "IPdaeDataExporter.h"

#include "PelkError.h"

// Keeps a list of borrowed exporter pointers and answers lookups by type text or by position, or
// joins what the exporters tell of themselves into one dialog filter. Adding, looking up and
// building the filter first clear the shared error object and then record a refusal or a caught
// exception in it, so GetLastError and RaiseLastError speak of the latest such call. Counting and
// Reset leave that error alone.
clsPdaeDataExporterMgr::clsPdaeDataExporterMgr()
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsDataExpMgr"));
}

clsPdaeDataExporterMgr::~clsPdaeDataExporterMgr()
{
    Reset();
}

qint32 clsPdaeDataExporterMgr::DataExporterCount() const
{
    return qint32(m_exporters.size());
}

void clsPdaeDataExporterMgr::Reset()
{
    m_exporters.clear();
}

QString clsPdaeDataExporterMgr::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsPdaeDataExporterMgr::RaiseLastError() const
{
    m_err.Raise();
}

bool clsPdaeDataExporterMgr::AddDataExporter(IPdaeDataExporter *cExporter)
{
    m_err.Clear();
    if (!cExporter) {
        m_err.SetError2(-1, QStringLiteral("No exporter specified."));
        return false;
    }
    m_exporters.append(cExporter);
    return true;
}

IPdaeDataExporter *clsPdaeDataExporterMgr::GetDataExporterByTypeString(const QString &sExportType)
{
    m_err.Clear();
    try {
        for (IPdaeDataExporter *exporter : std::as_const(m_exporters)) {
            if (exporter->MatchExportType(sExportType))
                return exporter;
        }
    } catch (...) {
        m_err.SetError();
    }
    // Reached both when no exporter matched and after a caught exception; only the recorded error
    // tells the two apart.
    return nullptr;
}

IPdaeDataExporter *clsPdaeDataExporterMgr::GetDataExporter(qint32 nIndex)
{
    m_err.Clear();
    if (nIndex < 1 || nIndex > DataExporterCount()) {
        m_err.SetError2(-1, QStringLiteral("Invalid index specified."));
        return nullptr;
    }
    // Positions count from 1, the list from 0: with two exporters, position 2 reads entry 1, while
    // 0 and 3 were refused above.
    return m_exporters.at(nIndex - 1);
}

QString clsPdaeDataExporterMgr::GetFileFilterString()
{
    m_err.Clear();
    try {
        QString filter;
        for (qsizetype i = 0; i < m_exporters.size(); ++i) {
            QString description;
            QString extension;
            m_exporters.at(i)->GetExporterInfo(description, extension);
            if (i > 0)
                filter += u'|';
            filter += description + QStringLiteral("(*.") + extension.toUpper() + QStringLiteral(")|*.") + extension;
        }
        return filter;
    } catch (...) {
        m_err.SetError();
        return {};
    }
}
