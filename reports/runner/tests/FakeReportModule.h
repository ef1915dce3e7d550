// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeModule.h"

#include "IPdaeDataAccess.h"
#include "IPelkRptCaseRight.h"
#include "IPelkRptModule.h"

#include "InputTestHost.h"

#include <QtCore/QHash>

// What the fake report module does and what it was asked; its own steps that fail are "prepare" and
// "object".
struct FakeReportScript : FakeModuleScript
{
    qint32 type = 3;
    bool wrongObject = false;
    // Rows of D_DATA written by PrepareReportData, as VALUES lists of (charge_desc).
    QString rows = QStringLiteral("('会见当事人'),('起草答辩状')");
    // Declares its case right when set (a module of the case-right contract).
    bool declares = false;
    QString declaredRight;
    QString declaredCase;

    QStringList preparedFiles;
};

// A report module of the small layout "费用清单" over D_DATA (charge_desc), driven by its script.
class FakeReportModule : public FakeModule<FakeReportScript, IPelkRptModule>
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkRptModule)
public:
    explicit FakeReportModule(std::shared_ptr<FakeReportScript> script);

    QString ModuleName() const override { return QStringLiteral("FakeReport"); }
    QString ModuleGUID() const override { return QStringLiteral("{5E9C0000-0000-0000-0000-00000000F4CE}"); }
    QString ModuleTitle() const override { return QStringLiteral("律师工作小时费用清单"); }
    QString ModuleObject() const override { return QStringLiteral("Test.FakeReport"); }

    void SetProgressUpdater(QObject *) override {}
    bool GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    bool PrepareReportData(const QString &sParamXml, const QString &sDataFile,
                           QVariant *sRptObjInitDataXml = nullptr) override;
    bool GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &sRptObjInitDataXml = {}) override;
    bool PrintReportNoUI(const QString &, const QString &, const QString &, qint32) override { return false; }
    bool ExportReport(const QString &, const QString &, const QString &, qint32) override { return false; }

    // The layout the module's report document lays out.
    static QString LayoutXml();
};

// The same module declaring the case right it prints under.
class FakeCaseReportModule : public FakeReportModule, public IPelkRptCaseRight
{
    Q_OBJECT
    Q_INTERFACES(IPelkRptCaseRight)
public:
    using FakeReportModule::FakeReportModule;
    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;
};

// Makes the script's module (FakeCaseReportModule when it declares) for the class name "Test.FakeReport".
std::function<QObject *(const QString &)> FakeReportCreator(std::shared_ptr<FakeReportScript> script);

// The resource-right check as scripted: the answered row (empty: no row), or a failing call.
class FakeRightData : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    QString rowXml;
    bool fails = false;
    QStringList asked; // "uid|resguid|userguid" per call

    // "<row><col name='result_code' value='code'/><col name='result_str' value='text'/></row>"
    static QString Answer(const QString &code, const QString &text);

    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly = false) override;
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml = nullptr,
                          bool bFirstRow = false) override;
    QString GetLastError() const override;
    bool IsConnectionOK() const override { return !fails; }
};

// A host with a temp folder, the user's GUID, the history store and the scripted data access.
class ReportTestHost : public InputTestHost
{
public:
    QString tempFolder;
    QHash<QString, QString> history;
    QStringList skinClients;

    bool QueryData(const QString &sDataSpecifier, QString &sResult) override;
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override;
    QString GetRegisteredHistoryData(const QString &sKey) override;
};
