// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostSkins.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostRegistries.h"
#include "HostState.h"
#include "IHostMainForm.h"
#include "IHostSkinList.h"

#include "HostImageList.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"

#include "PelkGuard.h"

namespace {

using phost::internalError;
using phost::objectNotSet;

} // namespace

// Loads the list of installed skins, sets up the one skin object and applies a skin by its id,
// working on objects held in the shared HostState. LoadSkins and SetSkin run inside pelk::guard
// with the state's error object, so their failures are thrown inside and come out as false.
HostSkins::HostSkins(HostState &cState, HostRegistries &cRegistries)
    : m_state(cState)
    , m_registries(cRegistries)
{
}

bool HostSkins::LoadSkins()
{
    return pelk::guard(m_state.err, false, [&] {
        clsSkinInfoMgr *skins = m_state.installedSkins.get();
        if (!skins)
            throw objectNotSet();
        if (!skins->LoadSkins(phost::mduPELK::GetSkinFolder()))
            skins->RaiseLastError();
        if (skins->SkinCount() == 0)
            throw internalError(QStringLiteral("界面文件缺失，请重新安装系统。"));
        return true;
    });
}

void HostSkins::MakeLoadedSkin()
{
    if (m_state.skin)
        return;
    m_state.loadedSkin = std::make_unique<clsSkin>();
    // Both lists stay null without a main window; clsSkin then skips filling them.
    HostImageList *imgSmall = nullptr;
    HostImageList *imgLarge = nullptr;
    bool alphaIcon = false;
    if (m_state.mainForm)
        m_state.mainForm->GetImageManager(imgSmall, imgLarge, alphaIcon);
    m_state.loadedSkin->SetImageManager(imgSmall, imgLarge, alphaIcon);
    m_state.loadedSkin->SetSkinChangeListener(m_state.skinChangeListener.get());
    HostRegistries *registries = &m_registries;
    // The skin is sender and context, so the connection ends with it. The lambda holds the
    // registries and not this object, so only they must outlive the skin.
    QObject::connect(m_state.loadedSkin.get(), &clsSkin::SkinChanged, m_state.loadedSkin.get(),
                     [registries] { registries->RepaintSkinClients(); });
    if (m_state.installedSkins)
        m_state.installedSkins->SetLoadedSkin(m_state.loadedSkin.get());
    // Set last, so that the test at the top sees a skin only once it is fully wired.
    m_state.skin = m_state.loadedSkin.get();
}

bool HostSkins::SetSkin(const QString &sSkinID)
{
    return pelk::guard(m_state.err, false, [&] {
        const qint32 index = FindSkin(sSkinID);
        // FindSkin also gives 0 without a skin list, so skinList is not null beyond this check.
        if (index == 0)
            throw internalError(QStringLiteral("Invalid Skin ID specified."));
        if (!m_state.skinList->ApplySkin(index))
            throw internalError(m_state.skinList->GetLastError());
        return true;
    });
}

qint32 HostSkins::FindSkin(const QString &sSkinID) const
{
    const qint32 count = m_state.skinList ? m_state.skinList->SkinCount() : 0;
    for (qint32 i = 1; i <= count; ++i) {
        if (m_state.skinList->SkinID(i).compare(sSkinID, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}
