// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestReasonMgmtLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

namespace {

// Turns a master-data command into one write through the host's data engine and one change event.
// Answer hands the command to prvWrite, which splits the name into verb and kind, looks the kind
// up in the table below, writes through the family's definition and then notifies the listener.
// The event follows only a successful write; a failure leaves its text in m_err and becomes an
// error result.
struct Kind
{
    const char *command; // the command's kind word
    const char *family;  // the definitions' family
    qint32 nDCID;
};

// The command word and the family differ for the case reasons: "casereasoncat" writes through
// "reasoncat.additem". A further kind also needs its word in ReasonMgmtCommands, which keeps its
// own list.
constexpr Kind kKinds[] = {
    {"casereasoncat", "reasoncat", PELK_DATACHANGE_ID_MGMTCASEREASONCAT},
    {"casereason", "reason", PELK_DATACHANGE_ID_MGMTCASEREASON},
    {"biztypefs", "biztypefs", PELK_DATACHANGE_ID_MGMTBIZTYPEFS},
    {"biztypezc", "biztypezc", PELK_DATACHANGE_ID_MGMTBIZTYPEZC},
};

} // namespace

TestReasonMgmtLib::TestReasonMgmtLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-REASONMGMT-LIB}"), QStringLiteral("TestReasonMgmtLib"),
                          ReasonMgmtCommands(), parent)
{
}

TestReasonMgmtLib::~TestReasonMgmtLib() = default;

ENUM_CMD_RESULT TestReasonMgmtLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    return prvWrite(name, sCmdXml) ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR;
}

bool TestReasonMgmtLib::prvWrite(const QString &sName, const QString &sCmdXml)
{
    const QString verbAndKind = sName.mid(QStringLiteral("mgmt.").size());
    const Kind *kind = nullptr;
    QString verb;
    // The kind is matched as a suffix and what precedes it is the verb: "mgmt.newcasereasoncat"
    // leaves "newcasereasoncat", giving kind "casereasoncat" and verb "new". The longest match
    // wins, so the order of the table doesn't matter.
    for (const Kind &k : kKinds) {
        const QString word = QLatin1String(k.command);
        if (verbAndKind.endsWith(word) && (!kind || word.size() > QLatin1String(kind->command).size())) {
            kind = &k;
            verb = verbAndKind.left(verbAndKind.size() - word.size());
        }
    }
    if (!kind || verb == u"view")
        return true;

    QObject *object = nullptr;
    IPdaeDataAccess *data = nullptr;
    if (m_host && m_host->QueryObject(HOID_PDAENGINE, object))
        data = qobject_cast<IPdaeDataAccess *>(object);
    if (!data) {
        m_err.SetError2(-1, QStringLiteral("No data access engine."));
        return false;
    }
    const QString family = QLatin1String(kind->family);
    PcuGeneralItems row;
    row.Parse(Setting(QStringLiteral("row.") + sName));
    QString guid = CommandOption(sCmdXml, QStringLiteral("guid"));
    // Deletion is the starting value because the last branch below takes every verb other than
    // "new" and "edit" and doesn't set the type.
    qint32 eType = PELK_DCT_DATADELETED;
    bool written = false;
    PcuGeneralItems params;
    if (verb == u"new") {
        // The dialog starts from the command's options as its initial data.
        if (kind->nDCID == PELK_DATACHANGE_ID_MGMTCASEREASONCAT)
            row.SetItemValueByNameAdd(QStringLiteral("_pguid_"), CommandOption(sCmdXml, QStringLiteral("reason_cat_guid")));
        if (kind->nDCID == PELK_DATACHANGE_ID_MGMTCASEREASON)
            row.SetItemValueByNameAdd(QStringLiteral("reason_cat_guid"),
                                      CommandOption(sCmdXml, QStringLiteral("reason_cat_guid")));
        // A new item has no "guid" option to go by, so the event's id comes from the row, which
        // therefore has to carry "_guid_".
        guid = row.GetItemValueByName(QStringLiteral("_guid_"));
        eType = PELK_DCT_DATAADDED;
        QString rowXml;
        row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
        written = data->SimpleAddDataItem(family + QStringLiteral(".additem"), nullptr, rowXml);
    } else if (verb == u"edit") {
        eType = PELK_DCT_DATAUPDATED;
        params.Add(QStringLiteral("guid"), guid);
        QString rowXml;
        row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
        written = data->SimpleUpdateDataItem(family + QStringLiteral(".updateitem"), &params, rowXml);
    } else {
        params.Add(QStringLiteral("guid"), guid);
        written = data->SimpleDeleteDataItem(family + QStringLiteral(".deleteitem"), &params);
    }
    // Returning here keeps listeners from hearing of a change that the engine refused.
    if (!written) {
        m_err.SetError2(-1, data->GetLastError());
        return false;
    }
    // The master-data library raises every change on the listener of 6000, the business types' too.
    auto *listener =
        m_host ? qobject_cast<DataChangeListener *>(m_host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT)) : nullptr;
    // Without a host or a listener the write still stands and the command succeeds, just
    // unannounced. A deletion is sent with an empty row text.
    if (listener) {
        QString rowXml;
        if (eType != PELK_DCT_DATADELETED)
            row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
        listener->DataChangeNotify(eType, kind->nDCID, guid, &rowXml);
    }
    return true;
}
