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

// Covers two jobs: hour-charge commands raise data-change events at the host's listener, and
// "rpt.runmodal" reads the report's data file into properties instead of showing a report. The
// report branch comes first and needs no host. Its outcome is found in "report.rows" and
// "report.error", as the command itself reports success even when the file cannot be read.
TestHourChargeLib::TestHourChargeLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-HOURCHARGE-LIB}"), QStringLiteral("TestHourChargeLib"),
                          HourChargeCommands(), parent)
{
}

TestHourChargeLib::~TestHourChargeLib() = default;

ENUM_CMD_RESULT TestHourChargeLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    if (name == u"rpt.runmodal") {
        prvViewReport(CommandOption(sCmdXml, QStringLiteral("rpt_data_file")));
        return RCR_RESULT_SUCCESS;
    }
    // The events arrive while the command runs, as the real libraries raise them.
    auto *listener = m_host ? qobject_cast<DataChangeListener *>(
                                  m_host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE))
                            : nullptr;
    // No listener means nothing to raise, and the command counts as done.
    if (!listener)
        return RCR_RESULT_SUCCESS;
    const QString guid = CommandOption(sCmdXml, QStringLiteral("guid"));
    // Without "newguid" the test fails and no later branch matches this name, so nothing is
    // raised.
    if (name == u"case.newhourcharge" && !Setting(QStringLiteral("newguid")).isEmpty())
        listener->DataChangeNotify(0, PELK_DATACHANGE_ID_CASEHOURCHARGE, Setting(QStringLiteral("newguid")));
    else if (name == u"case.copyhourcharge" && !Setting(QStringLiteral("copyguid")).isEmpty()) {
        // The copy's event carries a row with "start_flag" set to "1"; the other events here pass
        // no row.
        PcuGeneralItems row;
        row.Add(QStringLiteral("start_flag"), QStringLiteral("1"));
        QString rowXml;
        row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"));
        listener->DataChangeNotify(0, PELK_DATACHANGE_ID_CASEHOURCHARGE, Setting(QStringLiteral("copyguid")), &rowXml);
    } else if (name == u"case.edithourcharge")
        listener->DataChangeNotify(1, PELK_DATACHANGE_ID_CASEHOURCHARGE, guid);
    else if (name == u"case.delhourcharge")
        listener->DataChangeNotify(2, PELK_DATACHANGE_ID_CASEHOURCHARGE, guid);
    return RCR_RESULT_SUCCESS;
}

void TestHourChargeLib::prvViewReport(const QString &sDataFile)
{
    // Declared outside the try block, so rows read before a failure are still stored, together
    // with the error.
    QStringList rows;
    QString error;
    try {
        // Thrown inside the try block, so a missing file ends up in "report.error" like any other
        // failure.
        if (!QFile::exists(sDataFile))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("No report data file."));
        pelk::db::Connection connection;
        // The path is quoted so that a separator in it stays part of the value.
        connection.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                        pelk::db::ConnectionString::quoteValue(sDataFile));
        auto records = connection.execute(QStringLiteral("SELECT * FROM D_DATA ORDER BY rowid"));
        for (; !records->atEnd(); records->moveNext()) {
            PcuGeneralItems row;
            for (qint32 i = 0; i < records->fieldCount(); ++i) {
                pelk::db::Field &field = records->field(i);
                const QVariant value = field.value();
                // A null field becomes an empty text and keeps its column in the row.
                row.Add(field.name(), value.isNull() ? QString() : value.toString());
            }
            QString xml;
            row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
            rows.append(xml);
        }
    } catch (...) {
        // Catching everything keeps a bad file from throwing out of the running command.
        error = pelk::Error::current().description();
    }
    // Both properties are replaced on each report, so an earlier error does not outlast a later
    // success.
    setProperty("report.rows", rows);
    setProperty("report.error", error);
    // The file is used up by the report. The connection and recordset ended with the try block,
    // which matters on Windows, where a file still held open usually cannot be deleted.
    QFile::remove(sDataFile);
}
