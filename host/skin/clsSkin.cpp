// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSkin.h"

#include "HostImageList.h"
#include "SkinNumber.h"

#include "HostThisUtils.h"
#include "mduPELK.h"

#include "SkinChangeListener.h"

#include "PcuOption.h"

#include "PelkError.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace {

const QString kSectionDefinition = QStringLiteral("definition");
const QString kSectionIcon = QStringLiteral("icon");
const QString kGroupGeneral = QStringLiteral("general");

// The only skin file format this host reads.
const QString kSkinVersion = QStringLiteral("1.0");

} // namespace

clsSkin::clsSkin(QObject *parent)
    : QObject(parent)
    , m_cOption(std::make_unique<PcuOption>())
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsSkin::~clsSkin() = default;

void clsSkin::SetImageManager(HostImageList *imgSmall, HostImageList *imgLarge, bool bAlphaIcon)
{
    m_imgSmall = imgSmall;
    m_imgLarge = imgLarge;
    m_bAlphaIcon = bAlphaIcon;
}

void clsSkin::SetSkinChangeListener(SkinChangeListener *cSCListenerObj)
{
    m_cSCListener = cSCListenerObj;
}

bool clsSkin::LoadSkin(const QString &sSkinFile)
{
    m_cErr.Clear();
    bool replaced = false;
    try {
        // The file is read and checked before anything of the loaded skin changes: a refused file
        // must not leave an emptied skin behind whose id the host would remember as the last skin.
        auto option = std::make_unique<PcuOption>();
        if (!option->LoadOption(sSkinFile))
            option->RaiseLastError();
        PcuGeneralItemsPtr info = option->GetGroupOptions(kSectionDefinition, kGroupGeneral);
        if (!info || info->GetItemValueByName(QStringLiteral("version")) != kSkinVersion)
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid Skin file. Support v1.0 only."));

        Reset();
        replaced = true;
        m_cOption = std::move(option);
        m_cSkinInfo = std::move(info);
        m_sSkinPrivateFolder = phost::ThisUtils::NormalizeFolderPath(
            phost::ThisUtils::GetFileFolder(sSkinFile) + m_cSkinInfo->GetItemValueByName(QStringLiteral("folder")));
        m_sSkinFile = sSkinFile;
        prvLoadImageList(m_imgSmall, QStringLiteral("small"), QStringLiteral("16"));
        prvLoadImageList(m_imgLarge, QStringLiteral("large"), QStringLiteral("32"));
    } catch (...) {
        m_cErr.SetError();
        if (replaced)
            m_cOption->Reset();
        return false;
    }

    if (m_cSCListener) {
        // Listeners and skin clients belong to other windows: their failures are not the skin's.
        try {
            IPelkSkin *self = this;
            m_cSCListener->NotifySkinChange(self);
        } catch (...) {
        }
        try {
            Q_EMIT SkinChanged();
        } catch (...) {
        }
    }
    return true;
}

void clsSkin::Reset()
{
    m_sSkinFile.clear();
    m_sSkinPrivateFolder.clear();
    if (m_imgSmall)
        m_imgSmall->Clear();
    if (m_imgLarge)
        m_imgLarge->Clear();
    m_cOption->Reset();
    m_cSkinInfo.reset();
}

void clsSkin::prvLoadImageList(HostImageList *imgList, const QString &sListName, const QString &sDefaultSize)
{
    if (!imgList)
        return;
    const auto iconOption = [this](const QString &name, const QString &def = {}) {
        return m_cOption->GetOption(name, kSectionIcon, kGroupGeneral, def);
    };
    const QString prefix = QStringLiteral("group.") + sListName;
    QString groupName = m_bAlphaIcon ? iconOption(prefix + QStringLiteral(".alpha")) : QString();
    if (groupName.isEmpty())
        groupName = iconOption(prefix);
    if (groupName.isEmpty())
        return;

    const QString maskImage = iconOption(QStringLiteral("maskcolor.maskimg.") + sListName);
    const qint32 size = phost::ThisUtils::StrToLong(iconOption(QStringLiteral("size.") + sListName, sDefaultSize), 0);

    const PcuGeneralItemsPtr icons = m_cOption->GetGroupOptions(kSectionIcon, groupName);
    if (!icons) {
        // No such group leaves the list as it is; a failed look-up fails the load.
        if (!m_cOption->GetLastError().isEmpty())
            m_cOption->RaiseLastError();
        return;
    }
    imgList->SetMaskColor(maskImage.isEmpty() ? -1 : phost::SkinNumber(maskImage));
    imgList->SetUseMaskColor(!maskImage.isEmpty());
    imgList->SetImageWidth(size);
    imgList->SetImageHeight(size);
    for (const PcuGeneralItemPtr &icon : *icons) {
        QPixmap picture;
        if (picture.load(m_sSkinPrivateFolder + icon->Value()))
            imgList->Add(picture, icon->Name());
    }
}

QString clsSkin::SkinFile() const
{
    return m_sSkinFile;
}

QString clsSkin::SkinPrivateFolder() const
{
    return m_sSkinPrivateFolder;
}

void clsSkin::RaiseLastError()
{
    m_cErr.Raise();
}

QString clsSkin::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

QString clsSkin::SkinID() const
{
    return SkinInfo(QStringLiteral("skinid"));
}

QString clsSkin::SkinName() const
{
    return SkinInfo(QStringLiteral("name"));
}

QString clsSkin::SkinDesc() const
{
    return SkinInfo(QStringLiteral("desc"));
}

QString clsSkin::SkinVersion() const
{
    return SkinInfo(QStringLiteral("version"));
}

QString clsSkin::SkinDataFolder() const
{
    return m_sSkinPrivateFolder;
}

QString clsSkin::GetDataFileFullName(const QString &sDataFilename) const
{
    return m_sSkinPrivateFolder + sDataFilename;
}

QString clsSkin::SkinInfo(const QString &sInfoID) const
{
    return m_cSkinInfo ? m_cSkinInfo->GetItemValueByName(sInfoID) : QString();
}

qint32 clsSkin::prvIconNumber(const QString &sOptionName) const
{
    return phost::SkinNumber(m_cOption->GetOption(sOptionName, kSectionIcon, kGroupGeneral));
}

qint32 clsSkin::SmallIconMaskColor() const
{
    return prvIconNumber(QStringLiteral("maskcolor.small"));
}

qint32 clsSkin::LargeIconMaskColor() const
{
    return prvIconNumber(QStringLiteral("maskcolor.large"));
}

QIcon clsSkin::prvGetIcon(const HostImageList *imgList, const QString &sIconID, const QString &sMaskID)
{
    if (!imgList)
        return {};
    const qint32 icon = imgList->FindTag(sIconID);
    if (icon == 0)
        return {};
    const QString mask = sMaskID.toLower();
    if (mask == u"@pic")
        return QIcon(imgList->Picture(icon));
    const qint32 maskPosition = mask.isEmpty() ? 0 : imgList->FindTag(mask);
    return QIcon(imgList->Overlay(icon, maskPosition != 0 ? maskPosition : icon));
}

QIcon clsSkin::GetSmallIcon(const QString &sIconID, const QString &sMaskID)
{
    const QIcon icon = prvGetIcon(m_imgSmall, sIconID, sMaskID);
    return icon.isNull() ? prvGetIcon(m_imgLarge, sIconID, sMaskID) : icon;
}

QIcon clsSkin::GetLargeIcon(const QString &sIconID, const QString &sMaskID)
{
    const QIcon icon = prvGetIcon(m_imgLarge, sIconID, sMaskID);
    return icon.isNull() ? prvGetIcon(m_imgSmall, sIconID, sMaskID) : icon;
}

bool clsSkin::GetOptionSectionXml(const QString &sSectionID, QString &sOptXml)
{
    m_cErr.Clear();
    try {
        if (!m_cOption->SaveOptionToXml(sOptXml, sSectionID))
            m_cOption->RaiseLastError();
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

bool clsSkin::GetOptionGroupXml(const QString &sSectionID, const QString &sGroupID, QString &sOptXml)
{
    m_cErr.Clear();
    sOptXml.clear();
    try {
        const PcuGeneralItemsPtr items = m_cOption->GetGroupOptions(sSectionID, sGroupID);
        if (!items) {
            if (!m_cOption->GetLastError().isEmpty())
                m_cOption->RaiseLastError();
            return true;
        }
        QString xml;
        QString why;
        if (!items->Save(xml, QStringLiteral("group"), QStringLiteral("option"), &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        sOptXml = xml;
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

bool clsSkin::GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                        QString &sOptValue)
{
    m_cErr.Clear();
    try {
        // A missing option is the empty text; callers test for it themselves.
        sOptValue = m_cOption->GetOption(sOptionName, sSectionID, sGroupID, {});
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}
