// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

// Stands in for the case commands, notifying the host's case listener of a new or deleted case
// before it hands back the configured answer. Without a listener the events are dropped and the
// command still succeeds.
TestCaseMgmtLib::TestCaseMgmtLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-CASEMGMT-LIB}"), QStringLiteral("TestCaseMgmtLib"),
                          CaseMgmtCommands(), parent)
{
}

TestCaseMgmtLib::~TestCaseMgmtLib() = default;

ENUM_CMD_RESULT TestCaseMgmtLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    // The events arrive while the command runs, as the real libraries raise them.
    auto *listener =
        m_host ? qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE)) : nullptr;
    // With no "newguid" set, the command succeeds without an event.
    if (listener && name == u"case.new" && !Setting(QStringLiteral("newguid")).isEmpty())
        listener->DataChangeNotify(0, PELK_DATACHANGE_ID_CASE, Setting(QStringLiteral("newguid")));
    // The GUID comes from the command itself, so the event names the case the caller asked to
    // delete.
    if (listener && name == u"case.delete")
        listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASE, CommandOption(sCmdXml, QStringLiteral("guid")));
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
