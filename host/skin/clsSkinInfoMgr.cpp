// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSkinInfoMgr.h"

#include "clsSkin.h"
#include "clsSkinInfo.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "HostMduPelk.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>

namespace {

// Lists the skin files of a folder and loads a chosen one into the host's skin object. LoadSkins
// parses each file into an entry keyed by its skin id. The text getters go through the position
// lookup, which answers nullptr outside 1 to SkinCount, so they give empty texts there. ApplySkin
// needs SetLoadedSkin to have been called before and hands over only the entry's file path, so the
// skin reads the file anew.
Q_LOGGING_CATEGORY(lcSkin, "pelk.host.skin")

} // namespace

clsSkinInfoMgr::clsSkinInfoMgr()
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsSkinInfoMgr::~clsSkinInfoMgr() = default;

clsSkinInfo *clsSkinInfoMgr::Skin(qint32 nIndex) const
{
    return nIndex >= 1 && nIndex <= m_skins.size() ? m_skins.at(nIndex).get() : nullptr;
}

clsSkinInfo *clsSkinInfoMgr::Skin(const QString &sSkinID) const
{
    // Positions count from 1, so 0 stands for "not found"; an empty id is never looked up and ends
    // the same way.
    const qint32 position = sSkinID.isEmpty() ? 0 : m_skins.positionOf(sSkinID);
    return position > 0 ? m_skins.at(position).get() : nullptr;
}

bool clsSkinInfoMgr::LoadSkins(const QString &sSkinFolder)
{
    m_err.Clear();
    QStringList files;
    // The normalized folder ends with a separator, which lets the loop join it with a bare file
    // name.
    const QString folder = phost::ThisUtils::NormalizeFolderPath(sSkinFolder);
    if (phost::ThisUtils::FolderExists(folder)) {
        // Name order makes the first skin, the one the host falls back to, the same on every start.
        files = QDir(folder).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    }
    for (const QString &name : files) {
        auto entry = std::make_shared<clsSkinInfo>();
        if (!entry->Parse(folder + name))
            continue;
        const QString id = entry->SkinID();
        // Files come in name order, so the first one with an id wins. Entries of an earlier
        // LoadSkins count too: loading the same folder twice adds nothing and logs a warning for
        // each file whose id is already listed.
        if (id.isEmpty() || m_skins.positionOf(id) > 0) {
            qCWarning(lcSkin).noquote() << "skin file" << folder + name << "skipped: its skin id" << id
                                        << (id.isEmpty() ? "is empty" : "is already listed");
            continue;
        }
        m_skins.append(entry, id);
    }
    return true;
}

void clsSkinInfoMgr::Reset()
{
    m_skins.clear();
}

void clsSkinInfoMgr::RaiseLastError() const
{
    m_err.Raise();
}

QString clsSkinInfoMgr::GetLastError()
{
    return m_err.GetErrorMsg();
}

void clsSkinInfoMgr::SetLoadedSkin(clsSkin *cSkin)
{
    // Held through a QPointer: the list does not own the skin, and the pointer turns null when the
    // skin is destroyed.
    m_skin = cSkin;
}

qint32 clsSkinInfoMgr::SkinCount() const
{
    return m_skins.size();
}

QString clsSkinInfoMgr::SkinID(qint32 nIndex) const
{
    const clsSkinInfo *entry = Skin(nIndex);
    return entry ? entry->SkinID() : QString();
}

QString clsSkinInfoMgr::SkinName(qint32 nIndex) const
{
    const clsSkinInfo *entry = Skin(nIndex);
    return entry ? entry->SkinName() : QString();
}

QString clsSkinInfoMgr::SkinDesc(qint32 nIndex) const
{
    const clsSkinInfo *entry = Skin(nIndex);
    return entry ? entry->SkinDesc() : QString();
}

bool clsSkinInfoMgr::ApplySkin(qint32 nIndex)
{
    m_err.Clear();
    try {
        const clsSkinInfo *entry = Skin(nIndex);
        // The position is checked first, so a bad one reports the invalid call even when no skin
        // has been set.
        if (!entry)
            throw pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("无效的过程调用或参数"));
        if (!m_skin)
            throw phost::objectNotSet();
        // The skin keeps its own error. Raising it here carries it into the catch and so into
        // m_err, where GetLastError of the list finds it.
        if (!m_skin->LoadSkin(entry->SkinFile()))
            m_skin->RaiseLastError();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}
