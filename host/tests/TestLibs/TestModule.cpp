// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestModule.h"

#include <QtGui/QIcon>

// Answers the module contract from strings held in the object: GUID and class name are fixed at
// construction, while the name stays empty until SetOption delivers it.
TestModule::TestModule(QString sGUID, QString sClassName, QObject *parent)
    : QObject(parent)
    , m_guid(std::move(sGUID))
    , m_className(std::move(sClassName))
{
}

TestModule::~TestModule() = default;

void TestModule::RaiseLastError()
{
    m_err.Raise();
}

QString TestModule::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool TestModule::GetModuleInfo(QString &sXmlInfo)
{
    // Goes through the virtual getters and not the fields, so a subclass that overrides ModuleName
    // has its own name reported here.
    sXmlInfo = QStringLiteral("<moduleinfo><info name='guid' value='") + ModuleGUID() +
               QStringLiteral("'/><info name='name' value='") + ModuleName() + QStringLiteral("'/></moduleinfo>");
    return true;
}

QString TestModule::ModuleName() const
{
    return m_name;
}

QString TestModule::ModuleGUID() const
{
    return m_guid;
}

QString TestModule::ModuleTitle() const
{
    return {};
}

QString TestModule::ModuleDesc() const
{
    return {};
}

QString TestModule::ModuleObject() const
{
    return QStringLiteral("HostTestLibs.") + m_className;
}

QIcon TestModule::ModuleIcon16() const
{
    return {};
}

QIcon TestModule::ModuleIcon32() const
{
    return {};
}

PelkModuleTypeEnum TestModule::ModuleType() const
{
    return PELK_MODULETYPE_EXTTYPE1;
}

QString TestModule::ModuleVersion() const
{
    return {};
}

void TestModule::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    // The option name matches in any letter case, and other options are ignored without an error.
    if (sOptionName.compare(QStringLiteral("modname"), Qt::CaseInsensitive) == 0)
        m_name = sOptionValue;
}

void TestModule::SetHostObject(IPelkHost *cHObj)
{
    // Only the pointer is kept, without ownership; it is null until this call, so subclasses test
    // it before use.
    m_host = cHObj;
}
