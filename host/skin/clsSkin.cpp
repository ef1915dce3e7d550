// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSkin.h"

#include "HostImageList.h"
#include "SkinNumber.h"

#include "HostThisUtils.h"
#include "HostMduPelk.h"

#include "SkinChangeListener.h"

#include "PcuOption.h"

#include "PelkError.h"
#include "PelkImage.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace {

// Loads a skin file, fills the small and large image lists from it and answers look-ups of its
// options and icons. LoadSkin reads into a fresh PcuOption, swaps it in after the version check,
// fills the lists and then tells the listener and emits SkinChanged. The lists are handed in from
// outside, so SetImageManager has to come before LoadSkin for them to be filled. LoadSkin and the
// option getters clear m_err first, record a failure there and return false.
const QString kSectionDefinition = QStringLiteral("definition");
const QString kSectionIcon = QStringLiteral("icon");
const QString kGroupGeneral = QStringLiteral("general");

// The only skin file format this host reads.
const QString kSkinVersion = QStringLiteral("1.0");

} // namespace

// m_option starts as an empty PcuOption and is later replaced but never made null, so the other
// methods use it unchecked, even before the first load.
clsSkin::clsSkin(QObject *parent)
    : QObject(parent)
    , m_option(std::make_unique<PcuOption>())
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsSkin::~clsSkin() = default;

void clsSkin::SetImageManager(HostImageList *imgSmall, HostImageList *imgLarge, bool bAlphaIcon)
{
    m_smallImages = imgSmall;
    m_largeImages = imgLarge;
    m_alphaIcon = bAlphaIcon;
}

void clsSkin::SetSkinChangeListener(SkinChangeListener *cSCListenerObj)
{
    m_changeListener = cSCListenerObj;
}

bool clsSkin::LoadSkin(const QString &sSkinFile)
{
    m_err.Clear();
    // Tells the catch block whether the old skin is already gone. Until then a failure leaves the
    // old skin in place; after it the new options are emptied.
    bool replaced = false;
    try {
        // The file is read and checked before anything of the loaded skin changes: a refused file
        // must not leave an emptied skin behind whose id the host would remember as the last skin.
        auto option = std::make_unique<PcuOption>();
        if (!option->LoadOption(sSkinFile))
            option->RaiseLastError();
        PcuGeneralItemsPtr info = option->GetGroupOptions(kSectionDefinition, kGroupGeneral);
        // The version is compared as text, so "1" or "1.00" is refused as well.
        if (!info || info->GetItemValueByName(QStringLiteral("version")) != kSkinVersion)
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid Skin file. Support v1.0 only."));

        // Reset has to come before the moves below, since it empties m_option and drops
        // m_skinInfo.
        Reset();
        replaced = true;
        m_option = std::move(option);
        m_skinInfo = std::move(info);
        // The folder item is taken relative to the skin file's own folder. prvLoadImageList builds
        // the picture paths from the result, so it must be set first.
        m_skinPrivateFolder = phost::ThisUtils::NormalizeFolderPath(
            phost::ThisUtils::GetFileFolder(sSkinFile) + m_skinInfo->GetItemValueByName(QStringLiteral("folder")));
        m_skinFile = sSkinFile;
        prvLoadImageList(m_smallImages, QStringLiteral("small"), QStringLiteral("16"));
        prvLoadImageList(m_largeImages, QStringLiteral("large"), QStringLiteral("32"));
    } catch (...) {
        m_err.SetError();
        if (replaced)
            m_option->Reset();
        return false;
    }

    // The new skin is complete here, so a listener that asks for options or icons already gets the
    // new ones.
    if (m_changeListener) {
        // Listeners and skin clients belong to other windows: their failures are not the skin's.
        try {
            IPelkSkin *self = this;
            m_changeListener->NotifySkinChange(self);
        } catch (...) {
        }
        try {
            Q_EMIT SkinChanged();
        } catch (...) {
        }
    }
    return true;
}

// Empties the image lists but keeps the pointers to them and the listener, so that the next load
// can use them again.
void clsSkin::Reset()
{
    m_skinFile.clear();
    m_skinPrivateFolder.clear();
    if (m_smallImages)
        m_smallImages->Clear();
    if (m_largeImages)
        m_largeImages->Clear();
    m_option->Reset();
    m_skinInfo.reset();
}

// Fills one list from the options already in m_option. It only adds pictures; emptying the list
// beforehand is left to Reset.
void clsSkin::prvLoadImageList(HostImageList *imgList, const QString &sListName, const QString &sDefaultSize)
{
    if (!imgList)
        return;
    const auto iconOption = [this](const QString &name, const QString &def = {}) {
        return m_option->GetOption(name, kSectionIcon, kGroupGeneral, def);
    };
    const QString prefix = QStringLiteral("group.") + sListName;
    // For "small" with alpha icons on, "group.small.alpha" is tried first and "group.small" when
    // that is empty. The value names the group in section "icon" that holds the pictures.
    QString groupName = m_alphaIcon ? iconOption(prefix + QStringLiteral(".alpha")) : QString();
    if (groupName.isEmpty())
        groupName = iconOption(prefix);
    if (groupName.isEmpty())
        return;

    const QString maskImage = iconOption(QStringLiteral("maskcolor.maskimg.") + sListName);
    const qint32 size = phost::ThisUtils::StrToLong(iconOption(QStringLiteral("size.") + sListName, sDefaultSize), 0);

    const PcuGeneralItemsPtr icons = m_option->GetGroupOptions(kSectionIcon, groupName);
    if (!icons) {
        // No such group leaves the list as it is; a failed look-up fails the load.
        if (!m_option->GetLastError().isEmpty())
            m_option->RaiseLastError();
        return;
    }
    // Clearing a list leaves its mask and size alone, so each load sets them anew. A mask text of
    // "&HFFFFFFFF" becomes -1, which DrawnImage takes as no mask even while its use is switched
    // on.
    imgList->SetMaskColor(maskImage.isEmpty() ? -1 : phost::SkinNumber(maskImage));
    imgList->SetUseMaskColor(!maskImage.isEmpty());
    imgList->SetImageWidth(size);
    imgList->SetImageHeight(size);
    for (const PcuGeneralItemPtr &icon : *icons) {
        // A picture that cannot be read is left out; only the file's header is read here.
        const QString file = m_skinPrivateFolder + icon->Value();
        // The option's name becomes the tag by which prvGetIcon later finds the picture.
        if (pelk::canReadImage(file))
            imgList->AddFile(file, icon->Name());
    }
}

QString clsSkin::SkinFile() const
{
    return m_skinFile;
}

QString clsSkin::SkinPrivateFolder() const
{
    return m_skinPrivateFolder;
}

void clsSkin::RaiseLastError()
{
    m_err.Raise();
}

QString clsSkin::GetLastError()
{
    return m_err.GetErrorMsg();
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
    return m_skinPrivateFolder;
}

QString clsSkin::GetDataFileFullName(const QString &sDataFilename) const
{
    return m_skinPrivateFolder + sDataFilename;
}

// Without a loaded skin there is no info group, and id, name, description and version are empty
// texts.
QString clsSkin::SkinInfo(const QString &sInfoID) const
{
    return m_skinInfo ? m_skinInfo->GetItemValueByName(sInfoID) : QString();
}

// An empty option text comes out as 0, the number of black.
qint32 clsSkin::prvIconNumber(const QString &sOptionName) const
{
    return phost::SkinNumber(m_option->GetOption(sOptionName, kSectionIcon, kGroupGeneral));
}

// Reads "maskcolor.small", whereas the small list's own mask colour comes from
// "maskcolor.maskimg.small".
qint32 clsSkin::SmallIconMaskColor() const
{
    return prvIconNumber(QStringLiteral("maskcolor.small"));
}

qint32 clsSkin::LargeIconMaskColor() const
{
    return prvIconNumber(QStringLiteral("maskcolor.large"));
}

// With the icon at position 4 and its mask at 9, this asks for Icon(4, 9). "@pic" asks for Icon(4,
// 0), the plain picture. An empty or unknown mask asks for Icon(4, 4), the picture alone with the
// list's size and mask colour applied.
QIcon clsSkin::prvGetIcon(const HostImageList *imgList, const QString &sIconID, const QString &sMaskID)
{
    if (!imgList)
        return {};
    const qint32 icon = imgList->FindTag(sIconID);
    if (icon == 0)
        return {};
    // Lower case lets "@PIC" match below; FindTag ignores case, so the mask's tag is still found.
    const QString mask = sMaskID.toLower();
    // The list's icons are made once and shared by every window that asks.
    if (mask == u"@pic")
        return imgList->Icon(icon, 0);
    const qint32 maskPosition = mask.isEmpty() ? 0 : imgList->FindTag(mask);
    return imgList->Icon(icon, maskPosition != 0 ? maskPosition : icon);
}

// Falls back to the large list when the small one has no such icon; the result then follows the
// large list's size and mask colour.
QIcon clsSkin::GetSmallIcon(const QString &sIconID, const QString &sMaskID)
{
    const QIcon icon = prvGetIcon(m_smallImages, sIconID, sMaskID);
    return icon.isNull() ? prvGetIcon(m_largeImages, sIconID, sMaskID) : icon;
}

QIcon clsSkin::GetLargeIcon(const QString &sIconID, const QString &sMaskID)
{
    const QIcon icon = prvGetIcon(m_largeImages, sIconID, sMaskID);
    return icon.isNull() ? prvGetIcon(m_smallImages, sIconID, sMaskID) : icon;
}

bool clsSkin::GetOptionSectionXml(const QString &sSectionID, QString &sOptXml)
{
    m_err.Clear();
    try {
        if (!m_option->SaveOptionToXml(sOptXml, sSectionID))
            m_option->RaiseLastError();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool clsSkin::GetOptionGroupXml(const QString &sSectionID, const QString &sGroupID, QString &sOptXml)
{
    m_err.Clear();
    sOptXml.clear();
    try {
        const PcuGeneralItemsPtr items = m_option->GetGroupOptions(sSectionID, sGroupID);
        // A missing group counts as success with an empty text; only a recorded error makes the
        // call fail.
        if (!items) {
            if (!m_option->GetLastError().isEmpty())
                m_option->RaiseLastError();
            return true;
        }
        // The XML is built in a local text, so sOptXml stays empty when saving fails.
        QString xml;
        QString why;
        if (!items->Save(xml, QStringLiteral("group"), QStringLiteral("option"), &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        sOptXml = xml;
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// False means that the look-up itself failed; sOptValue then keeps what the caller passed in.
bool clsSkin::GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                        QString &sOptValue)
{
    m_err.Clear();
    try {
        // A missing option is the empty text; callers test for it themselves.
        sOptValue = m_option->GetOption(sOptionName, sSectionID, sGroupID, {});
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}
