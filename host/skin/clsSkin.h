// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkin.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class HostImageList;
class PcuOption;
class QIcon;
class SkinChangeListener;

// The loaded skin: the one skin object of the host, into which the chosen skin file is loaded. It
// keeps the whole file in an option tree, its information group, its data folder, and fills the
// main window's small and large image lists with the icons the file names. After each load it tells
// the shared skin-change listener and then raises SkinChanged, which the host passes to its skin
// clients.
//
// Only files of version "1.0" load. A file that cannot be read or is refused leaves the skin loaded
// before in force, so that windows, later skin clients and the remembered skin id stay consistent.
// The information properties answer empty texts until a skin has loaded.
class clsSkin : public QObject, public IPelkSkin
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkin)

public:
    explicit clsSkin(QObject *parent = nullptr);
    ~clsSkin() override;

    // The main window's image lists (owned by it; nullptr leaves that list out) and whether it
    // draws alpha icons, which selects the icon groups ending in ".alpha".
    void SetImageManager(HostImageList *imgSmall, HostImageList *imgLarge, bool bAlphaIcon);
    // Loads the skin file: the whole option tree, the information group, the data folder and both
    // image lists; then notifies. False, with the reason kept, for a file that cannot be read or whose
    // version is not "1.0" ("Invalid Skin file. Support v1.0 only.").
    bool LoadSkin(const QString &sSkinFile);
    // Empties the skin: paths, image lists, option tree and information group.
    void Reset();
    QString SkinFile() const;
    QString SkinPrivateFolder() const;

    // IPelkSkin
    void RaiseLastError() override;
    QString GetLastError() override;
    QString SkinID() const override;
    QString SkinName() const override;
    QString SkinDesc() const override;
    QString SkinVersion() const override;
    QString SkinDataFolder() const override;
    QString GetDataFileFullName(const QString &sDataFilename) const override;
    QString SkinInfo(const QString &sInfoID) const override;
    qint32 SmallIconMaskColor() const override;
    qint32 LargeIconMaskColor() const override;
    QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID = {}) override;
    QIcon GetLargeIcon(const QString &sIconID, const QString &sMaskID = {}) override;
    bool GetOptionSectionXml(const QString &sSectionID, QString &sOptXml) override;
    bool GetOptionGroupXml(const QString &sSectionID, const QString &sGroupID, QString &sOptXml) override;
    bool GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                   QString &sOptValue) override;
    void SetSkinChangeListener(SkinChangeListener *cSCListenerObj) override;

Q_SIGNALS:
    // A skin file has been loaded; raised after the listener was told.
    void SkinChanged();

private:
    // Fills one image list from the icon group its options name ("small" or "large").
    void prvLoadImageList(HostImageList *imgList, const QString &sListName, const QString &sDefaultSize);
    // The icon from one list, or a null icon when the list does not hold it.
    static QIcon prvGetIcon(const HostImageList *imgList, const QString &sIconID, const QString &sMaskID);
    qint32 prvIconNumber(const QString &sOptionName) const;

    QPointer<HostImageList> m_smallImages;
    QPointer<HostImageList> m_largeImages;
    QString m_skinFile;
    QString m_skinPrivateFolder;
    bool m_alphaIcon = false;
    PcuGeneralItemsPtr m_skinInfo;
    std::unique_ptr<PcuOption> m_option;
    QPointer<SkinChangeListener> m_changeListener;
    PcuErrObject m_err;
};
