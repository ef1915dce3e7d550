// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostMduPelk.h"

#include "HostOptionNames.h"

#include "HostThisUtils.h"

#include "PcuOption.h"

#include "PelkGuid.h"
#include "PelkUserFiles.h"
#include "PelkVersion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSharedMemory>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>

#include <memory>

namespace phost::mduPELK {

namespace {

using namespace phost::opt;

// Marks a temp folder as the host's own, so that it may empty it at every start.
const QString kTempMark = QStringLiteral(".pelk-temp");

constexpr int kMappingSize = 16384;

PcuOption *g_option = nullptr;
std::unique_ptr<QSharedMemory> g_mapping;

QString systemOption(const QString &name)
{
    return g_option ? g_option->GetOption(name, kSectionGeneral, kGroupSystem, {}) : QString();
}

// The read-only parts of the installation are installed below share/pelk of the prefix.
QString installFolder(const QString &optionName, const QString &defaultName)
{
    if (!g_option)
        return {};
    const QString value = systemOption(optionName);
    if (value.isEmpty())
        return ThisUtils::NormalizeFolderPath(GetRootFolder() + QStringLiteral("share/pelk/") + defaultName);
    if (QDir::isAbsolutePath(value))
        return ThisUtils::NormalizeFolderPath(value);
    return ThisUtils::NormalizeFolderPath(GetRootFolder() + value);
}

// What the program writes lives in the user's own folders, so that the installation may be read-only
// and each user's cache and temp files stay the user's.
QString userFolder(const QString &optionName, QStandardPaths::StandardLocation base, const QString &defaultName)
{
    if (!g_option)
        return {};
    const QString value = systemOption(optionName);
    if (value.isEmpty())
        return ThisUtils::NormalizeFolderPath(QStandardPaths::writableLocation(base) + QStringLiteral("/pelk/") +
                                              defaultName);
    if (QDir::isAbsolutePath(value))
        return ThisUtils::NormalizeFolderPath(value);
    return ThisUtils::NormalizeFolderPath(GetRootFolder() + value);
}

bool fail(QString *sErrMsg, const QString &text)
{
    if (sErrMsg)
        *sErrMsg = text;
    return false;
}

bool writeMark(const QString &folder)
{
    QFile mark(folder + kTempMark);
    return mark.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// Empties the folder but for the mark; the first entry that stays, empty when none does.
QString emptyFolder(const QString &folder)
{
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString left;
    for (const QString &name : entries) {
        if (name == kTempMark)
            continue;
        const QFileInfo info(dir.filePath(name));
        // A link is removed itself; what it points to is not the host's.
        const bool removed = info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively()
                                                                : QFile::remove(info.filePath());
        if (!removed && left.isEmpty())
            left = info.filePath();
    }
    return left;
}

// Whatever any program writes into the temp folder from now on is the user's alone, whatever its
// umask; the mark too. Where the file system keeps no access lists, the writers' own modes hold.
void privateFromNowOn(const QString &folder)
{
    pelk::userfiles::makeNewEntriesPrivate(folder);
    pelk::userfiles::makePrivateFile(folder + kTempMark);
}

} // namespace

QString RegistryKeyName()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Luting Soft\\QLB_T 4.0");
}

void SetOptionObject(PcuOption *cOption)
{
    g_option = cOption;
}

PcuOption *GetOptionObject()
{
    return g_option;
}

QString GetRootFolder()
{
    if (!g_option)
        return {};
    return ThisUtils::NormalizeFolderPath(g_option->GetOption(QStringLiteral("root"), kSectionRegistry, {}, {}));
}

QString GetAppDataFolder()
{
    return ThisUtils::NormalizeFolderPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                          QStringLiteral("/pelk"));
}

QString GetLookupDataFolder()
{
    return userFolder(QStringLiteral("lookupdatafolder"), QStandardPaths::GenericDataLocation,
                      QStringLiteral("lookupdata"));
}

QString GetUserDataFolder()
{
    return userFolder(QStringLiteral("userdatafolder"), QStandardPaths::GenericDataLocation,
                      QStringLiteral("userdata"));
}

QString GetUserFolder(const QString &sUserGUID)
{
    const QString folder = GetUserDataFolder();
    if (folder.isEmpty() || !pelk::isBracedGuidText(sUserGUID))
        return {};
    return ThisUtils::NormalizeFolderPath(folder + sUserGUID);
}

QString GetTempFolder()
{
    return userFolder(QStringLiteral("tempdatafolder"), QStandardPaths::GenericCacheLocation, QStringLiteral("temp"));
}

QString GetSysDataFolder()
{
    return installFolder(QStringLiteral("sysdatafolder"), QStringLiteral("sysdata"));
}

QString GetConfigFolder()
{
    return installFolder(QStringLiteral("configfolder"), QStringLiteral("config"));
}

QString GetSkinFolder()
{
    return installFolder(QStringLiteral("skinfolder"), QStringLiteral("skin"));
}

QString GetFuncLibFolder()
{
    return installFolder(QStringLiteral("funclibfolder"), QStringLiteral("funclib"));
}

QString Get3rdPartyFolder()
{
    return installFolder(QStringLiteral("3rdpartyfolder"), QStringLiteral("3rdparty"));
}

QString GetProgramFolder()
{
    const QString root =
        g_option ? g_option->GetOption(QStringLiteral("crroot"), kSectionRegistry, {}, {}) : QString();
    return ThisUtils::NormalizeFolderPath(root.isEmpty() ? QCoreApplication::applicationDirPath() : root);
}

QString GetSettingsFile()
{
    if (!g_option)
        return {};
    return GetRootFolder() + QStringLiteral("pelk.cfg");
}

QString GetLookupDataInfoFile()
{
    const QString name = g_option ? g_option->GetOption(QStringLiteral("lookupdatainfofile"), kSectionGeneral,
                                                        kGroupSystem, QStringLiteral("main.lkf"))
                                  : QString();
    return GetLookupDataFolder() + name;
}

QString GetConfigFile(const QString &sFileName)
{
    return GetConfigFolder() + sFileName.trimmed();
}

QString GetHistoryFileName(const QString &sFileName)
{
    return sFileName.trimmed() + QStringLiteral(".his");
}

QString GetMainCfgFile()
{
    const QString name = g_option ? g_option->GetOption(QStringLiteral("maincfg"), kSectionGeneral, kGroupSystem,
                                                        QStringLiteral("main.cfg"))
                                  : QString();
    return GetConfigFile(name);
}

QString GetMainHistoryFile()
{
    if (!g_option)
        return {};
    return GetUserDataFolder() + GetHistoryFileName(QFileInfo(GetMainCfgFile()).fileName());
}

QString GetUserCfgFile(const QString &sUserGUID)
{
    const QString folder = GetUserFolder(sUserGUID);
    if (folder.isEmpty())
        return {};
    return folder + g_option->GetOption(QStringLiteral("usercfg"), kSectionGeneral, kGroupSystem,
                                        QStringLiteral("user.cfg"));
}

QString GetUserHistoryFile(const QString &sUserGUID)
{
    const QString file = GetUserCfgFile(sUserGUID);
    return file.isEmpty() ? QString() : GetHistoryFileName(file);
}

bool IsRunningInRootFolder()
{
    if (!QCoreApplication::instance())
        return false;
    const QString root = GetRootFolder();
    if (root.isEmpty())
        return false;
    const QString prefix = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalFilePath();
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    return !prefix.isEmpty() && prefix == rootPath;
}

bool PrepareTempFolder(QString *sErrMsg)
{
    const QString folder = GetTempFolder();
    if (folder.isEmpty())
        return fail(sErrMsg, QStringLiteral("找不到临时文件夹，请检查系统的临时文件夹设置（TMPDIR）。"));
    QDir dir(folder);
    if (!dir.exists()) {
        if (!pelk::userfiles::makePrivateFolder(folder))
            return fail(sErrMsg, QStringLiteral("无法建立临时文件夹：") + folder);
        if (!writeMark(folder))
            return fail(sErrMsg, QStringLiteral("无法设置临时文件夹：") + folder);
        privateFromNowOn(folder);
        return true;
    }
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (!entries.contains(kTempMark)) {
        if (!entries.isEmpty())
            return fail(sErrMsg, QStringLiteral("临时文件夹不是本系统建立的，且不为空：") + folder +
                                          QStringLiteral("\n本系统每次启动时清空临时文件夹，不能使用存有其他文件的文件夹。"
                                                         "请把其中的文件移到别处，或删除该文件夹，然后重新启动本系统。"));
        if (!writeMark(folder))
            return fail(sErrMsg, QStringLiteral("无法设置临时文件夹：") + folder);
    }
    if (!pelk::userfiles::makePrivateFolder(folder))
        return fail(sErrMsg, QStringLiteral("无法设置临时文件夹：") + folder);
    // What a killed program left (working copies, the office program's lock files) goes now.
    const QString left = emptyFolder(folder);
    if (!left.isEmpty())
        return fail(sErrMsg, QStringLiteral("无法清空临时文件夹：") + left);
    privateFromNowOn(folder);
    return true;
}

bool ClearTempFolder()
{
    const QString folder = GetTempFolder();
    // Only a folder the host made (it holds the mark) is the host's to empty.
    if (folder.isEmpty() || !QFileInfo(folder + kTempMark).isFile())
        return false;
    return emptyFolder(folder).isEmpty();
}

QString GetStationID()
{
    return g_option ? g_option->GetOption(QStringLiteral("sid"), kSectionRegistry, kGroupGeneral, {}) : QString();
}

bool SetStationID(const QString &sStationID)
{
    if (!g_option)
        return false;
    if (!g_option->SetOption(QStringLiteral("sid"), sStationID, kSectionRegistry, kGroupGeneral))
        return false;
    return g_option->SaveOptionToRegistry(RegistryKeyName(), kSectionRegistry, kGroupGeneral);
}

QString GetComputerName()
{
    return QSysInfo::machineHostName().remove(QChar(u'\0')).trimmed();
}

QString GetProductName()
{
    return QStringLiteral("鹭汀衡卷管理系统");
}

QString GetProductVersion()
{
    return QStringLiteral("%1.%2.%3").arg(PELK_VERSION_MAJOR).arg(PELK_VERSION_MINOR).arg(PELK_VERSION_PATCH);
}

QString GetLegalNotice()
{
    return QStringLiteral("版权所有 © Pelk 项目贡献者，按 GPL-3.0-or-later 许可发布。");
}

QString GetLastUser()
{
    return g_option ? g_option->GetOption(QStringLiteral("lastuser"), kSectionMainLog, kGroupHistory, {}) : QString();
}

bool SetLastUser(const QString &sUserID)
{
    return g_option && g_option->SetOption(QStringLiteral("lastuser"), sUserID, kSectionMainLog, kGroupHistory);
}

QString GetUserUIStatus()
{
    if (!g_option)
        return {};
    const PcuGeneralItemsPtr items = g_option->GetGroupOptions(QStringLiteral("user_log"), kGroupHistory);
    if (!items || items->Count() == 0)
        return {};
    QString xml;
    if (!items->Save(xml, QStringLiteral("ui"), QStringLiteral("option")))
        return {};
    return xml;
}

bool CreateAppFileMapping()
{
    CloseAppFileMapping();
    auto mapping = std::make_unique<QSharedMemory>(GetProductName());
    const bool held = mapping->attach() || mapping->create(kMappingSize);
    if (held)
        g_mapping = std::move(mapping);
    return held;
}

bool CloseAppFileMapping()
{
    g_mapping.reset();
    return true;
}

} // namespace phost::mduPELK
