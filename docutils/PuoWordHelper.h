// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUtilsExport.h"

#include "PuoDocHelperBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class PcuGeneralItems;

// Template variables in a Word document (.docx), edited directly in the package: the custom document
// properties, the document-property fields whose code holds "$VMBT_" (body, headers and footers) and
// the placeholder texts. Legacy .doc files and macro-enabled packages are refused. A changed document
// is written into a temporary file beside it and renamed over it, so a failure leaves it as it was.
class PELK_UTILS_EXPORT PuoWordHelper : public PuoDocHelperBase
{
public:
    PuoWordHelper();
    ~PuoWordHelper() override;
    // Every entry becomes a property (updated, or added as text); fields are refreshed and each entry's
    // placeholder replaced by its value. The file is written only when something changed.
    bool SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // Properties the document has take the value of the first entry of their name; fields are
    // refreshed; then the entries marked ExtraValue "1" that the document lacks are added (fields
    // showing them keep their result); placeholders are replaced. The file is always written.
    bool UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    bool GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) override;
    // vtPropValue receives the property's text.
    qint32 GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue) override;

    // Puts the document sFileToEmbed into sFilename in the place of the marker sFlagString (first whole
    // word, any letter case), or at the start of the body when the marker is absent and bForceInsert
    // holds. The custom properties that the inserted document's "$VMBT_" document-property fields
    // name are carried over as text. sFilename is saved once; sFileToEmbed is only read.
    bool EmbedDocFile(const QString &sFilename, const QString &sFileToEmbed, const QString &sFlagString,
                      bool bForceInsert = true);
};
