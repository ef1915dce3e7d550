// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededFirmDatabase.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"

#include "PdaeDbAccessEngine.h"

#include <QtCore/QDir>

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

} // namespace pelk::firmdb::test
