// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsLookupDataMgr.h"

#include "PdsCommonOperation.h"
#include "PdsThisUtils.h"
#include "PdsXmlUtils.h"

#include "IPdsDataAccess.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkUserFiles.h"
#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>

namespace {

// Downloads lookup lists into files, tracks them in m_entries and serves their XML, sorted copies
// and single rows from memory. Adding and refreshing both end in Refresh, which weighs the entry's
// stored time against the server's, downloads through PdsCommonOperation and then saves the info
// file, or leaves that to an enclosing SavedOnce. Reads go from m_copies to the list's file, and
// derived sorts and rows are reused only while the list text they came from is unchanged. The data
// access engine and the lookup folder have to be set before the first refresh. Helpers throw, and
// the operations turn that into m_err and a false or null answer.
Q_LOGGING_CATEGORY(lcLookup, "pelk.dbservice.lookup")

[[noreturn]] void fail(const QString &description)
{
    // Most operations catch this and record it in m_err; SetCacheInfFile has no handler, so there
    // it reaches the caller.
    throw pelk::Error(pelk::ErrorNumber::Internal, description, pds::ProductName());
}

// Loads lookup data into doc and finds a column of its header row (the first row, which names the
// column types); the texts say what is missing.
PcuGeneralItemPtr headerColumn(pelk::xml::Document &doc, pelk::xml::Node &header, const QString &dataXml,
                               const QString &columnName, const QString &noRowText, const QString &noColumnText)
{
    // The caller supplies doc because header is a node inside it and later queries run on the same
    // tree.
    if (!doc.loadXml(dataXml))
        fail(QStringLiteral("Invalid lookup data."));
    header = doc.selectSingleNode(QStringLiteral("//row"));
    if (header.isNull())
        fail(noRowText);
    PcuGeneralItems columns;
    QString why;
    if (!columns.Parse(header.xml(), false, {}, &why))
        fail(why);
    // This lookup ignores letter case while XPath does not. Callers therefore go on with the
    // returned item's Name(), the header's own spelling: asking for "name" where the header says
    // "Name" still matches the rows.
    const PcuGeneralItemPtr column = columns.GetItemByName(columnName);
    if (!column)
        fail(noColumnText + columnName + u'.');
    return column;
}

// A list's copy is kept in memory only up to this many characters (and renewed after a download only
// while its file has up to this many bytes).
constexpr qint64 MaxCachedKiB = 1024;

const QString &zeroTimeText()
{
    // Marks a list whose server time was unknown at its download. Refresh treats this text like an
    // empty one, so such a list is fetched again at its next refresh.
    static const QString text =
        PdsCommonOperation::FullPrecisionTimeText(pelk::conv::dateTimeText(pelk::conv::zeroDateTime()));
    return text;
}

// The list files the manager names itself: a GUID in braces and ".lkd". An info file that names any
// other file is not the manager's, and deleting or downloading through it could reach other files.
bool isListFileName(const QString &name)
{
    // The pattern is anchored at both ends, so a folder part before the opening brace or anything
    // after ".lkd" makes the name fail.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}\\.lkd")));
    return form.match(name).hasMatch();
}

// The stylesheet that sorts a list's data rows by one column, the header row staying first. The
// column name reaches the XPath only as a literal.
QString sortStylesheet(const QString &sColName, bool bAscending, bool bIsNumber)
{
    // The column name is protected twice: xpathLiteral quotes it for the XPath expression, then
    // EscapeXml makes that expression fit inside the select attribute. All three values go into
    // one arg call, so a column name that contains "%2" is not itself filled in. The header is
    // recognised by index 0, and the rows with another index are sorted after it.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>"
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\" indent=\"no\"/>"
               "<xsl:template match=\"/data\"><data>"
               "<xsl:copy-of select=\"@*\"/>"
               "<xsl:copy-of select=\"row[@index='0']\"/>"
               "<xsl:for-each select=\"row[@index!='0']\">"
               "<xsl:sort select=\"col[@name=%1]/@value\" data-type=\"%2\" order=\"%3\"/>"
               "<xsl:copy-of select=\".\"/>"
               "</xsl:for-each>"
               "</data></xsl:template>"
               "</xsl:stylesheet>")
        .arg(pds::XmlUtils::EscapeXml(pelk::xml::xpathLiteral(sColName)),
             bIsNumber ? QStringLiteral("number") : QStringLiteral("text"),
             bAscending ? QStringLiteral("ascending") : QStringLiteral("descending"));
}

} // namespace

PdsLookupDataMgr::PdsLookupDataMgr(QObject *parent)
    : QObject(parent)
{
    m_err.SetDefaultErrorInfo(pds::ProductName(), QStringLiteral("QdsLookupDataManager"));
}

PdsLookupDataMgr::~PdsLookupDataMgr() = default;

void PdsLookupDataMgr::RaiseLastError() const
{
    m_err.Raise();
}

QString PdsLookupDataMgr::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PdsLookupDataMgr::SetDBAccessEngine(IPdsDataAccess *cPDAE)
{
    m_engine = cPDAE;
}

void PdsLookupDataMgr::SetCacheInfFile(const QString &sFile)
{
    if (pds::ThisUtils::FolderExists(sFile))
        fail(QStringLiteral("Not a valid cache inf file."));
    m_cacheInfFile = sFile;
}

QString PdsLookupDataMgr::CacheInfFile() const
{
    return m_cacheInfFile;
}

void PdsLookupDataMgr::SetLookupDataFolder(const QString &sFolder)
{
    m_lookupFolder = sFolder;
    ++m_dataRevision;
}

QString PdsLookupDataMgr::LookupDataFolder() const
{
    return m_lookupFolder;
}

PcuGeneralItemPtr PdsLookupDataMgr::FindEntry(const QString &sDataID) const
{
    return m_entries.GetItemByName(sDataID);
}

void PdsLookupDataMgr::FailNotFound(const QString &sDataID) const
{
    fail(QStringLiteral("Specified lookup data not found - ") + sDataID + u'.');
}

bool PdsLookupDataMgr::LoadCachedData(const QString &sCacheInfFile, bool bRefreshData)
{
    m_err.Clear();
    // Emptied before the file name is checked, so a call that fails below leaves no entries, while
    // m_cacheInfFile keeps its old value.
    m_entries.Reset();
    ++m_dataRevision;
    try {
        const QString file = sCacheInfFile.isEmpty() ? m_cacheInfFile : sCacheInfFile;
        if (file.isEmpty())
            fail(QStringLiteral("No cache inf file specified."));
        if (pds::ThisUtils::FolderExists(file))
            fail(QStringLiteral("Not a valid cache inf file."));
        if (pds::ThisUtils::FileExists(file)) {
            QString why;
            bool readable = m_entries.ParseFile(file, true, QStringLiteral("item"), &why);
            for (const PcuGeneralItemPtr &entry : m_entries) {
                // One foreign name discards the whole info file, not just its entry: the name is
                // later appended to the lookup folder and used as a download target.
                if (!isListFileName(entry->Value())) {
                    why = QStringLiteral("an entry names the file ") + entry->Value();
                    readable = false;
                    break;
                }
            }
            // A damaged info file must not stop every later start: the cache starts empty and every
            // list is fetched again as it is registered.
            if (!readable) {
                qCWarning(lcLookup).noquote() << "lookup cache info file" << file << "unreadable, starting empty:" << why;
                m_entries.Reset();
            }
        }
        // Reached for a missing file too, so that the first save can create it there.
        m_cacheInfFile = file;
    } catch (...) {
        m_err.SetError();
        return false;
    }
    if (bRefreshData)
        RefreshAllLookupData();
    return true;
}

bool PdsLookupDataMgr::AddLookupData(const QString &sDataID, const QString &sBaseDataID, bool bForceRefresh)
{
    return AddAndRefresh(sDataID, sBaseDataID, bForceRefresh, nullptr);
}

bool PdsLookupDataMgr::AddAndRefresh(const QString &sDataID, const QString &sBaseDataID, bool bForceRefresh,
                                     const UpdateTimes *times)
{
    m_err.Clear();
    try {
        if (!FindEntry(sDataID)) {
            try {
                // An entry holds the list id as its name, the file name as its value, the base id
                // as its type string and, after a download, the server's time as its extra value.
                // The file name is generated once and stays the same through later refreshes.
                m_entries.Add(sDataID, pds::ThisUtils::GenerateGUID(PCU_GUID_FORMAT_GENERAL) + QStringLiteral(".lkd"),
                              sBaseDataID);
                ++m_dataRevision;
            } catch (...) {
                fail(QStringLiteral("Failed to add lookup data item."));
            }
        }
    } catch (...) {
        m_err.SetError();
        return false;
    }
    // When this first download fails the entry stays registered without a time, and a missing time
    // makes the next refresh fetch the list.
    return Refresh(sDataID, bForceRefresh, times);
}

bool PdsLookupDataMgr::ParseLookupList(const QString &sDataIDList, PcuGeneralItems &cItems)
{
    QString why;
    if (!cItems.Parse(sDataIDList, false, {}, &why))
        fail(why);
    return true;
}

bool PdsLookupDataMgr::SavedOnce(const std::function<bool()> &fnRun)
{
    // Runs may nest, and the depth tells Refresh to set m_infoUnsaved instead of writing. fnRun
    // has to report failure by its return value: an exception would skip the decrement below and
    // leave later saves deferred.
    ++m_batchDepth;
    bool done = fnRun();
    // An inner run leaves the writing to the outermost one, and a run that downloaded nothing
    // writes nothing.
    if (--m_batchDepth > 0 || !m_infoUnsaved)
        return done;
    m_infoUnsaved = false;
    if (done)
        return SaveCacheInfFile();
    // The lists fetched before the failure keep their times; the failure stays the one recorded.
    try {
        // Called directly because SaveCacheInfFile would put its own result into m_err, over the
        // failure that ended the run.
        StoreCacheInfFile(m_cacheInfFile);
    } catch (...) {
    }
    return false;
}

bool PdsLookupDataMgr::AddLookupDataList(const QString &sDataIDList, bool bForceRefresh)
{
    return SavedOnce([&] { return AddEachLookupData(sDataIDList, bForceRefresh); });
}

bool PdsLookupDataMgr::AddEachLookupData(const QString &sDataIDList, bool bForceRefresh)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems items;
        ParseLookupList(sDataIDList, items);
        UpdateTimes times;
        bool asked = false;
        for (const PcuGeneralItemPtr &item : items) {
            const QString name = item->Name().trimmed();
            // Blank ids are skipped before the server is asked, so a list of nothing but blanks
            // costs no question.
            if (name.isEmpty())
                continue;
            // Asked once, before the first list, as RefreshEach does.
            if (!asked)
                UpdateTimesForRun(times);
            asked = true;
            if (!AddAndRefresh(name, item->Value().trimmed(), bForceRefresh, &times))
                return false;
        }
        return true;
    });
}

bool PdsLookupDataMgr::RemoveLookupData(const QString &sDataID)
{
    return pelk::guard(m_err, false, [&] {
        const PcuGeneralItemPtr entry = FindEntry(sDataID.trimmed());
        if (!entry)
            FailNotFound(sDataID);
        const QString fileName = entry->Value();
        // The info file is not written here. Until something saves it, it still lists this entry;
        // if it is loaded again in that state, the missing file makes the next refresh download
        // the list.
        m_entries.RemoveItemByName(sDataID.trimmed());
        ++m_dataRevision;
        // A file that is missing or locked stays; the entry is gone either way.
        if (isListFileName(fileName))
            QFile::remove(m_lookupFolder + fileName);
        return true;
    });
}

bool PdsLookupDataMgr::RemoveLookupDataList(const QString &sDataIDList)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems items;
        ParseLookupList(sDataIDList, items);
        for (const PcuGeneralItemPtr &item : items) {
            const QString name = item->Name().trimmed();
            if (!name.isEmpty())
                RemoveLookupData(name);
        }
        // An id that was not registered leaves an error behind in the loop above. Removing it
        // counts as done, so that error is dropped.
        m_err.Clear();
        return true;
    });
}

bool PdsLookupDataMgr::RemoveAllLookupData()
{
    return pelk::guard(m_err, false, [&] {
        // Entry by entry from the front, whatever its name, so the loop always ends.
        while (m_entries.Count() > 0) {
            // Items are numbered from 1. The name is read before the entry goes, since the file
            // can be found only through it.
            const QString fileName = m_entries.Item(1)->Value();
            m_entries.Remove(1);
            ++m_dataRevision;
            if (isListFileName(fileName))
                QFile::remove(m_lookupFolder + fileName);
        }
        return true;
    });
}

QString PdsLookupDataMgr::RefreshTimeText(const QString &sDataID) const
{
    const PcuGeneralItemPtr entry = FindEntry(sDataID.trimmed());
    return entry ? PdsCommonOperation::FullPrecisionTimeText(entry->ExtraValue().trimmed()) : QString();
}

QString PdsLookupDataMgr::GetSourceDataID(const QString &sDataID)
{
    const PcuGeneralItemPtr entry = FindEntry(sDataID.trimmed());
    if (!entry)
        FailNotFound(sDataID);
    // A list with a base id is judged by the base's table. If "A" was registered with base "B",
    // the change time of "B" decides when "A" is stale, though the download still asks for "A".
    return entry->TypeString().isEmpty() ? sDataID : entry->TypeString();
}

bool PdsLookupDataMgr::KeepOperationError(PdsCommonOperation &op)
{
    try {
        // Throws the operation's error so that SetError, called inside the handler, can take it
        // over. The false answer lets callers return this call directly.
        op.RaiseLastError();
    } catch (...) {
        m_err.SetError();
    }
    return false;
}

bool PdsLookupDataMgr::GetAllTableUpdateTimes(UpdateTimes &times)
{
    PdsCommonOperation op;
    op.SetDBAccessEngine(m_engine);
    if (op.OptGetAllTableUpdateInfo(times))
        return true;
    return KeepOperationError(op);
}

void PdsLookupDataMgr::HoldUpdateTimes(bool bHold)
{
    if (bHold) {
        // Only the outermost hold starts with no times. Two holds and two releases take the depth
        // through 1, 2, 1 and 0, and the times are forgotten at 0.
        if (m_holdDepth++ == 0)
            m_heldTimes.reset();
        return;
    }
    // The depth test comes first, so a surplus release cannot push the count below zero and upset
    // the next hold.
    if (m_holdDepth > 0 && --m_holdDepth == 0)
        m_heldTimes.reset();
}

void PdsLookupDataMgr::UpdateTimesForRun(UpdateTimes &times)
{
    if (m_heldTimes) {
        times = *m_heldTimes;
        return;
    }
    // Kept only when the question succeeded during a hold; after a failure the next run asks
    // again.
    if (GetAllTableUpdateTimes(times) && m_holdDepth > 0)
        m_heldTimes = times;
}

bool PdsLookupDataMgr::GetTableUpdateTime(const QString &sSourceDataID, QString &sTimeText)
{
    // Refresh ignores this method's answer and goes by the text alone, so no earlier text may
    // remain in it.
    sTimeText.clear();
    PdsCommonOperation op;
    op.SetDBAccessEngine(m_engine);
    QDateTime time;
    if (op.OptGetTableUpdateInfo(sSourceDataID, time, &sTimeText))
        return true;
    return KeepOperationError(op);
}

bool PdsLookupDataMgr::DownloadLookupData(const QString &sDataID, const QString &sFile)
{
    PdsCommonOperation op;
    op.SetDBAccessEngine(m_engine);
    const bool fetched = op.OptGetLookupData(sDataID, sFile);
    // Also after a failure: the file may have been replaced.
    ++m_dataRevision;
    if (!fetched)
        return KeepOperationError(op);
    pelk::userfiles::makePrivateFile(sFile);
    RenewCachedLookupDataXml(sDataID);
    return true;
}

bool PdsLookupDataMgr::RefreshLookupData(const QString &sDataID, bool bForceRefresh)
{
    return Refresh(sDataID, bForceRefresh, nullptr);
}

bool PdsLookupDataMgr::Refresh(const QString &sDataID, bool bForceRefresh, const UpdateTimes *times)
{
    return pelk::guard(m_err, false, [&] {
        QString file;
        // The error was already trapped into m_err; raising it again ends the lambda and lets the
        // guard answer false with that same error.
        if (!GetLookupDataFile(sDataID, file))
            m_err.Raise();
        const QString cached = RefreshTimeText(sDataID);
        const QString source = GetSourceDataID(sDataID);
        QString server;
        // The server keeps table names in lower case and compares the asked name lowered.
        if (times)
            server = times->value(source.trimmed().toLower());
        else
            GetTableUpdateTime(source, server);

        // Fixed-width texts of the full times: they compare as the times do.
        bool fetch;
        // An unknown time on either side means fetch. Otherwise only a later server time does: a
        // stored 10:00:00.120 against 10:00:00.450 on the same day is stale, while equal times
        // keep the copy as long as its file exists. A table absent from the given times yields an
        // empty text and so is fetched.
        if (server.isEmpty() || cached.isEmpty() || server == zeroTimeText() || cached == zeroTimeText())
            fetch = true;
        else if (server > cached)
            fetch = true;
        else
            fetch = !pds::ThisUtils::FileExists(file);
        if (bForceRefresh)
            fetch = true;
        if (!fetch) {
            m_err.Clear();
            return true;
        }

        // Returning here leaves the entry's old time in place, so a list that was stale is still
        // stale at the next refresh.
        if (!DownloadLookupData(sDataID, file))
            return false;
        // A failed update-time query is superseded by the good download.
        m_err.Clear();
        // Set only after a good download, and to the time read before it. A change made on the
        // server during the download therefore has a later time and is found by the next refresh.
        // The entry exists, as GetSourceDataID above would have thrown without it.
        FindEntry(sDataID.trimmed())->SetExtraValue(server.isEmpty() ? zeroTimeText() : server);
        // Without an info file the new time lives in memory only, which is not an error.
        if (m_cacheInfFile.isEmpty())
            return true;
        if (m_batchDepth > 0) {
            m_infoUnsaved = true;
            return true;
        }
        return SaveCacheInfFile();
    });
}

bool PdsLookupDataMgr::RefreshLookupDataList(const QString &sDataIDList)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems items;
        ParseLookupList(sDataIDList, items);
        QStringList names;
        for (const PcuGeneralItemPtr &item : items) {
            if (const QString name = item->Name().trimmed(); !name.isEmpty())
                names.append(name);
        }
        return RefreshEach(names);
    });
}

bool PdsLookupDataMgr::RefreshAllLookupData()
{
    return pelk::guard(m_err, false, [&] {
        // Names are gathered first, so the refresh runs over its own list and not over m_entries.
        QStringList names;
        const qint32 count = m_entries.Count();
        for (qint32 i = 1; i <= count; ++i) {
            if (const QString name = m_entries.Item(i)->Name().trimmed(); !name.isEmpty())
                names.append(name);
        }
        return RefreshEach(names);
    });
}

bool PdsLookupDataMgr::RefreshEach(const QStringList &names)
{
    // Nothing to refresh: neither the server is asked nor the info file written.
    if (names.isEmpty())
        return true;
    return SavedOnce([&] { return RefreshEachNow(names); });
}

bool PdsLookupDataMgr::RefreshEachNow(const QStringList &names)
{
    // One question for every list instead of one per list, always before any download, so a stored
    // time is never later than the data fetched with it. A failed question leaves no times: every
    // list is then fetched and its download answers, as when each list's own question failed.
    UpdateTimes times;
    UpdateTimesForRun(times);
    for (const QString &name : names) {
        if (!Refresh(name, false, &times))
            return false;
    }
    return true;
}

bool PdsLookupDataMgr::SaveCacheInfFile(const QString &sCacheInfFile)
{
    return pelk::guard(m_err, false, [&] {
        StoreCacheInfFile(sCacheInfFile.isEmpty() ? m_cacheInfFile : sCacheInfFile);
        return true;
    });
}

void PdsLookupDataMgr::StoreCacheInfFile(const QString &sFile) const
{
    if (sFile.isEmpty())
        fail(QStringLiteral("No cache inf file specified."));
    // Written to a new file that replaces the old one whole, so a crash never leaves half a file.
    QString why;
    if (!m_entries.SaveFile(sFile, QStringLiteral("list"), QStringLiteral("item"), &why))
        fail(why);
    // The cache lists the firm's people and contacts: its owner's alone.
    pelk::userfiles::makePrivateFile(sFile);
}

bool PdsLookupDataMgr::GetLookupDataFile(const QString &sDataID, QString &sDataFile)
{
    m_err.Clear();
    sDataFile.clear();
    try {
        const PcuGeneralItemPtr entry = FindEntry(sDataID.trimmed());
        if (!entry)
            FailNotFound(sDataID);
        // A plain join that does not look at the disk; a list just registered gets its path here
        // before the file exists.
        sDataFile = m_lookupFolder + entry->Value();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdsLookupDataMgr::GetLookupDataRefreshInfo(const QString &sDataID, QDateTime &dtTime)
{
    m_err.Clear();
    // Preset, so a caller that ignores a false answer reads the zero time and not an old value.
    dtTime = pelk::conv::zeroDateTime();
    try {
        const PcuGeneralItemPtr entry = FindEntry(sDataID.trimmed());
        if (!entry)
            FailNotFound(sDataID);
        const std::optional<QDateTime> time = pelk::conv::toDateTime(entry->ExtraValue().trimmed());
        if (!time)
            return false;
        dtTime = *time;
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdsLookupDataMgr::SetLookupDataRefreshInfo(const QString &sDataID, const QDateTime &dtTime)
{
    return pelk::guard(m_err, false, [&] {
        const PcuGeneralItemPtr entry = FindEntry(sDataID.trimmed());
        if (!entry)
            FailNotFound(sDataID);
        // Brought to the same fixed width as the server's texts, because Refresh compares them as
        // strings. The time set here steers the next refresh: one at or after the server's keeps
        // the present file. The info file is not saved.
        entry->SetExtraValue(
            PdsCommonOperation::FullPrecisionTimeText(dtTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
        return true;
    });
}

bool PdsLookupDataMgr::GetCachedLookupDataXml(const QString &sDataID, QString &sDataXml) const
{
    const PcuGeneralItemPtr copy = m_copies.GetItemByName(sDataID);
    if (!copy)
        return false;
    sDataXml = copy->Value();
    return true;
}

bool PdsLookupDataMgr::CacheLookupDataXml(const QString &sDataID, const QString &sDataXml)
{
    // Removed before the size check, so a text too big to hold does not leave the previous one
    // behind.
    m_copies.RemoveItemByName(sDataID);
    // The division drops the remainder, so 1049599 characters still give 1024 and are kept, while
    // 1049600 give 1025 and are not.
    if (sDataXml.size() / 1024 > MaxCachedKiB)
        return false;
    m_copies.Add(sDataID, sDataXml);
    return true;
}

bool PdsLookupDataMgr::LoadLookupDataFile(const QString &sDataID, QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        QString file;
        if (!GetLookupDataFile(sDataID, file))
            return false;
        pelk::xml::Document doc;
        if (!doc.load(file))
            fail(QStringLiteral("Invalid lookup data file - ") + file + u'.');
        // Takes the root element alone, leaving out an XML declaration or other text before it.
        sDataXml = doc.documentElement().xml();
        return true;
    });
}

bool PdsLookupDataMgr::RenewCachedLookupDataXml(const QString &sDataID)
{
    bool renewed = false;
    try {
        QString file;
        QString held;
        // Only a list already held in memory is loaded again; one that nobody has read yet waits
        // for its first read. The size is checked before parsing, to spare reading a file too big
        // to keep. Errors recorded on this path do not last, as Refresh clears m_err after the
        // download.
        if (GetLookupDataFile(sDataID, file) && QFileInfo(file).size() / 1024 <= MaxCachedKiB
            && GetCachedLookupDataXml(sDataID, held)) {
            QString text;
            renewed = LoadLookupDataFile(sDataID, text);
            if (renewed)
                m_copies.GetItemByName(sDataID)->SetValue(text);
        }
    } catch (...) {
        renewed = false;
    }
    // Without a renewed copy the next read loads the new file.
    if (!renewed)
        m_copies.RemoveItemByName(sDataID);
    return renewed;
}

bool PdsLookupDataMgr::SortLookupDataXml(QString &sDataXml, const QString &sSortByCol, bool bAscending, bool bIsNumber)
{
    return pelk::guard(m_err, false, [&] {
        pelk::xml::Document doc;
        pelk::xml::Node header;
        const PcuGeneralItemPtr column =
            headerColumn(doc, header, sDataXml, sSortByCol, QStringLiteral("Invalid lookup data - No row tag found."),
                         QStringLiteral("Specified Sort By Column can't be found - "));
        QString why;
        QString sorted;
        // Sorted by the header's spelling of the column, which the stylesheet compares exactly.
        // The result goes to a separate text, so a failed transformation leaves sDataXml as it
        // was.
        if (!pds::XmlUtils::TransformXmlWithXsl(doc, sorted, sortStylesheet(column->Name(), bAscending, bIsNumber), &why))
            fail(why);
        sDataXml = sorted;
        return true;
    });
}

bool PdsLookupDataMgr::GetLookupDataXml(const QString &sDataID, QString &sDataXml, const QString &sSortByCol,
                                        bool bAscending, bool bIsNumber)
{
    m_err.Clear();
    try {
        QString text;
        if (!GetCachedLookupDataXml(sDataID, text)) {
            if (!LoadLookupDataFile(sDataID, text))
                return false;
            // The answer does not matter: a text too big to keep is still returned, and the next
            // read loads the file again.
            CacheLookupDataXml(sDataID, text);
        }
        sDataXml = text;
        if (sSortByCol.trimmed().isEmpty())
            return true;
        // Windows ask for the same lists in the same order at every open: a sorted list is kept with
        // the text it was sorted from, and sorted again only when that text has changed.
        const QString key = sDataID + u'\n' + sSortByCol + u'\n' + QLatin1Char(bAscending ? '1' : '0')
                            + QLatin1Char(bIsNumber ? '1' : '0');
        // Comparing the whole text makes the check independent of how the list changed, so
        // downloads and removals need not clear m_sortedLists.
        if (const auto known = m_sortedLists.constFind(key); known != m_sortedLists.cend() && known->listXml == text) {
            sDataXml = known->sortedXml;
            return true;
        }
        if (!SortLookupDataXml(sDataXml, sSortByCol, bAscending, bIsNumber))
            return false;
        // As the copies: a list too big to hold is sorted at every ask.
        constexpr qsizetype kKeptLists = 64;
        if (text.size() / 1024 <= MaxCachedKiB) {
            // When full, everything is dropped instead of one entry being chosen: with 64 lists
            // held, the next insertion leaves just the new one.
            if (m_sortedLists.size() >= kKeptLists)
                m_sortedLists.clear();
            m_sortedLists.insert(key, SortedList{text, sDataXml});
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

QString PdsLookupDataMgr::FindDataRowXml(const QString &sDataXml, const QString &sKeyColName,
                                         const QString &sKeyColValue)
{
    pelk::xml::Document doc;
    pelk::xml::Node header;
    const PcuGeneralItemPtr column = headerColumn(doc, header, sDataXml, sKeyColName, QStringLiteral("No data found."),
                                                  QStringLiteral("Specified key column can't be found - "));
    // The header row names the column types; it is never a data row, even when a value equals a
    // type name.
    const QList<pelk::xml::Node> rows = doc.selectNodes(
        QStringLiteral("//row[col[@name=") + pelk::xml::xpathLiteral(column->Name()) + QStringLiteral(" and @value=")
        + pelk::xml::xpathLiteral(sKeyColValue) + QStringLiteral("]]"));
    // Both conditions apply to the same col element, so a value that stands in another column does
    // not match. With key "ID" and value "7", the first row in document order with ID 7 is
    // returned. The header is told apart as a node, not by its content.
    for (const pelk::xml::Node &row : rows) {
        if (row != header)
            return row.xml();
    }
    fail(QStringLiteral("Specified row not found - ") + sKeyColValue + u'.');
}

PcuGeneralItemsPtr PdsLookupDataMgr::RowOf(const QString &sRowXml)
{
    // Parsed anew at each call, so callers that share a kept row's XML each get a list of their
    // own and may change it without touching m_foundRows.
    auto result = std::make_shared<PcuGeneralItems>();
    QString why;
    if (!result->Parse(sRowXml, false, {}, &why))
        fail(why);
    return result;
}

PcuGeneralItemsPtr PdsLookupDataMgr::QueryDataRow(const QString &sDataXml, const QString &sKeyColName,
                                                  const QString &sKeyColValue)
{
    m_err.Clear();
    try {
        return RowOf(FindDataRowXml(sDataXml, sKeyColName, sKeyColValue));
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

PcuGeneralItemsPtr PdsLookupDataMgr::QueryLookupDataRowData(const QString &sDataID, const QString &sKeyColName,
                                                            const QString &sKeyColValue)
{
    m_err.Clear();
    QString text;
    // Traps its own errors, so the null answer leaves the reason in m_err.
    if (!GetLookupDataXml(sDataID, text))
        return nullptr;
    try {
        // Windows look up the same few rows at every open: a row found is kept with the list's text it
        // was found in, and the list is searched again only when that text has changed.
        const QString key = sDataID + u'\n' + sKeyColName + u'\n' + sKeyColValue;
        // Only the row's XML is kept, along with the list text that proves it current; a refreshed
        // list whose text is the same goes on using its found rows.
        if (const auto known = m_foundRows.constFind(key); known != m_foundRows.cend() && known->listXml == text)
            return RowOf(known->rowXml);
        // Throws when no row matches, so misses are not kept and are searched for again each time.
        QString rowXml = FindDataRowXml(text, sKeyColName, sKeyColValue);
        // Parsed before rowXml is moved into the cache below, and a row that does not parse is
        // therefore not stored.
        PcuGeneralItemsPtr row = RowOf(rowXml);
        constexpr qsizetype kKeptRows = 256;
        // Emptied as a whole when full, in the same way as the sorted lists.
        if (m_foundRows.size() >= kKeptRows)
            m_foundRows.clear();
        m_foundRows.insert(key, FoundRow{text, std::move(rowXml)});
        return row;
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

void PdsLookupDataMgr::ShareChangeStatus(const QString &sEmpGUID, const QString &sStatusRow)
{
    // One status is held at a time, so sharing for another employee replaces the previous one.
    m_sharedStatusEmp = sEmpGUID;
    m_sharedStatus = sStatusRow;
    ++m_sharedStatusSerial;
    m_sharedStatusClock.start();
    // Emitted last, because directly connected receivers run inside this call and may take the new
    // row at once.
    Q_EMIT ChangeStatusShared();
}

bool PdsLookupDataMgr::TakeChangeStatus(const QString &sEmpGUID, quint64 &nSerial, QString &sStatusRow) const
{
    // Each taker keeps its own serial. After the first share, a taker at 0 gets the row and moves
    // to 1; asking again finds 1 not above 1 and gets false. For another employee's status the
    // taker's serial stays unchanged.
    if (m_sharedStatusSerial <= nSerial || sEmpGUID.isEmpty()
        || sEmpGUID.compare(m_sharedStatusEmp, Qt::CaseInsensitive) != 0)
        return false;
    nSerial = m_sharedStatusSerial;
    sStatusRow = m_sharedStatus;
    return true;
}

qint64 PdsLookupDataMgr::ChangeStatusAge() const
{
    // The clock is not valid until the first share starts it, and each later share restarts it.
    return m_sharedStatusClock.isValid() ? m_sharedStatusClock.elapsed() : -1;
}
