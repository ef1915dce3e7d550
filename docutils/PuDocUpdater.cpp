// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuDocUpdater.h"

#include "IPuoDocHelper.h"
#include "PuoExcelHelper.h"
#include "PuoRtfHelper.h"
#include "PuoTextHelper.h"
#include "PuoWordHelper.h"

#include "PcuGeneralItems.h"
#include "PuThisUtils.h"
#include "PelkError.h"

#include <memory>

namespace {

const QString kRowTag = QStringLiteral("row");
const QString kColTag = QStringLiteral("col");

// A new helper for every call, so that nothing of one document survives into the next.
std::unique_ptr<IPuoDocHelper> createHelper(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType)
{
    switch (eFileType) {
    case PDED_WORD_DOC:
        return std::make_unique<PuoWordHelper>();
    case PDED_EXCEL_XLS:
        return std::make_unique<PuoExcelHelper>();
    case PDED_TEXT_RTF:
        return std::make_unique<PuoRtfHelper>();
    case PDED_TEXT_TXT:
        return std::make_unique<PuoTextHelper>();
    default:
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("System does not support specified File Type."));
    }
}

void parseDocVars(const QString &sDocVarsXml, PcuGeneralItems &items)
{
    if (!items.Parse(sDocVarsXml, false, {}))
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid doc variable xml."));
}

} // namespace

PuDocUpdater::PuDocUpdater()
{
    m_err.SetDefaultErrorInfo(pu::ProductName(), QStringLiteral("PuDocUpdater"));
}

PuDocUpdater::~PuDocUpdater() = default;

void PuDocUpdater::RaiseLastError() const
{
    m_err.Raise();
}

QString PuDocUpdater::GetLastError() const
{
    return m_err.GetErrorMsg();
}

qint32 PuDocUpdater::GetDocProperty(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename,
                                    const QString &sPropName, QVariant &vtPropValue)
{
    m_err.Clear();
    vtPropValue = QVariant(qint32(0));
    try {
        const auto helper = createHelper(eFileType);
        const qint32 result = helper->GetDocProperty(sFilename, sPropName, vtPropValue);
        // A helper that recorded nothing raises nothing: the answer is -1 with no error text.
        if (result == -1)
            helper->RaiseLastError();
        return result;
    } catch (...) {
        m_err.SetError();
        return -1;
    }
}

bool PuDocUpdater::GetDocProperties(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename,
                                    const QString &sPropNameList, QString &sPropValueList)
{
    m_err.Clear();
    sPropValueList.clear();
    try {
        const auto helper = createHelper(eFileType);
        PcuGeneralItems items;
        parseDocVars(sPropNameList, items);
        if (!helper->GetDocProperties(sFilename, items)) {
            helper->RaiseLastError();
            return false;
        }
        QString result;
        QString saveError;
        if (!items.Save(result, kRowTag, kColTag, &saveError))
            throw pelk::Error(pelk::ErrorNumber::Internal, saveError);
        sPropValueList = result;
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PuDocUpdater::SetDocProperties(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename,
                                    const QString &sDocVarsXml)
{
    return prvWriteDoc(eFileType, sFilename, sDocVarsXml, &IPuoDocHelper::SetDocProperties);
}

bool PuDocUpdater::UpdateDocument(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename,
                                  const QString &sDocVarsXml)
{
    return prvWriteDoc(eFileType, sFilename, sDocVarsXml, &IPuoDocHelper::UpdateDocVars);
}

bool PuDocUpdater::prvWriteDoc(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename,
                               const QString &sDocVarsXml,
                               bool (IPuoDocHelper::*write)(const QString &, PcuGeneralItems &))
{
    m_err.Clear();
    try {
        const auto helper = createHelper(eFileType);
        PcuGeneralItems items;
        parseDocVars(sDocVarsXml, items);
        if (!((*helper).*write)(sFilename, items)) {
            helper->RaiseLastError();
            return false;
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}
