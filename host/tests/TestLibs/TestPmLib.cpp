// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPmLib.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

TestPmLib::TestPmLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-PM-LIB}"), QStringLiteral("TestPmLib"), parent)
{
}

TestPmLib::~TestPmLib() = default;

bool TestPmLib::GetModuleInfo(QString &sXmlInfo)
{
    sXmlInfo = QStringLiteral("<moduleinfo><info name='guid' value='") + ModuleGUID() +
               QStringLiteral("'/></moduleinfo>");
    return true;
}

QString TestPmLib::ModuleName() const
{
    return QStringLiteral("TestPmLib");
}

void TestPmLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    if (sOptionName.compare(QStringLiteral("monitor"), Qt::CaseInsensitive) == 0)
        m_monitorRunning = sOptionValue == u"1";
}

bool TestPmLib::Initialize()
{
    setProperty("initCount", property("initCount").toInt() + 1);
    return true;
}

bool TestPmLib::GetCmdInfo(const QString &, QString &sInfoXml)
{
    sInfoXml.clear();
    return true;
}

bool TestPmLib::CanHandleCmd(const QString &sCmdXml)
{
    PcuGeneralItems command;
    QString name;
    return command.Parse(sCmdXml) && command.GetRootTag(QStringLiteral("name"), &name) > 0 &&
           name.compare(QStringLiteral("pm.enablepm"), Qt::CaseInsensitive) == 0;
}

bool TestPmLib::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    return CanHandleCmd(sCmdXml);
}

bool TestPmLib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    sCmdString = sCmdXml;
    return true;
}

ENUM_CMD_RESULT TestPmLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    sResultXml.clear();
    m_err.Clear();
    if (!m_monitorRunning) {
        m_err.SetError2(-1, QStringLiteral("Host Monitor closed already."));
        return RCR_RESULT_ERROR;
    }
    PcuGeneralItems command;
    command.Parse(sCmdXml);
    const QString enable = command.GetItemValueByName(QStringLiteral("enable"), QStringLiteral("1"));
    setProperty("monitorOn", pelk::conv::strToLong(enable, 1) != 0);
    return RCR_RESULT_SUCCESS;
}
