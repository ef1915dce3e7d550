// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestHourChargeLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "PelkError.h"

#include <QtCore/QFile>

namespace {

// Parses the whole command again on each call; XML that does not parse gives a null string, which
// callers cannot tell from an option sent empty.
QString commandOption(const QString &sCmdXml, const QString &sOption)
{
    PcuGeneralItems command;
    return command.Parse(sCmdXml) ? command.GetItemValueByName(sOption) : QString();
}

} // namespace

TestHourChargeLib::TestHourChargeLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-HOURCHARGE-LIB}"), QStringLiteral("TestHourChargeLib"), parent)
{
}

TestHourChargeLib::~TestHourChargeLib() = default;

// The caption is simply the command's own name, so a claimed command gets its information without
// any setting being made first.
bool TestHourChargeLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    // Error and result are emptied before the name check, so a refused command leaves neither an
    // older error nor an older result behind.
    m_err.Clear();
    sInfoXml.clear();
    const QString name = CommandName(sCmdXml);
    if (!HourChargeCommands().contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return false;
    }
    PcuGeneralItems info;
    info.Add(QStringLiteral("caption"), name);
    return info.Save(sInfoXml);
}

bool TestHourChargeLib::CanHandleCmd(const QString &sCmdXml)
{
    return HourChargeCommands().contains(CommandName(sCmdXml));
}

// Works in a fixed order: refuse unclaimed names, record the command, let the "result." setting
// end it early, then view the report or raise the event.
ENUM_CMD_RESULT TestHourChargeLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                             QWidget *)
{
    m_err.Clear();
    sResultXml.clear();
    const QString name = CommandName(sCmdXml);
    if (!HourChargeCommands().contains(name)) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    // A dynamic property is read as a copy, so each list is extended and written back whole. Both
    // grow together, keeping the same index for one command, and they include commands that then
    // fail or are cancelled.
    setProperty("commands", property("commands").toStringList() << sCmdXml);
    setProperty("names", property("names").toStringList() << name);

    // The setting is looked up per command, for example "result.case.delhourcharge". Anything but
    // "fail" and "cancel", an empty value included, goes on as a success.
    const QString result = Setting(QStringLiteral("result.") + name);
    if (result == u"fail") {
        const QString error = Setting(QStringLiteral("error.") + name);
        // Without an error setting the text comes from the name, such as "case.delhourcharge
        // failed."
        m_err.SetError2(-1, error.isEmpty() ? name + QStringLiteral(" failed.") : error);
        return RCR_RESULT_ERROR;
    }
    if (result == u"cancel")
        return RCR_RESULT_USERCANCELED;
    // Handled ahead of the listener lookup, so reports work without a host. The command succeeds
    // even when the data file cannot be read; that shows only in "report.error".
    if (name == u"rpt.runmodal") {
        prvViewReport(commandOption(sCmdXml, QStringLiteral("rpt_data_file")));
        return RCR_RESULT_SUCCESS;
    }
    // The events arrive while the command runs, as the real libraries raise them.
    auto *listener = m_host ? qobject_cast<DataChangeListener *>(
                                  m_host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE))
                            : nullptr;
    // No host, or an object that is not a DataChangeListener, means no event, but the command
    // still succeeds.
    if (!listener)
        return RCR_RESULT_SUCCESS;
    const QString guid = commandOption(sCmdXml, QStringLiteral("guid"));
    // The first argument tells the kind of change: 0 new, 1 edited, 2 deleted. The new item's id
    // comes from the setting "newguid"; while that is empty, no event is raised for a new charge.
    if (name == u"case.newhourcharge" && !Setting(QStringLiteral("newguid")).isEmpty())
        listener->DataChangeNotify(0, PELK_DATACHANGE_ID_CASEHOURCHARGE, Setting(QStringLiteral("newguid")));
    else if (name == u"case.edithourcharge")
        listener->DataChangeNotify(1, PELK_DATACHANGE_ID_CASEHOURCHARGE, guid);
    else if (name == u"case.delhourcharge")
        listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASEHOURCHARGE, guid);
    return RCR_RESULT_SUCCESS;
}

void TestHourChargeLib::prvViewReport(const QString &sDataFile)
{
    QStringList rows;
    QString error;
    try {
        // Thrown inside the try so that a missing file ends up in "report.error" by the same path
        // as a database error.
        if (!QFile::exists(sDataFile))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("No report data file."));
        pelk::db::Connection connection;
        connection.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                        pelk::db::ConnectionString::quoteValue(sDataFile));
        auto records = connection.execute(QStringLiteral("SELECT * FROM D_DATA ORDER BY rowid"));
        for (; !records->atEnd(); records->moveNext()) {
            PcuGeneralItems row;
            for (qint32 i = 0; i < records->fieldCount(); ++i) {
                pelk::db::Field &field = records->field(i);
                const QVariant value = field.value();
                // A null field still adds its column, with empty text, so a row keeps all its
                // columns but does not tell null from empty.
                row.Add(field.name(), value.isNull() ? QString() : value.toString());
            }
            QString xml;
            row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
            rows.append(xml);
        }
    } catch (...) {
        // Rows read before the failure stay in the list, so "report.rows" can be partly filled
        // while "report.error" holds text.
        error = pelk::Error::current().description();
    }
    // Both properties are written on every call, so a good report also clears the error of the one
    // before.
    setProperty("report.rows", rows);
    setProperty("report.error", error);
    // Runs after the try block, when the recordset and connection are already destroyed, and on
    // failure too; a data file can therefore be viewed only once.
    QFile::remove(sDataFile);
}
