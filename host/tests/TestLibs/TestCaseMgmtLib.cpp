// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

namespace {

// Plays a case management library whose outcomes a test sets beforehand. HandleCmd refuses names
// outside CaseMgmtCommands, records the others in dynamic properties, and then fails, cancels or
// succeeds as the settings for that command name say. On success, creating or deleting a case is
// reported to the host's case listener before the answer is returned.
QString commandOption(const QString &sCmdXml, const QString &sOption)
{
    PcuGeneralItems command;
    return command.Parse(sCmdXml) ? command.GetItemValueByName(sOption) : QString();
}

} // namespace

TestCaseMgmtLib::TestCaseMgmtLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-CASEMGMT-LIB}"), QStringLiteral("TestCaseMgmtLib"), parent)
{
}

TestCaseMgmtLib::~TestCaseMgmtLib() = default;

bool TestCaseMgmtLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    m_err.Clear();
    sInfoXml.clear();
    const QString name = CommandName(sCmdXml);
    // XML without a readable name gives an empty name here, so it is refused the same way unless
    // the list holds an empty entry.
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
    return CaseMgmtCommands().contains(CommandName(sCmdXml));
}

ENUM_CMD_RESULT TestCaseMgmtLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                           QWidget *)
{
    m_err.Clear();
    sResultXml.clear();
    const QString name = CommandName(sCmdXml);
    if (!CaseMgmtCommands().contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    // Recorded before the settings are read, so failed and cancelled commands are listed as well,
    // while refused ones are not. The first command starts from an unset property, which reads as
    // an empty list.
    setProperty("commands", property("commands").toStringList() << sCmdXml);
    setProperty("names", property("names").toStringList() << name);

    // For case.new the key is "result.case.new"; any value other than "fail" or "cancel", or none,
    // means success.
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
    // A new case is announced only when the test has set "newguid"; a deleted one is named by the
    // command's own guid option.
    if (listener && name == u"case.new" && !Setting(QStringLiteral("newguid")).isEmpty())
        listener->DataChangeNotify(0, PELK_DATACHANGE_ID_CASE, Setting(QStringLiteral("newguid")));
    if (listener && name == u"case.delete")
        listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASE, commandOption(sCmdXml, QStringLiteral("guid")));
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
