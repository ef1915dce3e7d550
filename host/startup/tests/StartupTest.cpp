// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program as a user meets it: an installation in a temporary folder (the installed
// configuration, skin and function definitions), a seeded firm database on either backend, the real
// logon dialog typed into, the splash window's status lines, commands, log-off, log-on as another
// user and exit; then the start-up failures.
#include "HostStartup.h"
#include "HostStartupProbe.h"
#include "clsHostObj.h"
#include "mdiMain.h"
#include "HostWindowFactory.h"
#include "mduMain.h"
#include "HostMduPelk.h"

#include "IPdaeDataAccess.h"
#include "IPdsDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdsDatabaseFault.h"
#include "PdsDialogs.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"
#include "frmLogon.h"

#include "PcuOption.h"
#include "PucSectionPanel.h"

#include "IPelkSkin.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbStatement.h"
#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"
#include "PelkMessage.h"
#include "PelkPassword.h"
#include "SeededFirmDatabase.h"

#include "InstalledProgramTestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QLockFile>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using pelk::db::test::Backend;
using pelk::db::test::DatabaseTest;
using installedtest::AgreeingUser;
using installedtest::LogonTypist;
using installedtest::connectionValue;
using installedtest::grab;

namespace {

const QString kAdminPassword = QStringLiteral("Erster Zugang 2024");
const QString kClerkID = QStringLiteral("zhangsan");
const QString kClerkGUID = QStringLiteral("{0D2B5E0C-7F31-4C7A-9E1B-2C6A4F3D8E01}");
const QString kClerkPassword = QStringLiteral("qiuju-1992");
const QString kDefaultSkin = QStringLiteral("{C92BBB76-0077-4904-B163-3DCA1676BB76}");

// The lookup cache's data access with the names of the functions it runs written down.
class NamingDataAccess : public IPdsDataAccess
{
public:
    explicit NamingDataAccess(IPdsDataAccess &inner)
        : m_inner(inner)
    {
    }

    QStringList run;

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override
    {
        run.append(QStringLiteral("RunFunction"));
        return m_inner.RunFunction(sXmlParam, sXmlResult);
    }
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override
    {
        run.append(QStringLiteral("RunTransaction"));
        return m_inner.RunTransaction(sXmlTrans, sXmlResult);
    }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override
    {
        run.append(sFuncName);
        return m_inner.SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRowOnly);
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override
    {
        run.append(sFuncName);
        return m_inner.SimpleUpdateDataItem(sFuncName, cParams, sDataXml);
    }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override
    {
        run.append(sFuncName);
        return m_inner.SimpleExecuteSQL(sFuncName, cParams, sDataXml, bFirstRow);
    }
    bool IsFunctionDefined(const QString &sFunctionName) const override { return m_inner.IsFunctionDefined(sFunctionName); }
    bool IsConnectionOK() const override { return m_inner.IsConnectionOK(); }
    void DisConnect() override { m_inner.DisConnect(); }
    void RaiseLastError() const override { m_inner.RaiseLastError(); }

private:
    IPdsDataAccess &m_inner;
};

// Writes down every status line the splash window paints.
class SplashWatcher : public QObject
{
public:
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }

    QStringList lines;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"lblStatus") {
            const QString text = static_cast<QLabel *>(watched)->text();
            if (lines.isEmpty() || lines.last() != text)
                lines.append(text);
        }
        return false;
    }
};

// Tells whether a window of the given object name has painted.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(const QString &sName)
        : m_name(sName)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatcher() override { qApp->removeEventFilter(this); }

    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == m_name)
            painted = true;
        return false;
    }

private:
    QString m_name;
};

// A seeded firm database, an installation that points at it and a private world for the user's
// files and the registry.
class StartupTest : public DatabaseTest
{
protected:
    StartupTest() : DatabaseTest(pelk::firmdb::test::seededFirm(kAdminPassword)) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_install.emplace();
        m_install->MakeWorld(database().folder());
        SeedDatabase();
        ASSERT_NO_FATAL_FAILURE(m_install->Install(database().connectionString(), isSqlite()));
        root = m_install->root;
        share = m_install->share;
    }

    void TearDown() override
    {
        m_install.reset();
        // Windows closed by the run go before the next test looks at the screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DatabaseTest::TearDown();
    }

    void SeedDatabase()
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, kAdminPassword);
        // A clerk of the firm with the ordinary users' role.
        const QString emp = QStringLiteral("{5C1E7B2A-3D4F-4A6B-8C9D-0E1F2A3B4C5D}");
        conn.execute(pelk::db::Statement{QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, '0007', '张三', 3)"),
                                         {emp}});
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, password_hash, emp_guid, role_guid, user_role, "
                           "obsolete_flag) VALUES ($1, $2, '张三', $3, $4, '{73206130-480E-4E13-8761-0FF98547B382}', 0, 0)"),
            {kClerkGUID, kClerkID, pelk::crypto::hashPassword(kClerkPassword), emp}});
    }

    // Replaces the function-definition files the main configuration file lists.
    void ListFunctionFiles(const QStringList &files)
    {
        const QString file = share + QStringLiteral("config/main.cfg");
        PcuOption config;
        ASSERT_TRUE(config.LoadOption(file)) << config.GetLastError().toStdString();
        config.RemoveOptionGroup(QStringLiteral("main"), QStringLiteral("functionlib"));
        for (const QString &name : files)
            config.SetOption(QFileInfo(name).completeBaseName(), name, QStringLiteral("main"), QStringLiteral("functionlib"));
        ASSERT_TRUE(config.SaveOption(file)) << config.GetLastError().toStdString();
    }

    // Runs the program's entry as the desktop would; the typist answers the logon dialog.
    int RunMain()
    {
        PdsDialogs dialogs;
        HostWindowFactory windows;
        return phost::mduMain::Main(&dialogs, &windows);
    }

    QString root;
    QString share;

private:
    std::optional<installedtest::ProgramInstallation> m_install;
};

// The windows left on the screen, by class name.
QStringList windowsLeft()
{
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets())
        names.append(QString::fromLatin1(widget->metaObject()->className()));
    return names;
}

QString fileText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A file's bytes, nothing for a file that does not exist.
std::optional<QByteArray> fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// File modes bind this thread as they bind an ordinary user, also when the tests run as root, whose
// capabilities would read and write through any mode: the thread sets those capabilities aside while
// the object lives (an ordinary user has none to set aside).
class FileModesBind
{
public:
    FileModesBind()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct bound[2] = {m_saved[0], m_saved[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            bound[capability / 32].effective &= ~(1U << (capability % 32));
        m_bound = syscall(SYS_capset, &m_header, bound) == 0;
    }
    ~FileModesBind()
    {
        if (m_bound)
            syscall(SYS_capset, &m_header, m_saved);
    }
    FileModesBind(const FileModesBind &) = delete;
    FileModesBind &operator=(const FileModesBind &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_bound = false;
};

// A firm database file as an older program made it: the scripts before the generated keys (0010) run,
// so that a log-on fails on the session's number, the firm seeded; its bytes, and the version it
// records.
std::pair<QByteArray, qint32> olderFirmDatabase(const QString &folder)
{
    using pelk::firmdb::FirmDbScriptSet;
    const FirmDbScriptSet current = FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("schema")));
    const QString scripts = folder + QStringLiteral("/older-schema");
    EXPECT_TRUE(pelk::firmdb::test::copyScriptsBefore(current, 10, scripts));
    // The seed of that time: the files before the document types' viewer codes (0005).
    const QString seed = folder + QStringLiteral("/older-seed");
    EXPECT_TRUE(pelk::firmdb::test::copyScriptsBefore(
        FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("seed"))), 5, seed));
    const QString file = folder + QStringLiteral("/older.db");
    pelk::db::Connection::createSqliteDatabase(file);
    qint32 version = 0;
    {
        pelk::db::Connection conn;
        conn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        pelk::firmdb::FirmDatabase older(conn);
        older.upgrade(FirmDbScriptSet::load(scripts));
        pelk::firmdb::FirmSeedSettings settings;
        settings.FirmName = QStringLiteral("鹭汀测试律师事务所");
        settings.AdminPassword = kAdminPassword;
        older.seed(FirmDbScriptSet::load(seed), settings);
        version = older.recordedVersion();
    }
    return {fileBytes(file).value_or(QByteArray()), version};
}

// An SQLite database of some other program: a table, no firm.
QByteArray otherDatabase(const QString &folder)
{
    const QString file = folder + QStringLiteral("/other.db");
    pelk::db::Connection::createSqliteDatabase(file);
    {
        pelk::db::Connection conn;
        conn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        conn.execute(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, note TEXT)"));
    }
    return fileBytes(file).value_or(QByteArray());
}

TEST_P(StartupTest, StartsLogsOnSwitchesUserAndExits)
{
    AgreeingUser user;
    SplashWatcher splash;
    LogonTypist typist;
    PdsDialogs dialogs;
    PcuOption option;
    clsHostObj host;
    host.SetHostOptionObject(&option);
    host.SetUserDialogs(&dialogs);

    ASSERT_TRUE(host.Initialize()) << host.GetLastError().toStdString();
    // The skin used last is no longer installed: the first skin of the list takes its place.
    option.SetOption(QStringLiteral("lastskin"), QStringLiteral("{00000000-0000-0000-0000-00000000DEAD}"),
                     QStringLiteral("main_log"), QStringLiteral("history"));
    typist.Arm(QStringLiteral("admin"), kAdminPassword);
    ASSERT_TRUE(host.InitializeUI()) << host.GetLastError().toStdString() << user.texts.join(u'|').toStdString();
    EXPECT_TRUE(typist.done());
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join(u'|').toStdString();

    // The first line names the computer; the definitions, the database, the command libraries and
    // the skins are readied once the logon window stands, so the splash shows no line of theirs.
    ASSERT_FALSE(splash.lines.isEmpty());
    EXPECT_EQ(splash.lines.first(), QStringLiteral("Initializing ...") + phost::mduPELK::GetComputerName());
    EXPECT_EQ(splash.lines.mid(1), QStringList{QStringLiteral("配置系统界面，应用皮肤...")});

    // Logged on, the main window shown with the user, the firm's name recorded for the next splash.
    auto *form = qobject_cast<mdiMain *>(host.GetHostForm());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblUser"))->text(), QStringLiteral("系统管理员[admin]"));
    EXPECT_EQ(option.GetOption(QStringLiteral("customer"), QStringLiteral("main_log"), QStringLiteral("history")),
              QStringLiteral("鹭汀测试律师事务所"));
    ASSERT_NE(host.GetCurrentSkin(), nullptr);
    EXPECT_EQ(host.GetCurrentSkin()->SkinID().toUpper(), kDefaultSkin);
    // The panes, skinned while the logon window stood, have their pictures once the log-on is over.
    auto *searchBar = form->findChild<QWidget *>(QStringLiteral("frmPanelToolbar"));
    ASSERT_NE(searchBar, nullptr);
    auto *searchBack = searchBar->findChild<QLabel *>(QStringLiteral("imgBg"));
    ASSERT_NE(searchBack, nullptr);
    EXPECT_FALSE(searchBack->pixmap().isNull());
    EXPECT_EQ(option.GetOption(QStringLiteral("lastskin"), QStringLiteral("main_log"), QStringLiteral("history")).toUpper(),
              kDefaultSkin);
    form->resize(1024, 640);
    grab(form, "main");

    // The start-up's definitions stay as loaded; files are read into columns from this run's temp
    // folder; modules get the calling members only.
    PdaeDbAccessEngine *engine = host.GetPDAEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->IsFunctionDefsSealed());
    QString report;
    EXPECT_FALSE(engine->LoadFunctionDefsXml(
        QStringLiteral("<lib><functiondef name='pco.AccValidateFun'><function name='public.getdata'>"
                       "<param name='sql'>SELECT 0 AS result_code</param></function></functiondef></lib>"),
        report));
    EXPECT_EQ(engine->TempFolder(), phost::mduPELK::GetTempFolder());
    QObject *access = nullptr;
    ASSERT_TRUE(host.QueryObject(HOID_PDAENGINE, access));
    EXPECT_NE(qobject_cast<IPdaeDataAccess *>(access), nullptr);
    EXPECT_EQ(qobject_cast<PdaeDbAccessEngine *>(access), nullptr);

    // A command through the program's own library, right check included.
    EXPECT_TRUE(host.RunCmd(QStringLiteral("<cmd name='ui.setskin'><option name='guid' value='") + kDefaultSkin.toLower() +
                            QStringLiteral("'/></cmd>")))
        << host.GetLastError().toStdString();
    EXPECT_FALSE(host.RunCmd(QStringLiteral("<cmd name='ui.setskin'><option name='guid' value='{nope}'/></cmd>")));
    EXPECT_EQ(host.GetLastError(), QStringLiteral("Invalid Skin ID specified."));

    // A temp file of this run goes at exit.
    const QString tempFile = host.GenerateTempFilename(QStringLiteral("txt"));
    QFile(tempFile).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFileInfo::exists(tempFile));
    const QString tempFolder = phost::mduPELK::GetTempFolder();
    const QString mainHistory = phost::mduPELK::GetMainHistoryFile();
    QObject *object = nullptr;
    host.QueryObject(HOID_USER, object);
    auto *current = qobject_cast<PdsUser *>(object);
    ASSERT_NE(current, nullptr);
    const QString adminHistory = phost::mduPELK::GetUserHistoryFile(current->UserGUID());

    // Log off and on as the clerk: the admin's history is written, the dialog offers the last user.
    typist.Arm(kClerkID, kClerkPassword);
    // Through the main window's menu, as a user does it.
    QAction *logOff = form->findChild<QAction *>(QStringLiteral("ui.logoff"));
    ASSERT_NE(logOff, nullptr);
    logOff->trigger();
    EXPECT_TRUE(typist.done());
    EXPECT_EQ(typist.seenUID, QStringLiteral("admin"));
    EXPECT_EQ(current->UserID(), kClerkID);
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblUser"))->text(), QStringLiteral("张三[zhangsan]"));
    EXPECT_TRUE(QFileInfo::exists(adminHistory)) << adminHistory.toStdString();

    // Exit: the closing question is answered Yes, the host shuts down.
    QSignalSpy finished(&host, &clsHostObj::Finished);
    form->findChild<QAction *>(QStringLiteral("ui.exit"))->trigger();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(user.texts.contains(QStringLiteral("确实要退出系统吗？"))) << user.texts.join(u'|').toStdString();
    EXPECT_TRUE(fileText(mainHistory).contains(kClerkID)) << mainHistory.toStdString();
    EXPECT_TRUE(QFileInfo::exists(phost::mduPELK::GetUserHistoryFile(kClerkGUID)));
    EXPECT_FALSE(QFileInfo::exists(tempFile));
    EXPECT_TRUE(QDir(tempFolder).isEmpty()) << QDir(tempFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u' ').toStdString();

    // After the first run and a log-off, the user's folders and every file in them are the user's alone:
    // the lookup cache lists the firm's people, the histories what each user worked on.
    const auto mode = [](const QString &path) {
        struct stat st{};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8)
                                                                      : QStringLiteral("missing");
    };
    const QString lookupFolder = phost::mduPELK::GetLookupDataFolder();
    const QString userFolder = phost::mduPELK::GetUserDataFolder();
    for (const QString &folder : {phost::mduPELK::GetAppDataFolder(), lookupFolder, userFolder, QFileInfo(adminHistory).path(),
                                  phost::mduPELK::GetUserFolder(kClerkGUID), tempFolder, QFileInfo(QDir::cleanPath(tempFolder)).path()})
        EXPECT_EQ(mode(folder), QStringLiteral("700")) << folder.toStdString();
    QStringList files;
    for (const QString &folder : {lookupFolder, userFolder}) {
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files.append(QDir::cleanPath(it.next()));
    }
    for (const QString &file : {phost::mduPELK::GetLookupDataInfoFile(), mainHistory, adminHistory,
                                phost::mduPELK::GetUserHistoryFile(kClerkGUID)})
        EXPECT_TRUE(files.contains(QDir::cleanPath(file))) << file.toStdString() << " not in " << files.join(u' ').toStdString();
    for (const QString &file : files)
        EXPECT_EQ(mode(file), QStringLiteral("600")) << file.toStdString();
}

// The visible top-level windows of a class.
int shownWindows(const char *className)
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->isVisible() && widget->inherits(className) ? 1 : 0;
    return count;
}

TEST_P(StartupTest, LogOffLeavesNothingOfTheUserBehind)
{
    AgreeingUser user;
    LogonTypist typist;
    PdsDialogs dialogs;
    PcuOption option;
    clsHostObj host;
    host.SetHostOptionObject(&option);
    host.SetUserDialogs(&dialogs);
    ASSERT_TRUE(host.Initialize()) << host.GetLastError().toStdString();
    typist.Arm(QStringLiteral("admin"), kAdminPassword);
    ASSERT_TRUE(host.InitializeUI()) << host.GetLastError().toStdString() << user.texts.join(u'|').toStdString();
    auto *form = qobject_cast<mdiMain *>(host.GetHostForm());
    ASSERT_NE(form, nullptr);

    // The administrator's session: his 系统管理 group, a search typed, an alert window of his open.
    auto *side = form->findChild<PucSectionPanel *>(QStringLiteral("tspSide"));
    auto *search = form->findChild<QLineEdit *>(QStringLiteral("txtContent"));
    ASSERT_TRUE(side && search);
    const auto systemGroupShown = [side] {
        for (qint32 i = 1; i <= side->SectionCount(); ++i) {
            if (side->Section(i)->Caption() == u"系统管理")
                return side->Section(i)->Visible();
        }
        ADD_FAILURE() << "no 系统管理 group";
        return false;
    };
    EXPECT_TRUE(systemGroupShown());
    search->setText(QStringLiteral("管理员查过的案子"));
    const QString alert = QStringLiteral("{A1E70000-0000-0000-0000-000000000001}");
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{
            QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, alert_time, event_desc, alert_desc) "
                           "SELECT $1, emp_guid, 1, $2, '管理员的提醒', '只给管理员看' FROM s_user WHERE user_id = 'admin'"),
            {alert, QDateTime::currentDateTime().addSecs(-60)}});
    }
    EXPECT_TRUE(host.RunCmd(QStringLiteral("<cmd name='pm.getpmalertitem'><option name='_guid_' value='") + alert +
                            QStringLiteral("'/><option name='alert_type' value='1'/>"
                                           "<option name='event_desc' value='管理员的提醒'/></cmd>")))
        << host.GetLastError().toStdString();
    EXPECT_EQ(shownWindows("frmPMAlertItem"), 1);

    // Log off through the menu and on as the clerk.
    typist.Arm(kClerkID, kClerkPassword);
    form->findChild<QAction *>(QStringLiteral("ui.logoff"))->trigger();
    ASSERT_TRUE(typist.done());
    EXPECT_EQ(typist.seenUserLine, QStringLiteral("未登录：请用户登录"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownWindows("frmPMAlertItem"), 0) << "the administrator's alert window";
    EXPECT_FALSE(systemGroupShown()) << "the clerk has no right to the system's management";
    EXPECT_NE(search->text(), QStringLiteral("管理员查过的案子"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblUser"))->text(), QStringLiteral("张三[zhangsan]"));

    QSignalSpy finished(&host, &clsHostObj::Finished);
    form->findChild<QAction *>(QStringLiteral("ui.exit"))->trigger();
    ASSERT_TRUE(finished.wait(5000));
}

// The definitions and the connection may be readied on a thread of their own while the windows are
// made: the steps then answer as if they had done the work in their place, and a start that stops at
// the definitions never opens the database.
TEST_P(StartupTest, WorkReadiedAheadAnswersAsTheStepsThemselves)
{
    QFile bad(share + QStringLiteral("funclib/bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<functionlib><functiondef name='case.base'><function name='public.nothing'>"
              "<param name='sql' value='SELECT 1'/></function></functiondef></functionlib>");
    bad.close();
    struct Row
    {
        const char *name;
        bool badFile;
        bool ahead;
    };
    const std::vector<Row> rows = {
        {"definitions in place", false, false},
        {"definitions ahead", false, true},
        {"failing definitions in place", true, false},
        {"failing definitions ahead", true, true},
    };
    // What the definitions step recorded, per file list, without and with the work ahead.
    QMap<bool, QString> stepErrors;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(ListFunctionFiles(
            row.badFile ? QStringList{QStringLiteral("pco.xml"), QStringLiteral("bad.xml"), QStringLiteral("user.xml")}
                        : QStringList{QStringLiteral("pco.xml"), QStringLiteral("user.xml"), QStringLiteral("lookup.xml")}));
        PcuOption option;
        clsHostObj host;
        host.SetHostOptionObject(&option);
        ASSERT_TRUE(host.Initialize()) << host.GetLastError().toStdString();
        PdaeDbAccessEngine *engine = host.GetPDAEngine();
        ASSERT_NE(engine, nullptr);
        if (row.ahead) {
            host.Startup().BeginLoadingFunctionDefs();
            host.Startup().WaitForAheadWork();
        }
        const bool loaded = host.Startup().LoadFunctionDefs();
        EXPECT_EQ(loaded, !row.badFile) << host.GetLastError().toStdString();
        EXPECT_EQ(engine->IsFunctionDefsSealed(), !row.badFile);
        EXPECT_TRUE(engine->IsFunctionDefined(QStringLiteral("pco.AccValidateFun")));
        if (row.badFile) {
            EXPECT_TRUE(host.GetLastError().contains(QStringLiteral("bad.xml：case.base："))) << host.GetLastError().toStdString();
            EXPECT_FALSE(engine->IsConnectionOK());
            stepErrors[row.ahead] = host.GetLastError();
            continue;
        }
        // Opened ahead or now, the connection serves the calls.
        ASSERT_TRUE(host.Startup().ConnectDatabase()) << host.GetLastError().toStdString();
        EXPECT_TRUE(engine->IsConnectionOK());
        EXPECT_TRUE(host.Startup().LoadLookupData()) << host.GetLastError().toStdString();
        EXPECT_TRUE(host.Startup().DownloadSysSettings()) << host.GetLastError().toStdString();
    }
    EXPECT_EQ(stepErrors.value(true), stepErrors.value(false));
}

// The host's lists and every command library's lists are checked against one reading of the tables'
// change times; the refresh at the log-on reads them anew.
TEST_P(StartupTest, OneReadingOfTheChangeTimesServesTheWholeStart)
{
    PcuOption option;
    clsHostObj host;
    host.SetHostOptionObject(&option);
    ASSERT_TRUE(host.Initialize()) << host.GetLastError().toStdString();
    PdsLookupDataMgr *lookup = host.GetLookupDataMgr();
    ASSERT_NE(lookup, nullptr);
    NamingDataAccess naming(*host.GetPDAEngine());
    std::vector<HostStartup::Step> steps = host.Startup().UiSteps();
    const auto status = [&](const QString &line) {
        if (line == u"载入常用查询数据缓存...")
            lookup->SetDBAccessEngine(&naming);
    };
    ASSERT_TRUE(HostStartup::RunSteps(steps, status)) << host.GetLastError().toStdString();
    const auto readings = [&naming] {
        return naming.run.filter(QRegularExpression(QStringLiteral("^pco\\.get(all)?tableupdateinfo$")));
    };
    EXPECT_EQ(readings(), QStringList{QStringLiteral("pco.getalltableupdateinfo")});
    // The new user's cache had every list fetched after that reading.
    EXPECT_EQ(naming.run.indexOf(QStringLiteral("pco.getalltableupdateinfo")), 0) << naming.run.join(u' ').toStdString();
    EXPECT_GT(naming.run.size(), 1) << naming.run.join(u' ').toStdString();
    QString settings;
    EXPECT_TRUE(lookup->GetLookupDataXml(QStringLiteral("s_sys_config"), settings)) << lookup->GetLastError().toStdString();

    // Released at the end of the libraries' start, though the steps still exist.
    naming.run.clear();
    EXPECT_TRUE(host.Startup().RefreshLookupData());
    EXPECT_EQ(readings(), QStringList{QStringLiteral("pco.getalltableupdateinfo")});
    lookup->SetDBAccessEngine(host.GetPDAEngine());
}

// A firm database that has not run the program's last schema script: the start ends before the
// log-on with the upgrade to run, though every table the log-on reads is there.
TEST_P(StartupTest, ADatabaseBehindTheProgramsSchemaEndsTheStartWithTheUpgradeToRun)
{
    const qint32 required = PdsDatabaseFault::RequiredVersion();
    ASSERT_GT(required, 1);
    qint64 recorded = 0;
    {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{QStringLiteral("DELETE FROM s_schema_version WHERE version = $1"), {qint64(required)}});
        auto rs = conn.execute(QStringLiteral("SELECT MAX(version) FROM s_schema_version"));
        recorded = rs->field(0).value().toLongLong();
    }
    ASSERT_LT(recorded, required);
    const QString versions = QStringLiteral("系统数据库的结构版本（%1）低于本程序要求的版本（%2）").arg(recorded).arg(required);
    const QString file = connectionValue(database().connectionString(), QStringLiteral("Data Source"));
    // A server's connection may hold a password: the command is named without it.
    const QString expected = isSqlite()
        ? QString(versions + QStringLiteral("：") + file +
              QStringLiteral("\n请先备份该文件，再运行 pelkdb upgrade \"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file +
              QStringLiteral("\" 升级数据库。"))
        : QString(versions + QStringLiteral("。\n请先备份数据库，再用建立该数据库时的连接运行 pelkdb upgrade 升级数据库。"));
    AgreeingUser user;
    LogonTypist typist;
    typist.Arm(QStringLiteral("admin"), kAdminPassword, true);
    EXPECT_EQ(RunMain(), 1);
    EXPECT_EQ(user.texts, (QStringList{expected, QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。")}));
    EXPECT_EQ(windowsLeft(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, StartupTest, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

// The failures are the same on both backends; the embedded database shows them.
class StartupFailureTest : public StartupTest
{
};

TEST_P(StartupFailureTest, SecondStartIsRefused)
{
    AgreeingUser user;
    QDir().mkpath(QFileInfo(phost::mduMain::InstanceLockFile()).absolutePath());
    QLockFile first(phost::mduMain::InstanceLockFile());
    ASSERT_TRUE(first.tryLock(0));
    const std::optional<QByteArray> lock = fileBytes(phost::mduMain::InstanceLockFile());
    EXPECT_EQ(RunMain(), 1);
    // The one message, without the start-up's closing message; the lock stays the first copy's.
    EXPECT_EQ(user.texts, QStringList{QStringLiteral("鹭汀衡卷管理系统 已经启动。")});
    EXPECT_EQ(windowsLeft(), QStringList());
    EXPECT_EQ(fileBytes(phost::mduMain::InstanceLockFile()), lock);
}

// The first copy is the program itself, in a process of its own, waiting at its logon dialog.
TEST_P(StartupFailureTest, SecondCopyLeavesTheFirstRunningAndAKilledCopysLockStopsNoStart)
{
    const QString lockFile = phost::mduMain::InstanceLockFile();
    // The station has run the program before: the first copy finds its identity and only reads it.
    {
        AgreeingUser user;
        LogonTypist typist;
        typist.Arm({}, {});
        ASSERT_EQ(RunMain(), 0) << user.texts.join(u'|').toStdString();
    }
    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(environment);
    first.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pelk"), QStringList());
    ASSERT_TRUE(first.waitForStarted()) << first.errorString().toStdString();
    const QByteArray firstPid = QByteArray::number(first.processId());
    // The lock names its holder's process on its first line.
    std::optional<QByteArray> lock;
    for (QDeadlineTimer patience(60000); !patience.hasExpired(); QTest::qWait(20)) {
        ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
        lock = fileBytes(lockFile);
        if (lock && lock->split('\n').value(0) == firstPid)
            break;
    }
    ASSERT_TRUE(lock && lock->split('\n').value(0) == firstPid) << "the first copy took no lock";

    {
        AgreeingUser user;
        EXPECT_EQ(RunMain(), 1);
        EXPECT_EQ(user.texts, QStringList{QStringLiteral("鹭汀衡卷管理系统 已经启动。")});
        EXPECT_EQ(windowsLeft(), QStringList());
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(fileBytes(lockFile), lock);

    // A copy that was killed leaves its lock behind; its process is gone, so the next start takes it.
    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_EQ(fileBytes(lockFile), lock);
    AgreeingUser user;
    LogonTypist typist;
    typist.Arm({}, {});
    EXPECT_EQ(RunMain(), 0);
    EXPECT_TRUE(typist.done());
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

// Killed while it made its lock, a copy leaves the file empty: no process is named, so no rule of
// the lock's would ever call it stale, and every later start said the program ran already.
TEST_P(StartupFailureTest, AnEmptyLockLeftByAKillDuringItsMakingStopsNoStart)
{
    const QString lockFile = phost::mduMain::InstanceLockFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockFile).absolutePath()));
    {
        QFile left(lockFile);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-60);
    {
        QFile left(lockFile);
        ASSERT_TRUE(left.open(QIODevice::ReadWrite));
        ASSERT_TRUE(left.setFileTime(minuteAgo, QFileDevice::FileModificationTime));
    }
    AgreeingUser user;
    LogonTypist typist;
    typist.Arm({}, {});
    EXPECT_EQ(RunMain(), 0);
    EXPECT_TRUE(typist.done());
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
}

TEST_P(StartupFailureTest, DataFolderThatCannotBeWrittenIsNamed)
{
    const QString dataFolder = QFileInfo(phost::mduMain::InstanceLockFile()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QFileDevice::Permissions modes = QFile::permissions(dataFolder);
    ASSERT_TRUE(QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    AgreeingUser user;
    int result = -1;
    {
        FileModesBind bind;
        result = RunMain();
    }
    QFile::setPermissions(dataFolder, modes);
    EXPECT_EQ(result, 1);
    // Not taken for a copy that runs already: the folder, by its name.
    EXPECT_EQ(user.texts, (QStringList{QStringLiteral("无法写入本系统的数据文件夹：") + dataFolder +
                                           QStringLiteral("\n请检查文件夹权限：运行本系统的用户需要对该文件夹有写权限。"),
                                       QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。")}));
    EXPECT_EQ(windowsLeft(), QStringList());
    EXPECT_TRUE(QDir(dataFolder).isEmpty());
}

// What the user reads when the embedded database's file is at fault: the file, the fault and what to
// do, the engine's text as the detail; the file left as it was.
TEST_P(StartupFailureTest, DatabaseFileFaultsAreToldWithWhatToDo)
{
    const QString file = connectionValue(database().connectionString(), QStringLiteral("Data Source"));
    const QString folder = QFileInfo(file).absolutePath();
    const QString samples = database().folder() + QStringLiteral("/samples");
    ASSERT_TRUE(QDir().mkpath(samples));
    const QByteArray sound = fileBytes(file).value_or(QByteArray());
    const auto [older, olderVersion] = olderFirmDatabase(samples);
    const QByteArray other = otherDatabase(samples);
    const qint32 required = pelk::firmdb::FirmDbScriptSet::load(
        pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("schema"))).lastVersion();
    ASSERT_LT(olderVersion, required);

    const QString closing = QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。");
    // The engine's texts as recorded: at the connection, at reading the settings, at the log-on.
    const QString connectFailed = QStringLiteral("\n\n详细信息：PdaeDbAccessEngine:clsPdaeDAECore:建立数据库连接时出现如下错误：\r\n\r\n");
    const QString noSettings = QStringLiteral("\n\n详细信息：PdaeDbAccessEngine:clsPdaeDAECore:no such table: s_sys_config");
    // The engine names itself twice in front of a failure passed on inside it; the user reads it once.
    const QString logOnFailed = QStringLiteral("\n\n详细信息：PdaeDbAccessEngine:clsPdaeDAECore:");
    const auto mode = [](const QString &path, QFileDevice::Permissions permissions) {
        ASSERT_TRUE(QFile::setPermissions(path, permissions)) << path.toStdString();
    };
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    const QFileDevice::Permissions readOnlyFolder = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    const QFileDevice::Permissions readWrite = readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser;
    const QFileDevice::Permissions folderModes = QFile::permissions(folder);
    struct Fault
    {
        const char *name;
        std::function<void()> arrange;
        // Whether the log-on itself fails; otherwise the start fails while the logon dialog stands
        // (the database is opened once it has painted), whatever the user does there first.
        bool logOn;
        int result;
        QStringList texts;
    };
    const std::vector<Fault> faults = {
        {"database file missing", [&] { ASSERT_TRUE(QFile::remove(file)); }, false, 1,
         {QStringLiteral("找不到系统数据库文件：") + file +
              QStringLiteral("\n请检查 pelk.cfg 中的数据库设置；新建数据库请运行 pelkdb create。") + connectFailed +
              QStringLiteral("unable to open database file"),
          closing}},
        {"database file unreadable", [&] { mode(file, QFileDevice::WriteOwner | QFileDevice::WriteUser); }, false, 1,
         {QStringLiteral("无法读取系统数据库文件：") + file +
              QStringLiteral("\n请检查文件权限：运行本系统的用户需要能读写该文件。") + connectFailed +
              QStringLiteral("unable to open database file"),
          closing}},
        {"database file of garbage", [&] { writeBytes(file, QByteArray("这不是数据库。").repeated(64)); }, false, 1,
         {QStringLiteral("系统数据库文件已损坏，或者不是数据库文件：") + file + QStringLiteral("\n请从备份恢复该文件。") +
              connectFailed + QStringLiteral("file is not a database"),
          closing}},
        {"database file empty", [&] { writeBytes(file, {}); }, false, 1,
         {QStringLiteral("系统数据库文件是空文件：") + file +
              QStringLiteral("\n请从备份恢复该文件，或删除该文件后运行 pelkdb create 重新建立数据库。") + noSettings,
          closing}},
        {"another program's database", [&] { writeBytes(file, other); }, false, 1,
         {QStringLiteral("该文件不是本系统的数据库：") + file + QStringLiteral("\n请在 pelk.cfg 中指定本系统的数据库文件。") +
              noSettings,
          closing}},
        // Found by the start's version check, before any statement of the program meets the old tables.
        {"older schema", [&] { writeBytes(file, older); }, false, 1,
         {QStringLiteral("系统数据库的结构版本（%1）低于本程序要求的版本（%2）：").arg(olderVersion).arg(required) + file +
              QStringLiteral("\n请先备份该文件，再运行 pelkdb upgrade \"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file +
              QStringLiteral("\" 升级数据库。"),
          closing}},
        {"database file read-only", [&] { mode(file, readOnly); }, true, 0,
         {QStringLiteral("系统数据库文件是只读的，无法写入：") + file +
          QStringLiteral("\n请检查文件权限：运行本系统的用户需要对该文件有写权限。") + logOnFailed +
          QStringLiteral("attempt to write a readonly database(ERR#: 8)")}},
        {"database folder read-only", [&] { mode(folder, readOnlyFolder); }, true, 0,
         {QStringLiteral("系统数据库文件所在的文件夹无法写入：") + folder +
          QStringLiteral("\n写入数据库时要在该文件夹中建立日志文件。请检查文件夹权限：运行本系统的用户需要对该文件夹有写权限。") +
          // The firm's file keeps its write-ahead log beside it: SQLite names the file, not the folder.
          logOnFailed + QStringLiteral("attempt to write a readonly database(ERR#: 8)")}},
    };
    // What the user does at the logon dialog: cancels, or types and presses OK at once.
    enum class Typed { Cancel, LogOn };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        fault.arrange();
        const std::optional<QByteArray> before = fileBytes(file);
        for (const Typed typed : fault.logOn ? std::vector<Typed>{Typed::LogOn} : std::vector<Typed>{Typed::Cancel, Typed::LogOn}) {
            SCOPED_TRACE(typed == Typed::Cancel ? "cancelled" : "OK pressed at once");
            AgreeingUser user;
            LogonTypist typist;
            // A start whose log-on fails ends there all the same, rather than wait.
            if (typed == Typed::LogOn)
                typist.Arm(QStringLiteral("admin"), kAdminPassword, true);
            else
                typist.Arm({}, {});
            int result = -1;
            {
                FileModesBind bind;
                result = RunMain();
            }
            EXPECT_EQ(result, fault.result);
            EXPECT_EQ(user.texts, fault.texts);
            if (fault.logOn) {
                EXPECT_TRUE(typist.done());
            }
            EXPECT_EQ(windowsLeft(), QStringList());
            EXPECT_EQ(fileBytes(file), before);
        }

        mode(folder, folderModes);
        if (QFileInfo::exists(file))
            mode(file, readWrite);
        writeBytes(file, sound);
    }
}

TEST_P(StartupFailureTest, DefinitionFilesThatDoNotLoadAreNamed)
{
    AgreeingUser user;
    // One file missing, one with a definition the engine refuses.
    QFile bad(share + QStringLiteral("funclib/bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<functionlib><functiondef name='case.base'><function name='public.nothing'>"
              "<param name='sql' value='SELECT 1'/></function></functiondef></functionlib>");
    bad.close();
    ASSERT_NO_FATAL_FAILURE(ListFunctionFiles({QStringLiteral("pco.xml"), QStringLiteral("cases.xml"),
                                               QStringLiteral("bad.xml"), QStringLiteral("user.xml"),
                                               QStringLiteral("lookup.xml")}));
    EXPECT_EQ(RunMain(), 1);
    ASSERT_EQ(user.texts.size(), 2) << user.texts.join(u'|').toStdString();
    const QStringList lines = user.texts.first().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << user.texts.first().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("数据库函数定义文件未能正确载入："));
    EXPECT_TRUE(lines[1].startsWith(share + QStringLiteral("funclib/cases.xml："))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(share + QStringLiteral("funclib/bad.xml：case.base："))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("public.nothing"))) << lines[2].toStdString();
}

TEST_P(StartupFailureTest, SkinFolderWithoutSkinsEndsTheStart)
{
    AgreeingUser user;
    QDir skins(share + QStringLiteral("skin"));
    for (const QString &file : skins.entryList({QStringLiteral("*.skn")}, QDir::Files))
        ASSERT_TRUE(skins.remove(file));
    EXPECT_EQ(RunMain(), 1);
    EXPECT_EQ(user.texts, (QStringList{QStringLiteral("界面文件缺失，请重新安装系统。"),
                                       QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。")}));
    EXPECT_EQ(windowsLeft(), QStringList());
}

// The database's settings, the command libraries, the skins and the main window's bars and skin are
// made while the logon window stands: a failure there still ends the program with its message, closes
// the logon window and logs nobody on, whether it comes before the user's OK or the OK waits for it.
TEST_P(StartupFailureTest, AFailureOnceTheLogonWindowStandsEndsTheStartWithItsMessage)
{
    struct Case
    {
        const char *name;
        QString file;
        QString from;
        QString to;
        QString message;
        // A setting of the firm's database the row changes instead of a file, and its value before.
        QString setting = {};
        QString settingBefore = {};
    };
    const Case cases[] = {
        // Listed by the skins' step, refused when the skin is applied.
        {"skin refused", share + QStringLiteral("skin/default.skn"), QStringLiteral("name=\"version\" value=\"1.0\""),
         QStringLiteral("name=\"version\" value=\"2.0\""), QStringLiteral("Invalid Skin file. Support v1.0 only.")},
        // A command library its plugin does not make.
        {"command library unknown", share + QStringLiteral("config/main.cfg"),
         QStringLiteral("value=\"PelkCmdEngine3.TplLib\""), QStringLiteral("value=\"PelkCmdEngine3.NoSuchLib\""),
         QStringLiteral("Specified module may not be registered - PelkCmdEngine3")},
        // The firm asks for a newer program: told even when the log-on is cancelled at once.
        {"program older than the firm asks", {}, {}, {},
         QStringLiteral("当前客户端版本(") + phost::mduPELK::GetProductVersion() +
             QStringLiteral(")低于数据库端要求的版本(99.0.0)，请先对当前客户端进行升级。"),
         QStringLiteral("99.0.0")},
    };
    const auto setClientVersion = [&](const QString &version) {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        conn.execute(pelk::db::Statement{
            QStringLiteral("UPDATE s_sys_config SET option_value = $1 WHERE option_name = 'ClientVision'"), {version}});
    };
    const auto clientVersion = [&] {
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        return conn.execute(QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'ClientVision'"))
            ->field(0).value().toString();
    };
    enum class Typed { Nothing, Cancel, LogOn };
    for (Case row : cases) {
        SCOPED_TRACE(row.name);
        const QString original = row.file.isEmpty() ? QString() : fileText(row.file);
        if (row.file.isEmpty()) {
            row.settingBefore = clientVersion();
            ASSERT_FALSE(row.settingBefore.isEmpty());
            setClientVersion(row.setting);
        } else {
            ASSERT_TRUE(original.contains(row.from));
            ASSERT_NO_FATAL_FAILURE(writeBytes(row.file, QString(original).replace(row.from, row.to).toUtf8()));
        }
        // A cancel may come before the command libraries and the skins are made, which then are
        // not; the firm's settings are read all the same.
        std::vector<Typed> ways{Typed::Nothing, Typed::LogOn};
        if (row.file.isEmpty())
            ways.push_back(Typed::Cancel);
        for (const Typed typed : ways) {
            SCOPED_TRACE(typed == Typed::LogOn ? "OK pressed at once" : typed == Typed::Cancel ? "cancelled at once" : "nothing typed");
            AgreeingUser user;
            LogonTypist typist;
            if (typed == Typed::LogOn)
                typist.Arm(QStringLiteral("admin"), kAdminPassword);
            else if (typed == Typed::Cancel)
                typist.Arm({}, {});
            PaintWatcher logon(QStringLiteral("frmLogon"));
            EXPECT_EQ(RunMain(), 1);
            // Typed, the OK or Cancel may come before the window's first paint and the work waits.
            EXPECT_TRUE(logon.painted || (typed != Typed::Nothing && typist.done()));
            if (typed == Typed::Nothing) {
                EXPECT_TRUE(logon.painted);
            }
            EXPECT_EQ(user.texts,
                      (QStringList{row.message, QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。")}));
            EXPECT_EQ(windowsLeft(), QStringList());
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            EXPECT_EQ(conn.execute(QStringLiteral("SELECT COUNT(*) FROM s_logon_session"))->field(0).value().toInt(), 0);
        }
        if (row.file.isEmpty())
            setClientVersion(row.settingBefore);
        else
            ASSERT_NO_FATAL_FAILURE(writeBytes(row.file, original.toUtf8()));
    }
}

TEST_P(StartupFailureTest, CancelledLogOnEndsTheProgramWithoutHistory)
{
    AgreeingUser user;
    LogonTypist typist;
    typist.Arm({}, {});
    EXPECT_EQ(RunMain(), 0);
    EXPECT_TRUE(typist.done());
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join(u'|').toStdString();
    EXPECT_EQ(windowsLeft(), QStringList());
    // No one logged on, so no one's history; the lock is free for the next start.
    QLockFile next(phost::mduMain::InstanceLockFile());
    EXPECT_TRUE(next.tryLock(0));
}

TEST_P(StartupFailureTest, ProbeReportsTheLogonWindowsFirstPaintAndEndsTheProgram)
{
    AgreeingUser user;
    const auto close = [](std::FILE *file) { std::fclose(file); };
    std::unique_ptr<std::FILE, decltype(close)> out(std::tmpfile(), close);
    ASSERT_TRUE(out);
    {
        HostStartupProbe probe(out.get());
        EXPECT_EQ(RunMain(), 0);
    }
    std::rewind(out.get());
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out.get()), nullptr);
    const QRegularExpressionMatch report =
        QRegularExpression(QStringLiteral("^pelk-first-paint pauses-ms=(\\d+)\n$")).match(QString::fromLatin1(line));
    ASSERT_TRUE(report.hasMatch()) << line;
    // Every status line of the start pauses 20 ms; one shows before the logon.
    EXPECT_GE(report.captured(1).toInt(), 20);
    // Then the steps, in their order, each with its time, the splash's status lines among them.
    QStringList steps;
    while (std::fgets(line, sizeof line, out.get())) {
        static const QRegularExpression step(QStringLiteral("^pelk-startup-step +\\d+\\.\\d ms(?: +\\d+\\.\\d ms)? +(\\S.*)\n$"));
        const QRegularExpressionMatch match = step.match(QString::fromUtf8(line));
        ASSERT_TRUE(match.hasMatch()) << line;
        steps.append(match.captured(1));
    }
    const QStringList statuses{QStringLiteral("main window"), QStringLiteral("splash"),
                               QStringLiteral("配置系统界面，应用皮肤..."), QStringLiteral("splash closed, logon window")};
    qsizetype last = -1;
    for (const QString &status : statuses) {
        const qsizetype at = steps.indexOf(status);
        EXPECT_GT(at, last) << status.toStdString() << " in " << steps.join(u'|').toStdString();
        last = at;
    }
    // The definitions, the database and the command libraries wait for the logon window's paint.
    for (const char16_t *later : {u"载入PDAE数据库存取函数库层...", u"连接到系统数据库...", u"验证版本信息...", u"载入系统命令处理引擎..."})
        EXPECT_FALSE(steps.contains(QString::fromUtf16(later))) << steps.join(u'|').toStdString();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), QStringLiteral("logon window painted"));
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join(u'|').toStdString();
    EXPECT_EQ(windowsLeft(), QStringList());
}

// What a start loads up to the logon window, as the dynamic loader tells it: the command libraries
// and their own libraries, but not what only a shown PDF needs.
TEST_P(StartupFailureTest, WhatOnlyAShownDocumentNeedsIsNotLoadedBeforeTheLogonWindow)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    environment.insert(QStringLiteral("PELK_STARTUP_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pelk"), QStringList());
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    ASSERT_TRUE(out.contains(QStringLiteral("logon window painted"))) << out.toStdString();
    // "file=<path> [0];  needed by ..." or "...dynamically loaded by ..." for each library loaded.
    QStringList loaded;
    static const QRegularExpression file(QStringLiteral("\\bfile=(\\S+) \\[\\d+\\];"));
    for (auto it = file.globalMatch(QString::fromLocal8Bit(program.readAllStandardError())); it.hasNext();)
        loaded.append(QFileInfo(it.next().captured(1)).fileName());
    for (const char *needed : {"libPelkCmdEngine2.so", "libPelkCmdEngine5.so", "libPelkOffice.so"})
        EXPECT_TRUE(loaded.contains(QLatin1String(needed))) << needed << " not in " << loaded.join(u' ').toStdString();
    for (const char *later : {"libPelkPdfView.so", "libQt6Pdf.so.6", "libQt6PdfWidgets.so.6", "libQt6Network.so.6"})
        EXPECT_FALSE(loaded.contains(QLatin1String(later))) << later;
}

INSTANTIATE_TEST_SUITE_P(Embedded, StartupFailureTest, ::testing::Values(Backend::Sqlite),
                         pelk::db::test::backendParamName);

// What the dynamic loader loads before the program's first line: the libraries only a chart or a
// document needs come later, when one is first shown or opened.
TEST(StartupLibraries, ThePlatformsOwnLibrariesButNoChartOrZipLibraryAreLoadedAtStart)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The loader lists what it would load and runs nothing of the program.
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pelk"), QStringList());
    ASSERT_TRUE(program.waitForFinished(30000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QStringList names;
    for (const QString &line : QString::fromLocal8Bit(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        names.append(line.trimmed().section(u' ', 0, 0));
    for (const char *needed : {"libQt6Widgets.so.6", "libPelkDAE.so", "libPelkOffice.so", "libsqlite3.so.0"})
        EXPECT_TRUE(names.contains(QLatin1String(needed))) << needed << " not in " << names.join(u' ').toStdString();
    for (const char *later : {"libPelkChart.so", "libPelkChartModel.so", "libQt6Charts.so.6", "libQt6OpenGL.so.6",
                              "libPelkOfficeZip.so", "libzip.so.4", "libcrypto.so.3"})
        EXPECT_FALSE(names.contains(QLatin1String(later))) << later;
}

} // namespace
