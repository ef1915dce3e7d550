// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkFirmDbExport.h"

#include <QtCore/QString>

// Why a firm database did not open, told in the user's words with what to do: the record-set layer
// passes SQLite's and libpq's own (English) reasons on, and the set-up tools show them to people.
namespace pelk::firmdb::OpenFailure {

// The cause and its remedy for a reason SQLite or libpq gives for a failed open; empty for a reason
// that names no known cause.
PELK_FIRM_DB_EXPORT QString text(const QString &reason);

// Whether the reason is the server's answer that the database itself does not exist.
PELK_FIRM_DB_EXPORT bool isMissingDatabase(const QString &reason);

} // namespace pelk::firmdb::OpenFailure
