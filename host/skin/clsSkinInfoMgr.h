// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostSkinList.h"

#include "PcuErrObject.h"

#include "PelkKeyedList.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class clsSkin;
class clsSkinInfo;

// The installed skins: one entry per readable skin file of the skin folder, in file-name order,
// keyed by skin id (case-blind). The first entry is the skin the host falls back to. As the host's
// skin list it also applies an entry to the loaded skin it was given.
class clsSkinInfoMgr : public IHostSkinList
{
public:
    clsSkinInfoMgr();
    ~clsSkinInfoMgr() override;
    clsSkinInfoMgr(const clsSkinInfoMgr &) = delete;
    clsSkinInfoMgr &operator=(const clsSkinInfoMgr &) = delete;

    // The entry at a position from 1, or with a skin id (case-blind); nullptr when there is none.
    clsSkinInfo *Skin(qint32 nIndex) const;
    clsSkinInfo *Skin(const QString &sSkinID) const;
    // Adds an entry for every "*.skn" file directly in the folder that can be read; existing entries
    // stay. Unreadable files are left out silently; a file repeating a listed skin id (case-blind)
    // is left out with a log line, so one stray copy cannot stop the program. True, also for a
    // missing or unlistable folder (the list then stays as it was).
    bool LoadSkins(const QString &sSkinFolder);
    void Reset();
    void RaiseLastError() const;

    // The loaded skin that ApplySkin loads entries into (owned by the host's start-up).
    void SetLoadedSkin(clsSkin *cSkin);

    // IHostSkinList
    qint32 SkinCount() const override;
    QString SkinID(qint32 nIndex) const override;
    QString SkinName(qint32 nIndex) const override;
    QString SkinDesc(qint32 nIndex) const override;
    // Loads the entry's skin file into the loaded skin; false with the skin's error (for example
    // "Invalid Skin file. Support v1.0 only.") kept here.
    bool ApplySkin(qint32 nIndex) override;
    QString GetLastError() override;

private:
    pelk::KeyedList<clsSkinInfo> m_skins;
    QPointer<clsSkin> m_skin;
    PcuErrObject m_err;
};
