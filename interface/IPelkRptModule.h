// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QWidget;

// A report module: asks for report parameters, prepares the report's data into a report data file and
// hands the viewer a report document; it can also print or export without a viewer. It implements
// IPelkModule too. Operations answering bool keep the error for RaiseLastError/GetLastError.
class PELK_INTERFACE_EXPORT IPelkRptModule
{
public:
    virtual ~IPelkRptModule() = default;

    // The message text of the module's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the module's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Gives the module the viewer's progress updater, which it only keeps (the viewer owns it).
    virtual void SetProgressUpdater(QObject *cUpdater) = 0;
    // Shows the parameter dialog preset with sParamXml and answers the chosen parameters in it;
    // bCanceled is set when the user cancelled. ParentForm owns the dialog.
    virtual bool GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) = 0;
    // Copies the module's blank report data file to sDataFile and fills it; sRptObjInitDataXml, when
    // given, may receive initial data for the report document.
    virtual bool PrepareReportData(const QString &sParamXml, const QString &sDataFile,
                                   QVariant *sRptObjInitDataXml = nullptr) = 0;
    // Sets cObj to a new report document, a QObject of the report runtime (platform/report), which
    // the viewer binds to the data file; the caller owns it.
    virtual bool GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &sRptObjInitDataXml = {}) = 0;
    // Prints the report with the prepared data on the named printer nCopies times, without showing it.
    virtual bool PrintReportNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                                 qint32 nCopies = 1) = 0;
    // Writes the report with the prepared data to sFileName in export format nFormat; modules
    // without an export answer false and write nothing.
    virtual bool ExportReport(const QString &sParamXml, const QString &sDataFile, const QString &sFileName,
                              qint32 nFormat = 31) = 0;
};

Q_DECLARE_INTERFACE(IPelkRptModule, "org.pelk.IPelkRptModule/1.0")
