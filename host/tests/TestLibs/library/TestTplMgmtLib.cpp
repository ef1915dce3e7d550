// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestTplMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

// Stands in for the template commands: Answer first tells the host's template listener what
// changed, then returns the configured text. Commands that change no list entry skip the event and
// go straight to the answer.
TestTplMgmtLib::TestTplMgmtLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-TPLMGMT-LIB}"), QStringLiteral("TestTplMgmtLib"), TplMgmtCommands(),
                          parent)
{
}

TestTplMgmtLib::~TestTplMgmtLib() = default;

ENUM_CMD_RESULT TestTplMgmtLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    // A missing host or unsuitable listener gives null, which drops the events and leaves the
    // answer as it is.
    auto *listener =
        m_host ? qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(PELK_DATACHANGE_ID_TPL)) : nullptr;
    QString row = Setting(QStringLiteral("row.") + name);
    const QString guid = CommandOption(sCmdXml, QStringLiteral("guid"));
    if (listener) {
        const QString newGUID = Setting(QStringLiteral("newguid.") + name);
        // Without a new GUID the command still succeeds but announces nothing, like a dialog
        // closed unsaved.
        if ((name == u"tpl.new" || name == u"tpl.importfile") && !newGUID.isEmpty())
            listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_TPL, newGUID, &row);
        if (name == u"tpl.edit")
            listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_TPL, guid, &row);
        if (name == u"tpl.delete") {
            QString empty;
            listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_TPL, guid, &empty);
        }
    }
    sResultXml = Setting(QStringLiteral("answer.") + name);
    // Other commands succeed with an empty answer; for a find it means cancelled.
    if (name == u"tpl.finditems" && sResultXml.isEmpty())
        return RCR_RESULT_USERCANCELED;
    return RCR_RESULT_SUCCESS;
}
