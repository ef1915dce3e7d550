// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsDatabaseFault.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"

#include "PdaeDbAccessEngine.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Kind = PdsDatabaseFault::Kind;

const QString kJetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// SQLite's primary result codes for a file that is no database, or a damaged one.
constexpr qint32 kSqliteNotADatabase = 26;
constexpr qint32 kSqliteCorrupt = 11;

QString embeddedFile(const QString &connection)
{
    try {
        const auto pairs = pelk::db::ConnectionString::parse(connection);
        if (pelk::db::ConnectionString::providerOf(pairs) != pelk::db::ConnectionString::Provider::Sqlite)
            return {};
        return pelk::db::ConnectionString::value(pairs, QStringLiteral("Data Source"));
    } catch (...) {
        return {};
    }
}

QString jetConnection(const QString &file)
{
    return pelk::db::ConnectionString::join(
        {{QStringLiteral("Provider"), kJetProvider}, {QStringLiteral("Data Source"), file}});
}

// With the process's effective rights, as the engine's own open and write use them (access() would
// answer for the real user).
bool allowed(const QString &path, int mode)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

// What the file holds, read through a connection of its own: not a database, not the firm's, older
// than the scripts, or none of these.
Kind judgeContents(PdsDatabaseFault::Finding &finding)
{
    pelk::db::Connection conn;
    try {
        conn.open(jetConnection(finding.sFile));
    } catch (const pelk::Error &e) {
        const qint32 primary = e.number() & 0xff;
        return primary == kSqliteNotADatabase || primary == kSqliteCorrupt ? Kind::NotDatabase : Kind::None;
    }
    pelk::firmdb::FirmDatabase db(conn);
    try {
        if (!db.isSeeded())
            return Kind::NotFirmDatabase;
    } catch (...) {
        // No settings table at all.
        return Kind::NotFirmDatabase;
    }
    try {
        finding.nVersion = db.recordedVersion();
    } catch (...) {
        return Kind::None;
    }
    finding.nRequired = PdsDatabaseFault::RequiredVersion();
    return finding.nVersion < finding.nRequired ? Kind::OlderSchema : Kind::None;
}

// How the sentences about the schema's version (OlderSchemaMessage, NewerSchemaMessage) begin.
const QString kVersionLead = QStringLiteral("系统数据库的结构版本");

// The server's codes of a table or view, a column, a function not there, and of a feature refused,
// which a kept plan whose view's columns changed is.
const QString kPgUndefinedTable = QStringLiteral("42P01");
const QString kPgUndefinedColumn = QStringLiteral("42703");
const QString kPgUndefinedFunction = QStringLiteral("42883");
const QString kPgNotSupported = QStringLiteral("0A000");
const QString kPgPlanChanged = QStringLiteral("cached plan must not change result type");

// The server's codes of a statement cancelled at its time-out and of a lock not to be had in time: what a
// station's statement meets waiting on the locks of an upgrade.
const QString kPgQueryCanceled = QStringLiteral("57014");
const QString kPgLockNotAvailable = QStringLiteral("55P03");

// The server's codes of a statement ended by a deadlock and by a serialization failure: the server
// chose it to let another go on.
const QString kPgDeadlock = QStringLiteral("40P01");
const QString kPgSerialization = QStringLiteral("40001");

// SQLite's code of a statement that failed (SQLITE_ERROR) with the texts of what is not there, and its
// code of a schema that changed while the statement was being run (SQLITE_SCHEMA).
const QString kSqliteError = QStringLiteral("1");
const QString kSqliteSchema = QStringLiteral("17");
const QString kSqliteMissing[] = {
    QStringLiteral("no such table:"),
    QStringLiteral("no such view:"),
    QStringLiteral("no such column:"),
    QStringLiteral("no such function:"),
    QStringLiteral("has no column named"),
};

// The schema version the database records: none when it records none (no firm database, or one made
// before versions were recorded), which tells nothing of an upgrade; unknown when it cannot be read
// now (locked by the upgrade past the statement's time).
struct Recorded
{
    enum { None, Unknown, Version } state = None;
    qint32 version = 0;
};

Recorded recordedVersion(pelk::db::Connection &conn)
{
    try {
        auto rs = conn.execute(QStringLiteral("SELECT MAX(version) FROM s_schema_version"));
        if (rs->atEnd() || rs->field(0).value().isNull())
            return {};
        return {Recorded::Version, qint32(rs->field(0).value().toLongLong())};
    } catch (const pelk::Error &e) {
        if (PdsDatabaseFault::IsSchemaChange(conn.isSqlite(), e, conn.lastErrorCode()))
            return {};
        return {Recorded::Unknown, 0};
    } catch (...) {
        return {Recorded::Unknown, 0};
    }
}

// Whether an upgrade holds its lock now: a shared try of it fails only then. Asked on the connection the
// statement failed on, as the version is read (its failed statement's savepoint is gone back to); a
// lock had is given back at once. Unknown counts as none.
bool upgradeUnderWay(pelk::db::Connection &conn)
{
    if (conn.isSqlite())
        return false;
    const qint64 key = pelk::firmdb::FirmDatabase::upgradeLockKey;
    try {
        auto rs = conn.execute(pelk::db::Statement{QStringLiteral("SELECT pg_try_advisory_lock_shared($1)"), {key}});
        if (rs->atEnd())
            return false;
        if (rs->field(0).value().toBool()) {
            conn.execute(pelk::db::Statement{QStringLiteral("SELECT pg_advisory_unlock_shared($1)"), {key}});
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

QString withDetail(QString text, const pelk::Error &failure)
{
    const QString detail = PdsDatabaseFault::Detail(failure.description());
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n详细信息：") + detail;
    return text;
}

} // namespace

PdsDatabaseFault::Finding PdsDatabaseFault::Judge(const QString &sConnStr)
{
    Finding finding;
    try {
        finding.sFile = embeddedFile(sConnStr);
        if (finding.sFile.isEmpty())
            return finding;
        const QFileInfo info(finding.sFile);
        if (!info.exists())
            finding.eKind = Kind::Missing;
        else if (info.isDir())
            finding.eKind = Kind::NotDatabase;
        else if (!allowed(finding.sFile, R_OK))
            finding.eKind = Kind::Unreadable;
        else if (info.size() == 0)
            finding.eKind = Kind::Empty;
        else
            finding.eKind = judgeContents(finding);
        if (finding.eKind != Kind::None)
            return finding;
        if (!allowed(finding.sFile, W_OK))
            finding.eKind = Kind::ReadOnlyFile;
        else if (!allowed(info.absolutePath(), W_OK))
            finding.eKind = Kind::ReadOnlyFolder;
    } catch (...) {
        // A file that cannot be judged is told by the engine's text alone.
        finding.eKind = Kind::None;
    }
    return finding;
}

QString PdsDatabaseFault::Message(const QString &sConnStr, const QString &sEngineError)
{
    const Finding finding = Judge(sConnStr);
    const QString &file = finding.sFile;
    QString text;
    switch (finding.eKind) {
    case Kind::None:
        return {};
    case Kind::Missing:
        text = QStringLiteral("找不到系统数据库文件：") + file +
               QStringLiteral("\n请检查 pelk.cfg 中的数据库设置；新建数据库请运行 pelkdb create。");
        break;
    case Kind::Unreadable:
        text = QStringLiteral("无法读取系统数据库文件：") + file +
               QStringLiteral("\n请检查文件权限：运行本系统的用户需要能读写该文件。");
        break;
    case Kind::Empty:
        text = QStringLiteral("系统数据库文件是空文件：") + file +
               QStringLiteral("\n请从备份恢复该文件，或删除该文件后运行 pelkdb create 重新建立数据库。");
        break;
    case Kind::NotDatabase:
        text = QStringLiteral("系统数据库文件已损坏，或者不是数据库文件：") + file +
               QStringLiteral("\n请从备份恢复该文件。");
        break;
    case Kind::NotFirmDatabase:
        text = QStringLiteral("该文件不是本系统的数据库：") + file +
               QStringLiteral("\n请在 pelk.cfg 中指定本系统的数据库文件。");
        break;
    case Kind::OlderSchema:
        text = OlderSchemaMessage(sConnStr, finding.nVersion, finding.nRequired);
        break;
    case Kind::ReadOnlyFile:
        text = QStringLiteral("系统数据库文件是只读的，无法写入：") + file +
               QStringLiteral("\n请检查文件权限：运行本系统的用户需要对该文件有写权限。");
        break;
    case Kind::ReadOnlyFolder:
        text = QStringLiteral("系统数据库文件所在的文件夹无法写入：") + QFileInfo(file).absolutePath() +
               QStringLiteral("\n写入数据库时要在该文件夹中建立日志文件。请检查文件夹权限：运行本系统的用户需要对该文件夹有写权限。");
        break;
    }
    const QString detail = Detail(sEngineError);
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n详细信息：") + detail;
    return text;
}

qint32 PdsDatabaseFault::RequiredVersion()
{
    try {
        return pelk::firmdb::FirmDbScriptSet::load(pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("schema")))
            .lastVersion();
    } catch (...) {
        return 0;
    }
}

QString PdsDatabaseFault::OlderSchemaMessage(const QString &sConnStr, qint32 nVersion, qint32 nRequired)
{
    const QString versions =
        QStringLiteral("系统数据库的结构版本（%1）低于本程序要求的版本（%2）").arg(nVersion).arg(nRequired);
    const QString file = embeddedFile(sConnStr);
    if (file.isEmpty())
        return versions + QStringLiteral("。\n请先备份数据库，再用建立该数据库时的连接运行 pelkdb upgrade 升级数据库。");
    return versions + QStringLiteral("：") + file + QStringLiteral("\n请先备份该文件，再运行 pelkdb upgrade \"") +
           jetConnection(file) + QStringLiteral("\" 升级数据库。");
}

QString PdsDatabaseFault::NewerSchemaMessage(qint32 nVersion, qint32 nRequired)
{
    return QStringLiteral("系统数据库的结构版本（%1）高于本程序要求的版本（%2），数据库已由更新的程序升级。\n"
                          "请先对当前客户端进行升级。")
        .arg(nVersion)
        .arg(nRequired);
}

QString PdsDatabaseFault::UpgradingText()
{
    return QStringLiteral("本所数据库正在升级，请稍候再试。");
}

QString PdsDatabaseFault::IncompleteSchemaText()
{
    return QStringLiteral("本所数据库的结构不完整：缺少本程序要用的表、视图、列或函数，这次的操作没有完成。\n"
                          "请告诉系统管理员：运行 pelkdb upgrade 可以重新建立数据库的视图和函数。");
}

QString PdsDatabaseFault::BusyText()
{
    return QStringLiteral("本所数据库正忙，这次的操作没有完成，请稍候再试。");
}

QString PdsDatabaseFault::TimeOutText()
{
    return QStringLiteral("本所数据库没有在限定的时间内完成这次的操作，操作没有完成，请稍候再试。");
}

bool PdsDatabaseFault::TellsSchemaChange(const QString &sError)
{
    for (const QString &text : {UpgradingText(), IncompleteSchemaText(), BusyText(), TimeOutText()}) {
        if (sError.contains(text))
            return true;
    }
    static const QRegularExpression versions(QRegularExpression::escape(kVersionLead) +
                                             QStringLiteral("（\\d+）[低高]于本程序要求的版本（\\d+）"));
    return versions.match(sError).hasMatch();
}

bool PdsDatabaseFault::IsSchemaChange(bool bSqlite, const pelk::Error &cFailure, const QString &sCode)
{
    const QString &text = cFailure.description();
    if (bSqlite) {
        if (sCode == kSqliteSchema)
            return true;
        if (sCode != kSqliteError)
            return false;
        return std::any_of(std::begin(kSqliteMissing), std::end(kSqliteMissing),
                           [&](const QString &missing) { return text.contains(missing); });
    }
    if (sCode == kPgUndefinedTable || sCode == kPgUndefinedColumn || sCode == kPgUndefinedFunction)
        return true;
    return sCode == kPgNotSupported && text.contains(kPgPlanChanged);
}

QString PdsDatabaseFault::SchemaChangeMessage(pelk::db::Connection &cConn, const QString &sConnStr,
                                              const pelk::Error &cFailure, const QString &sCode, qint32 nRequired)
{
    if (!cConn.isSqlite() && (sCode == kPgDeadlock || sCode == kPgSerialization))
        return withDetail(BusyText(), cFailure);
    if (!cConn.isSqlite() && (sCode == kPgQueryCanceled || sCode == kPgLockNotAvailable)) {
        if (upgradeUnderWay(cConn))
            return withDetail(UpgradingText(), cFailure);
        return withDetail(sCode == kPgQueryCanceled ? TimeOutText() : BusyText(), cFailure);
    }
    if (!IsSchemaChange(cConn.isSqlite(), cFailure, sCode))
        return {};
    const Recorded recorded = recordedVersion(cConn);
    if (recorded.state == Recorded::None)
        return {};
    const qint32 version = recorded.version;
    const bool known = recorded.state == Recorded::Version && nRequired > 0;
    QString text;
    if (known && version < nRequired)
        text = OlderSchemaMessage(sConnStr, version, nRequired);
    else if (known && version > nRequired)
        text = NewerSchemaMessage(version, nRequired);
    // An upgrade is one transaction: at the program's own version a station never meets its half-made
    // schema, so what is missing is missing for good unless an upgrade holds its lock now (or the
    // version cannot be read, locked by one).
    else if (known && !upgradeUnderWay(cConn))
        text = IncompleteSchemaText();
    else
        text = UpgradingText();
    return withDetail(text, cFailure);
}

void PdsDatabaseFault::TellSchemaChanges(PdaeDbAccessEngine &cEngine, const QString &sConnStr)
{
    const qint32 required = RequiredVersion();
    cEngine.SetSchemaFaultTeller([sConnStr, required](const pelk::Error &cFailure, const QString &sCode,
                                                      pelk::db::Connection &cConn) {
        return SchemaChangeMessage(cConn, sConnStr, cFailure, sCode, required);
    });
}

QString PdsDatabaseFault::Detail(const QString &sEngineError)
{
    QString detail = sEngineError.trimmed();
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (;;) {
        qsizetype colon = 0;
        while (colon < detail.size() && detail.at(colon).unicode() < 128 && isNameChar(detail.at(colon)))
            ++colon;
        if (colon == 0 || colon >= detail.size() || detail.at(colon) != u':')
            return detail;
        const QStringView name = QStringView(detail).left(colon + 1);
        if (!QStringView(detail).mid(colon + 1).startsWith(name))
            return detail;
        detail.remove(0, colon + 1);
    }
}
