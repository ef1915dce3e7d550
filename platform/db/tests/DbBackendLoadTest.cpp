// SPDX-License-Identifier: GPL-3.0-or-later
// A program of its own: whether the PostgreSQL module is loaded is only known before anything else in
// the process opened a connection.
#include "DbConnection.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <link.h>

namespace {

bool moduleLoaded()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (info->dlpi_name && QFileInfo(QFile::decodeName(info->dlpi_name)).fileName() == u"libPelkDbPg.so")
                *static_cast<bool *>(data) = true;
            return 0;
        },
        &found);
    return found;
}

TEST(DbBackendLoad, LoadsThePostgreSqlModuleAheadOnlyForAServerAndOpensNothing)
{
    ASSERT_FALSE(moduleLoaded());
    // Neither the embedded database nor a string naming no provider needs the module; none throws.
    for (const QString &connection :
         {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/firm.db"),
          QStringLiteral("Provider=Nobody;Data Source=x"), QStringLiteral("no connection string"), QString()})
        EXPECT_NO_THROW(pelk::db::Connection::loadBackend(connection)) << connection.toStdString();
    EXPECT_FALSE(moduleLoaded());

    // A server no one listens at: the module is loaded, no connection is tried.
    const QString server = QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;Initial Catalog=firm;User ID=nobody");
    EXPECT_NO_THROW(pelk::db::Connection::loadBackend(server));
    EXPECT_TRUE(moduleLoaded());

    // The open then finds the module and fails at the server, not at the module.
    pelk::db::Connection connection;
    connection.setConnectTimeout(2);
    try {
        connection.open(server);
        ADD_FAILURE() << "nobody listens at port 1";
    } catch (const pelk::Error &e) {
        EXPECT_FALSE(e.description().contains(QStringLiteral("cannot be loaded"))) << e.description().toStdString();
    }
}

} // namespace
