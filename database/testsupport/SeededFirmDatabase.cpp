// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededFirmDatabase.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"

#include "PdaeDbAccessEngine.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace pelk::firmdb::test {

void seedFirmDatabase(pelk::db::Connection &conn, const QString &sAdminPassword)
{
    FirmDatabase firm(conn);
    firm.upgrade(FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("schema"))));
    FirmSeedSettings settings;
    settings.FirmName = QStringLiteral("鹭汀测试律师事务所");
    settings.AdminPassword = sAdminPassword;
    firm.seed(FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("seed"))), settings);
}

QString loadInstalledFunctions(PdaeDbAccessEngine &engine)
{
    const QDir funclib(FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")));
    for (const QString &file : funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QString report;
        if (!engine.LoadFunctionDefs(funclib.filePath(file), report))
            return file + QStringLiteral(": ") + report + engine.GetLastError();
    }
    return {};
}

QString openInstalledEngine(PdaeDbAccessEngine &engine, const QString &sConnectionString)
{
    const QString failure = loadInstalledFunctions(engine);
    if (!failure.isEmpty())
        return failure;
    if (!engine.SetDatabaseConnectionString(sConnectionString))
        return engine.GetLastError();
    return {};
}

bool copyScriptsBefore(const FirmDbScriptSet &set, qint32 version, const QString &folder)
{
    QDir().mkpath(folder);
    for (const FirmDbScript &script : set.scripts()) {
        if (script.Version >= version)
            continue;
        for (const QString &file : {script.SharedFile, script.SqliteFile, script.PgFile}) {
            if (!file.isEmpty() && !QFile::copy(file, folder + u'/' + QFileInfo(file).fileName()))
                return false;
        }
    }
    return true;
}

} // namespace pelk::firmdb::test
