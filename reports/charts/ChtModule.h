// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChtXmlWriter.h"

#include "IPelkChtModule.h"
#include "IPelkModule.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class IPdaeDataAccess;

// What a chart module is: its class name, GUID and title (also its name and description).
struct ChtIdentity
{
    QString className;
    QString guid;
    QString title;
};

// The frame the chart modules share: identity, module information, the error protocol, the period
// dialog through a host command, the query through the data access engine and the two texts written
// by ChtXmlWriter. A chart adds its dialog presets, its function's parameters, its titles, its
// configuration and how a result row becomes a point.
class ChtModule : public QObject, public IPelkModule, public IPelkChtModule
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkChtModule)

public:
    // The library's version, which every chart module answers.
    static QString LibraryVersion();

    // IPelkModule and IPelkChtModule share one error object.
    void RaiseLastError() override;
    QString GetLastError() override;
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    QString ModuleGUID() const override;
    QString ModuleTitle() const override;
    QString ModuleDesc() const override;
    QString ModuleObject() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override;
    QString ModuleVersion() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    void SetHostObject(IPelkHost *cHObj) override;

    void SetProgressUpdater(QObject *cUpdater) override;
    bool GetChartParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool PrepareChartDataToFile(const QString &sParamXml, const QString &sDataFile) override;
    bool PrepareChartData(const QString &sParamXml, QString &sDataXml) override;
    bool GetChartConfigure(const QString &sParamXml, QString &sConfigXml) override;
    bool GetChartObject(const QString &sParamXml, QObject *&cObj) override;

    // A whole number from a stored amount: not numeric counts 0, halves go to the even neighbour.
    static qint64 RoundAmount(const QString &sAmount);
    // A day as the functions and the dialogs take it ("yyyy-MM-dd"); empty for no day.
    static QString DayText(const QDate &dDay);

protected:
    // The period and the logged-on employee read for one operation; a null day is not given.
    struct Params
    {
        QDate from;
        QDate to;
        QString empGuid;
        QString empName;
    };

    explicit ChtModule(ChtIdentity cIdentity, QObject *parent = nullptr);

    // The host command of the period dialog.
    virtual QString ParamCommand() const = 0;
    // The dialog's options for the period read from the parameters, in the order the dialog takes them.
    virtual void AddDialogOptions(PcuGeneralItems &cOptions, const Params &cParams) const = 0;
    virtual ChtXmlWriter::Titles ChartTitles(const Params &cParams) const = 0;
    virtual ChtXmlWriter::Config ChartConfig(const ChtXmlWriter::Titles &cTitles) const = 0;
    // The chart's database function.
    virtual QString FunctionName() const = 0;
    // The function's parameters "empguid", "fromdate" and "todate" for the period.
    virtual void AddQueryParams(PcuGeneralItems &cQuery, const Params &cParams) = 0;
    // One point from a result row's columns.
    virtual ChtXmlWriter::Point PointOf(const PcuGeneralItems &cRow) const = 0;

    // The period from the parameter XML and the employee from the host; throws without a host.
    Params GetParamValues(const QString &sParamXml);
    IPelkHost &Host() const;

    // The options of the lawyer's period dialog: both days required, missing ones from 1 January of
    // this year to today, no department picker, the caption sTitle.
    static void AddLawyerPeriodOptions(PcuGeneralItems &cOptions, const Params &cParams, const QString &sTitle);
    // sHead, the employee's name in brackets, and the period on a second line.
    static QString LawyerPeriodTitle(const QString &sHead, const Params &cParams);
    // The function parameters of the lawyer's charts: the employee and the days as given.
    static void AddLawyerQueryParams(PcuGeneralItems &cQuery, const Params &cParams);
    // Raises the overflow error of a count outside 16 bits.
    static qint64 CountValue(const QString &sCount);

private:
    IPdaeDataAccess &DataAccess() const;
    QString QueryChartData(const QString &sParamXml);
    QString BuildChartDataXml(const QString &sParamXml, const QString &sResultXml);

    ChtIdentity m_identity;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PcuGeneralItems m_options;
    PcuErrObject m_err;
};
