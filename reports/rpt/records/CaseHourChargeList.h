// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RptModuleBase.h"

#include <memory>

class QPrinter;

// The billed working hours of one case: its callers write the hour rows into "D_DATA" of their copy
// of the blank file and hand over the case number and the period ("case_id", "from_date",
// "to_date", "stat_date"); the module adds the case ("D_CHARGELIST") and its parties
// ("D_CASEINFO_CONTACT") when asked to prepare the file, and is the one finance report that exports
// (PDF only). Printed under "case.trans.view" on "case_guid".
class CaseHourChargeList final : public RptModuleBase
{
    Q_OBJECT
public:
    // The export format the callers pass: PDF.
    static constexpr qint32 kFormatPdf = 31;

    CaseHourChargeList();

    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;
    // Asks nothing: the callers give the parameters.
    bool GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &sRptObjInitDataXml = {}) override;
    bool ExportReport(const QString &sParamXml, const QString &sDataFile, const QString &sFileName,
                      qint32 nFormat = kFormatPdf) override;
    // Prints the filled file landscape on a set-up printer (a PDF file in the tests), as PrintReportNoUI
    // prints on a named one.
    bool PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter, qint32 nCopies = 1);

protected:
    QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) override;
    void PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                   qint32 nCopies) override;

private:
    // The report of the parameters bound to the filled data file; throws the recorded error.
    std::unique_ptr<pelk::report::ReportDocument> BoundReport(const QString &sParamXml, const QString &sDataFile);
};
