// SPDX-License-Identifier: GPL-3.0-or-later
// An idle logged-on workstation: the whole program in this process, as its start-up tests run it (an
// installation of the source tree's configuration, skin and function definitions, a seeded firm, the
// real logon window typed into, the program's own rights' recheck interval), left alone after the
// log-on. Every function the host's engine runs in the window is counted by name; the window is
// scaled to a minute. The target is a count, not a ratio: 30 statements a minute.
#include "BenchCases.h"

#include "HostCommandRunner.h"
#include "HostMduPelk.h"
#include "HostWindowFactory.h"
#include "clsHostObj.h"

#include "PcuOption.h"
#include "PdaeDbAccessEngine.h"
#include "PdsDialogs.h"

#include "DbConnection.h"
#include "FirmDbScriptSet.h"
#include "PelkError.h"
#include "PelkMessage.h"
#include "SeededFirmDatabase.h"
#include "TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace pelk::bench {

namespace {

constexpr double kTargetPerMinute = 30.0;
// What the log-on sets going (the first ticks' reads, the lists' first loads) is left out.
constexpr int kSettleMs = 10000;
const QString kAdminPassword = QStringLiteral("Idle Bench 2026");

// Copies a folder's files, sub-folders included.
void copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!source.exists())
        fail(QStringLiteral("no folder ") + from);
    for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString target = to + u'/' + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            fail(QStringLiteral("cannot copy ") + file);
    }
}

// Runs the events for the time given.
void idle(int nMilliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Types the administrator's login into the logon window once it stands; it is modal, so the typing
// comes from a timer inside its event loop.
class LogonTypist : public QObject
{
public:
    void arm() { QTimer::singleShot(20, this, [this] { poll(); }); }
    bool typed = false;

private:
    void poll()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        auto *uid = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("txtUID")) : nullptr;
        auto *pwd = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("txtPWD")) : nullptr;
        auto *ok = dialog ? dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")) : nullptr;
        if (!uid || !pwd || !ok) {
            QTimer::singleShot(20, this, [this] { poll(); });
            return;
        }
        uid->setText(QStringLiteral("admin"));
        pwd->setText(kAdminPassword);
        typed = true;
        ok->click();
    }
};

// The installation, the user's world and the settings file beside the bench (the program runs only
// from its installation's root, the bench's prefix here, where it finds its plugins); all removed
// when done.
class IdleWorld
{
public:
    explicit IdleWorld(const db::test::TestDatabase &database)
    {
        if (!m_dir.isValid())
            fail(QStringLiteral("no temporary folder"));
        for (const char *name : {"PELK_REGISTRY", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            m_saved.append({name, qgetenv(name)});
        const QString world = m_dir.path();
        qputenv("PELK_REGISTRY", (world + QStringLiteral("/registry.conf")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (world + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (world + QStringLiteral("/cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (world + QStringLiteral("/config")).toLocal8Bit());

        const QString share = world + QStringLiteral("/install/share/pelk/");
        copyTree(QStringLiteral(PELK_SOURCE_DIR "/runtime/config"), share + QStringLiteral("config"));
        copyTree(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin"), share + QStringLiteral("skin"));
        if (!QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/images/splash.bmp"), share + QStringLiteral("skin/splash.bmp")))
            fail(QStringLiteral("no splash picture"));
        copyTree(firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")), share + QStringLiteral("funclib"));

        const QString connection = database.connectionString();
        const auto value = [&connection](const char *name) {
            for (const QString &pair : connection.split(u';')) {
                const qsizetype equals = pair.indexOf(u'=');
                if (equals > 0 && pair.left(equals).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return pair.mid(equals + 1).trimmed();
            }
            return QString();
        };
        const bool sqlite = database.backend() == db::test::Backend::Sqlite;
        PcuOption settings;
        const QList<std::pair<const char *, QString>> entries{
            {"dbt", sqlite ? QStringLiteral("jet") : QStringLiteral("sql")},
            {"svr", sqlite ? QString() : value("Data Source")},
            {"dbn", sqlite ? value("Data Source") : value("Initial Catalog")},
            {"uid", sqlite ? QString() : value("User ID")},
            {"pwd", sqlite ? QString() : value("Password")}};
        for (const auto &[name, text] : entries)
            settings.SetOption(QString::fromLatin1(name), text, QStringLiteral("general"), QStringLiteral("database"));
        for (const char *folder : {"config", "skin", "funclib"})
            settings.SetOption(QString::fromLatin1(folder) + QStringLiteral("folder"), share + QString::fromLatin1(folder),
                               QStringLiteral("general"), QStringLiteral("system"));
        m_root = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        if (QFileInfo::exists(m_root + QStringLiteral("/pelk.cfg")))
            fail(QStringLiteral("a settings file stands already in ") + m_root);
        if (!settings.SaveOption(m_root + QStringLiteral("/pelk.cfg")))
            fail(QStringLiteral("cannot write the settings file in ") + m_root);
        m_wroteSettings = true;

        PcuOption registry;
        if (!registry.SetOption(QStringLiteral("root"), m_root, QStringLiteral("@registry"), QStringLiteral("general")) ||
            !registry.SaveOptionToRegistry(phost::mduPELK::RegistryKeyName(), QStringLiteral("@registry"),
                                           QStringLiteral("general")))
            fail(registry.GetLastError());
    }

    ~IdleWorld()
    {
        if (m_wroteSettings)
            QFile::remove(m_root + QStringLiteral("/pelk.cfg"));
        for (const auto &[name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
    bool m_wroteSettings = false;
    QList<std::pair<const char *, QByteArray>> m_saved;
};

// One backend: the per-minute count of each function run while idle, most first.
std::vector<std::pair<QString, double>> measure(Backend backend, int nIdleSeconds)
{
    const db::test::Backend testBackend =
        backend == Backend::Sqlite ? db::test::Backend::Sqlite : db::test::Backend::Postgres;
    const std::unique_ptr<db::test::TestDatabase> database = firmdb::test::seededFirm(kAdminPassword)(testBackend);
    {
        db::Connection conn;
        conn.open(database->connectionString());
        firmdb::test::seedFirmDatabase(conn, kAdminPassword);
    }
    IdleWorld world(*database);

    // Every question the program asks is answered Yes, or OK; the texts show what went wrong.
    QStringList messages;
    const MessagePresenter previous = setMessagePresenter([&messages](const MessageRequest &request) {
        messages.append(request.text);
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    });
    const auto restore = qScopeGuard([&previous] { setMessagePresenter(previous); });

    QGuiApplication::setQuitOnLastWindowClosed(false);
    PdsDialogs dialogs;
    HostWindowFactory windows;
    PcuOption option;
    // Before the host: its shutdown may still run functions while the listener is set.
    QMap<QString, qint64> calls;
    bool counting = false;
    auto host = std::make_unique<clsHostObj>();
    // As the program's entry sets it: a host made elsewhere looks at the rights before every command.
    host->Commands().SetRightsRecheckInterval(HostCommandRunner::kRightsRecheckMilliseconds);
    host->SetHostOptionObject(&option);
    host->SetUserDialogs(&dialogs);
    host->SetWindowFactory(&windows);
    const auto release = qScopeGuard([&host] {
        host.reset();
        phost::mduPELK::SetOptionObject(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (!host->Initialize())
        fail(host->GetLastError());
    PdaeDbAccessEngine *engine = host->GetPDAEngine();
    if (!engine)
        fail(QStringLiteral("no engine"));
    engine->SetCallListener([&](const QString &sName) {
        if (counting)
            ++calls[sName.toLower()];
    });
    LogonTypist typist;
    typist.arm();
    if (!host->InitializeUI() || !typist.typed || !host->GetHostForm())
        fail(QStringLiteral("the log-on did not take: ") + host->GetLastError() + u' ' + messages.join(u'|'));

    idle(kSettleMs);
    counting = true;
    QElapsedTimer clock;
    clock.start();
    idle(nIdleSeconds * 1000);
    const double minutes = double(clock.elapsed()) / 60000.0;
    counting = false;
    engine->SetCallListener({});

    QEventLoop finished;
    QObject::connect(host.get(), &clsHostObj::Finished, &finished, &QEventLoop::quit);
    // Left as a user leaves it: through the menu, the closing question answered Yes.
    if (auto *exit = host->GetHostForm()->findChild<QAction *>(QStringLiteral("ui.exit"))) {
        QTimer::singleShot(10000, &finished, &QEventLoop::quit);
        exit->trigger();
        finished.exec();
    }

    std::vector<std::pair<QString, double>> perMinute;
    for (auto it = calls.cbegin(); it != calls.cend(); ++it)
        perMinute.emplace_back(it.key(), double(it.value()) / minutes);
    std::stable_sort(perMinute.begin(), perMinute.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    return perMinute;
}

} // namespace

void runIdleCase(const Options &options, const std::vector<Backend> &backends, Table &table)
{
    for (const Backend backend : backends) {
        std::fprintf(stderr, "%s: an idle workstation for %d s after %d s\n", backendName(backend),
                     options.idleSeconds, kSettleMs / 1000);
        try {
            const std::vector<std::pair<QString, double>> perMinute = measure(backend, options.idleSeconds);
            double total = 0;
            std::printf("\nidle workstation, %s: statements a minute by function (%d s counted)\n",
                        backendName(backend), options.idleSeconds);
            for (const auto &[name, rate] : perMinute) {
                std::printf("  %-40s %6.1f\n", name.toUtf8().constData(), rate);
                total += rate;
            }
            std::printf("  %-40s %6.1f\n", "total", total);
            table.add({"idle workstation, statements a minute", backendName(backend),
                       std::to_string(perMinute.size()) + " functions", format("%.1f", total),
                       format("%.0f", kTargetPerMinute), total / kTargetPerMinute, 1.0, {}});
        } catch (const Error &e) {
            table.add({"idle workstation, statements a minute", backendName(backend), {}, {}, {}, 0, 1.0,
                       e.description().toStdString()});
        }
    }
}

} // namespace pelk::bench
