// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCmdLibBase.h"

#include "PcuGeneralItems.h"

#include <utility>

namespace {

// Gives the test libraries their common ground: options and notes on what the host did are kept as
// dynamic properties, so a test can set and read them from outside without knowing the class.
// TestRecordingCmdLib builds on this with a fixed command list; its HandleCmd checks the name,
// records the command, lets the settings fail or cancel it and only then asks the derived class
// for its Answer.
QByteArray propertyName(const QString &sName)
{
    return sName.toLower().toUtf8();
}

} // namespace

void TestCmdLibBase::RaiseLastError()
{
    // The class name is needed: an unqualified call would come back to this override and recurse
    // without end.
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
    // Setting lowers the name in the same way, so "Result.Case.New" is stored and found as
    // "result.case.new". A test that sets the property directly must use lower case itself.
    setProperty(propertyName(sOptionName).constData(), sOptionValue);
}

QString TestCmdLibBase::Setting(const QString &sName) const
{
    // A setting never made reads as an empty string, the same as one set to empty.
    return property(propertyName(sName).constData()).toString();
}

QString TestCmdLibBase::CommandName(const QString &sCmdXml)
{
    PcuGeneralItems command;
    QString name;
    // Nothing is read from XML that does not parse. A name such as " Case.New " comes out as
    // "case.new".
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
    // Only whether an object came is noted; the pointer itself is not kept.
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
    // Asks the derived class, so validation and handling rest on the same test of the command.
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

TestRecordingCmdLib::TestRecordingCmdLib(const QString &sGuid, const QString &sClassName, QStringList commands,
                                         QObject *parent)
    : TestCmdLibBase(sGuid, sClassName, parent)
    , m_commands(std::move(commands))
{
}

bool TestRecordingCmdLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    m_err.Clear();
    sInfoXml.clear();
    const QString name = CommandName(sCmdXml);
    // The name has been lowered but the list is compared as given, so derived classes must pass
    // their commands in lower case.
    if (!m_commands.contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return false;
    }
    PcuGeneralItems info;
    info.Add(QStringLiteral("caption"), name);
    return info.Save(sInfoXml);
}

bool TestRecordingCmdLib::CanHandleCmd(const QString &sCmdXml)
{
    return m_commands.contains(CommandName(sCmdXml));
}

ENUM_CMD_RESULT TestRecordingCmdLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                               QWidget *)
{
    m_err.Clear();
    sResultXml.clear();
    const QString name = CommandName(sCmdXml);
    if (!m_commands.contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    // Comes before the scripted failure or cancellation, so those commands are recorded too. Both
    // lists grow together, so the same index gives a command's XML and its name.
    setProperty("commands", property("commands").toStringList() << sCmdXml);
    setProperty("names", property("names").toStringList() << name);

    const QString result = Setting(QStringLiteral("result.") + name);
    if (result == u"fail") {
        const QString error = Setting(QStringLiteral("error.") + name);
        m_err.SetError2(-1, error.isEmpty() ? name + QStringLiteral(" failed.") : error);
        return RCR_RESULT_ERROR;
    }
    // A cancelled command leaves the error cleared and the result empty, which tells it apart from
    // a failed one.
    if (result == u"cancel")
        return RCR_RESULT_USERCANCELED;
    // Answer starts with a cleared error and an empty result, and is not reached by refused,
    // failed or cancelled commands.
    return Answer(name, sCmdXml, sResultXml);
}

QString TestRecordingCmdLib::CommandOption(const QString &sCmdXml, const QString &sOption)
{
    PcuGeneralItems command;
    return command.Parse(sCmdXml) ? command.GetItemValueByName(sOption) : QString();
}
