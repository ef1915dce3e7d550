// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QWidget;

// The logical printer list editor of the report viewing service ("PelkReportService.PrintUtility"):
// the caller keeps the printer list XML; the editor shows it and hands back the edited list.
class PELK_INTERFACE_EXPORT IPelkPrintUtility
{
public:
    virtual ~IPelkPrintUtility() = default;

    // Clears the recorded error.
    virtual void Reset() = 0;
    // Throws the last recorded error as pelk::Error; nothing when none is recorded.
    virtual void RaiseLastError() = 0;
    // The message text of the last recorded error, empty when none.
    virtual QString GetLastError() = 0;
    // Shows the list modally, owned by ParentForm. True when the user closed it with OK, and then
    // sNewPrinterListXml holds the edited list; false when cancelled (sNewPrinterListXml untouched) or
    // on an error.
    virtual bool PrinterListSetup(const QString &sPrinterListXml, QString &sNewPrinterListXml, bool bSupportDesc = false,
                                  QWidget *ParentForm = nullptr) = 0;
};

Q_DECLARE_INTERFACE(IPelkPrintUtility, "org.pelk.IPelkPrintUtility/1.0")
