// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUtilsExport.h"

#include "PuoDocHelperBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class PcuGeneralItems;

// Template variables in an RTF file: each entry's placeholder (TypeString) in the body text is replaced
// by its value, as whole words in any letter case, without an office program (RtfPlaceholderReplacer:
// only the text a placeholder touches is rewritten). RTF files carry no properties.
class PELK_UTILS_EXPORT PuoRtfHelper : public PuoDocHelperBase
{
public:
    PuoRtfHelper();
    ~PuoRtfHelper() override;
    // Touches nothing: an RTF file has no properties.
    bool SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // Replaces all placeholders in one pass; the file is written (through a temporary file that
    // replaces it) only when something was replaced.
    bool UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // Marks every entry "1" (not found); opens no file.
    bool GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // -1 with vtPropValue empty and no error recorded; opens no file.
    qint32 GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue) override;
};
