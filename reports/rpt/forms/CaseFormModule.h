// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseFormData.h"
#include "RptModuleBase.h"

class QPrinter;

// The intake sheet and the cover page: one case's form from its case row, hourly rates (the intake
// sheet) and contacts, printed under "case.general.view" on that case; "(blank)" as the case prints
// the empty form under the report's function right alone. Both print without a viewer too.
class CaseFormModule : public RptModuleBase
{
    Q_OBJECT
public:
    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;

    // Prints on a set-up printer (a PDF file) as PrintReportNoUI prints on a named one.
    bool PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter, qint32 nCopies = 1);

protected:
    CaseFormModule(const RptModuleIdentity &identity, CaseFormData::Form eForm, QString sMissingText,
                   QString sEmptyText);

    QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) override;
    void PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                   qint32 nCopies) override;

private:
    // The dataset text and init data of the case; throws the refusals and the engine's errors.
    CaseFormData::Shaped LoadFormData(const QString &sCaseGUID);
    // The document of the layout with no case items, bound to the prepared file.
    std::unique_ptr<pelk::report::ReportDocument> BoundReport(const QString &sParamXml, const QString &sDataFile);

    CaseFormData::Form m_form;
    QString m_missingText;
    QString m_emptyText;
};
