// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as it is installed and met by a user, for the tests that run it whole: the installed
// files copied into a private world, the settings file and registry key that point at them and at a
// firm database, and a typist at the logon dialog.
#include "HostMduPelk.h"

#include "frmLogon.h"

#include "FirmDbScriptSet.h"

#include "PcuOption.h"
#include "PelkMessage.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <utility>

namespace installedtest {

// With PELK_GRAB_DIR set, the windows a user sees are saved there as pictures.
inline void grab(QWidget *window, const char *name)
{
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (!folder.isEmpty() && window && !QFileInfo::exists(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png")))
        window->grab().save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

// Copies a folder's files, sub-folders included.
inline void copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    ASSERT_TRUE(source.exists()) << from.toStdString();
    for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString target = to + u'/' + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

// The value of one "name=value" pair of a connection string.
inline QString connectionValue(const QString &connection, const QString &name)
{
    for (const QString &pair : connection.split(u';')) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0 && pair.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return pair.mid(equals + 1).trimmed();
    }
    return {};
}

// Answers every message box as a user who agrees (Yes, else OK) and writes each text down.
class AgreeingUser
{
public:
    AgreeingUser()
        : m_previous(pelk::setMessagePresenter([this](const pelk::MessageRequest &request) {
            texts.append(request.text);
            return request.buttons == pelk::MessageButtons::YesNo ? pelk::MessageAnswer::Yes : pelk::MessageAnswer::Ok;
        }))
    {
    }
    ~AgreeingUser() { pelk::setMessagePresenter(m_previous); }

    QStringList texts;

private:
    pelk::MessagePresenter m_previous;
};

// Types a login id and password into the next logon dialog and presses its OK button, or its Cancel
// button when no login id is given; with bGiveUp, Cancel also follows a refused log-on. The dialog is
// modal: the typing happens from a timer inside its event loop.
class LogonTypist : public QObject
{
public:
    void Arm(const QString &sUID, const QString &sPassword, bool bGiveUp = false)
    {
        m_uid = sUID;
        m_password = sPassword;
        m_giveUp = bGiveUp;
        m_done = false;
        seenUID.clear();
        QTimer::singleShot(20, this, [this] { Poll(); });
    }

    bool done() const { return m_done; }
    // What the dialog's login box held when it opened: the last user's id.
    QString seenUID;
    // The main window's user line while the dialog stood.
    QString seenUserLine;

private:
    void Poll()
    {
        auto *dialog = qobject_cast<frmLogon *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, this, [this] { Poll(); });
            return;
        }
        auto *uid = dialog->findChild<QLineEdit *>(QStringLiteral("txtUID"));
        auto *pwd = dialog->findChild<QLineEdit *>(QStringLiteral("txtPWD"));
        seenUID = uid->text();
        seenUserLine.clear();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *line = window->findChild<QLabel *>(QStringLiteral("lblUser")))
                seenUserLine = line->text();
        }
        m_done = true;
        if (m_uid.isEmpty()) {
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            return;
        }
        uid->setText(m_uid);
        pwd->setText(m_password);
        grab(dialog, "logon");
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        if (m_giveUp && dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    }

    QString m_uid;
    QString m_password;
    bool m_giveUp = false;
    bool m_done = false;
};

// The installation's settings file at the program's root: the embedded database by its file, the
// server by its address and login, and the installed folders in share.
inline void writeSettings(const QString &root, const QString &share, const QString &connection, bool sqlite)
{
    QString dbt, svr, dbn, uid, pwd;
    if (sqlite) {
        dbt = QStringLiteral("jet");
        dbn = connectionValue(connection, QStringLiteral("Data Source"));
    } else {
        dbt = QStringLiteral("sql");
        svr = connectionValue(connection, QStringLiteral("Data Source"));
        dbn = connectionValue(connection, QStringLiteral("Initial Catalog"));
        uid = connectionValue(connection, QStringLiteral("User ID"));
        pwd = connectionValue(connection, QStringLiteral("Password"));
    }
    PcuOption settings;
    for (const auto &[name, value] : {std::pair{"dbt", dbt}, {"svr", svr}, {"dbn", dbn}, {"uid", uid}, {"pwd", pwd}})
        settings.SetOption(QString::fromLatin1(name), value, QStringLiteral("general"), QStringLiteral("database"));
    for (const char *folder : {"config", "skin", "funclib"})
        settings.SetOption(QString::fromLatin1(folder) + QStringLiteral("folder"), share + QString::fromLatin1(folder),
                           QStringLiteral("general"), QStringLiteral("system"));
    ASSERT_TRUE(settings.SaveOption(root + QStringLiteral("/pelk.cfg")));
}

// The program installed for a test: the registry, the user's data, cache and configuration in the
// world folder; the installed files (configuration, skin, function definitions) copied into its
// share folder; the settings file at the program's root, which is the test program's prefix (the
// program must run from there), and the registry key naming that root. Undone when it goes.
class ProgramInstallation
{
public:
    ProgramInstallation() = default;
    ~ProgramInstallation()
    {
        for (const auto &[name, value] : m_oldEnvironment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        if (!root.isEmpty())
            QFile::remove(root + QStringLiteral("/pelk.cfg"));
    }
    ProgramInstallation(const ProgramInstallation &) = delete;
    ProgramInstallation &operator=(const ProgramInstallation &) = delete;

    // The private world, before anything of the program runs.
    void MakeWorld(const QString &sWorld)
    {
        for (const char *name : {"PELK_REGISTRY", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            m_oldEnvironment.append({name, qgetenv(name)});
        qputenv("PELK_REGISTRY", (sWorld + QStringLiteral("/registry.conf")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (sWorld + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (sWorld + QStringLiteral("/cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (sWorld + QStringLiteral("/config")).toLocal8Bit());
        world = sWorld;
    }

    // The installed files and the settings for the firm database of the connection.
    void Install(const QString &sConnection, bool bSqlite)
    {
        root = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        share = world + QStringLiteral("/install/share/pelk/");
        ASSERT_NO_FATAL_FAILURE(copyTree(QStringLiteral(PELK_SOURCE_DIR "/runtime/config"), share + QStringLiteral("config")));
        ASSERT_NO_FATAL_FAILURE(copyTree(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin"), share + QStringLiteral("skin")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/images/splash.bmp"), share + QStringLiteral("skin/splash.bmp")));
        ASSERT_NO_FATAL_FAILURE(copyTree(pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")),
                                         share + QStringLiteral("funclib")));
        ASSERT_NO_FATAL_FAILURE(writeSettings(root, share, sConnection, bSqlite));
        PcuOption registry;
        ASSERT_TRUE(registry.SetOption(QStringLiteral("root"), root, QStringLiteral("@registry"), QStringLiteral("general")));
        ASSERT_TRUE(registry.SaveOptionToRegistry(phost::mduPELK::RegistryKeyName(), QStringLiteral("@registry"),
                                                  QStringLiteral("general")))
            << registry.GetLastError().toStdString();
    }

    QString world;
    QString root;
    QString share;

private:
    QList<std::pair<const char *, QByteArray>> m_oldEnvironment;
};

} // namespace installedtest
