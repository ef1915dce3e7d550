// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintUtility.h"

#include "frmPrinterManager.h"

namespace prs {

// Opens the printer list window on the caller's XML and hands back the edited list, keeping an
// exception as the last error.
PrintUtility::PrintUtility()
{
    m_cErr.SetDefaultErrorInfo(QStringLiteral("PelkReportService"), QStringLiteral("PrintUtility: "));
}

void PrintUtility::Reset()
{
    m_cErr.Clear();
}

void PrintUtility::RaiseLastError()
{
    m_cErr.Raise();
}

QString PrintUtility::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

// The new list is written only after OK. Cancel and failure both return false, but after a cancel
// the last error is still empty, because it was cleared on entry.
bool PrintUtility::PrinterListSetup(const QString &sPrinterListXml, QString &sNewPrinterListXml, bool bSupportDesc,
                                    QWidget *ParentForm)
{
    m_cErr.Clear();
    try {
        frmPrinterManager window(ParentForm);
        window.SetOption(bSupportDesc);
        // A list that does not load has shown its error; the window opens empty.
        window.SetPrinterList(sPrinterListXml);
        window.exec();
        if (!window.InputOK())
            return false;
        sNewPrinterListXml = window.GetPrinterList();
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

} // namespace prs
