// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QIcon;
class SkinChangeListener;

// The loaded skin: icons, colours, pictures and layout values that windows and controls take their
// appearance from. The host's skin class implements it; the host owns the one skin object and
// reloads it in place, so readers' pointers stay valid across skin changes.
class PELK_INTERFACE_EXPORT IPelkSkin
{
public:
    virtual ~IPelkSkin() = default;

    // Throws the skin's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // The message text of the skin's last recorded error.
    virtual QString GetLastError() = 0;
    // The definition's "skinid".
    virtual QString SkinID() const = 0;
    // The definition's "name".
    virtual QString SkinName() const = 0;
    // The definition's "desc".
    virtual QString SkinDesc() const = 0;
    // The definition's "version".
    virtual QString SkinVersion() const = 0;
    // The folder of the skin's own data files, ending with a separator.
    virtual QString SkinDataFolder() const = 0;
    // SkinDataFolder followed directly by sDataFilename.
    virtual QString GetDataFileFullName(const QString &sDataFilename) const = 0;
    // Any value of the skin's definition by name (case-blind); empty when there is none.
    virtual QString SkinInfo(const QString &sInfoID) const = 0;
    // The mask colour of the small icons ("maskcolor.small"); 0 when missing or not a number.
    virtual qint32 SmallIconMaskColor() const = 0;
    // The mask colour of the large icons ("maskcolor.large"); 0 when missing or not a number.
    virtual qint32 LargeIconMaskColor() const = 0;
    // The icon sIconID (case-blind) from the small list, else from the large one: the stored picture
    // for sMaskID "@pic" (case-blind), drawn with the mask colour transparent for an empty sMaskID,
    // drawn over picture sMaskID otherwise; a null icon for an empty or unknown id.
    virtual QIcon GetSmallIcon(const QString &sIconID, const QString &sMaskID = {}) = 0;
    // As GetSmallIcon, looking in the large list first.
    virtual QIcon GetLargeIcon(const QString &sIconID, const QString &sMaskID = {}) = 0;
    // Sets sOptXml to the XML of the whole section sSectionID.
    virtual bool GetOptionSectionXml(const QString &sSectionID, QString &sOptXml) = 0;
    // Sets sOptXml to the group's options as general-items XML; empty when the group does not exist.
    virtual bool GetOptionGroupXml(const QString &sSectionID, const QString &sGroupID, QString &sOptXml) = 0;
    // Sets sOptValue to the option's value, empty when there is none, and answers true; false only
    // when reading fails.
    virtual bool GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                           QString &sOptValue) = 0;
    // Keeps the skin-change listener (owned by the host), which the skin notifies with itself after
    // every successful load.
    virtual void SetSkinChangeListener(SkinChangeListener *cSCListenerObj) = 0;
};

Q_DECLARE_INTERFACE(IPelkSkin, "org.pelk.IPelkSkin/1.0")
