// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseTabsLib.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// None marks a command whose verb names no change; eventOf then returns an empty Event.
enum class Change { None, Added, Updated, Deleted };

// The default id 0 means that no event is raised, and Answer tests for it before asking the host.
struct Event
{
    qint32 id = 0;
    Change change = Change::None;
};

// Works the event out from the command's spelling, first the change from the verb, then the id
// from the rest. "case.newref_lib" has the verb "newref_lib", which starts with "new" and contains
// "ref", giving an added CASEREF. A new command name has to fit these patterns.
Event eventOf(const QString &sName)
{
    // Takes everything after the first dot, so "case.edittrans" gives "edittrans".
    const QString verb = sName.section(u'.', 1);
    const Change change = verb.startsWith(u"new") || verb == u"adddoc" || verb == u"docsaveas" ? Change::Added
                          : verb.startsWith(u"del")                                             ? Change::Deleted
                          : verb.startsWith(u"edit") || verb == u"updatedocfile"                ? Change::Updated
                                                                                                : Change::None;
    // Has to come before the id tests, because the last return would turn any leftover name, such
    // as "email.compose", into a document event.
    if (change == Change::None)
        return {};
    if (sName.endsWith(u"contact"))
        return {PELK_DATACHANGE_ID_CASECONTACT, change};
    if (sName.startsWith(u"case.") && sName.contains(u"trans"))
        return {PELK_DATACHANGE_ID_CASETRANS, change};
    if (sName.startsWith(u"case.") && sName.contains(u"ref"))
        return {PELK_DATACHANGE_ID_CASEREF, change};
    // Names not ending in "task" count as appointments, as "pm.newapp" does.
    if (sName.startsWith(u"pm."))
        return {sName.endsWith(u"task") ? PELK_DATACHANGE_ID_PMTASK : PELK_DATACHANGE_ID_PMAPPOINTMENT, change};
    return {PELK_DATACHANGE_ID_CASEDOC, change};
}

} // namespace

TestCaseTabsLib::TestCaseTabsLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-CASETABS-LIB}"), QStringLiteral("TestCaseTabsLib"), CaseTabsCommands(),
                          parent)
{
}

TestCaseTabsLib::~TestCaseTabsLib() = default;

ENUM_CMD_RESULT TestCaseTabsLib::Answer(const QString &name, const QString &sCmdXml, QString &sResultXml)
{
    // This command and the next answer with data and return before any event is considered.
    if (name == u"case.docdownload")
        return prvDownload(sCmdXml, sResultXml) ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR;
    if (name == u"mat.prepareview")
        return prvPrepareView(sResultXml) ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR;
    const Event event = eventOf(name);
    auto *listener = m_host && event.id ? qobject_cast<DataChangeListener *>(
                                              m_host->GetDataChangeListener(DataChangeIDEnum(event.id)))
                                        : nullptr;
    if (!listener)
        return RCR_RESULT_SUCCESS;
    const bool contact = event.id == PELK_DATACHANGE_ID_CASECONTACT;
    const QString caseGuid = CommandOption(sCmdXml, QStringLiteral("case_guid"));
    const bool trans = event.id == PELK_DATACHANGE_ID_CASETRANS;
    // The key's option depends on the event: "contact_guid" for contacts, "trans_guid" for finance
    // entries, "guid" for the rest.
    QString key = CommandOption(sCmdXml, contact ? QStringLiteral("contact_guid")
                                         : trans ? QStringLiteral("trans_guid")
                                                 : QStringLiteral("guid"));
    // A new item has no key in its command, so it is taken from the settings; "case.newdoc"
    // without one gets "{NEW-case.newdoc}".
    if (event.change == Change::Added) {
        key = Setting(QStringLiteral("key.") + name);
        if (key.isEmpty())
            key = QStringLiteral("{NEW-%1}").arg(name);
    }
    const bool pm = event.id == PELK_DATACHANGE_ID_PMTASK || event.id == PELK_DATACHANGE_ID_PMAPPOINTMENT;
    if (event.change == Change::Deleted) {
        // Case items pass their case GUID as parameter, personal-management items an empty string.
        // The listener gets the address of a local, valid only during the call.
        QString param = pm ? QString() : caseGuid;
        listener->DataChangeNotify(PELK_DCT_DATADELETED, event.id, key, &param);
        return RCR_RESULT_SUCCESS;
    }
    PcuGeneralItems items;
    items.Add(QStringLiteral("case_guid"), caseGuid);
    // Contacts carry their key in a column named "contact_guid", all other items in "_guid_".
    items.Add(contact ? QStringLiteral("contact_guid") : QStringLiteral("_guid_"), key);
    QString row;
    items.Save(row, QStringLiteral("row"), QStringLiteral("col"));
    listener->DataChangeNotify(event.change == Change::Added ? PELK_DCT_DATAADDED : PELK_DCT_DATAUPDATED, event.id, key,
                               &row);
    return RCR_RESULT_SUCCESS;
}

bool TestCaseTabsLib::prvDownload(const QString &sCmdXml, QString &sResultXml)
{
    QString file = CommandOption(sCmdXml, QStringLiteral("file"));
    const bool temp = CommandOption(sCmdXml, QStringLiteral("tempfile")) == u"1";
    // A path in the command wins even with "tempfile" "1"; the host is asked for a name only when
    // none was sent.
    if (file.isEmpty() && m_host)
        file = m_host->GenerateTempFilename(QStringLiteral("docx"), false);
    QFile out(file);
    // Tested in this order: an empty path, left when there is no host to name a file, is refused
    // first; then the folder is made, since opening a file for writing does not create it.
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()) || !out.open(QIODevice::WriteOnly)) {
        m_err.SetError2(-1, QStringLiteral("Cannot write ") + file);
        return false;
    }
    const QString content = Setting(QStringLiteral("content"));
    out.write((content.isEmpty() ? QStringLiteral("doc") : content).toUtf8());
    // Closed before the path is registered or answered, so that the buffered text is in the file
    // when someone opens it.
    out.close();
    // Depends on the "tempfile" option alone: a generated name without it is not registered, a
    // given path with it is.
    if (temp && m_host)
        m_host->RegisterTempFile(file);
    PcuGeneralItems items;
    items.Add(QStringLiteral("file"), file);
    return items.Save(sResultXml);
}

bool TestCaseTabsLib::prvPrepareView(QString &sResultXml) const
{
    PcuGeneralItems items;
    // All seven items are added even when their setting is empty, so the row's columns stay the
    // same.
    for (const char *item : {"guid", "name", "type", "filetype", "fileextname", "file", "link"})
        items.Add(QString::fromLatin1(item), Setting(QStringLiteral("prepare.") + QString::fromLatin1(item)));
    return items.Save(sResultXml, QStringLiteral("row"), QStringLiteral("col"));
}
