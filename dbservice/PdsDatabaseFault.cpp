// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsDatabaseFault.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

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
