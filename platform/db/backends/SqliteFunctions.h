// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

namespace pelk::db::detail {

// The SQL functions the firm schema shares between the backends: PostgreSQL defines them in the
// schema, an SQLite connection gets them here when it opens. Every such function is added here.
void registerSqlFunctions(sqlite3 *db);

// A statement of this thread starts to run: the date functions read the TZ setting again at their
// next call, and keep it for the rest of the run instead of asking for it every row.
void startStatementRun();

} // namespace pelk::db::detail
