// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCmdHandlerLib.h"

#include "IPcuCommandTableLib.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "ComponentFactory.h"
#include "IPelkCmdHandlerLib.h"
#include "IPelkModule.h"

#include "PelkError.h"

#include <QtCore/QObject>

using phost::internalError;

// Holds one configured module together with two item lists: the options it was configured with and
// the information it reports. Parse fills the options, creates the module from them and then asks
// it for its information, so each step needs the one before. The interface getters cast the one
// object held in m_module. Their pointers are therefore valid only until Reset, the next Parse or
// the end of the record.
clsCmdHandlerLib::clsCmdHandlerLib(pelk::ComponentFactory &cFactory)
    : m_factory(cFactory)
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

clsCmdHandlerLib::~clsCmdHandlerLib() = default;

// Starts from an empty record, so nothing of an earlier Parse survives. A failure releases the
// module but does not reset the options.
bool clsCmdHandlerLib::Parse(const QString &sOptionXml)
{
    Reset();
    m_err.Clear();
    try {
        QString message;
        if (!m_options.Parse(sOptionXml, true, {}, &message))
            throw internalError(message);
        CreateModuleObject();
        QString infoXml;
        // The module cannot be null here: CreateModuleObject throws unless the object has this
        // interface.
        GetModuleObject()->GetModuleInfo(infoXml);
        if (!m_info.Parse(infoXml, true, {}, &message))
            throw internalError(message);
        return true;
    } catch (...) {
        m_err.SetError();
        m_module.reset();
        return false;
    }
}

void clsCmdHandlerLib::CreateModuleObject()
{
    // The built-in libraries are registered with the factory under their exact names, and any other
    // name must be a plugin's "Deliverable.Class": "@UI" or "@other" create nothing.
    std::unique_ptr<QObject> object(m_factory.Create(ObjectName()));
    if (!object)
        throw internalError(QStringLiteral("Specified module may not be registered - ") + FileName());
    auto *module = qobject_cast<IPelkModule *>(object.get());
    if (!module)
        throw internalError(QStringLiteral("IWextModule interface not implemented."));
    // Ownership passes to the record only after the interface check; until then a rejected object
    // is destroyed on the way out. The module pointer stays valid, since only the ownership moves.
    m_module = std::move(object);
    try {
        for (const PcuGeneralItemPtr &option : m_options) {
            // The mark is compared in lower case, so "Module" counts as well. The try surrounds
            // the whole loop: the first option that throws ends the handover, and the options
            // after it are not passed.
            if (option->ExtraValue().toLower() == u"module")
                module->SetOption(option->Name(), option->Value());
        }
    } catch (...) {
        // A module that refuses an option is still built; it reports its own state later.
    }
}

QString clsCmdHandlerLib::ObjectName() const
{
    return ModuleOption(QStringLiteral("object"));
}

QString clsCmdHandlerLib::FileName() const
{
    return ModuleOption(QStringLiteral("file"));
}

QString clsCmdHandlerLib::name() const
{
    const QString reported = GetModuleInfo(QStringLiteral("name"));
    return reported.isEmpty() ? ModuleOption(QStringLiteral("name")) : reported;
}

QString clsCmdHandlerLib::GUID() const
{
    return GetModuleInfo(QStringLiteral("guid"));
}

qint32 clsCmdHandlerLib::ModuleOptionCount() const
{
    return m_options.Count();
}

QString clsCmdHandlerLib::ModuleOption(qint32 nIndex) const
{
    return m_options.GetItemValue(nIndex);
}

QString clsCmdHandlerLib::ModuleOption(const QString &sName) const
{
    return m_options.GetItemValue(sName);
}

bool clsCmdHandlerLib::ModuleOptionAvailable(const QString &sName) const
{
    return m_options.GetItemByName(sName) != nullptr;
}

qint32 clsCmdHandlerLib::GetModuleInfoCount() const
{
    return m_info.Count();
}

QString clsCmdHandlerLib::GetModuleInfo(qint32 nIndex) const
{
    return m_info.GetItemValue(nIndex);
}

QString clsCmdHandlerLib::GetModuleInfo(const QString &sName) const
{
    return m_info.GetItemValue(sName);
}

IPelkModule *clsCmdHandlerLib::GetModuleObject() const
{
    return qobject_cast<IPelkModule *>(m_module.get());
}

// Records its failure without clearing the holder first, which is why it is not const like the
// other getters.
IPelkCmdHandlerLib *clsCmdHandlerLib::GetCmdHandlerLibObject()
{
    auto *lib = qobject_cast<IPelkCmdHandlerLib *>(m_module.get());
    if (!lib)
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Not a CmdHandlerLib object."));
    return lib;
}

void clsCmdHandlerLib::Reset()
{
    m_options.Reset();
    m_info.Reset();
    m_module.reset();
}

void clsCmdHandlerLib::RaiseLastError() const
{
    m_err.Raise();
}

QString clsCmdHandlerLib::GetLastError() const
{
    return m_err.GetErrorMsg();
}

IPcuCommandTableLib *clsCmdHandlerLib::GetCommandTableLib() const
{
    return qobject_cast<IPcuCommandTableLib *>(m_module.get());
}
