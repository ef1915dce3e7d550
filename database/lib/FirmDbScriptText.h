// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkFirmDbExport.h"

#include <QtCore/QString>

namespace pelk::firmdb {

// What a schema file may not hold: the upgrade runs every file in one transaction of its own, and a
// file that began, ended or marked it (COMMIT in the middle) would leave a half upgrade behind.
namespace FirmDbScriptText {

// The first transaction statement of sql (BEGIN, START, COMMIT, END, ROLLBACK, ABORT, SAVEPOINT,
// RELEASE), as its first word is written; empty when it has none. Comments, quoted texts and
// identifiers, dollar-quoted bodies and the BEGIN ... END body of a CREATE statement (a SQLite
// trigger, a function of the standard's form) are not statements of the file.
PELK_FIRM_DB_EXPORT QString transactionStatement(const QString &sql);

} // namespace FirmDbScriptText

} // namespace pelk::firmdb
