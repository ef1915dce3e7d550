// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"

#include "clsCmdHandlerLibMgr.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

// The windows of that name on show.
inline QList<QWidget *> shownWindows(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            found.append(w);
    return found;
}

// The widgets of that name on show, the viewers inside the MDI area among them.
inline QList<QWidget *> shownWidgets(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            found.append(w);
    return found;
}

// The end-to-end tests of the host's reports and charts on a seeded firm database of the test's
// backend: the database seeded with the test's rows, the host on the installed engine, a user logged
// on; the report viewers still shown are closed and the libraries removed after each test.
class ReportEndToEndTest : public HostOnTestDatabase
{
protected:
    using HostOnTestDatabase::HostOnTestDatabase;

    using Execute = std::function<void(const QString &sql, const QVariantList &values)>;

    // The user files in the test folder, then the firm database seeded (sAdminPassword: the
    // administrator's) and the test's rows written through a connection of their own.
    void SeedDatabase(const QString &sAdminPassword,
                      const std::function<void(pelk::db::Connection &conn, const Execute &execute)> &cRows)
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, sAdminPassword);
        const Execute execute = [&conn](const QString &sql, const QVariantList &values) {
            conn.execute(pelk::db::Statement{sql, values});
        };
        cRows(conn, execute);
    }

    // The host on the installed engine with the test folder as its configuration folder and the lookup
    // lists there; sReportData (the installed report data), when given, as its system data folder.
    void CreateReportHost(const QString &sReportData = {})
    {
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
        if (!sReportData.isEmpty())
            option.SetOption(QStringLiteral("sysdatafolder"), sReportData, QStringLiteral("general"),
                             QStringLiteral("system"));
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*host->GetPDAEngine(), database().connectionString()),
                  QString());
        ASSERT_NE(LookupDataMgr(), nullptr);
        LookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
    }

    PdsLookupDataMgr *LookupDataMgr()
    {
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        return qobject_cast<PdsLookupDataMgr *>(object);
    }

    // The host's temp folder, made as the program's start makes it.
    void MakeTempFolder(QString &sTemp)
    {
        host->QueryData(QStringLiteral("@tempfolder"), sTemp);
        ASSERT_FALSE(sTemp.isEmpty());
        ASSERT_TRUE(QDir().mkpath(sTemp));
    }

    void LogOn(const QString &sUser, const QString &sID, const QString &sEmp)
    {
        QObject *object = nullptr;
        host->QueryObject(HOID_USER, object);
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(sUser, sID, sEmp))) << user->GetLastError().toStdString();
    }

    void TearDown() override
    {
        for (QWidget *w : shownWindows(QStringLiteral("frmRptViewer")))
            w->close();
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        HostOnTestDatabase::TearDown();
    }
};
