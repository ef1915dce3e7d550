// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFormModule.h"

#include "IPelkHost.h"
#include "PcuDataset.h"
#include "ReportDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace {

// Takes a case form from its parameters to the printer. PrepareData loads and shapes the case, or
// builds the blank form, and writes the case and contact tables into the data file; the two print
// methods then bind a fresh layout to that file. The file must therefore be prepared before
// printing. This word in place of a case GUID selects the blank form both in the right check and
// in PrepareData, which share isBlankForm so that they agree.
const QString kBlank = QStringLiteral("(blank)");

bool isBlankForm(const QString &sCaseGUID)
{
    // "(BLANK)" matches too, but blanks around the word are not trimmed and make it an ordinary
    // GUID.
    return sCaseGUID.compare(kBlank, Qt::CaseInsensitive) == 0;
}

} // namespace

CaseFormModule::CaseFormModule(const RptModuleIdentity &identity, CaseFormData::Form eForm, QString sMissingText,
                               QString sEmptyText)
    : RptModuleBase(identity)
    , m_form(eForm)
    , m_missingText(std::move(sMissingText))
    , m_emptyText(std::move(sEmptyText))
{
}

void CaseFormModule::GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID)
{
    PcuGeneralItems params;
    if (!params.Parse(sParamXml))
        params.Reset();
    const QString caseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
    // The empty form prints nothing of a case.
    if (isBlankForm(caseGUID)) {
        sRightKey.clear();
        sCaseGUID.clear();
        return;
    }
    // Also reached with an empty GUID or unreadable parameters: only the blank form drops the case
    // right.
    sRightKey = QStringLiteral("case.general.view");
    sCaseGUID = caseGUID;
}

QString CaseFormModule::PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile)
{
    const QString caseGUID = cParams.GetItemValueByName(QStringLiteral("case_guid"));
    if (caseGUID.isEmpty())
        Refuse(m_missingText);
    // The empty form is laid out over one empty case row and eight empty contact lines: a table
    // without rows would print the headings alone.
    const CaseFormData::Shaped shaped = isBlankForm(caseGUID) ? CaseFormData::BlankForm(caseGUID)
                                                              : LoadFormData(caseGUID);
    // Tested before the data file is written to.
    if (shaped.datasetXml.isEmpty())
        Refuse(m_emptyText);
    PcuDataset data;
    if (!data.Parse(shaped.datasetXml, QStringLiteral("//data")))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("case"), sDataFile, QStringLiteral("D_CASEINFO")))
        data.RaiseLastError();
    if (!data.SaveDataToMDBTable(QStringLiteral("contact"), sDataFile, QStringLiteral("D_CASEINFO_CONTACT")))
        data.RaiseLastError();
    // The blank form gets no init data, so the layout keeps its own hints for filling in by hand.
    return isBlankForm(caseGUID) ? QString() : shaped.initXml;
}

CaseFormData::Shaped CaseFormModule::LoadFormData(const QString &sCaseGUID)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sCaseGUID);
    // The functions answer only what this employee may view of the case.
    params.Add(QStringLiteral("empguid"), Host().GetCurrentEmpGUID());
    // The last argument asks for the first row alone, which Shape parses as a single row; the two
    // calls below want the whole data XML.
    const QString caseRow = GetData(QStringLiteral("case.rpt.getcaseinfobyguid"), params, true);
    QString rates;
    // Shape reads the rates for the intake sheet only, so the cover page saves the call.
    if (m_form == CaseFormData::Form::InfoForm)
        rates = GetData(QStringLiteral("case.rpt.getcasehourratebyguid"), params, false);
    const QString contacts = GetData(QStringLiteral("case.rpt.getcasecontactbyguid"), params, false);
    // Refused here because Shape accepts an empty row and would give a case table without rows.
    if (caseRow.isEmpty())
        Refuse(QStringLiteral("该卷宗信息不存在(GUID='") + sCaseGUID + QStringLiteral("')"));
    return CaseFormData::Shape(m_form, sCaseGUID, caseRow, rates, contacts);
}

std::unique_ptr<pelk::report::ReportDocument> CaseFormModule::BoundReport(const QString &sParamXml,
                                                                          const QString &sDataFile)
{
    QObject *object = nullptr;
    // No case items: every mark unticked, the party texts empty, the blank-form texts kept.
    if (!GetReportObject(sParamXml, object, QString()))
        RaiseLastError();
    // Takes ownership at once, so the document is freed if binding the file throws.
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    if (!report->setDataFile(sDataFile))
        throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
    return report;
}

void CaseFormModule::PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                               qint32 nCopies)
{
    auto report = BoundReport(sParamXml, sDataFile);
    if (!report->print(sPrinterName, nCopies))
        throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
}

bool CaseFormModule::PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter,
                                   qint32 nCopies)
{
    // PrintNoUI lets its errors fly to its caller; here guard is given m_cErr and the result false
    // for them.
    return pelk::guard(m_cErr, false, [&] {
        auto report = BoundReport(sParamXml, sDataFile);
        if (!report->print(cPrinter, nCopies))
            throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
        return true;
    });
}
