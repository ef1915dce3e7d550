// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDomainEnums.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class PcuGeneralItems;

// What the document updater asks of the helper of one document type. Every member opens the file,
// reads or changes it and closes it again within the call; a member that fails records its error,
// which RaiseLastError and GetLastError then give out.
class IPuoDocHelper
{
public:
    virtual ~IPuoDocHelper() = default;

    // The type the helper handles (Word 1, Excel 2, RTF 3, text 4).
    virtual PCL_DOC_EDIT_DOCTYPE_ENUM DocType() const = 0;
    // Throws the error the last member recorded as pelk::Error; nothing when none is recorded.
    virtual void RaiseLastError() const = 0;
    // The recorded error's message in the error holder's form; empty when none.
    virtual QString GetLastError() const = 0;
    // 0 found (vtPropValue holds the value), 1 no property of that name, -1 failure.
    virtual qint32 GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue) = 0;
    // Per entry: Value <- the property's text when found; TypeString <- "0" found or "1" not found.
    virtual bool GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) = 0;
    // Writes every entry as a property (updated or created) and replaces placeholders, per type.
    virtual bool SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems) = 0;
    // Updates the properties the document has, creates those marked ExtraValue "1", replaces
    // placeholders, per type.
    virtual bool UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems) = 0;
};
