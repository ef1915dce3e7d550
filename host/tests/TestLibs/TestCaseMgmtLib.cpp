// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

namespace {

QString commandName(const QString &sCmdXml)
{
    PcuGeneralItems command;
    QString name;
    if (!command.Parse(sCmdXml) || command.GetRootTag(QStringLiteral("name"), &name) <= 0)
        return {};
    return name.trimmed().toLower();
}

QString commandOption(const QString &sCmdXml, const QString &sOption)
{
    PcuGeneralItems command;
    return command.Parse(sCmdXml) ? command.GetItemValueByName(sOption) : QString();
}

QByteArray propertyName(const QString &sName)
{
    return sName.toLower().toUtf8();
}

} // namespace

TestCaseMgmtLib::TestCaseMgmtLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-CASEMGMT-LIB}"), QStringLiteral("TestCaseMgmtLib"), parent)
{
}

TestCaseMgmtLib::~TestCaseMgmtLib() = default;

bool TestCaseMgmtLib::GetModuleInfo(QString &sXmlInfo)
{
    PcuGeneralItems info;
    info.Add(QStringLiteral("guid"), ModuleGUID());
    info.Add(QStringLiteral("name"), ModuleName());
    return info.Save(sXmlInfo, QStringLiteral("moduleinfo"), QStringLiteral("info"));
}

QString TestCaseMgmtLib::ModuleName() const
{
    return QStringLiteral("TestCaseMgmtLib");
}

void TestCaseMgmtLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    setProperty(propertyName(sOptionName).constData(), sOptionValue);
}

QString TestCaseMgmtLib::Setting(const QString &sName) const
{
    return property(propertyName(sName).constData()).toString();
}

bool TestCaseMgmtLib::Initialize()
{
    m_err.Clear();
    return true;
}

bool TestCaseMgmtLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    m_err.Clear();
    sInfoXml.clear();
    const QString name = commandName(sCmdXml);
    if (!CaseMgmtCommands().contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return false;
    }
    PcuGeneralItems info;
    info.Add(QStringLiteral("caption"), name);
    return info.Save(sInfoXml);
}

bool TestCaseMgmtLib::CanHandleCmd(const QString &sCmdXml)
{
    return CaseMgmtCommands().contains(commandName(sCmdXml));
}

bool TestCaseMgmtLib::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    m_err.Clear();
    if (CanHandleCmd(sCmdXml))
        return true;
    m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
    return false;
}

bool TestCaseMgmtLib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    m_err.Clear();
    sCmdString = sCmdXml;
    return true;
}

ENUM_CMD_RESULT TestCaseMgmtLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                           QWidget *)
{
    m_err.Clear();
    sResultXml.clear();
    const QString name = commandName(sCmdXml);
    if (!CaseMgmtCommands().contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    setProperty("commands", property("commands").toStringList() << sCmdXml);
    setProperty("names", property("names").toStringList() << name);

    const QString result = Setting(QStringLiteral("result.") + name);
    if (result == u"fail") {
        const QString error = Setting(QStringLiteral("error.") + name);
        m_err.SetError2(-1, error.isEmpty() ? name + QStringLiteral(" failed.") : error);
        return RCR_RESULT_ERROR;
    }
    if (result == u"cancel")
        return RCR_RESULT_USERCANCELED;
    // The events arrive while the command runs, as the real libraries raise them.
    auto *listener =
        m_host ? qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE)) : nullptr;
    if (listener && name == u"case.new" && !Setting(QStringLiteral("newguid")).isEmpty())
        listener->DataChangeNotify(0, PELK_DATACHANGE_ID_CASE, Setting(QStringLiteral("newguid")));
    if (listener && name == u"case.delete")
        listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASE, commandOption(sCmdXml, QStringLiteral("guid")));
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
