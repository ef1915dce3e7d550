// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUtilsExport.h"

#include "PcuErrObject.h"
#include "PelkDomainEnums.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class IPuoDocHelper;
class PcuGeneralItems;

// The one entry point for writing template variables and document properties into a document file
// and reading them back, whatever its type: it creates the helper of the type for the call, hands it
// the variables parsed from DocVarsXml (root "row", items "col") and reports the outcome. On a false
// answer (or -1) RaiseLastError throws the recorded error.
class PELK_UTILS_EXPORT PuDocUpdater
{
public:
    PuDocUpdater();
    ~PuDocUpdater();
    PuDocUpdater(const PuDocUpdater &) = delete;
    PuDocUpdater &operator=(const PuDocUpdater &) = delete;

    // Throws the recorded error as pelk::Error; nothing when none is recorded.
    void RaiseLastError() const;
    // The recorded error's message; empty when none.
    QString GetLastError() const;

    // 0 found (vtPropValue holds the value as the document keeps it), 1 not found (vtPropValue is the
    // integer 0), -1 failure.
    qint32 GetDocProperty(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename, const QString &sPropName,
                          QVariant &vtPropValue);
    // sPropNameList names the properties asked for; sPropValueList receives the same list with each
    // entry's value and its flag in "type" ("0" found, "1" not found). Empty on failure.
    bool GetDocProperties(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename, const QString &sPropNameList,
                          QString &sPropValueList);
    // Every variable becomes a property of the document (updated or created).
    bool SetDocProperties(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename, const QString &sDocVarsXml);
    // Updates the properties the document has and creates those whose "extra" is "1".
    bool UpdateDocument(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename, const QString &sDocVarsXml);

private:
    // Both writes: the helper of the type, the variable list, the helper's error raised into ours.
    bool prvWriteDoc(PCL_DOC_EDIT_DOCTYPE_ENUM eFileType, const QString &sFilename, const QString &sDocVarsXml,
                     bool (IPuoDocHelper::*write)(const QString &, PcuGeneralItems &));

    PcuErrObject m_err;
};
