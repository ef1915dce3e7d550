// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class IPelkHost;
class QIcon;

// Identity and set-up of any module the host loads by name: command libraries, report and chart
// modules and data collections. Operations answering bool keep the error for RaiseLastError/GetLastError.
class PELK_INTERFACE_EXPORT IPelkModule
{
public:
    virtual ~IPelkModule() = default;

    // Throws the module's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // The message text of the module's last recorded error.
    virtual QString GetLastError() = 0;
    // Sets sXmlInfo to the module information: a "moduleinfo" element with "info" elements named
    // "guid", "name", "title", "object" and "desc" (report and chart modules add "orientation").
    virtual bool GetModuleInfo(QString &sXmlInfo) = 0;
    // The module's fixed name.
    virtual QString ModuleName() const = 0;
    // The module's fixed GUID text.
    virtual QString ModuleGUID() const = 0;
    // The module's title (the caption of a report or chart viewer).
    virtual QString ModuleTitle() const = 0;
    // The module's fixed description.
    virtual QString ModuleDesc() const = 0;
    // The module's creatable class name: deliverable, "." and class ("PelkCmdEngine2.CaseLib").
    virtual QString ModuleObject() const = 0;
    // The 16-pixel icon, a null icon when there is none.
    virtual QIcon ModuleIcon16() const = 0;
    // The 32-pixel icon, a null icon when there is none.
    virtual QIcon ModuleIcon32() const = 0;
    // The kind of module (command libraries answer PELK_MODULETYPE_EXTTYPE1); hosts test its bits.
    virtual PelkModuleTypeEnum ModuleType() const = 0;
    // The module's fixed version text.
    virtual QString ModuleVersion() const = 0;
    // Keeps one option by name, a repeated name replacing the value. The host passes the options of
    // the library's configuration whose "extra" attribute is "module" (case-blind), then, after
    // SetHostObject, "@folder_install", "@folder_temp" and "@folder_config".
    virtual void SetOption(const QString &sOptionName, const QString &sOptionValue) = 0;
    // Gives the module the host object, which it keeps (the host owns it and outlives the module).
    virtual void SetHostObject(IPelkHost *cHObj) = 0;
};

Q_DECLARE_INTERFACE(IPelkModule, "org.pelk.IPelkModule/1.0")
