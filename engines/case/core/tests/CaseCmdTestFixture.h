// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseActionFakes.h"
#include "CaseLib.h"

#include "HostDataDbFixture.h"

#include "DataChangeListener.h"
#include "PdsLookupDataMgr.h"

#include "MessageRecorder.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The case command library on a host connected to a seeded firm database, with every data class it
// asks for replaced by the recording fakes. The administrator is logged on and holds every right on
// kOwnCase (its lead lawyer), the view rights on kViewCase (named there as an assistant) and none on
// kOtherCase.
class CaseCmdsOnFirmDatabase : public HostDataOnFirmDatabase
{
public:
    static QString Guid(char kind, int n)
    {
        return QStringLiteral("{CA5EAC70-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
    }

protected:
    static inline const QString kOtherEmp = Guid('E', 1);
    static inline const QString kClerkEmp = Guid('E', 2);
    static inline const QString kClerkUser = Guid('F', 2);
    static inline const QString kOwnCase = Guid('A', 1);
    static inline const QString kViewCase = Guid('A', 2);
    static inline const QString kOtherCase = Guid('A', 3);
    static inline const QString kNoCaseRight = QStringLiteral("您没有该卷宗的此项权限。");

    struct Answer
    {
        ENUM_CMD_RESULT code;
        QString result;
        QString errNo;
        QString errMsg;
    };

    void SetUp() override
    {
        // The host's temp folder and lookup files stay in the test's folder.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '王律师', 3), "
                               "($2, 'E3', '李助理', 4)"),
                {kOtherEmp, kClerkEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'li', '李助理', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kClerkUser, kClerkEmp});
        AddCase(kOwnCase, QStringLiteral("2026-0001"), kAdminEmp);
        AddCase(kViewCase, QStringLiteral("2026-0002"), kOtherEmp);
        AddCase(kOtherCase, QStringLiteral("2026-0003"), kOtherEmp);
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '管理员', 2)"),
                {kViewCase, kAdminEmp});
        lib.SetHostObject(host.get());
        QObject *engine = nullptr;
        host->QueryObject(HOID_PDAENGINE, engine);
        lib.SetDataAccessEngine(engine);
        lib.SetLookupDataMgr(lookup);
    }

    void TearDown() override
    {
        // The host forgets the handlers before the library drops them.
        for (QObject *handler : std::vector<QObject *>(script.editHandlers))
            host->UnRegisterDocEditHandler(handler);
        lib.SetHostObject(nullptr);
        HostDataOnFirmDatabase::TearDown();
    }

    void AddCase(const QString &sGuid, const QString &sCaseID, const QString &sLead)
    {
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid) VALUES ($1, $2, $3, 20, $4, $4)"),
                {sGuid, sCaseID, QString(QStringLiteral("案件 ") + sCaseID), sLead});
    }

    Answer Run(const QString &sCmdXml)
    {
        Answer answer;
        answer.code = lib.HandleCmd(sCmdXml, answer.result, nullptr);
        if (answer.code == RCR_RESULT_ERROR) {
            pelk::xml::Document row;
            EXPECT_TRUE(row.loadXml(answer.result)) << answer.result.toStdString();
            answer.errNo = row.selectSingleNode(QStringLiteral("/row/col[@name='errno']/@value")).text();
            answer.errMsg = row.selectSingleNode(QStringLiteral("/row/col[@name='errmsg']/@value")).text();
        }
        return answer;
    }

    // A command XML of the name with the options in order.
    static QString Cmd(const QString &sName, const std::vector<std::pair<QString, QString>> &cOptions)
    {
        QString xml = QStringLiteral("<cmd name='") + sName + QStringLiteral("'>");
        for (const auto &[name, value] : cOptions)
            xml += QStringLiteral("<option name='%1' value='%2'/>").arg(name, value);
        return xml + QStringLiteral("</cmd>");
    }

    // The listener of a group as the host hands it out.
    DataChangeListener *Listener(DataChangeIDEnum eId)
    {
        return qobject_cast<DataChangeListener *>(host->GetDataChangeListener(eId));
    }

    FakeScript script;
    FakeDataClasses fakes{script};
    MessageRecorder messages;
    PdsLookupDataMgr *lookup = nullptr;
    CaseLib lib;
};
