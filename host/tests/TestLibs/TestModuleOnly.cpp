// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestModuleOnly.h"

#include <QtGui/QIcon>

// Implements the module contract directly on QObject, with fixed answers except for the name,
// which SetOption stores and both ModuleName and GetModuleInfo read back.
TestModuleOnly::TestModuleOnly(QObject *parent)
    : QObject(parent)
{
}

TestModuleOnly::~TestModuleOnly() = default;

// Nothing here records errors, so there is nothing to raise and the call simply returns.
void TestModuleOnly::RaiseLastError()
{
}

QString TestModuleOnly::GetLastError()
{
    return {};
}

bool TestModuleOnly::GetModuleInfo(QString &sXmlInfo)
{
    // The GUID is written out here as well as in ModuleGUID; the two must be changed together to
    // stay equal.
    sXmlInfo = QStringLiteral("<moduleinfo><info name='guid' value='{MODULE-ONLY}'/><info name='name' value='") +
               m_name + QStringLiteral("'/></moduleinfo>");
    return true;
}

QString TestModuleOnly::ModuleName() const
{
    return m_name;
}

QString TestModuleOnly::ModuleGUID() const
{
    return QStringLiteral("{MODULE-ONLY}");
}

QString TestModuleOnly::ModuleTitle() const
{
    return {};
}

QString TestModuleOnly::ModuleDesc() const
{
    return {};
}

QString TestModuleOnly::ModuleObject() const
{
    return QStringLiteral("HostTestLibs.TestModuleOnly");
}

QIcon TestModuleOnly::ModuleIcon16() const
{
    return {};
}

QIcon TestModuleOnly::ModuleIcon32() const
{
    return {};
}

PelkModuleTypeEnum TestModuleOnly::ModuleType() const
{
    return PELK_MODULETYPE_EXTTYPE1;
}

QString TestModuleOnly::ModuleVersion() const
{
    return {};
}

void TestModuleOnly::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    // An exact, case-sensitive match: "ModName" is ignored here, whereas TestModule would accept
    // it.
    if (sOptionName == u"modname")
        m_name = sOptionValue;
}

void TestModuleOnly::SetHostObject(IPelkHost *)
{
}
