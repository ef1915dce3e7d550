// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QWidget;

// A chart module: asks for chart parameters and answers chart data and configuration XML for the
// viewer's chart. It implements IPelkModule too. Operations answering bool keep the error for
// RaiseLastError/GetLastError.
class PELK_INTERFACE_EXPORT IPelkChtModule
{
public:
    virtual ~IPelkChtModule() = default;

    // The message text of the module's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the module's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Gives the module the viewer's progress updater, which it only keeps (the viewer owns it).
    virtual void SetProgressUpdater(QObject *cUpdater) = 0;
    // Shows the parameter dialog preset with sParamXml and answers the chosen parameters in it;
    // bCanceled is set when the user cancelled. ParentForm owns the dialog.
    virtual bool GetChartParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) = 0;
    // Writes the chart data to sDataFile (the system's chart modules answer false, "Not implemented.").
    virtual bool PrepareChartDataToFile(const QString &sParamXml, const QString &sDataFile) = 0;
    // Sets sDataXml to the chart data XML for the parameters.
    virtual bool PrepareChartData(const QString &sParamXml, QString &sDataXml) = 0;
    // Sets sConfigXml to the chart configuration XML for the parameters.
    virtual bool GetChartConfigure(const QString &sParamXml, QString &sConfigXml) = 0;
    // Sets cObj to a chart object for the parameters; the caller owns it. Nothing calls it.
    virtual bool GetChartObject(const QString &sParamXml, QObject *&cObj) = 0;
};

Q_DECLARE_INTERFACE(IPelkChtModule, "org.pelk.IPelkChtModule/1.0")
