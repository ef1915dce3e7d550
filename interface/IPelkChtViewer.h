// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class IPelkHost;
class QWidget;

// The modal chart viewer of the report viewing service ("PelkReportService.ChtViewer"), as the
// window command library runs it for "rpt.runmodal" of a chart module. Operations answering bool
// keep the error for RaiseLastError/GetLastError.
class PELK_INTERFACE_EXPORT IPelkChtViewer
{
public:
    virtual ~IPelkChtViewer() = default;

    // Throws the viewer's last recorded error as pelk::Error; nothing when none is recorded.
    virtual void RaiseLastError() = 0;
    // The message text of the viewer's last recorded error, empty when none.
    virtual QString GetLastError() = 0;
    // Keeps the host object (owned by the host), handed to the chart module and the chart window.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // Runs the chart module sRptID with the parameters sParamXml (general items) and shows its chart
    // modally, owned by ParentForm; returns once the window closed. True when shown, or when the user
    // cancelled the parameter dialog (bCanceled set); false with the error recorded on failure.
    virtual bool RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled,
                           QWidget *ParentForm = nullptr) = 0;
};

Q_DECLARE_INTERFACE(IPelkChtViewer, "org.pelk.IPelkChtViewer/1.0")
