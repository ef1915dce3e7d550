// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkModule.h"
#include "IPelkRptModule.h"

#include "DbConnection.h"
#include "DbRecordset.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

// What the stand-in hourly-fee list module does and saw: its calls in order, the parameters and the
// rows of "D_DATA" it found in the data file when it exported, and whether the export fails.
struct HourChargeListScript
{
    bool failExport = false;
    QString exportError = QStringLiteral("导出报表出错。");
    QByteArray pdfBytes = QByteArrayLiteral("%PDF-1.4\n% hourly-fee list stand-in\n%%EOF\n");

    qint32 made = 0;
    QStringList calls;
    QString paramXml;
    QString dataFile;
    QString exportedFile;
    qint32 format = 0;
    // "_guid_|charge_desc|s_charge_fee" per row of D_DATA, by rowid.
    QStringList rows;
    // Run while exporting, between the list and the settlement: what another workstation does then.
    std::function<void()> duringExport;
};

// The module "PelkRptService.CaseHourChargeList" as the statistics run uses it: given the host,
// asked to export the list; the PDF it writes is the script's bytes.
class FakeHourChargeListModule : public QObject, public IPelkModule, public IPelkRptModule
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkRptModule)

public:
    explicit FakeHourChargeListModule(std::shared_ptr<HourChargeListScript> script)
        : m_script(std::move(script))
    {
        ++m_script->made;
    }

    void RaiseLastError() override { throw pelk::Error(-1, m_error); }
    QString GetLastError() override { return m_error; }
    bool GetModuleInfo(QString &) override { return false; }
    QString ModuleName() const override { return QStringLiteral("CaseHourChargeList"); }
    QString ModuleGUID() const override { return QStringLiteral("{5E9C0000-0000-0000-0000-0000000000C1}"); }
    QString ModuleTitle() const override { return QStringLiteral("小时收费明细"); }
    QString ModuleDesc() const override { return {}; }
    QString ModuleObject() const override { return QStringLiteral("PelkRptService.CaseHourChargeList"); }
    QIcon ModuleIcon16() const override { return {}; }
    QIcon ModuleIcon32() const override { return {}; }
    PelkModuleTypeEnum ModuleType() const override { return PelkModuleTypeEnum(3); }
    QString ModuleVersion() const override { return QStringLiteral("1.0"); }
    void SetOption(const QString &, const QString &) override {}
    void SetHostObject(IPelkHost *) override { m_script->calls << QStringLiteral("SetHostObject"); }

    void SetProgressUpdater(QObject *) override {}
    bool GetReportParamUI(QString &, bool &, QWidget *) override { return false; }
    bool PrepareReportData(const QString &, const QString &, QVariant *) override { return false; }
    bool GetReportObject(const QString &, QObject *&, const QString &) override { return false; }
    bool PrintReportNoUI(const QString &, const QString &, const QString &, qint32) override { return false; }
    bool ExportReport(const QString &sParamXml, const QString &sDataFile, const QString &sFileName,
                      qint32 nFormat) override
    {
        m_script->calls << QStringLiteral("ExportReport");
        m_script->paramXml = sParamXml;
        m_script->dataFile = sDataFile;
        m_script->exportedFile = sFileName;
        m_script->format = nFormat;
        pelk::db::Connection data;
        data.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + sDataFile);
        auto rs = data.execute(pelk::db::Statement{
            QStringLiteral("SELECT _guid_, charge_desc, s_charge_fee FROM D_DATA ORDER BY rowid"), {}});
        for (; !rs->atEnd(); rs->moveNext())
            m_script->rows << QStringLiteral("%1|%2|%3")
                                  .arg(rs->field(0).value().toString(), rs->field(1).value().toString())
                                  .arg(rs->field(2).value().toDouble());
        if (m_script->duringExport)
            m_script->duringExport();
        if (m_script->failExport) {
            m_error = m_script->exportError;
            return false;
        }
        QFile pdf(sFileName);
        if (!pdf.open(QIODevice::WriteOnly) || pdf.write(m_script->pdfBytes) != m_script->pdfBytes.size()) {
            m_error = QStringLiteral("cannot write ") + sFileName;
            return false;
        }
        return true;
    }

private:
    std::shared_ptr<HourChargeListScript> m_script;
    QString m_error;
};
