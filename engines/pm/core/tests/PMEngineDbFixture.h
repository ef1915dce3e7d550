// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMLib.h"
#include "ScriptedAppointmentWindow.h"

#include "HostDataDbFixture.h"

#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"

#include "ComponentFactory.h"

#include "IPelkCmdHandlerLib.h"
#include "PelkInterfaceEnums.h"

#include "PdsLookupDataMgr.h"

#include "DataChangeListener.h"
#include "PcuGeneralItems.h"

#include "DbRecordset.h"
#include "DbStatement.h"
#include "XmlDocument.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// The personal-management engine loaded from its plugin by the host's library manager, on a seeded
// firm database with the administrator logged on, the entry dialogs scripted by the test's steps,
// and the notices of the personal-management group written down as a second holder of the group's
// listener receives them ("5003 added {guid}").
class PMOnFirmDatabase : public HostDataOnFirmDatabase
{
public:
    static QString Guid(char kind, int n)
    {
        return QStringLiteral("{0A550000-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
    }

protected:
    static inline const QString kPMLib = QStringLiteral("PelkCmdEngine4.PMLib");
    static inline const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
    static inline const QString kOtherEmp = Guid('E', 1);
    static inline const QString kOtherUser = Guid('F', 1);

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/pmlib.cfg"),
                                dir.path() + QStringLiteral("/pmlib.cfg")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '王律师', 3)"),
                {kOtherEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'wang', '王律师', $2, $3)"),
                {kOtherUser, kOtherEmp, kUsersRole});
        // The library of this test program under the plugin's class name, so that its dialogs are the
        // test's scripted ones: the plugin carries a factory of its own. The installation's start-up
        // test loads the plugin itself.
        host->GetComponentFactory().RegisterBuiltIn(kPMLib, [] { return new PMLib; });
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") +
                                HostFixture::LibXml(kPMLib, {QStringLiteral("cfgfile=pmlib.cfg")}) + ExtraLibsXml() +
                                QStringLiteral("</libs>")))
            << libs->GetLastError().toStdString();
        ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
        lib = libs->GetCmdHandlerLibObject(kPMLib);
        ASSERT_NE(lib, nullptr);

        // A window holding the group's listener by another id of the group.
        auto *group = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PMAPPOINTMENT));
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(static_cast<QObject *>(group), host->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
        const auto record = [this](const char *kind) {
            return [this, kind](qint32 id, const QString &guid, const QString &row) {
                notices << QString::number(id) + u' ' + QLatin1String(kind) + u' ' + guid;
                noticeRows << row;
            };
        };
        QObject::connect(group, &DataChangeListener::DataAdded, &context, record("added"), Qt::DirectConnection);
        QObject::connect(group, &DataChangeListener::DataUpdated, &context, record("updated"), Qt::DirectConnection);
        QObject::connect(group, &DataChangeListener::DataDeleted, &context, record("deleted"), Qt::DirectConnection);
        previous = PMAppointmentWindowFactory::SetFactory(ScriptedAppointmentWindow::Factory(shown, steps));
    }

    void TearDown() override
    {
        PMAppointmentWindowFactory::SetFactory(previous);
        HostDataOnFirmDatabase::TearDown();
    }

    // Further libraries a test needs beside the engine's (entries of the library list); the
    // configuration folder is set when this is asked.
    virtual QString ExtraLibsXml() { return {}; }

    // The command through the host's RunCmd: its right check, the library manager and the library.
    bool Run(const QString &sCmdXml, QString *sResultXml = nullptr)
    {
        QVariant result;
        const bool done = host->RunCmd(sCmdXml, &result);
        if (sResultXml)
            *sResultXml = result.toString();
        return done;
    }

    // A command XML of the name with the options in order (values escaped).
    static QString Cmd(const QString &sName, const std::vector<std::pair<QString, QString>> &cOptions = {})
    {
        QStringList options;
        for (const auto &[name, value] : cOptions)
            options << name + u'=' + value;
        return HostFixture::Cmd(sName, options);
    }

    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QString() : rs->field(0).value().toString();
    }

    qint32 Count(const QString &sSql, const QVariantList &cValues = {})
    {
        return Value(sSql, cValues).toInt();
    }

    // An appointment row of the employee with its start and lead time.
    static QString AppointmentRow(const QString &sGuid, const QString &sEmp, const QString &sFrom, qint32 nLead,
                                  const QString &sSubject = QStringLiteral("会见客户"), qint32 nType = 1)
    {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), sGuid);
        row.Add(QStringLiteral("app_type"), QString::number(nType));
        row.Add(QStringLiteral("app_subject"), sSubject);
        row.Add(QStringLiteral("app_desc"), QStringLiteral("带上合同"));
        row.Add(QStringLiteral("app_from_time"), sFrom);
        row.Add(QStringLiteral("app_to_time"), sFrom.left(11) + QStringLiteral("23:00:00"));
        row.Add(QStringLiteral("app_status"), QStringLiteral("0"));
        row.Add(QStringLiteral("emp_guid"), sEmp);
        row.Add(QStringLiteral("create_emp_guid"), sEmp);
        row.Add(QStringLiteral("private_flag"), QStringLiteral("0"));
        row.Add(QStringLiteral("alert_offset_minute"), QString::number(nLead));
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    // Stores an appointment as the general form's OK does (through the engine), the dialog then closing.
    void AddThroughDialog(const QString &sGuid, const QString &sRowXml)
    {
        steps.push_back([sGuid, sRowXml](ScriptedAppointmentWindow &w) {
            EXPECT_EQ(w.Save(sGuid, sRowXml), QString());
        });
        QString result;
        ASSERT_TRUE(Run(Cmd(QStringLiteral("pm.newapp")), &result)) << host->GetLastError().toStdString();
        ASSERT_EQ(result, sRowXml);
    }

    // One appointment stored directly, for another employee's or a kind's tests.
    void StoreAppointment(const QString &sGuid, const QString &sEmp, qint32 nType, bool bPrivate = false)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, app_type, app_subject, app_from_time, emp_guid, "
                               "create_emp_guid, private_flag, alert_offset_minute) "
                               "VALUES ($1, $2, '开庭', '2031-05-06 09:00:00', $3, $3, $4, -1)"),
                {sGuid, nType, sEmp, bPrivate ? 1 : 0});
    }

    QString AlertOf(const QString &sRefGuid)
    {
        return Value(QStringLiteral("SELECT alert_type || ' ' || alert_status || ' ' || pelk_datetimetext(alert_time) "
                                    "|| ' ' || emp_guid FROM d_pm_alert WHERE ref_guid = $1"),
                     {sRefGuid});
    }

    IPelkCmdHandlerLib *lib = nullptr;
    std::vector<ScriptedAppointmentWindow::Shown> shown;
    std::deque<ScriptedAppointmentWindow::Step> steps;
    PMAppointmentWindowFactory::Factory previous;
    QObject context;
    QStringList notices;
    QStringList noticeRows;
};
