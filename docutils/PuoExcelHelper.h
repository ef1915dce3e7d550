// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUtilsExport.h"

#include "PuoDocHelperBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class PcuGeneralItems;

// Template variables in an Excel workbook (.xlsx): its custom document properties only, edited directly
// in the package; an entry's placeholder is ignored. Legacy .xls files and macro-enabled packages are
// refused. The workbook is written into a temporary file beside it and renamed over it, so a failure
// leaves it as it was.
class PELK_UTILS_EXPORT PuoExcelHelper : public PuoDocHelperBase
{
public:
    PuoExcelHelper();
    ~PuoExcelHelper() override;
    // Every entry becomes a property (updated, or added as text); the workbook is always written.
    bool SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // Properties the workbook has take the value of the first entry of their name; entries marked
    // ExtraValue "1" that it lacks are added; the workbook is always written.
    bool UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    bool GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // vtPropValue receives the property's text.
    qint32 GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue) override;
};
