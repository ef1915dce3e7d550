// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoExcelHelper.h"

#include "PuoDocPackage.h"
#include "PuThisUtils.h"

#include "PcuGeneralItems.h"
#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "PelkError.h"
#include "PelkGuard.h"

using pelk::office::CustomProperties;
using pelk::office::OoxmlPackage;

namespace {

const QString kLegacyRefusal = QStringLiteral(
    "这个文件是 Excel 97-2003 工作簿（.xls），不能直接填写，请先把它另存为 .xlsx 文件。");

} // namespace

PuoExcelHelper::PuoExcelHelper()
    : PuoDocHelperBase(PDED_EXCEL_XLS, QStringLiteral("PuoExcelHelper"))
{
}

PuoExcelHelper::~PuoExcelHelper() = default;

bool PuoExcelHelper::SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        OoxmlPackage package;
        pu::DocPackage::open(package, sFilename, kLegacyRefusal);
        CustomProperties properties(package);
        pu::DocPackage::setAll(properties, cPropItems);
        if (properties.isModified())
            properties.store();
        package.save();
        return true;
    });
}

bool PuoExcelHelper::UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        OoxmlPackage package;
        pu::DocPackage::open(package, sFilename, kLegacyRefusal);
        CustomProperties properties(package);
        pu::DocPackage::updateExisting(properties, cPropItems);
        pu::DocPackage::addMarked(properties, cPropItems);
        // Saved in every case, but a document without variables gains no empty property part.
        if (properties.isModified())
            properties.store();
        package.save();
        return true;
    });
}

bool PuoExcelHelper::GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        pu::DocPackage::readFile(sFilename, kLegacyRefusal, cPropItems);
        return true;
    });
}

qint32 PuoExcelHelper::GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue)
{
    vtPropValue = QVariant(qint32(0));
    return pelk::guard(m_err, qint32(-1), [&] {
        const std::optional<QString> value = pu::DocPackage::readFileProperty(sFilename, kLegacyRefusal, sPropName);
        if (!value)
            return qint32(1);
        vtPropValue = *value;
        return qint32(0);
    });
}
