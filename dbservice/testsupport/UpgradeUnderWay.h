// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbConnection.h"
#include "DbStatement.h"
#include "FirmDatabase.h"
#include "PdsDatabaseFault.h"

#include <QtCore/QString>

// The upgrade's lock held on the server for the helper's life, as an upgrade under way holds it: a
// read that meets the schema changed then tells the upgrade. The embedded database has no such lock
// and tells a structure not complete.
class UpgradeUnderWay
{
public:
    explicit UpgradeUnderWay(const QString &connectionString)
    {
        m_holder.open(connectionString);
        if (!m_holder.isSqlite())
            m_holder.execute(pelk::db::Statement{QStringLiteral("SELECT pg_advisory_lock($1)"),
                                                 {pelk::firmdb::FirmDatabase::upgradeLockKey}});
    }

    // What the user reads first meanwhile.
    QString lead() const
    {
        return m_holder.isSqlite() ? PdsDatabaseFault::IncompleteSchemaText() : PdsDatabaseFault::UpgradingText();
    }

private:
    pelk::db::Connection m_holder;
};
