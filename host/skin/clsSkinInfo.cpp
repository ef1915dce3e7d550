// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSkinInfo.h"

#include "HostThisUtils.h"
#include "mduPELK.h"

#include "PcuOption.h"

#include "PelkError.h"

namespace {

const QString kSectionDefinition = QStringLiteral("definition");
const QString kGroupGeneral = QStringLiteral("general");

} // namespace

clsSkinInfo::clsSkinInfo()
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsSkinInfo::~clsSkinInfo() = default;

bool clsSkinInfo::Parse(const QString &sSkinFile)
{
    m_cErr.Clear();
    try {
        PcuOption definition;
        if (!definition.LoadOption(sSkinFile, kSectionDefinition))
            definition.RaiseLastError();
        PcuGeneralItemsPtr info = definition.GetGroupOptions(kSectionDefinition, kGroupGeneral);
        if (!info)
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("Invalid Skin file. No skin definition found - ") + sSkinFile);
        m_sSkinPrivateFolder = phost::ThisUtils::NormalizeFolderPath(
            phost::ThisUtils::GetFileFolder(sSkinFile) + info->GetItemValueByName(QStringLiteral("folder")));
        m_sSkinFile = sSkinFile;
        m_cSkinInfo = std::move(info);
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

QString clsSkinInfo::SkinID() const
{
    return SkinInfo(QStringLiteral("skinid"));
}

QString clsSkinInfo::SkinName() const
{
    return SkinInfo(QStringLiteral("name"));
}

QString clsSkinInfo::SkinVersion() const
{
    return SkinInfo(QStringLiteral("version"));
}

QString clsSkinInfo::SkinDesc() const
{
    return SkinInfo(QStringLiteral("desc"));
}

QString clsSkinInfo::SkinInfo(const QString &sInfoID) const
{
    return m_cSkinInfo ? m_cSkinInfo->GetItemValueByName(sInfoID) : QString();
}

QString clsSkinInfo::SkinFile() const
{
    return m_sSkinFile;
}

QString clsSkinInfo::SkinPrivateFolder() const
{
    return m_sSkinPrivateFolder;
}

QString clsSkinInfo::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

void clsSkinInfo::RaiseLastError() const
{
    m_cErr.Raise();
}
