// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMatMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

// Stands in for the material commands by raising the matching data-change event at the host's
// listener and then returning a configured answer. The event goes out before the result is set, so
// listeners react while the command is still running.
TestMatMgmtLib::TestMatMgmtLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-MATMGMT-LIB}"), QStringLiteral("TestMatMgmtLib"), MatMgmtCommands(),
                          parent)
{
}

TestMatMgmtLib::~TestMatMgmtLib() = default;

ENUM_CMD_RESULT TestMatMgmtLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    // Without a host or a listener of this type the pointer is null: no event is raised, but the
    // command is still answered.
    auto *listener = m_host ? qobject_cast<DataChangeListener *>(
                                  m_host->GetDataChangeListener(PELK_DATACHANGE_ID_MATERIAL))
                            : nullptr;
    QString row = Setting(QStringLiteral("row.") + name);
    const QString guid = CommandOption(sCmdXml, QStringLiteral("guid"));
    if (listener) {
        const QString newGUID = Setting(QStringLiteral("newguid.") + name);
        // The prefix covers the three creating commands; "mat.newbook" takes its GUID from
        // "newguid.mat.newbook".
        if (name.startsWith(u"mat.new") && !newGUID.isEmpty())
            listener->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_MATERIAL, newGUID, &row);
        if (name == u"mat.edit")
            listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MATERIAL, guid, &row);
        if (name == u"mat.delete") {
            QString empty;
            listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_MATERIAL, guid, &empty);
        }
    }
    sResultXml = Setting(QStringLiteral("answer.") + name);
    // For these two an empty answer means that nothing was picked.
    if ((name == u"mat.finditems" || name == u"case.newref_lib") && sResultXml.isEmpty())
        return RCR_RESULT_USERCANCELED;
    return RCR_RESULT_SUCCESS;
}
