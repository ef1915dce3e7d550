// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCmdLibBase.h"

#include "PcuGeneralItems.h"

namespace {

QByteArray propertyName(const QString &sName)
{
    return sName.toLower().toUtf8();
}

} // namespace

void TestCmdLibBase::RaiseLastError()
{
    TestModule::RaiseLastError();
}

QString TestCmdLibBase::GetLastError()
{
    return TestModule::GetLastError();
}

QString TestCmdLibBase::ModuleName() const
{
    return ClassName();
}

void TestCmdLibBase::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    setProperty(propertyName(sOptionName).constData(), sOptionValue);
}

QString TestCmdLibBase::Setting(const QString &sName) const
{
    return property(propertyName(sName).constData()).toString();
}

QString TestCmdLibBase::CommandName(const QString &sCmdXml)
{
    PcuGeneralItems command;
    QString name;
    if (!command.Parse(sCmdXml) || command.GetRootTag(QStringLiteral("name"), &name) <= 0)
        return {};
    return name.trimmed().toLower();
}

bool TestCmdLibBase::GetLookupDataList(QString &sLookDataList)
{
    setProperty("lookupAsked", true);
    sLookDataList = QStringLiteral("<list/>");
    return true;
}

bool TestCmdLibBase::SetLookupDataMgr(QObject *cLDataMgr)
{
    setProperty("lookupSet", cLDataMgr != nullptr);
    return true;
}

bool TestCmdLibBase::SetDataAccessEngine(QObject *cDAEObj)
{
    setProperty("engineSet", cDAEObj != nullptr);
    return true;
}

bool TestCmdLibBase::Initialize()
{
    m_err.Clear();
    return true;
}

bool TestCmdLibBase::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    m_err.Clear();
    if (CanHandleCmd(sCmdXml))
        return true;
    m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
    return false;
}

bool TestCmdLibBase::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    m_err.Clear();
    sCmdString = sCmdXml;
    return true;
}
