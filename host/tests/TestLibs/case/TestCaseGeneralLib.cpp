// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseGeneralLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

namespace {

// The event id each command raises on the case group; 0: none.
qint32 eventOf(const QString &sName)
{
    if (sName == u"case.setsfb")
        return PELK_DATACHANGE_ID_CASESFB;
    if (sName == u"case.setla")
        return PELK_DATACHANGE_ID_CASELA;
    if (sName == u"case.setcommissionrate")
        return PELK_DATACHANGE_ID_CASECOMMISSIONRATE;
    if (sName == u"case.setchargetype")
        return PELK_DATACHANGE_ID_CASECHARGETYPE;
    // These four share the general case event, so a listener cannot tell from the id which of them
    // ran.
    if (sName == u"case.close" || sName == u"case.file" || sName == u"case.restore" || sName == u"case.prog")
        return PELK_DATACHANGE_ID_CASE;
    return 0;
}

} // namespace

TestCaseGeneralLib::TestCaseGeneralLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-CASEGENERAL-LIB}"), QStringLiteral("TestCaseGeneralLib"),
                          CaseGeneralCommands(), parent)
{
}

TestCaseGeneralLib::~TestCaseGeneralLib() = default;

// Raises the event first and fills the result afterwards, so a listener runs before the caller has
// its answer.
ENUM_CMD_RESULT TestCaseGeneralLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{

    // The dialog has saved: the event arrives while the command runs, as the real libraries raise it.
    const qint32 event = eventOf(name);
    // The event id is tested before the host is asked, so a command with id 0 causes no lookup; an
    // object of another class casts to null and is skipped.
    auto *listener = m_host && event ? qobject_cast<DataChangeListener *>(
                                           m_host->GetDataChangeListener(DataChangeIDEnum(event)))
                                     : nullptr;
    if (listener) {
        PcuGeneralItems command;
        const QString caseGuid =
            command.Parse(sCmdXml) ? command.GetItemValueByName(QStringLiteral("case_guid")) : QString();
        QString row = Setting(QStringLiteral("row.") + name);
        // Without a "row." setting the event carries a minimal row: "case.setla" sent with
        // case_guid {A} notifies a row whose only column is case_guid {A}.
        if (row.isEmpty()) {
            PcuGeneralItems items;
            items.Add(QStringLiteral("case_guid"), caseGuid);
            items.Save(row, QStringLiteral("row"), QStringLiteral("col"));
        }
        // The kind is 1 for all these commands, the value the hour-charge library uses for an
        // edited item.
        listener->DataChangeNotify(1, event, caseGuid, &row);
    }
    // Set whether or not an event was raised, so commands without one can answer as well.
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
