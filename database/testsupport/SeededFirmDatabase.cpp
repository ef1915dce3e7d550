// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededFirmDatabase.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "FirmSeedSettings.h"

#include "DbConnection.h"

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

} // namespace pelk::firmdb::test
