// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RptModuleBase.h"

class QPrinter;

// The firm's lawyer-business statistics table for a year or a half-year: the statistics function's
// rows of the period folded into one row of "D_DATA" with the user's figures, landscape. A firm-wide
// report: it declares no case right, so the viewers check its function right alone. The parameter
// dialog is the widgets' part (CAseSFB_T3); this class holds the rest.
class CaseSfbT3Report : public RptModuleBase
{
    Q_OBJECT
public:
    // The firm's report: no case right, no case.
    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;
    QString ModuleObject() const override;
    bool GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &sRptObjInitDataXml = {}) override;
    // Prints the prepared file on a set-up printer (a PDF file in the tests), as PrintReportNoUI does.
    bool PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter, qint32 nCopies = 1);

protected:
    CaseSfbT3Report();

    QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) override;
    void PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                   qint32 nCopies) override;

private:
    std::unique_ptr<pelk::report::ReportDocument> BoundReport(const QString &sDataFile);
};
