// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pelk::db {
class Connection;
}

namespace pelk::firmdb::test {

// Creates the firm database's tables on the open connection from the schema scripts and seeds its
// master data for the firm "鹭汀测试律师事务所", whose administrator "admin" has the password given.
// The scripts are the ones the program would find (installed, else the source folder).
void seedFirmDatabase(pelk::db::Connection &conn, const QString &sAdminPassword);

} // namespace pelk::firmdb::test
