// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RptModuleBase.h"

#include <utility>
#include <vector>

// The printed records of a case (discussion, phone call, visit): the stored record file of a case
// document, downloaded, read and deleted, written as the one row of "D_DATA" with its long texts in
// pieces and whole, printed under "case.doc.view" on the document's own case. They do not print
// without a viewer.
class CaseRecordReport : public RptModuleBase
{
    Q_OBJECT
public:
    // The item cut into pieces and the pieces' prefix, in the module's order.
    using CutItems = std::vector<std::pair<QString, QString>>;

    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;

    // Cuts the item's text into pieces of 250 characters, appended as prefix "_" 1, 2, ... (a piece
    // never ends inside a surrogate pair); with bRemove every item of that name goes afterwards.
    static void SplitItemValue(PcuGeneralItems &cItems, const QString &sItemName, const QString &sPrefix,
                               bool bRemove);

protected:
    CaseRecordReport(const RptModuleIdentity &identity, CutItems cutItems);

    QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) override;

public:
    // The report row of the record (and the case's number); throws the refusals.
    QString LoadRecordData(const QString &sCaseGUID, const QString &sDocGUID);
    // The document's case and its record file's items as a row; the downloaded file is deleted on
    // every path.
    void ReadRecordDocument(const QString &sDocGUID, QString &sDocCaseGUID, QString &sRowXml);
    // The case's number; refuses a case that does not exist.
    QString GetCaseID(const QString &sCaseGUID);

private:
    // The case the document belongs to; empty when there is none.
    QString DocumentCase(const QString &sDocGUID);
    QString TempFolder();

    CutItems m_cutItems;
};

class CaseTLLog final : public CaseRecordReport
{
    Q_OBJECT
public:
    CaseTLLog();
};

class CaseDHLog final : public CaseRecordReport
{
    Q_OBJECT
public:
    CaseDHLog();
};

class CaseHMLog final : public CaseRecordReport
{
    Q_OBJECT
public:
    CaseHMLog();
};
