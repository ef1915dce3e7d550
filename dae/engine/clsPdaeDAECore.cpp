// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeDAECore.h"

#include "PdaeColumnDataItems.h"
#include "PdaeEnums.h"
#include "PdaeKeyRefusal.h"
#include "PdaeThisUtils.h"

#include "DbConnection.h"
#include "DbErrorCode.h"
#include "DbRecordset.h"
#include "DbSelectShape.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkLongWork.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <algorithm>
#include <limits>

using pelk::Error;
using pelk::ErrorNumber::Internal;

namespace {

// Long values move in pieces of this size in both directions.
constexpr qint64 chunkSize = 4096;

const QString connectFailedText = QStringLiteral("建立数据库连接时出现如下错误：\r\n\r\n");
const QString uniqueText = QStringLiteral("The field you input that required unique has already been existed.");

qint32 toLong(qint64 count)
{
    return qint32(std::clamp<qint64>(count, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

bool isTextType(pelk::db::FieldType type)
{
    return type == pelk::db::FieldType::LongVarChar || type == pelk::db::FieldType::LongVarWChar;
}

// The file layer's failures keep the numbers of the run-time's file errors.
[[noreturn]] void throwReadError(const QFile &file, const QString &path)
{
    if (!QFileInfo::exists(path))
        throw Error(53, QStringLiteral("文件不存在：") + path);
    throw Error(75, QStringLiteral("路径/文件访问错误：") + path + QStringLiteral(" (") + file.errorString() + u')');
}

[[noreturn]] void throwWriteError(const QSaveFile &file, const QString &path)
{
    throw Error(75, QStringLiteral("路径/文件访问错误：") + path + QStringLiteral(" (") + file.errorString() + u')');
}

// Files come into the database from the temp folder alone: a caller naming any other file would have
// the engine read it for them. Links are followed, so none inside the folder leads out of it.
void requireTempFile(const QString &folder, const QString &path)
{
    if (folder.isEmpty())
        throw Error(Internal, QStringLiteral("无法把文件读入数据库：系统没有设置临时文件夹。"));
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString resolved = file.exists()
        ? file.canonicalFilePath()
        : QFileInfo(file.absolutePath()).canonicalFilePath() + u'/' + file.fileName();
    if (root.isEmpty() || !resolved.startsWith(root + u'/') || resolved.size() <= root.size() + 1)
        throw Error(Internal, QStringLiteral("只能从临时文件夹把文件读入数据库 - ") + path);
}

// Refuses a write statement that would change every row of its table.
pelk::db::SelectShape updateShape(const pelk::db::Statement &sSQL)
{
    pelk::db::SelectShape shape = pelk::db::SelectShape::parse(sSQL);
    if (!shape.hasCondition())
        throw Error(Internal, QStringLiteral("拒绝修改表中的所有记录：") + shape.table()
                                  + QStringLiteral("（写入语句没有 WHERE 条件）。"));
    return shape;
}

// A write of a file that moves on another thread runs in a transaction of its own (a savepoint inside
// the caller's): the user may cancel it up to its commit, also while the statement itself runs, and
// then nothing of it stays. Other writes go as they are.
template<typename Write>
qint64 cancellableWrite(pelk::db::Connection &conn, pelk::WorkProgress *progress, Write write)
{
    if (!progress)
        return write();
    conn.beginTransaction();
    try {
        const qint64 count = write();
        progress->finish();
        conn.commit();
        return count;
    } catch (...) {
        try {
            conn.rollback();
        } catch (...) {
        }
        throw;
    }
}

} // namespace

clsPdaeDAECore::clsPdaeDAECore()
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeDAECore"));
}

clsPdaeDAECore::~clsPdaeDAECore()
{
    DisConnect();
}

pelk::db::Connection &clsPdaeDAECore::Connection() const
{
    if (!m_conn)
        throw Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *m_conn;
}

bool clsPdaeDAECore::IsConnectionOK() const
{
    // A lost server connection counts as not connected, so the engine reconnects instead of reusing it.
    return m_conn && m_conn->state() == pelk::db::ConnectionState::Open;
}

bool clsPdaeDAECore::ReConnect(const QString &sConnStr)
{
    m_err.Clear();
    if (sConnStr.isEmpty()) {
        m_err.SetError2(Internal, QStringLiteral("ConnectionString is not set."));
        return false;
    }
    return SetDatabaseConnectionString(sConnStr) != nullptr;
}

void clsPdaeDAECore::DisConnect()
{
    if (!m_conn)
        return;
    try {
        m_conn->close();
    } catch (...) {
    }
    m_conn.reset();
}

pelk::db::Connection *clsPdaeDAECore::SetDatabaseConnectionString(const QString &sConnStr)
{
    m_err.Clear();
    DisConnect();
    try {
        m_conn = std::make_unique<pelk::db::Connection>();
        m_conn->setConnectTimeout(3);
        // No command time-out of the engine's own: the database layer's default holds from the first
        // statement on (a statement limit on PostgreSQL that the connection string may change, a short
        // wait for another writer on SQLite), so a stuck client cannot block the others for good.
        m_conn->setCommandTimeout(0);
        m_conn->open(sConnStr);
        // The firm's database: several programs of the workstation use it at once.
        m_conn->shareWithOtherPrograms();
        return m_conn.get();
    } catch (...) {
        const Error e = Error::current();
        m_err.SetError2(e.number(), connectFailedText + e.description(),
                        QString::number(e.helpContext().toLongLong()), e.helpFile(), &e.source());
        DisConnect();
        return nullptr;
    }
}

bool clsPdaeDAECore::GetData(const pelk::db::Statement &sSQL, std::unique_ptr<pelk::db::Recordset> &rsResult,
                             qint32 adCusorType)
{
    rsResult.reset();
    m_err.Clear();
    try {
        rsResult = Connection().execute(sSQL, pelk::db::CursorType(adCusorType));
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool clsPdaeDAECore::GetDataAndCount(const pelk::db::Statement &sSQL, const pelk::db::Statement &sSQLCount,
                                     std::unique_ptr<pelk::db::Recordset> &rsResult, qint32 &nDataCount)
{
    nDataCount = -1;
    rsResult.reset();
    m_err.Clear();
    try {
        if (!sSQLCount.text.isEmpty()) {
            // The count is a courtesy: whatever goes wrong here leaves -1 and the read goes on.
            try {
                auto count = Connection().execute(sSQLCount);
                nDataCount = 0;
                if (!count->atEnd() && !count->field(0).value().isNull())
                    nDataCount = pelk::conv::strToLong(count->field(0).value().toString(), 0);
            } catch (...) {
            }
        }
        rsResult = Connection().execute(sSQL);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

qint32 clsPdaeDAECore::AddData(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData)
{
    m_err.Clear();
    try {
        if (!cData)
            throw Error(Internal, QStringLiteral("Invalid data parametner to added."));
        const pelk::db::SelectShape shape = pelk::db::SelectShape::parse(sSQL);
        pelk::db::EditRow row = Connection().newRow(shape);
        for (qint32 i = 0; i < row.fieldCount(); ++i) {
            pelk::db::EditField &field = row.field(i);
            const PdaeColumnDataItemPtr item = cData->GetItemByName(field.name(), 1);
            // An empty value leaves the column alone, so it keeps what the database gives a new row.
            if (!item || item->Value().isEmpty())
                continue;
            if (item->DataType() == DBAE_COLUMN_DATA) {
                field.setValue(item->Value());
            } else if (item->DataType() == DBAE_COLUMN_FILE) {
                if (!SetFieldFromFile(field, item->Value()))
                    m_err.Raise();
            }
        }
        Advance(0);
        cancellableWrite(Connection(), m_progress, [&] { return Connection().insertRow(shape, row); });
        return 1;
    } catch (...) {
        Error e = Error::current();
        const bool unique = e.number() == pelk::db::ErrorCode::IntegrityViolation
            && (e.description().contains(QStringLiteral("UNIQUE")) || (m_conn && m_conn->lastErrorIsUniqueViolation()));
        if (unique)
            e = Error(e.number(), uniqueText, e.source(), e.helpFile(), e.helpContext());
        else
            e = PdaeKeyRefusal::Told(e, m_conn ? m_conn->lastErrorCode() : QString());
        m_err.SetError(&e);
        return -1;
    }
}

qint32 clsPdaeDAECore::WriteRows(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData, bool bAddWhenNone,
                                 const QString &sAddColName)
{
    m_err.Clear();
    try {
        if (!cData)
            throw Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        const pelk::db::SelectShape shape = updateShape(sSQL);
        if (bAddWhenNone && Connection().countRows(shape) == 0)
            return AddData(sSQL, cData);
        pelk::db::EditRow row = Connection().newRow(shape);
        for (qint32 i = 0; i < row.fieldCount(); ++i) {
            pelk::db::EditField &field = row.field(i);
            const PdaeColumnDataItemPtr item = cData->GetItemByName(field.name(), 1);
            if (!item)
                continue;
            const QString value = item->Value();
            if (item->DataType() == DBAE_COLUMN_DATA) {
                const QVariant stored = value.isEmpty() ? QVariant() : QVariant(value);
                if (!sAddColName.isEmpty() && field.name().compare(sAddColName, Qt::CaseInsensitive) == 0)
                    field.setSum(stored, value);
                else
                    field.setValue(stored);
            } else if (item->DataType() == DBAE_COLUMN_FILE) {
                if (value.isEmpty())
                    field.setValue(QVariant());
                else if (!SetFieldFromFile(field, value))
                    m_err.Raise();
            }
        }
        Advance(0);
        return toLong(cancellableWrite(Connection(), m_progress, [&] { return Connection().updateRows(shape, row); }));
    } catch (...) {
        RecordFailure();
        return -1;
    }
}

qint32 clsPdaeDAECore::UpdateData(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData)
{
    return WriteRows(sSQL, cData, false, {});
}

qint32 clsPdaeDAECore::UpdateDataEx(const pelk::db::Statement &sSQL, const PdaeColumnDataItems *cData)
{
    return WriteRows(sSQL, cData, true, {});
}

qint32 clsPdaeDAECore::UpdateDataColAdd(const pelk::db::Statement &sSQL, const QString &sColName,
                                        const PdaeColumnDataItems *cData)
{
    return WriteRows(sSQL, cData, true, sColName);
}

qint32 clsPdaeDAECore::DeleteData(const pelk::db::Statement &sSQL)
{
    m_err.Clear();
    try {
        return toLong(Connection().deleteRows(updateShape(sSQL)));
    } catch (...) {
        RecordFailure();
        return -1;
    }
}

bool clsPdaeDAECore::ExecuteSQL(const pelk::db::Statement &sSQL, std::unique_ptr<pelk::db::Recordset> *rsResult)
{
    m_err.Clear();
    bool begun = false;
    try {
        // A batch failing half-way would keep its first statements, differently on each backend: the
        // statements of one call stand or fall together.
        Connection().beginTransaction();
        begun = true;
        auto result = Connection().execute(sSQL);
        Connection().commit();
        if (rsResult)
            *rsResult = std::move(result);
        return true;
    } catch (...) {
        RecordFailure();
        if (begun) {
            try {
                Connection().rollback();
            } catch (...) {
            }
        }
        return false;
    }
}

qint32 clsPdaeDAECore::GetBinaryData(const pelk::db::Statement &sSQL, const QString &sColName, const QString &sFilename)
{
    return pelk::guard(m_err, -1, [&] {
        // The value comes as stored: a server sends no text form twice its size to be decoded.
        auto rs = Connection().executeWhole(sSQL);
        Advance(0);
        if (rs->atEnd())
            throw Error(Internal, QStringLiteral("No data retrieved from database."));
        pelk::db::Field *field = rs->field(sColName.trimmed());
        if (!field)
            throw Error(Internal, QStringLiteral("Specified field not found."));
        if (!GetFieldToFile(*field, sFilename))
            m_err.Raise();
        return 1;
    });
}

qint32 clsPdaeDAECore::SetBinaryData(const pelk::db::Statement &sSQL, const QString &sColName, const QString &sFilename)
{
    m_err.Clear();
    bool begun = false;
    try {
        const pelk::db::SelectShape shape = updateShape(sSQL);
        // Inside a caller's transaction this is a savepoint, so a failure undoes this write alone.
        Connection().beginTransaction();
        begun = true;
        if (Connection().countRows(shape) == 0)
            throw Error(Internal, QStringLiteral("Specified data not found."));
        pelk::db::EditRow row = Connection().newRow(shape);
        pelk::db::EditField *field = row.field(sColName.trimmed());
        if (!field)
            throw Error(Internal, QStringLiteral("Specified field not found."));
        if (sFilename.isEmpty())
            field->setValue(QVariant());
        else if (!SetFieldFromFile(*field, sFilename))
            m_err.Raise();
        Advance(0);
        const qint64 count = Connection().updateRows(shape, row);
        Finish();
        Connection().commit();
        return toLong(count);
    } catch (...) {
        RecordFailure();
        if (begun) {
            try {
                Connection().rollback();
            } catch (...) {
            }
        }
        return -1;
    }
}

qint32 clsPdaeDAECore::DeleteBinaryData(const pelk::db::Statement &sSQL, const QString &sColName)
{
    return pelk::guard(m_err, -1, [&] {
        const pelk::db::SelectShape shape = updateShape(sSQL);
        pelk::db::EditRow row = Connection().newRow(shape);
        pelk::db::EditField *field = row.field(sColName.trimmed());
        if (!field)
            throw Error(Internal, QStringLiteral("Specified field not found."));
        field->setValue(QVariant());
        return toLong(Connection().updateRows(shape, row));
    });
}

void clsPdaeDAECore::RaiseLastError() const
{
    m_err.Raise();
}

QString clsPdaeDAECore::GetLastError() const
{
    return m_err.GetErrorMsg();
}

bool clsPdaeDAECore::BeginTrans()
{
    return pelk::guard(m_err, false, [&] {
        Connection().beginTransaction();
        return true;
    });
}

bool clsPdaeDAECore::CommitTrans()
{
    m_err.Clear();
    try {
        // A key checked at commit refuses here.
        Connection().commit();
        return true;
    } catch (...) {
        const Error e = Error::current();
        const QString code = m_conn ? m_conn->lastErrorCode() : QString();
        // SQLite names no table of a key checked at commit; the transaction is still open, and its
        // key check names the table whose row is missing.
        QString table;
        if (m_conn && m_conn->isSqlite() && !PdaeKeyRefusal::Sentence(e, code).isEmpty()) {
            try {
                auto rs = m_conn->execute(QStringLiteral("PRAGMA foreign_key_check"));
                if (!rs->atEnd() && rs->fieldCount() > 2)
                    table = rs->field(2).value().toString();
            } catch (...) {
            }
        }
        const Error told = PdaeKeyRefusal::Told(e, code, table);
        m_err.SetError(&told);
        return false;
    }
}

void clsPdaeDAECore::RecordFailure()
{
    const Error e = PdaeKeyRefusal::Told(Error::current(), m_conn ? m_conn->lastErrorCode() : QString());
    m_err.SetError(&e);
}

bool clsPdaeDAECore::RollbackTrans()
{
    return pelk::guard(m_err, false, [&] {
        Connection().rollback();
        return true;
    });
}

pelk::db::Connection *clsPdaeDAECore::GetDatabaseConnection() const
{
    return m_conn.get();
}

void clsPdaeDAECore::SetTempFolder(const QString &sFolder)
{
    m_tempFolder = sFolder;
}

QString clsPdaeDAECore::TempFolder() const
{
    return m_tempFolder;
}

void clsPdaeDAECore::SetProgress(pelk::WorkProgress *cProgress)
{
    m_progress = cProgress;
}

void clsPdaeDAECore::Advance(qint64 nBytes) const
{
    if (!m_progress)
        return;
    m_progress->advance(nBytes);
    m_progress->throwIfCancelled();
}

void clsPdaeDAECore::Finish() const
{
    if (m_progress)
        m_progress->finish();
}

// Field file transfer. Long columns move in pieces of 4096 bytes, so no long value has to pass through
// one buffer here; long text travels in files as UTF-16 little-endian code units without a byte-order
// mark, in both directions.

bool clsPdaeDAECore::SetFieldFromFile(pelk::db::Field &fld, const QString &sFilename)
{
    m_err.Clear();
    try {
        requireTempFile(m_tempFolder, sFilename);
        if (!pdae::ThisUtils::IsBinaryField(qint32(fld.type())))
            throw Error(Internal, QStringLiteral("Not a valid field (neither binary nor long)."));
    } catch (...) {
        m_err.SetError();
        return false;
    }
    return fld.isLong() ? SetLongFieldFromFile(fld, sFilename) : SetShortFieldFromFile(fld, sFilename);
}

bool clsPdaeDAECore::SetLongFieldFromFile(pelk::db::Field &fld, const QString &sFilename)
{
    try {
        if (!fld.isLong())
            throw Error(Internal, QStringLiteral("Not a valid field."));
        QFile file(sFilename);
        if (!file.open(QIODevice::ReadOnly))
            throwReadError(file, sFilename);
        const qint64 length = file.size();
        // A write's total is known before (all its files); a read's only here.
        if (m_progress && m_progress->total() == 0)
            m_progress->setTotal(length);
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        const bool text = isTextType(fld.type());
        // An empty file appends nothing: the column keeps its value.
        for (qint64 position = 0; position < length;) {
            const QByteArray chunk = file.read(std::min(chunkSize, length - position));
            if (chunk.isEmpty())
                throwReadError(file, sFilename);
            fld.appendChunk(text ? QString(utf16.decode(chunk)).toUtf8() : chunk);
            position += chunk.size();
            Advance(chunk.size());
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool clsPdaeDAECore::SetShortFieldFromFile(pelk::db::Field &fld, const QString &sFilename)
{
    try {
        if (fld.isLong())
            throw Error(Internal, QStringLiteral("Not a valid field."));
        QFile file(sFilename);
        if (!file.open(QIODevice::ReadOnly))
            throwReadError(file, sFilename);
        const qint64 length = file.size();
        // A file exactly as long as the column is accepted.
        if (fld.definedSize() >= 0 && length > fld.definedSize())
            throw Error(Internal, QStringLiteral("File size are too big for the field."));
        if (length == 0) {
            fld.setValue(QVariant());
            return true;
        }
        const QByteArray bytes = file.readAll();
        if (bytes.size() != length)
            throwReadError(file, sFilename);
        fld.setValue(bytes);
        Advance(bytes.size());
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool clsPdaeDAECore::GetFieldToFile(pelk::db::Field &fld, const QString &sFilename)
{
    m_err.Clear();
    try {
        if (!pdae::ThisUtils::IsBinaryField(qint32(fld.type())))
            throw Error(Internal, QStringLiteral("Not a valid field (neither binary nor long)."));
    } catch (...) {
        m_err.SetError();
        return false;
    }
    return fld.isLong() ? GetLongFieldToFile(fld, sFilename) : GetShortFieldToFile(fld, sFilename);
}

bool clsPdaeDAECore::GetLongFieldToFile(pelk::db::Field &fld, const QString &sFilename)
{
    return pelk::guard(m_err, false, [&] {
        if (!fld.isLong())
            throw Error(Internal, QStringLiteral("Not a valid field."));
        const qint64 size = fld.actualSize();
        if (m_progress && m_progress->total() == 0)
            m_progress->setTotal(size);
        // The file is replaced only when everything was written; a failure (a cancellation too) leaves
        // any earlier file as it was and no new one.
        QSaveFile file(sFilename);
        if (!file.open(QIODevice::WriteOnly))
            throwWriteError(file, sFilename);
        const bool text = isTextType(fld.type());
        QStringDecoder utf8(QStringDecoder::Utf8);
        QStringEncoder utf16(QStringEncoder::Utf16LE);
        for (qint64 position = 0; position < size;) {
            const QByteArray chunk = fld.getChunk(chunkSize);
            if (chunk.isEmpty())
                throw Error(94, QStringLiteral("无效使用 Null"));
            const QByteArray bytes = text ? QByteArray(utf16.encode(QString(utf8.decode(chunk)))) : chunk;
            if (file.write(bytes) != bytes.size())
                throwWriteError(file, sFilename);
            position += chunk.size();
            Advance(chunk.size());
        }
        Finish();
        if (!file.commit())
            throwWriteError(file, sFilename);
        return true;
    });
}

bool clsPdaeDAECore::GetShortFieldToFile(pelk::db::Field &fld, const QString &sFilename)
{
    return pelk::guard(m_err, false, [&] {
        if (fld.isLong())
            throw Error(Internal, QStringLiteral("Not a valid field."));
        QSaveFile file(sFilename);
        if (!file.open(QIODevice::WriteOnly))
            throwWriteError(file, sFilename);
        // A NULL or empty value leaves an empty file.
        const QVariant value = fld.value();
        if (!value.isNull()) {
            const QByteArray bytes = value.toByteArray();
            if (file.write(bytes) != bytes.size())
                throwWriteError(file, sFilename);
        }
        Finish();
        if (!file.commit())
            throwWriteError(file, sFilename);
        return true;
    });
}
