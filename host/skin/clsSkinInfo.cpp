// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSkinInfo.h"

#include "HostThisUtils.h"
#include "HostMduPelk.h"

#include "PcuOption.h"

#include "PelkError.h"

namespace {

// Reads the information group of one skin file and then answers its values from memory. Parse
// loads the file into a short-lived option tree and keeps only the group and the two paths; the
// getters read that group, so they give empty texts until a Parse has succeeded. A failure ends as
// a false result with its reason in m_err, which GetLastError and RaiseLastError pass on.
const QString kSectionDefinition = QStringLiteral("definition");
const QString kGroupGeneral = QStringLiteral("general");

} // namespace

clsSkinInfo::clsSkinInfo()
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsSkinInfo::~clsSkinInfo() = default;

bool clsSkinInfo::Parse(const QString &sSkinFile)
{
    m_err.Clear();
    try {
        PcuOption definition;
        // A failed load is turned into an exception, so that it ends in the same catch as a
        // missing group.
        if (!definition.LoadOption(sSkinFile, kSectionDefinition))
            definition.RaiseLastError();
        PcuGeneralItemsPtr info = definition.GetGroupOptions(kSectionDefinition, kGroupGeneral);
        if (!info)
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("皮肤文件中没有皮肤的定义，请选择其他皮肤：") + sSkinFile);
        // Nothing is stored before the load and the group lookup have succeeded, so a failed Parse
        // leaves the values of an earlier one in place. For "x/d_green.skn" with the folder option
        // "green/data" the result is "x/green/data/"; an empty option gives the file's own folder.
        m_skinPrivateFolder = phost::ThisUtils::NormalizeFolderPath(
            phost::ThisUtils::GetFileFolder(sSkinFile) + info->GetItemValueByName(QStringLiteral("folder")));
        m_skinFile = sSkinFile;
        m_skinInfo = std::move(info);
        return true;
    } catch (...) {
        m_err.SetError();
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
    return m_skinInfo ? m_skinInfo->GetItemValueByName(sInfoID) : QString();
}

QString clsSkinInfo::SkinFile() const
{
    return m_skinFile;
}

QString clsSkinInfo::SkinPrivateFolder() const
{
    return m_skinPrivateFolder;
}

QString clsSkinInfo::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsSkinInfo::RaiseLastError() const
{
    m_err.Raise();
}
