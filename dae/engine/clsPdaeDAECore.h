// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "clsPdaeErrObject.h"

#include <QtCore/QString>

#include <memory>

class PdaeColumnDataItems;

namespace pelk {
class WorkProgress;
}
namespace pelk::db {
class Connection;
class Field;
class Recordset;
class SelectShape;
struct Statement;
} // namespace pelk::db

// The engine's only contact with the firm database: one connection, reads into record sets, the writes
// of the write built-ins, free statements, column values to and from files, and transactions.
//
// Statements arrive compiled, as text with $k markers and their bound values; the core adds no SQL
// text of its own to them. A write statement is a single-table "SELECT columns FROM table [WHERE
// condition]" naming where a row goes or which rows change; the write is carried out as INSERT,
// UPDATE or DELETE. Updates and deletes need a WHERE condition.
//
// Every operation but IsConnectionOK, DisConnect, RaiseLastError, GetLastError and
// GetDatabaseConnection clears the error object first and reports failure through its result
// (false, -1 or none) with the error recorded; descriptions begin "clsPdaeDAECore:".
class PELK_DAE_EXPORT clsPdaeDAECore
{
public:
    clsPdaeDAECore();
    ~clsPdaeDAECore();
    clsPdaeDAECore(const clsPdaeDAECore &) = delete;
    clsPdaeDAECore &operator=(const clsPdaeDAECore &) = delete;

    // A connection exists and is usable (neither closed nor lost). Sends nothing to the database.
    bool IsConnectionOK() const;
    // Closes and replaces the connection, also an open one.
    bool ReConnect(const QString &sConnStr);
    // Closes and drops the connection; never fails, leaves the error object alone.
    void DisConnect();
    // Opens a new connection (connect time-out 3 s, no command time-out); the connection, owned by the
    // core, or nullptr.
    pelk::db::Connection *SetDatabaseConnectionString(const QString &sConnStr);

    // The rows of sSQL; adCusorType 0 reads forward only, any other cursor type can read them again.
    bool GetData(const pelk::db::Statement &sSQL, std::unique_ptr<pelk::db::Recordset> &rsResult,
                 qint32 adCusorType);
    // Counts with sSQLCount first (failures ignored, nDataCount -1 then), then runs sSQL, which may
    // give several result sets.
    bool GetDataAndCount(const pelk::db::Statement &sSQL, const pelk::db::Statement &sSQLCount,
                         std::unique_ptr<pelk::db::Recordset> &rsResult, qint32 &nDataCount);

    // Inserts one row: an empty item leaves the column's default. 1, or -1.
    qint32 AddData(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData);
    // Writes into every selected row: an empty item stores NULL. Rows written, or -1.
    qint32 UpdateData(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData);
    // As UpdateData; when nothing is selected, AddData's result for the same statement and data.
    qint32 UpdateDataEx(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData);
    // As UpdateDataEx, except that the item of column sColName is added to a current value that is not
    // NULL (an empty item adds 0; text is appended).
    qint32 UpdateDataColAdd(const pelk::db::Statement &sSQL, const QString &sColName,
                            const PdaeColumnDataItems *cData);
    // Rows deleted, or -1.
    qint32 DeleteData(const pelk::db::Statement &sSQL);
    // Runs sSQL, every statement of it or none: in a transaction of its own or, inside an open one,
    // under a savepoint. rsResult, when given, receives what it gave (closed when it gave no rows).
    bool ExecuteSQL(const pelk::db::Statement &sSQL, std::unique_ptr<pelk::db::Recordset> *rsResult = nullptr);

    // The first selected row's value of column sColName into file sFilename. 1, or -1.
    qint32 GetBinaryData(const pelk::db::Statement &sSQL, const QString &sColName, const QString &sFilename);
    // File sFilename (empty: NULL) into column sColName of every selected row, in a transaction of its own
    // or, inside an open one, under a savepoint. Rows written, or -1.
    qint32 SetBinaryData(const pelk::db::Statement &sSQL, const QString &sColName, const QString &sFilename);
    // Column sColName of every selected row set to NULL. Rows cleared, or -1.
    qint32 DeleteBinaryData(const pelk::db::Statement &sSQL, const QString &sColName);

    // Throws the recorded error, if any.
    void RaiseLastError() const;
    QString GetLastError() const;

    // Nested calls set savepoints; a begin that fails answers false.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();

    // The connection (owned by the core), or nullptr.
    pelk::db::Connection *GetDatabaseConnection() const;

    // The only folder files are read from into columns; empty (the start) refuses every such file.
    void SetTempFolder(const QString &sFolder);
    QString TempFolder() const;

    // Where the field file transfers tell the bytes they moved and learn that they are to stop: a
    // cancellation fails them at their next piece or, at the latest, right before their commit (the
    // write rolled back, the file not put in place); once the commit has begun it is refused.
    // nullptr: nowhere.
    void SetProgress(pelk::WorkProgress *cProgress);
    // Set while a stored file moves on another thread: the connection is that thread's until then.
    // Kept here for the engine, which refuses its other calls meanwhile; the core itself does not look.
    void SetMovingFile(bool bMoving) { m_movingFile = bMoving; }
    bool IsMovingFile() const { return m_movingFile; }

private:
    // Field file transfer: one column value between the database and a file. True on success; on
    // failure the error is recorded and the answer is false. Files are read from the temp folder only.
    bool SetFieldFromFile(pelk::db::Field &fld, const QString &sFilename);
    bool SetLongFieldFromFile(pelk::db::Field &fld, const QString &sFilename);
    bool SetShortFieldFromFile(pelk::db::Field &fld, const QString &sFilename);
    bool GetFieldToFile(pelk::db::Field &fld, const QString &sFilename);
    bool GetLongFieldToFile(pelk::db::Field &fld, const QString &sFilename);
    bool GetShortFieldToFile(pelk::db::Field &fld, const QString &sFilename);

    pelk::db::Connection &Connection() const;
    // Records the error being handled; a refusal by a foreign key as the sentence of what was gone.
    void RecordFailure();
    qint32 WriteRows(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData, bool bAddWhenNone,
                     const QString &sAddColName);

    std::unique_ptr<pelk::db::Connection> m_conn;
    // Between pieces: the bytes told, and a cancellation thrown.
    void Advance(qint64 nBytes) const;
    // Right before a commit: a cancellation thrown, or none taken from then on.
    void Finish() const;

    QString m_tempFolder;
    pelk::WorkProgress *m_progress = nullptr;
    bool m_movingFile = false;
    clsPdaeErrObject m_err;
};
