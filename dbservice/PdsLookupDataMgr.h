// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class IPdsDataAccess;
class PdsCommonOperation;

// The cache of lookup lists (case types, employees, departments, ...) on the local disk: one data file
// per list in the lookup folder ("<GUID>.lkd", a "data" element whose first row is the header), and an
// info file ("main.lkf") listing each cached list with its file, its base list and the server's change
// time of its table as of the download. A list is fetched only when it is new, its file is missing, a
// caller forces it, no change time is known, or its table (its base list's table, when it names one)
// changed later than the cached copy; reads never touch the database and are kept in memory after the
// first. Lookup ids compare without regard to case. An operation over several lists asks the server for
// the change times of all tables in one call before the first list; one list asks for its own table's.
//
// Change times are kept at the precision the server gives them, so a change in the same second as a
// download still makes the copy stale. An info file that cannot be read gives an empty cache, so every
// list is fetched again rather than the start failing; the info file is replaced whole or not at all.
//
// Every operation but the property accessors, SetDBAccessEngine, RaiseLastError and GetLastError
// clears the error holder, traps every error into it and answers false (or nullptr).
class PELK_DB_SERVICE_EXPORT PdsLookupDataMgr : public QObject
{
    Q_OBJECT

public:
    explicit PdsLookupDataMgr(QObject *parent = nullptr);
    ~PdsLookupDataMgr() override;

    void RaiseLastError() const;
    QString GetLastError() const;
    // Refers to the data access (the host's PdaeDbAccessEngine, or a test's fake; nullptr releases
    // it). Not owned: whoever gives it keeps it alive as long as the manager uses it.
    void SetDBAccessEngine(IPdsDataAccess *cPDAE);

    // Throws pelk::Error -1 "Not a valid cache inf file." for a folder (the empty text names the root
    // folder) and keeps the old value; records nothing.
    void SetCacheInfFile(const QString &sFile);
    QString CacheInfFile() const;
    // Used as a plain prefix of the list files' names: it must end with "/".
    void SetLookupDataFolder(const QString &sFolder);
    QString LookupDataFolder() const;

    // Replaces the entries by those of the info file (sCacheInfFile, else CacheInfFile) and makes it
    // CacheInfFile. A missing or unreadable file gives no entries. With bRefreshData every list is then
    // refreshed; that outcome does not change the answer.
    bool LoadCachedData(const QString &sCacheInfFile = {}, bool bRefreshData = false);
    // Registers a list (a base id given for a list already registered is ignored) and refreshes it.
    bool AddLookupData(const QString &sDataID, const QString &sBaseDataID = {}, bool bForceRefresh = false);
    // AddLookupData for each item of a lookup list XML ("list" of "item" name = id, value = base id),
    // stopping at the first failure.
    bool AddLookupDataList(const QString &sDataIDList, bool bForceRefresh = false);
    // Forgets a list and deletes its file; its memory copy stays readable.
    bool RemoveLookupData(const QString &sDataID);
    bool RemoveLookupDataList(const QString &sDataIDList);
    bool RemoveAllLookupData();
    // While held, the operations over several lists take the change times that the first of them
    // asked for instead of asking again, so that a run of additions (every command library's lists at
    // the start) costs one question. The times were read before any list fetched under them, so a
    // stored time is still never later than its data; a change made meanwhile is found by the next
    // refresh after the release. Holds nest: the times are forgotten when the outermost hold is
    // released (a release without a hold does nothing); a failed question is not kept.
    void HoldUpdateTimes(bool bHold);
    // Fetches the list again when it is stale (or always with bForceRefresh) and saves the info file.
    bool RefreshLookupData(const QString &sDataID, bool bForceRefresh = false);
    bool RefreshLookupDataList(const QString &sDataIDList);
    bool RefreshAllLookupData();
    // Writes the entries to sCacheInfFile, else CacheInfFile (which stays as it is).
    bool SaveCacheInfFile(const QString &sCacheInfFile = {});
    // The full path of the list's file: the lookup folder followed by its file name.
    bool GetLookupDataFile(const QString &sDataID, QString &sDataFile);
    // The list's refresh time (ms precision); false, recording nothing, when it has none.
    bool GetLookupDataRefreshInfo(const QString &sDataID, QDateTime &dtTime);
    bool SetLookupDataRefreshInfo(const QString &sDataID, const QDateTime &dtTime);

    // The list's data XML, from memory or its file; sorted by the column sSortByCol (as numbers with
    // bIsNumber) when it is not blank, the header row staying first. sDataXml is written only on success.
    bool GetLookupDataXml(const QString &sDataID, QString &sDataXml, const QString &sSortByCol = {},
                          bool bAscending = true, bool bIsNumber = false);
    // The first data row of the list whose column sKeyColName (any letter case) holds exactly
    // sKeyColValue, as a new list of its columns; nullptr when there is none.
    PcuGeneralItemsPtr QueryLookupDataRowData(const QString &sDataID, const QString &sKeyColName,
                                              const QString &sKeyColValue);
    // The same on a given data XML. The header row never matches.
    PcuGeneralItemsPtr QueryDataRow(const QString &sDataXml, const QString &sKeyColName, const QString &sKeyColValue);
    // Grows whenever what a list reads may have changed: a list fetched again, registered or removed,
    // the info file loaded, the folder set. A caller that keeps what it derived from a list keeps it
    // while this stays the same. No database access, no error.
    quint64 DataRevision() const { return m_dataRevision; }

    // The last change status a poller of this workstation read for an employee (the personal-management
    // monitor's "pm.getdatachangestatus" row), so that the host's polled lists take it instead of asking
    // the same again. No database access, no error. Employee GUIDs compare without regard to case.
    void ShareChangeStatus(const QString &sEmpGUID, const QString &sStatusRow);
    // The status shared for sEmpGUID after the one numbered nSerial (0: none yet): true with the row,
    // nSerial moved to its number; false when none came since.
    bool TakeChangeStatus(const QString &sEmpGUID, quint64 &nSerial, QString &sStatusRow) const;
    // Milliseconds since the last status was shared; -1 when none was.
    qint64 ChangeStatusAge() const;

Q_SIGNALS:
    // A status was shared (ShareChangeStatus).
    void ChangeStatusShared();

private:
    PcuGeneralItemPtr FindEntry(const QString &sDataID) const;
    [[noreturn]] void FailNotFound(const QString &sDataID) const;
    // The refresh time at full precision (the fixed-width text of PdsCommonOperation), empty when
    // there is none.
    QString RefreshTimeText(const QString &sDataID) const;
    // Records the failed operation's error as this manager's; false.
    bool KeepOperationError(PdsCommonOperation &op);
    bool GetTableUpdateTime(const QString &sSourceDataID, QString &sTimeText);
    // The change times of every table the server tracks, asked once for a run over several lists
    // (table name in lower case -> the fixed-width text). A failure is recorded and gives none.
    using UpdateTimes = QHash<QString, QString>;
    bool GetAllTableUpdateTimes(UpdateTimes &times);
    // GetAllTableUpdateTimes, or the held times when there are any.
    void UpdateTimesForRun(UpdateTimes &times);
    // AddLookupData and RefreshLookupData, taking the server's time from times when it is given
    // instead of asking for it.
    bool AddAndRefresh(const QString &sDataID, const QString &sBaseDataID, bool bForceRefresh,
                       const UpdateTimes *times);
    bool Refresh(const QString &sDataID, bool bForceRefresh, const UpdateTimes *times);
    // Refresh for each list, never forced, with the times asked once; stops at the first failure.
    bool RefreshEach(const QStringList &names);
    bool RefreshEachNow(const QStringList &names);
    bool AddEachLookupData(const QString &sDataIDList, bool bForceRefresh);
    // Runs fnRun with the info file written once at its end instead of after every list fetched
    // (a first start fetches every list), also when fnRun failed; false when fnRun or the writing
    // failed, the first failure recorded.
    bool SavedOnce(const std::function<bool()> &fnRun);
    // Writes the entries to sFile; throws on failure.
    void StoreCacheInfFile(const QString &sFile) const;
    bool DownloadLookupData(const QString &sDataID, const QString &sFile);
    QString GetSourceDataID(const QString &sDataID);
    bool ParseLookupList(const QString &sDataIDList, PcuGeneralItems &cItems);

    bool GetCachedLookupDataXml(const QString &sDataID, QString &sDataXml) const;
    bool CacheLookupDataXml(const QString &sDataID, const QString &sDataXml);
    bool LoadLookupDataFile(const QString &sDataID, QString &sDataXml);
    bool RenewCachedLookupDataXml(const QString &sDataID);
    bool SortLookupDataXml(QString &sDataXml, const QString &sSortByCol, bool bAscending, bool bIsNumber);
    // The first data row of sDataXml whose key column holds the value, as its XML; throws when none.
    static QString FindDataRowXml(const QString &sDataXml, const QString &sKeyColName, const QString &sKeyColValue);
    // A new list of a row's columns; throws when the row does not parse.
    static PcuGeneralItemsPtr RowOf(const QString &sRowXml);

    QString m_lookupFolder;
    QString m_cacheInfFile;
    PcuGeneralItems m_entries;
    PcuGeneralItems m_copies;
    IPdsDataAccess *m_engine = nullptr;
    qint32 m_holdDepth = 0;
    quint64 m_dataRevision = 0;
    // Inside SavedOnce: the info file is written at the end.
    qint32 m_batchDepth = 0;
    bool m_infoUnsaved = false;
    std::optional<UpdateTimes> m_heldTimes;
    QString m_sharedStatusEmp;
    QString m_sharedStatus;
    quint64 m_sharedStatusSerial = 0;
    QElapsedTimer m_sharedStatusClock;
    // Rows QueryLookupDataRowData found (by list, key column and value), each with the list's text.
    struct FoundRow
    {
        QString listXml;
        QString rowXml;
    };
    QHash<QString, FoundRow> m_foundRows;
    // Lists GetLookupDataXml sorted (by list, column, order and kind), each with the text it sorted.
    struct SortedList
    {
        QString listXml;
        QString sortedXml;
    };
    QHash<QString, SortedList> m_sortedLists;
    PcuErrObject m_err;
};
