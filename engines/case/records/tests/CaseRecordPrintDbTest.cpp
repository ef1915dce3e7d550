// SPDX-License-Identifier: GPL-3.0-or-later
// A record dialog's Print through the real host and its window library, on a seeded firm database of
// both backends: the report's function right is asked first, and past it the record's report module
// prints only a stored record, under the right of the record's own case.
#include "CaseRecordTestSupport.h"
#include "MessageRecorder.h"

#include "frmCaseDocTLLog.h"

#include "HostOnTestDatabase.h"
#include "HostTestSupport.h"
#include "clsCmdHandlerLibMgr.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The fixture fills a firm database, starts a host on it, logs the seeded user on and loads the
// built-in libraries; the test then opens the dialog twice and clicks its print button. The dialog
// talks to two partners: a fake record owner, and the real host, which takes the print command.
// Between the rounds only the report's row in s_sys_func differs, so the recorded message shows
// how far the command got. Set-up runs from database rows to host to logon to libraries, and
// teardown goes back the other way.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");
const QString kUser = QStringLiteral("{5EC0D000-0000-0000-0000-0000000000F1}");
const QString kCase = QStringLiteral("{5EC0D000-0000-0000-0000-0000000000CA}");
const QString kReport = QStringLiteral("PelkRptService.CaseTLLog");

class CaseRecordPrintThroughHost : public HostOnTestDatabase
{
protected:
    CaseRecordPrintThroughHost()
        : HostOnTestDatabase(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    void SetUp() override
    {
        // DatabaseTest's own step is called directly, and the rest of the set-up is spelled out
        // below, so that the rows are in the database before the host exists.
        DatabaseTest::SetUp();
        // A fatal assertion inside a helper only leaves that helper; the wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        // The user row that follows carries this guid in emp_guid, and the logon data names the
        // same pair.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E1', '张明', 3)"),
                {kEmpZhang});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'zhangming', '张明', $2, $3)"),
                {kUser, kEmpZhang, kAdminRole});
        ASSERT_NO_FATAL_FAILURE(CreateHost());
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*host->GetPDAEngine(), database().connectionString()),
                  QString());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"))) << lookup->GetLastError().toStdString();
        host->QueryObject(HOID_USER, object);
        ASSERT_TRUE(qobject_cast<PdsUser *>(object)->Parse(
            HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmpZhang)));
        // Only the program's own libraries: the window library answers the report command.
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path()));
        // The case is known to the fake owner only: guid, case number and next document number. No
        // statement in this fixture inserts it into the database.
        owner.cases = {{kCase, QStringLiteral("2026-001"), QStringLiteral("2026-001-007")}};
    }

    void TearDown() override
    {
        // TearDown also runs after a SetUp that stopped early, when there may be no host yet. The
        // libraries are removed while the host is still alive, and the connection is closed before
        // the base class tears down.
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        conn.close();
        HostOnTestDatabase::TearDown();
    }

    // The values fill $1, $2 and so on by position: the user insert binds kUser to $1, kEmpZhang
    // to $2 and kAdminRole to $3.
    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // Separate from the host's engine, which opens the same connection string for itself.
    pelk::db::Connection conn;
    FakeRecordOwner owner;
};

} // namespace

TEST_P(CaseRecordPrintThroughHost, PrintReachesTheReportViewerOnceTheReportsKeyIsSeeded)
{
    // The row looks like a saved record because it has a _guid_, but it is never inserted; the
    // second round depends on that.
    const QString row = RowOf({{QStringLiteral("_guid_"), kRecord},
                               {QStringLiteral("case_guid"), kCase},
                               {QStringLiteral("case_id"), QStringLiteral("2026-001")},
                               {QStringLiteral("charge_emp_guid"), kEmpZhang},
                               {QStringLiteral("from_time"), QStringLiteral("2026-03-04 09:00:00")},
                               {QStringLiteral("to_time"), QStringLiteral("2026-03-04 10:30:00")},
                               {QStringLiteral("subject"), QStringLiteral("管辖异议")},
                               {QStringLiteral("desc"), QStringLiteral("提出异议")},
                               {QStringLiteral("doc_file_type"), QStringLiteral("7")},
                               {QStringLiteral("doc_file_extname"), QStringLiteral("tllog")}});
    struct Row
    {
        const char *name;
        bool seed;
        QString message;
    };
    const Row rows[] = {
        {"no right seeded for the report", false, QStringLiteral("您没有使用该功能的权限。")},
        {"the report's right seeded, the record not stored", true, QStringLiteral("该卷宗不存在。")},
    };
    // Each round deletes the key first, so it starts the same whether or not the seeded firm
    // already holds it. Lower-casing both sides lets kReport match a key stored in any case.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The seed names the key in lower case.
        Execute(QStringLiteral("DELETE FROM s_sys_func WHERE lower(func_uid) = lower($1)"), {kReport});
        if (r.seed)
            Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ('洽谈记录', '99990001', $1)"),
                    {kReport});
        // Declared before the dialog, so the recorder outlives it and also catches messages raised
        // while it is being destroyed.
        MessageRecorder messages;
        frmCaseDocTLLog dialog;
        dialog.SetEvents(&owner);
        dialog.SetHostObj(host.get());
        dialog.SetMode(2);
        dialog.SetData(row);
        dialog.show();
        auto *print = dialog.findChild<QPushButton *>(QStringLiteral("cmdPrint"));
        ASSERT_NE(print, nullptr);
        QTest::mouseClick(print, Qt::LeftButton);
        // The whole list is compared, so a second message fails the test just as a missing one
        // does.
        EXPECT_EQ(messages.texts(), QStringList{r.message});
        EXPECT_TRUE(dialog.isVisible());
        // Both rounds must end before a viewer window is created, with the record dialog still
        // open.
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_NE(window->objectName(), QStringLiteral("frmRptViewer"));
        dialog.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseRecordPrintThroughHost, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
