// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkModule.h"
#include "IPelkRptCaseRight.h"
#include "IPelkRptModule.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "RptModuleIdentity.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class IPdaeDataAccess;
class PcuProgressUpdater;

namespace pelk::report {
class ReportDocument;
}

// What the library's report modules share: the identity members, the host and its engine, the
// case-open parameter dialog, the copy of the blank data file, the report document of the module's
// layout and the error protocol. A module adds its data step (PrepareData), its case right and what
// its layout takes of the init data.
class RptModuleBase : public QObject, public IPelkModule, public IPelkRptModule, public IPelkRptCaseRight
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkRptModule IPelkRptCaseRight)
public:
    ~RptModuleBase() override;

    void RaiseLastError() override;
    QString GetLastError() override;
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override { return m_identity.name; }
    QString ModuleGUID() const override { return m_identity.guid; }
    QString ModuleTitle() const override { return m_identity.title; }
    QString ModuleDesc() const override { return m_identity.desc; }
    QString ModuleObject() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override { return PELK_MODULETYPE_REPORTGENERATOR; }
    QString ModuleVersion() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    void SetHostObject(IPelkHost *cHObj) override;

    void SetProgressUpdater(QObject *cUpdater) override;
    bool GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool PrepareReportData(const QString &sParamXml, const QString &sDataFile,
                           QVariant *sRptObjInitDataXml = nullptr) override;
    bool GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &sRptObjInitDataXml = {}) override;
    // The lists and the records refuse to print without a viewer; the two forms print.
    bool PrintReportNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                         qint32 nCopies = 1) override;
    // Does nothing and records nothing.
    bool ExportReport(const QString &sParamXml, const QString &sDataFile, const QString &sFileName,
                      qint32 nFormat = 31) override;

    const RptModuleIdentity &Identity() const { return m_identity; }

protected:
    explicit RptModuleBase(const RptModuleIdentity &identity);

    // Fills the fresh copy of the blank file at sDataFile from the parameters and answers the init data
    // for the layout; throws pelk::Error.
    virtual QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) = 0;
    // Gives the new document what the layout takes of the init data; throws pelk::Error.
    virtual void SetInitData(pelk::report::ReportDocument &cReport, const QString &sInitDataXml);
    // Prints the document bound to the prepared data file (the two forms); the others refuse.
    virtual void PrintNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                           qint32 nCopies);

    // The host, or the object-not-set error.
    IPelkHost &Host() const;
    // The data access the host served, or the object-not-set error.
    IPdaeDataAccess &Engine() const;
    // The named function with the parameters; the engine's own error when it fails.
    QString GetData(const QString &sFuncName, const PcuGeneralItems &cParams, bool bFirstRowOnly);
    // The host's error after a failed command: raised as the host holds it.
    [[noreturn]] void RaiseHostError() const;
    // A refusal of the module: number -1 and the text, no source of its own.
    [[noreturn]] static void Refuse(const QString &sText);

    PcuErrObject m_cErr;

private:
    RptModuleIdentity m_identity;
    IPelkHost *m_cHost = nullptr;
    QPointer<QObject> m_cEngine;
    QPointer<QObject> m_cLookupMgr;
    QPointer<PcuProgressUpdater> m_cProgress;
    PcuGeneralItems m_cOptions;
};
