// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbScriptSet.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>

namespace pelk::firmdb {

namespace {

// Builds the ordered lists of scripts, views and functions from file names alone, without opening
// a file. Loading reads the main folder and then its two optional sub-folders through one shared
// reader, which groups the files of a number into one entry and throws on the first bad name, so a
// caller never gets a partial set.
const QString source = QStringLiteral("PelkFirmDb");

[[noreturn]] void fail(const QString &text)
{
    throw Error(ErrorNumber::Internal, text, source);
}

// The numbered files of one folder, by number.
QList<FirmDbScript> readScripts(const QDir &dir)
{
    // The name part cannot hold a dot: "0004_lookups.pg.sql" splits into 0004, lookups and pg,
    // while "0004_lookups.old.sql" does not match and is refused.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})_([a-z0-9_]+?)(?:\\.(sqlite|pg))?\\.sql")));
    // The map keeps its keys sorted, so values() comes out ascending; lastVersion() relies on
    // that.
    QMap<qint32, FirmDbScript> byVersion;
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QRegularExpressionMatch m = form.match(file);
        // A name that does not match counts as 0, so it fails in the same way as number 0000.
        const qint32 version = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (version <= 0)
            fail(QStringLiteral("结构脚本的文件名不是“NNNN_名称[.sqlite|.pg].sql”的形式，请改名或移出这个文件夹：") + dir.filePath(file));
        // A number seen for the first time inserts an entry with Version 0, which marks it as not
        // yet named.
        FirmDbScript &script = byVersion[version];
        if (script.Version == 0) {
            script.Version = version;
            script.Name = m.captured(1) + u'_' + m.captured(2);
        } else if (script.Name != m.captured(1) + u'_' + m.captured(2)) {
            fail(QStringLiteral("两个结构脚本的编号都是 %1：%2 和 %3，请只保留其中一个。").arg(version).arg(script.Name, file));
        }
        const QString path = QFileInfo(dir.filePath(file)).absoluteFilePath();
        const QString backend = m.captured(3);
        QString &slot = backend.isEmpty() ? script.SharedFile
                                          : (backend == u"sqlite" ? script.SqliteFile : script.PgFile);
        slot = path;
    }
    return byVersion.values();
}

} // namespace

FirmDbScriptSet FirmDbScriptSet::load(const QString &folder)
{
    const QDir dir(folder);
    // QDir takes an empty path for the current directory, hence the separate test.
    if (folder.isEmpty() || !dir.exists())
        fail(QStringLiteral("数据库脚本文件夹不存在：") + folder);
    FirmDbScriptSet set;
    set.m_folder = dir.absolutePath();
    set.m_scripts = readScripts(dir);
    // Sub-folders are numbered on their own: a view 0004 does not collide with script 0004.
    const QDir views(dir.filePath(QStringLiteral("views")));
    if (views.exists())
        set.m_views = readScripts(views);
    const QDir functions(dir.filePath(QStringLiteral("functions")));
    if (functions.exists())
        set.m_functions = readScripts(functions);
    return set;
}

QString FirmDbScriptSet::defaultFolder(const QString &kind)
{
    // Without an application object there is no program folder to start from (tests).
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/pelk/") + kind);
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    // Returned without checking that it exists; load() reports a missing folder.
    return QDir::cleanPath(QStringLiteral(PELK_FIRMDB_SOURCE_DIR "/") + kind);
}

qint32 FirmDbScriptSet::lastVersion() const
{
    return m_scripts.isEmpty() ? 0 : m_scripts.constLast().Version;
}

} // namespace pelk::firmdb
