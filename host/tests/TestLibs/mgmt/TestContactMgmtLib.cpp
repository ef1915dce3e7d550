// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContactMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

// Serves contacts and contact logs with one piece of code: the command name decides which of two
// listeners is told, and the rest of the name decides which event it gets. The configured answer
// follows once the event is delivered.
TestContactMgmtLib::TestContactMgmtLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-CONTACTMGMT-LIB}"), QStringLiteral("TestContactMgmtLib"),
                          ContactMgmtCommands(), parent)
{
}

TestContactMgmtLib::~TestContactMgmtLib() = default;

ENUM_CMD_RESULT TestContactMgmtLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    const bool log = name.endsWith(QStringLiteral("log"));
    const DataChangeIDEnum id = log ? PELK_DATACHANGE_ID_CONTACTLOG : PELK_DATACHANGE_ID_CONTACT;
    auto *listener = m_host ? qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(id)) : nullptr;
    // "con.deletelog" loses "con." and then "log", leaving "delete"; "con.edit" gives "edit".
    // Names with another prefix give a meaningless rest, such as "ss.setcontact" from
    // "access.setcontact", so the "con." test below must stay.
    const QString verb = name.mid(QStringLiteral("con.").size()).chopped(log ? 3 : 0);
    QString row = Setting(QStringLiteral("row.") + name);
    // The events arrive while the command runs, as the engine raises them from its dialog.
    if (listener && name.startsWith(QStringLiteral("con."))) {
        // The setting carries the full name, so "con.new" and "con.newlog" can get different
        // GUIDs.
        if (verb == u"new" && !Setting(QStringLiteral("newguid.") + name).isEmpty())
            listener->DataChangeNotify(PELK_DCT_DATAADDED, id, Setting(QStringLiteral("newguid.") + name), &row);
        if (verb == u"edit")
            listener->DataChangeNotify(PELK_DCT_DATAUPDATED, id, CommandOption(sCmdXml, QStringLiteral("guid")), &row);
        if (verb == u"delete") {
            QString empty;
            listener->DataChangeNotify(PELK_DCT_DATADELETED, id, CommandOption(sCmdXml, QStringLiteral("guid")),
                                       &empty);
        }
    }
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
