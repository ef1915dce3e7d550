// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPmLib.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <QtGui/QIcon>

TestPmLib::TestPmLib(QObject *parent)
    : QObject(parent)
{
}

TestPmLib::~TestPmLib() = default;

void TestPmLib::RaiseLastError()
{
    m_err.Raise();
}

QString TestPmLib::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool TestPmLib::GetModuleInfo(QString &sXmlInfo)
{
    sXmlInfo = QStringLiteral("<moduleinfo><info name='guid' value='{TEST-PM-LIB}'/></moduleinfo>");
    return true;
}

QString TestPmLib::ModuleName() const
{
    return QStringLiteral("TestPmLib");
}

QString TestPmLib::ModuleGUID() const
{
    return QStringLiteral("{TEST-PM-LIB}");
}

QString TestPmLib::ModuleTitle() const
{
    return {};
}

QString TestPmLib::ModuleDesc() const
{
    return {};
}

QString TestPmLib::ModuleObject() const
{
    return QStringLiteral("HostTestLibs.TestPmLib");
}

QIcon TestPmLib::ModuleIcon16() const
{
    return {};
}

QIcon TestPmLib::ModuleIcon32() const
{
    return {};
}

PelkModuleTypeEnum TestPmLib::ModuleType() const
{
    return PELK_MODULETYPE_EXTTYPE1;
}

QString TestPmLib::ModuleVersion() const
{
    return {};
}

void TestPmLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    if (sOptionName.compare(QStringLiteral("monitor"), Qt::CaseInsensitive) == 0)
        m_monitorRunning = sOptionValue == u"1";
}

void TestPmLib::SetHostObject(IPelkHost *)
{
}

bool TestPmLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list/>");
    return true;
}

bool TestPmLib::SetLookupDataMgr(QObject *)
{
    return true;
}

bool TestPmLib::SetDataAccessEngine(QObject *)
{
    return true;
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
