// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduVantprep.h"

#include "PcuErrObject.h"
#include "PcuOption.h"
#include "PcuRegistry.h"
#include "QcuOption.h"
#include "VantprepThisUtils.h"

#include "PelkError.h"
#include "PelkUserFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QXmlStreamReader>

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

ParseFault FindParseFault(const QString &sFile)
{
    QFile file(sFile);
    if (!QFileInfo(sFile).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return {};
    return {std::max<qint64>(1, xml.lineNumber()), std::max<qint64>(1, xml.columnNumber())};
}

QString ParseFaultText(const QString &sFile, const ParseFault &cFault)
{
    return QStringLiteral("设置文件“%1”第 %2 行第 %3 列有格式错误，无法读取。").arg(sFile).arg(cFault.line).arg(cFault.column);
}

QString UnreadableCopyOf(const QString &sFile)
{
    return sFile + QStringLiteral(".unreadable");
}

bool KeepUnreadableCopy(const QString &sFile)
{
    ErrObject().Clear();
    try {
        const QString copy = UnreadableCopyOf(sFile);
        QFile::remove(copy);
        if (!QFile::copy(sFile, copy))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法保存原设置文件的副本：") + copy);
        // The copy may hold the database password as the file does.
        if (!pelk::userfiles::makePrivateFile(copy))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法把文件设为仅本人可读：") + copy);
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

bool ReadDbSettings(const QString &sFile, DbSettings &cSettings)
{
    ErrObject().Clear();
    try {
        // A file that does not parse would read as the defaults and be saved as them alone.
        const ParseFault fault = FindParseFault(sFile);
        if (!fault.isNull())
            throw pelk::Error(pelk::ErrorNumber::Internal, ParseFaultText(sFile, fault));
        PcuOption option;
        // A missing file gives the defaults.
        if (QFileInfo(sFile).isFile() && !option.LoadOption(sFile))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法读取设置文件“%1”。").arg(sFile));
        const auto get = [&option](const char *name, const QString &def = {}) {
            return option.GetOption(QString::fromLatin1(name), kSection, kGroup, def);
        };
        cSettings.dbt = get("dbt", kDefaultDbt);
        cSettings.svr = get("svr");
        cSettings.dbn = get("dbn", kDefaultDbn);
        // The host decodes the login too; a plain one passes unchanged.
        cSettings.uid = option.Decode(get("uid"));
        cSettings.pwd = option.Decode(get("pwd"));
        cSettings.windowsAuth = PdaeFirmConnection::IntegratedLogOn(get("windowsauth", QStringLiteral("0")));
        cSettings.cns = get("cns");
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

bool WriteDbSettings(const QString &sFile, const DbSettings &cSettings, bool bReplaceUnreadable)
{
    ErrObject().Clear();
    try {
        // The set-up tool's own tree, whose save keeps the file's comments and layout.
        QcuOption option;
        // The whole file: the host's other sections and options are written back as they were. One
        // that cannot be read is not replaced by the database group alone.
        const ParseFault fault = FindParseFault(sFile);
        if (!fault.isNull() && !bReplaceUnreadable)
            throw pelk::Error(pelk::ErrorNumber::Internal, ParseFaultText(sFile, fault));
        if (fault.isNull() && QFileInfo(sFile).isFile() && !option.LoadOption(sFile))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法读取设置文件“%1”。").arg(sFile));
        const QString pwd = option.Encode(cSettings.pwd);
        // The option tree stores a character outside the code page as it is: never in clear.
        if (!cSettings.pwd.isEmpty() && pwd == cSettings.pwd)
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("数据库密码中有无法加密保存的字符，请换用字母、数字或常用汉字组成的密码。"));
        const auto set = [&option](const char *name, const QString &value) {
            if (!option.SetOption(QString::fromLatin1(name), value, kSection, kGroup))
                option.RaiseLastError();
        };
        if (option.GetOption(QStringLiteral("dbt"), kSection, kGroup).isEmpty())
            set("dbt", cSettings.dbt.isEmpty() ? kDefaultDbt : cSettings.dbt);
        set("svr", cSettings.svr);
        set("dbn", cSettings.dbn);
        set("uid", cSettings.uid);
        set("pwd", pwd);
        set("windowsauth", cSettings.windowsAuth ? QStringLiteral("1") : QStringLiteral("0"));
        if (!option.SaveOption(sFile)) {
            const QString why = option.GetLastError();
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              why.isEmpty() ? QStringLiteral("设置文件没有写入：") + sFile : why);
        }
        // It holds the database password.
        if (!pelk::userfiles::makePrivateFile(sFile))
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("无法把设置文件设为仅本人可读：") + sFile);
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
