// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostDbTestSupport.h"
#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"

#include "PdaeDbAccessEngine.h"
#include "PdsUser.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

#include <memory>

// A host whose engine holds the installed definitions, connected to a seeded firm database of the
// test's backend, for the host's data classes. Nobody is logged on until LogOn.
class HostDataOnFirmDatabase : public HostOnTestDatabase
{
protected:
    HostDataOnFirmDatabase()
        : HostOnTestDatabase(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    // The seeded administrator and the employee behind it.
    static inline const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
    static inline const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");

    void SetUp() override
    {
        DatabaseTest::SetUp();
        conn = std::make_unique<pelk::db::Connection>();
        conn->open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(*conn, QStringLiteral("Erster Zugang 2024"));
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        // As the start-up makes them: one shared listener per group of data-change ids.
        host->Registries().CreateDataChangeListeners();
        ASSERT_NO_FATAL_FAILURE(ConnectHostEngine(*host, database().connectionString()));
    }

    void TearDown() override
    {
        host.reset();
        conn.reset();
        HostOnTestDatabase::TearDown();
    }

    void LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(sUserGUID, sUserID, sEmpGUID))) << user->GetLastError().toStdString();
    }

    // A second host on the same firm database through a connection of its own, with the user logged
    // on in a session of its own ("{SESSION-" sUserID "}"): another user's workstation.
    std::unique_ptr<clsHostObj> OtherSession(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
    {
        auto other = std::make_unique<clsHostObj>();
        other->SetHostOptionObject(&option);
        EXPECT_TRUE(other->prvInitializeGloballyUsedObjects()) << other->GetLastError().toStdString();
        ConnectHostEngine(*other, database().connectionString());
        QObject *object = nullptr;
        other->QueryObject(HOID_USER, object);
        auto *user = qobject_cast<PdsUser *>(object);
        EXPECT_NE(user, nullptr);
        if (user) {
            EXPECT_TRUE(user->Parse(HostFixture::LogOnData(sUserGUID, sUserID, sEmpGUID)))
                << user->GetLastError().toStdString();
        }
        return other;
    }
    void Execute(const QString &sSql, const QVariantList &cValues = {})
    {
        conn->execute(pelk::db::Statement{sSql, cValues});
    }

    // The definition of sName replaced by one read from sFunctionDefXml (a "functiondef" element).
    void ReplaceFunction(const QString &sName, const QString &sFunctionDefXml)
    {
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        ASSERT_TRUE(engine->RemoveFunctionDef(sName)) << engine->GetLastError().toStdString();
        QString report;
        ASSERT_TRUE(engine->LoadFunctionDefsXml(QStringLiteral("<functionlib>") + sFunctionDefXml +
                                                    QStringLiteral("</functionlib>"),
                                                report))
            << report.toStdString() << engine->GetLastError().toStdString();
    }

    std::unique_ptr<pelk::db::Connection> conn;
};
