// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduVantprep.h"

#include "PcuErrObject.h"
#include "PcuOption.h"
#include "PcuRegistry.h"
#include "VantprepThisUtils.h"

#include "PelkError.h"
#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace vantprep::mduVantprep {

namespace {

const QString kSection = QStringLiteral("general");
const QString kGroup = QStringLiteral("database");
const QString kInstallationKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Luting Soft\\QLB_T 4.0");

// What runtime/pelk.cfg ships: the embedded database "firm.db" and no login.
const QString kDefaultDbt = QStringLiteral("jet");
const QString kDefaultDbn = QStringLiteral("firm.db");

QString folderWithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString AppTitle()
{
    return QStringLiteral("鹭汀衡卷数据库设置工具");
}

PcuErrObject &ErrObject()
{
    static PcuErrObject holder;
    return holder;
}

QString GetSettingsFile()
{
    PcuRegistry registry;
    QString root;
    if (registry.GetStringValue(kInstallationKey, QStringLiteral("root"), root) < 0 || root.trimmed().isEmpty())
        root = QDir::cleanPath(vantprep::ThisUtils::GetAppPath() + QStringLiteral(".."));
    return folderWithSlash(QDir::cleanPath(root.trimmed())) + QStringLiteral("pelk.cfg");
}

QString GetUserDataFolder()
{
    return folderWithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pelk"));
}

bool ReadDbSettings(const QString &sFile, DbSettings &cSettings)
{
    ErrObject().Clear();
    try {
        PcuOption option;
        // A missing or unreadable file gives the defaults.
        option.LoadOption(sFile);
        const auto get = [&option](const char *name, const QString &def = {}) {
            return option.GetOption(QString::fromLatin1(name), kSection, kGroup, def);
        };
        cSettings.dbt = get("dbt", kDefaultDbt);
        cSettings.svr = get("svr");
        cSettings.dbn = get("dbn", kDefaultDbn);
        // The host decodes the login too; a plain one passes unchanged.
        cSettings.uid = option.Decode(get("uid"));
        cSettings.pwd = option.Decode(get("pwd"));
        cSettings.windowsAuth = get("windowsauth", QStringLiteral("0")) == u"1";
        cSettings.cns = get("cns");
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

bool WriteDbSettings(const QString &sFile, const DbSettings &cSettings)
{
    ErrObject().Clear();
    try {
        PcuOption option;
        // The whole file: the host's other sections and options are written back as they were.
        option.LoadOption(sFile);
        const auto set = [&option](const char *name, const QString &value) {
            if (!option.SetOption(QString::fromLatin1(name), value, kSection, kGroup))
                option.RaiseLastError();
        };
        if (option.GetOption(QStringLiteral("dbt"), kSection, kGroup).isEmpty())
            set("dbt", cSettings.dbt.isEmpty() ? kDefaultDbt : cSettings.dbt);
        set("svr", cSettings.svr);
        set("dbn", cSettings.dbn);
        set("uid", cSettings.uid);
        set("pwd", option.Encode(cSettings.pwd));
        set("windowsauth", cSettings.windowsAuth ? QStringLiteral("1") : QStringLiteral("0"));
        if (!option.SaveOption(sFile)) {
            const QString why = option.GetLastError();
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              why.isEmpty() ? QStringLiteral("The settings file was not written: ") + sFile : why);
        }
        // It holds the database password.
        if (!pelk::userfiles::makePrivateFile(sFile))
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("The settings file could not be made private: ") + sFile);
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

PdaeFirmConnection::Settings ConnectionSettings(const DbSettings &cSettings)
{
    PdaeFirmConnection::Settings settings;
    settings.dbt = cSettings.dbt;
    settings.svr = cSettings.svr;
    settings.dbn = cSettings.dbn;
    settings.uid = cSettings.uid;
    settings.pwd = cSettings.pwd;
    settings.windowsAuth = cSettings.windowsAuth;
    settings.cns = cSettings.cns;
    return settings;
}

QString GetConnectionString(const DbSettings &cSettings)
{
    return PdaeFirmConnection::ConnectionString(ConnectionSettings(cSettings), GetUserDataFolder());
}

} // namespace vantprep::mduVantprep
