// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkPrintUtility.h"
#include "PcuErrObject.h"

#include <QtCore/QObject>

namespace prs {

// The logical printer list editor: shows the printer list window for a list the caller keeps.
class PrintUtility : public QObject, public IPelkPrintUtility
{
    Q_OBJECT
    Q_INTERFACES(IPelkPrintUtility)
public:
    PrintUtility();

    void Reset() override;
    void RaiseLastError() override;
    QString GetLastError() override;
    bool PrinterListSetup(const QString &sPrinterListXml, QString &sNewPrinterListXml, bool bSupportDesc = false,
                          QWidget *ParentForm = nullptr) override;

private:
    PcuErrObject m_cErr;
};

} // namespace prs
