// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QString>

#include <memory>

class IPcuCommandTableLib;
class IPelkCmdHandlerLib;
class IPelkModule;
class QObject;

namespace pelk {
class ComponentFactory;
}

// One configured command library: its options, its module object and the module information the
// module reports. Building the record creates the module by its "object" option and hands it the
// options marked for it. Operations that can fail clear the error holder, record the failure and
// answer their failure value.
class clsCmdHandlerLib
{
public:
    // Modules are created through cFactory, which must outlive the record.
    explicit clsCmdHandlerLib(pelk::ComponentFactory &cFactory);
    ~clsCmdHandlerLib();
    clsCmdHandlerLib(const clsCmdHandlerLib &) = delete;
    clsCmdHandlerLib &operator=(const clsCmdHandlerLib &) = delete;

    // Builds the record from one "lib" element of the library list: reads its options (keyed by
    // name), creates the module and asks it for its module information.
    bool Parse(const QString &sOptionXml);

    // The "object" option: the module's creatable class name, "@ui" or "@mdionly".
    QString ObjectName() const;
    // The "file" option, named in the message when the module cannot be created.
    QString FileName() const;
    // The module's reported name, or the "name" option when it reports none.
    QString name() const;
    QString GUID() const;

    qint32 ModuleOptionCount() const;
    // An option's value (position from 1, or name); empty when there is none.
    QString ModuleOption(qint32 nIndex) const;
    QString ModuleOption(const QString &sName) const;
    bool ModuleOptionAvailable(const QString &sName) const;
    qint32 GetModuleInfoCount() const;
    QString GetModuleInfo(qint32 nIndex) const;
    QString GetModuleInfo(const QString &sName) const;

    // The module object, nullptr when there is none; owned by the record.
    IPelkModule *GetModuleObject() const;
    // The module as a command library; nullptr with "Not a CmdHandlerLib object." recorded when it
    // is none.
    IPelkCmdHandlerLib *GetCmdHandlerLibObject();
    // The module as a library with a command table, which takes commands already read; nullptr when it
    // is none (nothing recorded).
    IPcuCommandTableLib *GetCommandTableLib() const;

    // Empties both lists and releases the module object.
    void Reset();

    void RaiseLastError() const;
    QString GetLastError() const;

private:
    void CreateModuleObject();

    pelk::ComponentFactory &m_factory;
    PcuGeneralItems m_options;
    PcuGeneralItems m_info;
    std::unique_ptr<QObject> m_module;
    PcuErrObject m_err;
};
