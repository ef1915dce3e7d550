// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostOptions.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostOptionNames.h"
#include "HostSkins.h"
#include "HostState.h"
#include "HostThisUtils.h"
#include "IHostMainForm.h"
#include "IHostSkinList.h"

#include "IPelkSkin.h"

#include "PcuOption.h"

#include "PdaeDbAccessEngine.h"

#include "PdsUser.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkUserFiles.h"

#include <QtCore/QDir>

namespace {

using namespace phost::opt;

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

// Keeps the option tree in HostState in step with the files behind it and with the main form.
// LoadOptions fills the installation's and the workstation's part once at the start;
// LoadUserHistory then swaps in one user's sections, and SaveHistory writes the workstation's and
// the user's parts back. The recent-case methods change only the tree, which reaches the disk with
// the next save. Failures end up in the shared m_state.err, which several methods clear and reuse,
// so it has to be read before the next call.
const QString kHistoryDataFile = QStringLiteral("formdata.his");
// Compared part by part as numbers, so the leading zeros do not count: this reads as 1, 0, 2.
const QString kRequiredDatabaseVersion = QStringLiteral("1.0.0002");

// Entries are numbered from 1, so a full list runs from "case1" to "case6" and a further case
// pushes out the last.
constexpr qint32 kMaxRecentCases = 6;

using phost::internalError;
using phost::objectNotSet;

// The leading digits of a version part as a number; 0 when there are none.
qint64 versionPart(const QString &part)
{
    qint64 value = 0;
    for (const QChar c : part) {
        // Reading stops at the first character that is no digit: "12b3" gives 12, "b3" gives 0.
        if (c < u'0' || c > u'9')
            break;
        // The cap at 2^40 leaves room for the next multiplication by ten, so a part of any length
        // cannot overflow. Two parts that both reach the cap compare as equal.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), Q_INT64_C(1) << 40);
    }
    return value;
}

} // namespace

// Both objects are held by reference and must outlive this one. The pointers inside the state are
// read anew in each call and may be null, as before logon.
HostOptions::HostOptions(HostState &cState, HostSkins &cSkins)
    : m_state(cState)
    , m_skins(cSkins)
{
}

// The order is fixed: the registry section gives the root folder, the settings file needs a
// station ID, and the main configuration is read only after the folder check. The first step that
// fails throws and ends the load with false.
bool HostOptions::LoadOptions()
{
    return pelk::guard(m_state.err, false, [&] {
        PcuOption *option = m_state.option;
        if (!option)
            throw objectNotSet();
        if (!option->LoadOptionFromRegistry(mdu::RegistryKeyName(), kSectionRegistry, kGroupGeneral))
            option->RaiseLastError();
        const QString root = option->GetOption(QStringLiteral("root"));
        if (root.isEmpty())
            throw internalError(QStringLiteral("系统没有安装成功，请重新安装。"));
        // A workstation without an ID gets a new one here; only an ID that cannot be stored is an
        // error.
        if (mdu::GetStationID().isEmpty() && !mdu::SetStationID(mdu::GenerateGUID(0)))
            throw internalError(QStringLiteral("系统初始化时出现错误。"));
        if (!option->LoadOption(mdu::GetSettingsFile()))
            option->RaiseLastError();
        // Asked again because the settings file has been loaded since. A "dbn" of nothing but
        // blanks counts as missing.
        if (mdu::GetStationID().isEmpty() || option->GetOption(QStringLiteral("dbn")).trimmed().isEmpty())
            throw internalError(QStringLiteral("系统尚未安装成功或没有进行正确配置,\u3000请重新安装或者运行系统配置程序。"));
        if (!mdu::IsRunningInRootFolder())
            throw internalError(QStringLiteral("请在系统原始安装目录运行该程序。"));
        // Relative paths resolve against the root folder from here on.
        QDir::setCurrent(mdu::GetRootFolder());
        if (!option->LoadOption(mdu::GetMainCfgFile()))
            option->RaiseLastError();
        // A workstation without history yet starts without one. The file lies in the user's own
        // folder: it may only bring back the workstation's history, never settings of the installation.
        option->LoadOption(mdu::GetMainHistoryFile(), kSectionMainLog);
        // The options name the temp folder: the only folder the engine reads files into columns from.
        if (m_state.engine)
            m_state.engine->SetTempFolder(mdu::GetTempFolder());
        return true;
    });
}

// Returns true on every path, even without an option tree. Whether something was lost shows only
// in m_state.err, which is empty after a complete save.
bool HostOptions::SaveHistory()
{
    m_state.err.Clear();
    // Every part is saved on its own: one that fails does not cost the others, and the recorded error
    // names each part that failed.
    QStringList failed;
    // Catches whatever a step throws and notes it as "part（reason）", so the steps after it still
    // run.
    const auto part = [&failed](const QString &what, const auto &step) {
        try {
            step();
        } catch (...) {
            failed.append(what + QStringLiteral("（") + pelk::Error::current().description() + QStringLiteral("）"));
        }
    };
    PcuOption *option = m_state.option;
    if (!option) {
        m_state.err.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        return true;
    }
    // With nobody logged on both stay empty: the last user is left as it was, and the "No user
    // specified." of SaveUserHistory joins the failures below.
    const QString userID = m_state.user ? m_state.user->UserID() : QString();
    const QString userGUID = m_state.user ? m_state.user->UserGUID() : QString();

    part(QStringLiteral("最后登录的用户"), [&] {
        if (!userID.isEmpty() && !mdu::SetLastUser(userID))
            option->RaiseLastError();
    });
    part(QStringLiteral("界面皮肤"), [&] {
        if (!m_state.skin)
            return;
        const QString skinID = m_state.skin->SkinID();
        // The skin goes to the workstation's and the user's section, because LoadUserHistory
        // compares the two to see whether it has to change the skin.
        if (!option->SetOption(QStringLiteral("lastskin"), skinID, kSectionMainLog, kGroupHistory) ||
            !option->SetOption(QStringLiteral("lastskin"), skinID, kSectionUserLog, kGroupHistory))
            option->RaiseLastError();
    });
    if (m_state.mainForm) {
        part(QStringLiteral("界面布局"), [&] {
            QString status;
            // A form that returns false has nothing to save, which is no failure; only a refused
            // write to the tree is.
            if (m_state.mainForm->GetUIStatus(status, false, true) &&
                (!option->SetGroupOptions(status, kSectionMainLog, kGroupHistory) ||
                 !option->SetGroupOptions(status, kSectionUserLog, kGroupHistory)))
                option->RaiseLastError();
        });
        part(QStringLiteral("快捷工具栏"), [&] {
            QString topbar;
            // The option names differ by section: LoadUserHistory reads the user's "topbarcfg",
            // not the workstation's "lasttopbarcfg".
            if (m_state.mainForm->GetTopbarCfg(topbar) &&
                (!option->SetOption(QStringLiteral("lasttopbarcfg"), topbar, kSectionMainLog, kGroupHistory) ||
                 !option->SetOption(QStringLiteral("topbarcfg"), topbar, kSectionUserLog, kGroupHistory)))
                option->RaiseLastError();
        });
        part(QStringLiteral("快捷方式"), [&] {
            QString shortcuts;
            if (m_state.mainForm->GetShortcutCfg(shortcuts) &&
                !option->SetOption(QStringLiteral("shortcutcfg"), shortcuts, kSectionUserLog, kGroupHistory))
                option->RaiseLastError();
        });
    }
    // Has to follow the parts above: they change only the tree, and this writes the workstation's
    // section with their values to disk. The folder comes first, since it may not exist yet.
    part(mdu::GetMainHistoryFile(), [&] {
        pelk::userfiles::makePrivateFolder(mdu::GetUserDataFolder());
        if (!option->SaveOption(mdu::GetMainHistoryFile(), kSectionMainLog)) {
            utils::ShowErrorMsg(option->GetLastError());
            option->RaiseLastError();
        }
        pelk::userfiles::makePrivateFile(mdu::GetMainHistoryFile());
    });
    // SaveUserHistory clears and refills the same error object, which is why the failures so far
    // are kept in a local list. It can also return true with an error set when single files
    // failed, so both outcomes are collected.
    if (!SaveUserHistory(userGUID))
        failed.append(m_state.err.Description());
    else if (m_state.err.Number() != 0)
        failed.append(m_state.err.Description());
    m_state.err.Clear();
    if (!failed.isEmpty())
        m_state.err.SetError2(pelk::ErrorNumber::Internal,
                            QStringLiteral("保存历史记录时出现错误：") + failed.join(QStringLiteral("；")));
    return true;
}

// False means that nothing was tried: no user, no option tree or no folder for the identifier. If
// single files fail the result is still true, and m_state.err names them.
bool HostOptions::SaveUserHistory(const QString &sUserGUID)
{
    m_state.err.Clear();
    PcuOption *option = m_state.option;
    if (sUserGUID.isEmpty()) {
        m_state.err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("No user specified."));
        return false;
    }
    if (!option) {
        m_state.err.SetError2(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        return false;
    }
    QStringList failed;
    // An empty folder marks an identifier that cannot be used. It is refused before any path is
    // built from it.
    const QString folder = mdu::GetUserFolder(sUserGUID);
    if (folder.isEmpty()) {
        m_state.err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("无效的用户标识：") + sUserGUID);
        return false;
    }
    // The user-data folder is the user's own and may not exist yet either.
    pelk::userfiles::makePrivateFolder(folder);
    // Writes one section to its own file and notes a failure instead of stopping, so the other
    // files still get their turn. The file is made private after a failed save too.
    const auto saveSection = [&](const QString &file, const QString &section) {
        if (!option->SaveOption(file, section)) {
            utils::ShowErrorMsg(option->GetLastError());
            failed.append(file + QStringLiteral("（") + option->GetLastError() + QStringLiteral("）"));
        }
        pelk::userfiles::makePrivateFile(file);
    };
    saveSection(mdu::GetUserCfgFile(sUserGUID), kSectionUser);
    saveSection(mdu::GetUserHistoryFile(sUserGUID), kSectionUserLog);
    QString message;
    // Folder and name are joined without a separator, so the folder text has to end with one.
    const QString dataFile = folder + kHistoryDataFile;
    if (!m_state.historyData.SaveFile(dataFile, QStringLiteral("row"), QStringLiteral("col"), &message))
        failed.append(dataFile + QStringLiteral("（") + message + QStringLiteral("）"));
    pelk::userfiles::makePrivateFile(dataFile);
    if (!failed.isEmpty())
        m_state.err.SetError2(pelk::ErrorNumber::Internal, failed.join(QStringLiteral("；")));
    return true;
}

// Drops the user's two sections and the history data from memory only; the files stay. Changes not
// yet saved are lost, so a save has to come first.
void HostOptions::ReleaseUserOptions()
{
    if (m_state.option) {
        m_state.option->RemoveSection(kSectionUser);
        m_state.option->RemoveSection(kSectionUserLog);
    }
    m_state.historyData.Reset();
}

// Replaces everything that belongs to a user: option sections, layout, skin, toolbar, shortcuts
// and history data. Files that do not load are passed over, while a bad identifier or a skin that
// cannot be set ends the load with false.
bool HostOptions::LoadUserHistory(const QString &sUserGUID)
{
    return pelk::guard(m_state.err, false, [&] {
        PcuOption *option = m_state.option;
        if (!option)
            throw objectNotSet();
        // Nothing of the previous user may stay: a new user without files of their own would
        // otherwise work with, and at the next save write, the previous user's options.
        ReleaseUserOptions();
        // Checked after the release, so a refused identifier leaves nobody's options loaded rather
        // than those of the user before.
        const QString folder = mdu::GetUserFolder(sUserGUID);
        if (folder.isEmpty())
            throw internalError(QStringLiteral("无效的用户标识：") + sUserGUID);
        pelk::userfiles::makePrivateFolder(folder);
        // Each file brings back its own section only: one that carries "@registry" or "@database"
        // must not replace the installation's or the firm's settings. A user without a history file
        // of his own starts from the installation's (the main configuration's "user_log": the
        // desktop open), not from nothing and not from the previous user's.
        option->LoadOption(mdu::GetUserCfgFile(sUserGUID), kSectionUser);
        // The defaults must go in before the user's own history, or they would be laid over it.
        option->LoadOption(mdu::GetMainCfgFile(), kSectionUserLog);
        option->LoadOption(mdu::GetUserHistoryFile(sUserGUID), kSectionUserLog);
        // Needs the sections just loaded: the recent cases and the "appdef" entries come from the
        // user's history.
        UpdateCommandItems();
        if (m_state.mainForm)
            m_state.mainForm->SetUIStatus(mdu::GetUserUIStatus(), false);

        const QString userSkin = option->GetOption(QStringLiteral("lastskin"), kSectionUserLog, kGroupHistory);
        const QString mainSkin = option->GetOption(QStringLiteral("lastskin"), kSectionMainLog, kGroupHistory);
        if (userSkin != mainSkin && m_state.skinList && m_state.skinList->SkinCount() > 0) {
            // A skin of the user's that is no longer installed gives way to the first one.
            const qint32 index = m_skins.FindSkin(userSkin);
            // Skins are counted from 1, so a result of 0 means not found and falls back to
            // SkinID(1).
            const QString skinID = m_state.skinList->SkinID(index > 0 ? index : 1);
            // Stored before the skin is set, so that the next save writes a skin that is installed
            // in place of the missing one.
            option->SetOption(QStringLiteral("lastskin"), skinID, kSectionUserLog, kGroupHistory);
            // SetSkin leaves its reason in m_state.err. Raising it ends the load here, before
            // toolbar, shortcuts and history data.
            if (!m_skins.SetSkin(skinID))
                m_state.err.Raise();
        }

        if (m_state.mainForm) {
            // The flag after the configuration tells its kind: false goes with the text itself,
            // true with the path of a file in the configuration folder.
            const QString topbar = option->GetOption(QStringLiteral("topbarcfg"), kSectionUserLog, kGroupHistory);
            if (!topbar.isEmpty())
                m_state.mainForm->SetTopbarCfg(topbar, false);
            else
                m_state.mainForm->SetTopbarCfg(
                    mdu::GetConfigFolder() + option->GetOption(QStringLiteral("topbarcfg"), kSectionMain), true);
            // Tried in three steps: the user's own list, then the file named in the main
            // configuration, then a dataset without entries. An empty stored text goes straight to
            // the second step.
            const QString shortcuts =
                option->GetOption(QStringLiteral("shortcutcfg"), kSectionUserLog, kGroupHistory);
            // The shortcut list also decides which programs may start: a list that does not load
            // must not leave the previous user's in place.
            if ((shortcuts.isEmpty() || !m_state.mainForm->SetShortcutCfg(shortcuts, false)) &&
                !m_state.mainForm->SetShortcutCfg(
                    mdu::GetConfigFolder() + option->GetOption(QStringLiteral("shortcutcfg"), kSectionMain), true))
                m_state.mainForm->SetShortcutCfg(QStringLiteral("<dataset><data guid=\"shortcut\"/></dataset>"), false);
        }

        m_state.historyData.Reset();
        // The result is not looked at: a user without this file still loads successfully.
        m_state.historyData.ParseFile(folder + kHistoryDataFile);
        return true;
    });
}

// Flattens skins, "appdef" entries and recent cases into numbered items such as "skinname1" or
// "caseguid2". Earlier content of the list is dropped. The skins are listed even without an option
// tree.
void HostOptions::GetCommandItemValues(PcuGeneralItems &cItems)
{
    cItems.Reset();
    if (m_state.skinList) {
        for (qint32 i = 1; i <= m_state.skinList->SkinCount(); ++i) {
            const QString n = QString::number(i);
            cItems.Add(QStringLiteral("skinname") + n, m_state.skinList->SkinName(i));
            cItems.Add(QStringLiteral("skinguid") + n, m_state.skinList->SkinID(i));
            cItems.Add(QStringLiteral("skindesc") + n, m_state.skinList->SkinDesc(i));
        }
    }
    PcuOption *option = m_state.option;
    if (!option)
        return;
    // A group that is absent or empty, or whose "count" is no number, counts as 0 and adds no
    // items.
    const auto groupCount = [option](const QString &group) {
        const auto options = option->GetOptionGroup(kSectionUserLog, group);
        if (!options || options->isEmpty())
            return 0;
        return utils::StrToLong(option->GetOption(QStringLiteral("count"), kSectionUserLog, group, QStringLiteral("0")), 0);
    };
    // Each entry of a group is a GUID option ("app1", "case1", ...) and a name option ("name1", ...).
    const auto addGroup = [&](const QString &group, const QString &guidOption, const QString &itemPrefix) {
        // A count of 2 in the case group turns "case1", "name1", "case2" and "name2" into
        // "caseguid1", "casename1", "caseguid2" and "casename2".
        const qint32 count = groupCount(group);
        for (qint32 i = 1; i <= count; ++i) {
            const QString n = QString::number(i);
            cItems.Add(itemPrefix + QStringLiteral("guid") + n, option->GetOption(guidOption + n, kSectionUserLog, group));
            cItems.Add(itemPrefix + QStringLiteral("name") + n,
                       option->GetOption(QStringLiteral("name") + n, kSectionUserLog, group));
        }
    };
    addGroup(kGroupAppDef, QStringLiteral("app"), QStringLiteral("appdef"));
    // The "appdef" entries are listed for everybody, the recent cases only for a logged-on user.
    if (!m_state.user || m_state.user->UserID().isEmpty())
        return;
    addGroup(kGroupCase, QStringLiteral("case"), QStringLiteral("case"));
}

// Checks both directions: the database must be new enough for this client, and the client new
// enough for the database. The database section has to be in the tree before.
bool HostOptions::CheckVersion()
{
    return pelk::guard(m_state.err, false, [&] {
        PcuOption *option = m_state.option;
        if (!option)
            throw objectNotSet();
        const QString clientVersion = mdu::GetProductVersion();
        // If the three options are empty this becomes "..", which reads as 0.0.0 and is refused as
        // too old.
        const QString databaseVersion =
            option->GetOption(QStringLiteral("MajorVersion"), kSectionDatabase, kGroupGeneral) + u'.' +
            option->GetOption(QStringLiteral("MinorVersion"), kSectionDatabase, kGroupGeneral) + u'.' +
            option->GetOption(QStringLiteral("Revision"), kSectionDatabase, kGroupGeneral);
        // The parts count as numbers: 1.0.1 is below 1.0.0002, while 1.0.10 is above it.
        if (CompareVersion(databaseVersion, kRequiredDatabaseVersion) < 0)
            throw internalError(QStringLiteral("当前数据库版本(") + databaseVersion +
                                QStringLiteral(")低于客户端要求的数据库版本(") + kRequiredDatabaseVersion +
                                QStringLiteral(")，请先对数据库进行升级。"));
        const QString requiredClient = option->GetOption(QStringLiteral("ClientVision"), kSectionDatabase, kGroupGeneral);
        // An empty required version has fewer than three parts, so CompareVersion throws and the
        // check fails instead of passing.
        if (CompareVersion(clientVersion, requiredClient) < 0)
            throw internalError(QStringLiteral("当前客户端版本(") + clientVersion +
                                QStringLiteral(")低于数据库端要求的版本(") + requiredClient +
                                QStringLiteral(")，请先对当前客户端进行升级。"));
        return true;
    });
}

qint32 HostOptions::CompareVersion(const QString &sVerA, const QString &sVerB)
{
    const QStringList a = sVerA.split(u'.');
    const QStringList b = sVerB.split(u'.');
    if (a.size() < 3 || b.size() < 3)
        throw internalError(QStringLiteral("版本号格式不正确，无法验证版本信息。"));
    // The first part that differs decides: 1.2.0 is above 1.1.9 whatever the last part says.
    for (qsizetype i = 0; i < 3; ++i) {
        const qint64 partA = versionPart(a.at(i));
        const qint64 partB = versionPart(b.at(i));
        if (partA > partB)
            return 1;
        if (partB > partA)
            return -1;
    }
    return 0;
}

// The result is never null and has a "count", so the helpers below can rely on both. It throws
// without an option tree and therefore belongs inside a guard.
PcuGeneralItemsPtr HostOptions::ReadRecentCases()
{
    if (!m_state.option)
        throw objectNotSet();
    PcuGeneralItemsPtr cases = m_state.option->GetGroupOptions(kSectionUserLog, kGroupCase);
    if (!cases)
        cases = std::make_shared<PcuGeneralItems>();
    if (!cases->GetItemByName(QStringLiteral("count")))
        cases->Add(QStringLiteral("count"), QStringLiteral("0"));
    return cases;
}

// Relies on ReadRecentCases having run before, which makes sure that there is an option tree.
bool HostOptions::WriteRecentCases(PcuGeneralItems &cCases)
{
    QString xml;
    QString message;
    // Turned into text before the old group is removed, so a failure here leaves the stored list
    // as it was.
    if (!cCases.Save(xml, QStringLiteral("group"), QStringLiteral("option"), &message))
        throw internalError(message);
    // The group is replaced as a whole; otherwise the last entry of a list that became shorter
    // could stay behind.
    m_state.option->RemoveOptionGroup(kSectionUserLog, kGroupCase);
    if (!m_state.option->SetGroupOptions(xml, kSectionUserLog, kGroupCase))
        m_state.option->RaiseLastError();
    return true;
}

namespace {

qint32 recentCount(const PcuGeneralItems &cases)
{
    return utils::StrToLong(cases.GetItemValueByName(QStringLiteral("count")), 0);
}

QString recentValue(const PcuGeneralItems &cases, const char *name, qint32 i)
{
    return cases.GetItemValueByName(QString::fromLatin1(name) + QString::number(i));
}

void setRecentValue(PcuGeneralItems &cases, const char *name, qint32 i, const QString &value)
{
    cases.SetItemValueByNameAdd(QString::fromLatin1(name) + QString::number(i), value);
}

// Returns the position counted from 1, or 0 if the case is not in the list. Letter case does not
// matter.
qint32 findRecentCase(const PcuGeneralItems &cases, const QString &guid)
{
    const QString wanted = guid.trimmed().toLower();
    const qint32 count = recentCount(cases);
    for (qint32 i = 1; i <= count; ++i) {
        if (recentValue(cases, "case", i).toLower() == wanted)
            return i;
    }
    return 0;
}

// Closes the gap by moving the later entries up. Removing position 2 of 4 copies 3 to 2 and 4 to
// 3, drops "case4" and "name4" and sets the count to 3. A case that is not listed changes nothing.
void removeRecentCase(PcuGeneralItems &cases, const QString &guid)
{
    const qint32 position = findRecentCase(cases, guid);
    if (position == 0)
        return;
    const qint32 count = recentCount(cases);
    // Runs upwards so that each entry is read before it is overwritten.
    for (qint32 i = position; i < count; ++i) {
        setRecentValue(cases, "case", i, recentValue(cases, "case", i + 1));
        setRecentValue(cases, "name", i, recentValue(cases, "name", i + 1));
    }
    cases.RemoveItemByName(QStringLiteral("case") + QString::number(count));
    cases.RemoveItemByName(QStringLiteral("name") + QString::number(count));
    cases.SetItemValueByNameAdd(QStringLiteral("count"), QString::number(count - 1));
}

} // namespace

// Puts the case at position 1. An entry it already has is removed first, so it moves up instead of
// appearing twice, and takes the name given now.
bool HostOptions::AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName)
{
    // The recent-case commands show the list as written: renewed after every change.
    if (!pelk::guard(m_state.err, [&] {
            PcuGeneralItemsPtr cases = ReadRecentCases();
            removeRecentCase(*cases, sCaseGUID);
            qint32 count = recentCount(*cases);
            // A full list keeps its count of 6, so the shift below overwrites the old sixth entry.
            // If the case was already among the six, the removal left 5 and the count returns to
            // 6.
            if (count < kMaxRecentCases)
                ++count;
            // Runs downwards, since going up would copy entry 1 into all the others.
            for (qint32 i = count; i >= 2; --i) {
                setRecentValue(*cases, "case", i, recentValue(*cases, "case", i - 1));
                setRecentValue(*cases, "name", i, recentValue(*cases, "name", i - 1));
            }
            setRecentValue(*cases, "case", 1, sCaseGUID);
            setRecentValue(*cases, "name", 1, sCaseName);
            cases->SetItemValueByNameAdd(QStringLiteral("count"), QString::number(count));
            WriteRecentCases(*cases);
        }))
        return false;
    UpdateCommandItems();
    return true;
}

// A case that is not in the list is no failure: the list is written back as it was and the result
// is true.
bool HostOptions::RemoveRecentOpenCase(const QString &sCaseGUID)
{
    if (!pelk::guard(m_state.err, [&] {
            PcuGeneralItemsPtr cases = ReadRecentCases();
            removeRecentCase(*cases, sCaseGUID);
            WriteRecentCases(*cases);
        }))
        return false;
    UpdateCommandItems();
    return true;
}

// Builds the complete set anew each time and hands the form a pointer to a local list, which is
// valid only during the call.
void HostOptions::UpdateCommandItems()
{
    PcuGeneralItems items;
    GetCommandItemValues(items);
    if (m_state.mainForm)
        m_state.mainForm->UpdateUI_Normalize(&items);
}
