// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopTestSupport.h"

#include "HostTestSupport.h"
#include "TestLibs/desktop/TestDesktopLib.h"

#include "clsCmdHandlerLibMgr.h"
#include "HostMduPelk.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Builds the world a desktop test runs in and takes it down again. SetUp fixes the local clock
// near midday, seeds the firm database and the rows the tests compare with, starts a host on it
// with a user logged on, and loads a recording library. Tests then set that library's answers and
// read back the commands it was sent, both through properties of the library object. The direct
// SQL helpers open connections of their own beside the engine's. Zone and environment have to be
// set before connections and host, and the host has to go before the database does.
const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
// Role of the seeded user. SeedDesktopRows only refers to it and inserts no role of its own.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

// The tail must be the twelve digits of the last group, as nothing checks its length:
// "0000000000E1" gives "{DE5C0000-0000-0000-0000-0000000000E1}".
QString guid(const char *tail)
{
    return QStringLiteral("{DE5C0000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

// A fixed-offset zone in which it is now between 10:00 and 13:00: today's items end at the day's last
// minute and overdue ones lie days back, which holds only when midnight is hours away, at whatever
// hour the test runs. Never UTC itself, so that a reading of the UTC clock in place of the local one
// shows.
QByteArray middayZone()
{
    // At 20:15 UTC the offset is -8 and the zone "Etc/GMT+8", where it is 12:15; at 03:15 UTC it
    // is 9 and "Etc/GMT-9", again 12:15. Offsets run from -11 to 12, and the zone database has an
    // Etc zone for each of them.
    const qint32 hour = QDateTime::currentDateTimeUtc().time().hour();
    qint32 offset = 12 - hour;
    // Only the hour 12 UTC gets here: two hours back makes the local time 10:xx, the lower end of
    // the range.
    if (offset == 0)
        offset = -2;
    // The sign of the Etc names is the POSIX one: "Etc/GMT-3" is three hours ahead of UTC.
    return QByteArray("Etc/GMT") + (offset > 0 ? "-" : "+") + QByteArray::number(std::abs(offset));
}

} // namespace

// These are set during dynamic initialisation, so static objects of other source files cannot
// count on them. Tails ending in 99 are used below for the other employee's rows, which have no
// constant.
const QString DesktopDbTest::kEmp = guid("0000000000E1");
const QString DesktopDbTest::kOtherEmp = guid("0000000000E2");
const QString DesktopDbTest::kUser = guid("0000000000F1");
const QString DesktopDbTest::kCustomer = guid("0000000000C1");
const QString DesktopDbTest::kCaseLed = guid("0000000000A1");
const QString DesktopDbTest::kCaseCreated = guid("0000000000A2");
const QString DesktopDbTest::kCaseOther = guid("0000000000A3");
const QString DesktopDbTest::kCaseClosed = guid("0000000000A4");
const QString DesktopDbTest::kTaskToday = guid("000000000B01");
const QString DesktopDbTest::kTaskDoneToday = guid("000000000B02");
const QString DesktopDbTest::kTaskNoStart = guid("000000000B03");
const QString DesktopDbTest::kTaskNextWeek = guid("000000000B04");
const QString DesktopDbTest::kTaskCancelled = guid("000000000B05");
const QString DesktopDbTest::kTaskOverdue = guid("000000000B06");
const QString DesktopDbTest::kTaskDoneLong = guid("000000000B07");
const QString DesktopDbTest::kAppToday = guid("000000000D01");
const QString DesktopDbTest::kAppOverdue = guid("000000000D02");
const QString DesktopDbTest::kAlertTask = guid("000000000F01");
const QString DesktopDbTest::kAlertApp = guid("000000000F02");

// The local date, hence the date in the zone that SetUp puts into TZ. Asked before SetUp, it can
// be a neighbouring day.
QDate DesktopDbTest::Today()
{
    return QDate::currentDate();
}

// Called from SetUp while the libraries are loaded, not from the constructor, so an override in a
// test class takes effect. Changing its result later has no influence on the loaded library.
QStringList DesktopDbTest::DesktopLibOptions() const
{
    return {};
}

DesktopDbTest::DesktopDbTest() : DatabaseTest(pelk::firmdb::test::seededFirm(kAdminPassword))
{
}

// A failed ASSERT leaves SetUp at once; the test body is then skipped but TearDown still runs, so
// every step here must leave a state that TearDown can undo.
void DesktopDbTest::SetUp()
{
    // The process's local clock (Qt, the SQLite functions) and the PostgreSQL sessions' one (PGTZ) in the
    // same zone, before any connection opens.
    for (const char *name : {"TZ", "PGTZ"}) {
        // The optional keeps "not set" apart from "set to empty": an empty TZ means UTC, a missing
        // one the machine's own zone. The names are literals, so the stored pointers stay valid.
        m_oldZone.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, middayZone());
    }
    // Makes the C library read the new TZ now; localtime_r is not required to look at it by
    // itself.
    tzset();
    DatabaseTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    // The user's files of this host stay in the test's folder.
    for (const char *name : {"PELK_REGISTRY", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        m_oldEnvironment.emplace_back(name, qgetenv(name));
    // Redirected before the host is made, because the "@registry" options and the default data and
    // cache folders follow these variables.
    qputenv("PELK_REGISTRY", (dir.path() + QStringLiteral("/registry.conf")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toLocal8Bit());
    {
        // The block closes the seeding connection before the next step opens its own.
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
    }
    // Done before the host exists, so that whatever the host and its libraries load at their start
    // already finds these rows.
    ASSERT_NO_FATAL_FAILURE(SeedDesktopRows());

    host = std::make_unique<clsHostObj>();
    // The host works on the fixture's own option object, which therefore has to outlive it; tests
    // change settings by writing to that object.
    host->SetHostOptionObject(&option);
    ASSERT_TRUE(host->prvInitializeGloballyUsedObjects()) << host->GetLastError().toStdString();
    option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                     QStringLiteral("general"));
    // An absolute path, so it is taken as it stands and not looked for below the root set above.
    option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    ASSERT_NE(engine, nullptr);
    // An empty string means success; otherwise the returned text appears in the failure message.
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(*engine, database().connectionString()), QString());
    QObject *object = nullptr;
    // The window library downloads its lookup lists at initialisation: into the test's folder.
    host->QueryObject(HOID_LOOKUPDATAMGR, object);
    qobject_cast<PdsLookupDataMgr *>(object)->SetLookupDataFolder(dir.path() + u'/');
    host->QueryObject(HOID_USER, object);
    auto *user = qobject_cast<PdsUser *>(object);
    ASSERT_NE(user, nullptr);
    // The user is logged on from log-on data, without a password check here. The GUIDs are those
    // of the s_user and d_emp rows just seeded, so that queries by user or employee find them.
    ASSERT_TRUE(user->Parse(HostFixture::LogOnData(kUser, QStringLiteral("zhangming"), kEmp)))
        << user->GetLastError().toStdString();

    // The recording library comes first, so that a command it is told to claim is never the others'.
    ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
        *host, dir.path(), HostFixture::LibXml(QStringLiteral("HostTestLibs.TestDesktopLib"), DesktopLibOptions())));
    clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
    // Borrowed from the host's library manager: the pointer is good only while the host lives.
    m_lib = dynamic_cast<QObject *>(libraries->GetModuleObject(QStringLiteral("HostTestLibs.TestDesktopLib")));
    ASSERT_NE(m_lib, nullptr);
    // The answer is a snapshot of the seeded alerts. A test that changes d_pm_alert has to call
    // AlertAnswerXml and Answer again for the desktop to see it.
    const QString alerts = AlertAnswerXml();
    ASSERT_FALSE(alerts.isEmpty());
    Answer(QStringLiteral("pm.getpmdata"), QStringLiteral("success"), alerts);
}

// Undoes SetUp backwards. It also runs after a SetUp that stopped halfway, when host and m_lib may
// still be null and the saved lists short or empty.
void DesktopDbTest::TearDown()
{
    m_lib = nullptr;
    // The host goes first, while its database, its option object and the redirected environment
    // still exist.
    host.reset();
    // The module holds a plain pointer to the option member, which dies with the fixture.
    phost::mduPELK::SetOptionObject(nullptr);
    for (const auto &[name, value] : m_oldEnvironment)
        qputenv(name, value);
    m_oldEnvironment.clear();
    DatabaseTest::TearDown();
    // The clock is put back only after the base class has finished with the database. A variable
    // that was not set before is removed again instead of being left empty.
    for (const auto &[name, value] : m_oldZone) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    m_oldZone.clear();
    tzset();
}

// Uses a connection of its own that closes on return, so the statement stays outside anything the
// host's engine has open.
void DesktopDbTest::Execute(const QString &sSql, const QVariantList &cValues)
{
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    conn.execute(pelk::db::Statement{sSql, cValues});
}

// Goes through the host's engine, unlike Execute, so the installed function definition is what
// gets run.
QString DesktopDbTest::EngineRows(const QString &sFunction, const QStringList &cParams)
{
    PcuGeneralItems params;
    for (const QString &param : cParams) {
        const qsizetype eq = param.indexOf(u'=');
        // Split at the first "=", so a value may contain more of them: "filter=a=b" gives the name
        // "filter" and the value "a=b". Each entry needs at least one.
        params.Add(param.left(eq), param.mid(eq + 1));
    }
    QString xml;
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller gets whatever text is there.
    EXPECT_TRUE(engine->SimpleGetDataItem(sFunction, &params, xml)) << engine->GetLastError().toStdString();
    return xml;
}

// Cases are inserted before the tasks and appointments that name them, and those before their
// alerts.
void DesktopDbTest::SeedDesktopRows()
{
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    const auto run = [&conn](const QString &sql, const QVariantList &values) {
        conn.execute(pelk::db::Statement{sql, values});
    };
    const QDateTime today(Today(), QTime(0, 0));
    const auto at = [&today](qint32 days, qint32 hour, qint32 minute = 0) -> QVariant {
        // Adding seconds to midnight gives the wall-clock time because the zone has no daylight
        // saving: at(-2, 17) is 17:00 two days ago, at(0, 8, 30) is 08:30 today.
        return today.addDays(days).addSecs(hour * 3600 + minute * 60);
    };
    // A null value for absent times and cases; its isNull() is also what turns case_related_flag
    // to 0 below.
    const QVariant none;

    // The user and the right keys of the commands the desktop sends: the keys of the libraries that
    // answer them for real come with those libraries.
    run(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, user_role) "
                       "VALUES ($1, 'zhangming', '张明', $2, $3, 1)"),
        {kUser, kEmp, kAdminRole});
    run(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ('桌面测试命令', '9902', NULL)"), {});
    QStringList commands = TestDesktopLib::DesktopCommands();
    commands.append(QStringLiteral("pm.initpm"));
    // Counts skipped commands too, so the paths may have gaps but never collide: the first command
    // gets "99020001", the twelfth "99020012".
    qint32 n = 0;
    for (const QString &command : std::as_const(commands)) {
        // A key the firm database already seeds (an installed library's command) stays as it is.
        const QString path = QStringLiteral("9902%1").arg(++n, 4, 10, QLatin1Char('0'));
        // Each command is looked up just before its insert, so one that is listed twice also gets
        // a single row.
        if (!conn.execute(pelk::db::Statement{QStringLiteral("SELECT 1 FROM s_sys_func WHERE func_uid = $1"), {command}})
                 ->atEnd())
            continue;
        run(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $1)"), {command, path});
    }

    run(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_initials, emp_type) VALUES "
                       "($1, 'E1', '张明', 'ZM', 3), ($2, 'E2', '李华', 'LH', 3)"),
        {kEmp, kOtherEmp});
    run(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, customer_flag) VALUES ($1, 'K1', $2, 1)"),
        {kCustomer, QStringLiteral("华南贸易有限公司")});
    const auto addCase = [&run](const QString &guid, const QString &id, const QString &name, qint64 status,
                                const QString &lead, const QString &creator) {
        run(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, charge_emp_guid, "
                           "create_emp_guid) VALUES ($1, $2, $3, $4, 1, $5, $6)"),
            {guid, id, name, status, lead, creator});
    };
    // The first two cases keep the roles apart: the user leads one without having created it and
    // created the other without leading it. A list that looks at one column only therefore loses
    // one of them. The third has neither tie, the closed one both.
    addCase(kCaseLed, QStringLiteral("2024-民-0001"), QStringLiteral("张明主办的合同纠纷"), 30, kEmp, kOtherEmp);
    addCase(kCaseCreated, QStringLiteral("2024-民-0002"), QStringLiteral("张明立案的劳动争议"), 20, kOtherEmp, kEmp);
    addCase(kCaseOther, QStringLiteral("2024-民-0003"), QStringLiteral("李华的房屋租赁纠纷"), 30, kOtherEmp, kOtherEmp);
    addCase(kCaseClosed, QStringLiteral("2023-民-0009"), QStringLiteral("张明已结的借款纠纷"), 40, kEmp, kEmp);

    // The employee is entered as owner and creator alike, and case_related_flag follows from
    // whether a case is given.
    const auto task = [&run](const QString &guid, const QString &emp, qint64 status, const QString &subject,
                             const QVariant &from, const QVariant &to, const QVariant &caseGuid = {},
                             const QVariant &customer = {}) {
        run(QStringLiteral("INSERT INTO d_pm_task (_guid_, emp_guid, create_emp_guid, task_status, task_priority, "
                           "task_subject, task_from_time, task_to_time, case_guid, customer_guid, case_related_flag) "
                           "VALUES ($1, $2, $2, $3, 0, $4, $5, $6, $7, $8, $9)"),
            {guid, emp, status, subject, from, to, caseGuid, customer, qint64(caseGuid.isNull() ? 0 : 1)});
        // Stored finished now: finished at their planned end, as the firm's history.
        run(QStringLiteral("UPDATE d_pm_task SET task_finish_time = COALESCE(task_to_time, task_from_time) "
                           "WHERE _guid_ = $1 AND task_status IN (2, -100)"),
            {guid});
    };
    // Today's items end at the day's last minute, so that they are not overdue whenever the test runs.
    task(kTaskToday, kEmp, 0, QStringLiteral("起草起诉状"), at(0, 9), at(0, 23, 59), kCaseLed, kCustomer);
    // Its finish time becomes 08:30 today, the planned end.
    task(kTaskDoneToday, kEmp, 2, QStringLiteral("整理证据目录"), at(0, 8), at(0, 8, 30), kCaseLed);
    // With neither start nor end, this one shows what lists make of missing times. It also belongs
    // to no case.
    task(kTaskNoStart, kEmp, 1, QStringLiteral("研究类案判例"), none, none);
    task(kTaskNextWeek, kEmp, 0, QStringLiteral("准备质证意见"), at(7, 9), at(7, 11), kCaseCreated);
    task(kTaskCancelled, kEmp, -100, QStringLiteral("取消的会见"), at(0, 11), at(0, 12));
    // The planned end is two days back, so it is overdue at whatever hour the test runs.
    task(kTaskOverdue, kEmp, 0, QStringLiteral("提交代理词"), at(-3, 9), at(-2, 17), kCaseLed);
    task(kTaskDoneLong, kEmp, 2, QStringLiteral("归还借阅材料"), at(-10, 9), at(-10, 10));
    // Lies on the same day as the user's own tasks, so it turns up in their lists as soon as a
    // query forgets the employee.
    task(guid("000000000B99"), kOtherEmp, 0, QStringLiteral("李华的任务"), at(0, 9), at(0, 10), kCaseOther);

    const auto app = [&run](const QString &guid, const QString &emp, qint64 status, const QString &subject,
                            const QString &place, const QVariant &from, const QVariant &to, const QVariant &caseGuid) {
        run(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, emp_guid, create_emp_guid, app_status, app_subject, "
                           "app_place, app_from_time, app_to_time, case_guid, case_related_flag) "
                           "VALUES ($1, $2, $2, $3, $4, $5, $6, $7, $8, $9)"),
            {guid, emp, status, subject, place, from, to, caseGuid, qint64(caseGuid.isNull() ? 0 : 1)});
    };
    // At 14:00 it has not begun yet when the test starts, since the zone puts the start of the
    // test before 13:00.
    app(kAppToday, kEmp, 0, QStringLiteral("与委托人会谈"), QStringLiteral("第一会议室"), at(0, 14), at(0, 23, 59),
        kCaseCreated);
    app(kAppOverdue, kEmp, 1, QStringLiteral("法院立案"), QStringLiteral("市中级人民法院"), at(-1, 10), at(-1, 11),
        none);
    // Overdue like kAppOverdue, so only the employee keeps it out of the user's overdue list.
    app(guid("000000000D99"), kOtherEmp, 0, QStringLiteral("李华的开庭"), QStringLiteral("第三法庭"), at(-2, 9),
        at(-2, 10), kCaseOther);

    // Type 2 goes with the task and 3 with the appointment, and ref_guid and event_guid both name
    // that item. Each alert is 15 minutes ahead of its event: 08:45 has passed when the test
    // starts, 13:45 has not.
    run(QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, ref_guid, event_guid, case_guid, "
                       "alert_time, event_time, event_desc, alert_status) VALUES "
                       "($1, $2, 2, $3, $3, $4, $5, $6, $7, 0), ($8, $2, 3, $9, $9, $10, $11, $12, $13, 0)"),
        {kAlertTask, kEmp, kTaskToday, kCaseLed, at(0, 8, 45), at(0, 9), QStringLiteral("起草起诉状"), kAlertApp,
         kAppToday, kCaseCreated, at(0, 13, 45), at(0, 14), QStringLiteral("与委托人会谈")});
}

// Reads the table directly and builds the text itself, so the canned answer does not depend on the
// host. Alerts of status 2 are left out, and the order by time puts kAlertTask before kAlertApp.
QString DesktopDbTest::AlertAnswerXml()
{
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    auto rs = conn.execute(pelk::db::Statement{
        QStringLiteral("SELECT _guid_, read_flag, popup_flag, event_guid, ref_guid, case_guid, contact_guid, "
                       "alert_type, pelk_datetimetext(alert_time) AS alert_time, "
                       "pelk_datetimetext(event_time) AS event_time, event_desc "
                       "FROM d_pm_alert WHERE emp_guid = $1 AND alert_status <> 2 ORDER BY alert_time"),
        {kEmp}});
    PcuDataset set;
    set.AddData(QStringLiteral("D"));
    for (; !rs->atEnd(); rs->moveNext()) {
        PcuGeneralItems row;
        for (qint32 i = 0; i < rs->fieldCount(); ++i) {
            // The icon column has no counterpart in the table; it is added empty just before the
            // type.
            if (rs->field(i).name() == u"alert_type")
                row.Add(QStringLiteral("alert_type_icon"), QString());
            row.Add(rs->field(i).name(), rs->field(i).value().toString());
        }
        QString xml;
        // One row that cannot be written spoils the whole answer; SetUp takes the empty text as a
        // failure.
        if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col")) || !set.AddDataRow(QStringLiteral("D"), xml))
            return {};
    }
    QString data;
    set.GetData(QStringLiteral("D"), data);
    return data;
}

// Writes numbered entries that start at 1: two cases give count=2, case1, name1, case2, name2. A
// failure inside only leaves this method, so a caller wraps it in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void DesktopDbTest::SetCaseHistory(const QStringList &cCaseGUIDs)
{
    PcuGeneralItems cases;
    cases.Add(QStringLiteral("count"), QString::number(cCaseGUIDs.size()));
    for (qsizetype i = 0; i < cCaseGUIDs.size(); ++i) {
        cases.Add(QStringLiteral("case") + QString::number(i + 1), cCaseGUIDs.at(i));
        cases.Add(QStringLiteral("name") + QString::number(i + 1), QStringLiteral("卷宗") + QString::number(i + 1));
    }
    QString xml;
    ASSERT_TRUE(cases.Save(xml, QStringLiteral("group"), QStringLiteral("option")));
    // The old group goes first, so that no case2 or case3 of a longer earlier list can remain
    // behind a shorter one.
    option.RemoveOptionGroup(QStringLiteral("user_log"), QStringLiteral("case"));
    ASSERT_TRUE(option.SetGroupOptions(xml, QStringLiteral("user_log"), QStringLiteral("case")))
        << option.GetLastError().toStdString();
}

// Returns a copy of the list as it is now; call it again after further commands. Without a library
// it is empty.
QStringList DesktopDbTest::SentCommands() const
{
    return m_lib ? m_lib->property("commands").toStringList() : QStringList();
}

QStringList DesktopDbTest::SentNames() const
{
    return m_lib ? m_lib->property("names").toStringList() : QStringList();
}

// Empties both lists together, so that the same index keeps meaning the same command in each.
// Needs the library to be loaded.
void DesktopDbTest::ClearSent()
{
    m_lib->setProperty("commands", QStringList());
    m_lib->setProperty("names", QStringList());
}

// Replaces result, answer and error together, so no text of an earlier call survives.
void DesktopDbTest::Answer(const QString &sCommand, const QString &sResult, const QString &sAnswer,
                           const QString &sError)
{
    const QString name = sCommand.toLower();
    // The keys carry the lower-case command name, so "PM.GetPMData" and "pm.getpmdata" set the
    // same entry, "result.pm.getpmdata".
    m_lib->setProperty((QStringLiteral("result.") + name).toUtf8().constData(), sResult);
    m_lib->setProperty((QStringLiteral("answer.") + name).toUtf8().constData(), sAnswer);
    m_lib->setProperty((QStringLiteral("error.") + name).toUtf8().constData(), sError);
}

// An index outside the list yields an empty text instead of failing, so an empty result can mean
// no such command as well as no such option. Check the number of SentNames where that matters.
QString DesktopDbTest::SentOption(qint32 nIndex, const QString &sOption) const
{
    PcuGeneralItems command;
    if (!command.Parse(SentCommands().value(nIndex)))
        return {};
    return command.GetItemValueByName(sOption);
}
