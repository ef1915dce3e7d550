// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RptModuleBase.h"
#include "ReportLayout.h"

#include <QtCore/QDate>

#include <optional>

class QPrinter;

// The money reports of one case: asked through "case.opencasedate" (case and period), the rows of
// the module's function for the logged-on employee into "D_DATA", printed under "case.trans.view"
// on the case, with the period text ("txtDateRange") and the print date ("txtPrintDate") on the
// report. Dates go to the functions as ISO dates, an open start as an empty value; the end is
// inclusive by whole days and is the server date when none is chosen.
class CaseFinanceReport : public RptModuleBase
{
    Q_OBJECT
public:
    // An ISO date, or a date text older callers wrote; nullopt for an empty text or one that is no date.
    static std::optional<QDate> ReadDate(const QString &sText);
    // A date as the reports print it.
    static QString DateText(QDate dDate);

    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;
    bool GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &sRptObjInitDataXml = {}) override;
    // Prints the prepared file to the given printer (a PDF printer in the tests) as PrintReportNoUI does.
    bool PrintReportTo(const QString &sParamXml, const QString &sDataFile, QPrinter &cPrinter, qint32 nCopies = 1);

protected:
    struct Texts
    {
        QString funcName;
        QString missingText; // no case in the parameters
        QString emptyText;   // no rows
    };
    CaseFinanceReport(const RptModuleIdentity &identity, Texts texts);

    QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) override;
    void PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                   qint32 nCopies) override;

    // The period text of the chosen dates; dEnd is the end the function was given.
    virtual QString PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate dEnd) const = 0;
    // The presets of the parameter dialog from the given parameters (empty when they do not read).
    virtual void FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const;
    // The parameter dialog's command.
    virtual QString DialogCommand() const { return QStringLiteral("case.opencasedate"); }
    // The init data after the rows were written: the period text; empty items give an empty text.
    virtual void FillInit(PcuGeneralItems &cInit, const QString &sCaseGUID, std::optional<QDate> dFrom,
                          std::optional<QDate> dTo, QDate dEnd);
    // Gives the report the texts of the init data.
    virtual void SetReportTexts(pelk::report::ReportDocument &cReport, const PcuGeneralItems &cInit);
    // The case's client (its first contact of type 4) as the contacts engine lets the employee see it:
    // contact_guid, contact_id, name, zipcode, address appended to cItems. A client that cannot be
    // found adds nothing; one that cannot be read adds its GUID and empty texts.
    void AddClientAddress(PcuGeneralItems &cItems, const QString &sCaseGUID);
    // Whether the report shows the print date.
    virtual bool ShowsPrintDate() const { return true; }
    // The orientation a direct print takes.
    virtual pelk::report::Orientation PrintOrientation() const { return pelk::report::Orientation::Portrait; }
    // The function's parameters beyond the case and the employee.
    virtual void AddDateParams(PcuGeneralItems &cParams, std::optional<QDate> dFrom, QDate dEnd) const;
    // Writes the rows into the data file's tables.
    virtual void SaveRows(const QString &sDataXml, const QString &sDataFile);
    // The refusal of a period without rows.
    virtual QString EmptyText(QDate dEnd) const;

    // The server's date, asked of the host on every run.
    QDate ServerDate();
    const Texts &ModuleTexts() const { return m_texts; }

private:
    std::unique_ptr<pelk::report::ReportDocument> BoundReport(const QString &sParamXml, const QString &sDataFile);

    Texts m_texts;
};

// The office expenses of a case over a period.
class CaseTransExpense final : public CaseFinanceReport
{
    Q_OBJECT
public:
    CaseTransExpense();

protected:
    QString PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate dEnd) const override;
};

// Every fee and payment of a case over a period. The dialog keeps the dates of an earlier run.
class CaseTransQFavor final : public CaseFinanceReport
{
    Q_OBJECT
public:
    CaseTransQFavor();

protected:
    QString PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate dEnd) const override;
    void FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const override;
    bool ShowsPrintDate() const override { return false; }
};

// The payables or the receivables of a case as of a date (the server's date when none is chosen): the
// same rows into "D_DATA" and "D_DATA_SUB", the from date disabled in the dialog.
class CaseTransBalanceList : public CaseFinanceReport
{
    Q_OBJECT
protected:
    CaseTransBalanceList(const RptModuleIdentity &identity, const QString &sFuncName, QString sClosingWords);

    QString PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate dEnd) const override;
    void FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const override;
    bool ShowsPrintDate() const override { return false; }
    void AddDateParams(PcuGeneralItems &cParams, std::optional<QDate> dFrom, QDate dEnd) const override;
    void SaveRows(const QString &sDataXml, const QString &sDataFile) override;
    QString EmptyText(QDate dEnd) const override;

private:
    QString m_closingWords;
};

// The fee items of a case up to the server's date under the client's address block.
class CaseTransBill final : public CaseFinanceReport
{
    Q_OBJECT
public:
    CaseTransBill();

protected:
    QString PeriodText(std::optional<QDate>, std::optional<QDate>, QDate) const override { return {}; }
    void FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const override;
    QString DialogCommand() const override { return QStringLiteral("case.opencase"); }
    void AddDateParams(PcuGeneralItems &cParams, std::optional<QDate> dFrom, QDate dEnd) const override;
    void FillInit(PcuGeneralItems &cInit, const QString &sCaseGUID, std::optional<QDate> dFrom,
                  std::optional<QDate> dTo, QDate dEnd) override;
    void SetReportTexts(pelk::report::ReportDocument &cReport, const PcuGeneralItems &cInit) override;
};

// The client's payments on a case over a period, printed landscape without a viewer.
class CaseTransPayLog final : public CaseFinanceReport
{
    Q_OBJECT
public:
    CaseTransPayLog();

protected:
    QString PeriodText(std::optional<QDate> dFrom, std::optional<QDate> dTo, QDate dEnd) const override;
    void FillPresets(const PcuGeneralItems &cGiven, PcuGeneralItems &cPresets) const override;
    pelk::report::Orientation PrintOrientation() const override { return pelk::report::Orientation::Landscape; }
    void FillInit(PcuGeneralItems &cInit, const QString &sCaseGUID, std::optional<QDate> dFrom,
                  std::optional<QDate> dTo, QDate dEnd) override;
    void SetReportTexts(pelk::report::ReportDocument &cReport, const PcuGeneralItems &cInit) override;
};

class CaseTransPayable final : public CaseTransBalanceList
{
    Q_OBJECT
public:
    CaseTransPayable();
};

class CaseTransRecvable final : public CaseTransBalanceList
{
    Q_OBJECT
public:
    CaseTransRecvable();
};
