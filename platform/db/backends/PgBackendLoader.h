// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace pelk::db::detail {

class Backend;

// The name under which the PostgreSQL backend module exports its one function, which makes a new
// backend (owned by the caller) or returns null.
inline constexpr char pgBackendFactoryName[] = "pelk_db_create_pg_backend";
using PgBackendFactory = Backend *(*)();

// A new PostgreSQL backend from the module libPelkDbPg.so beside this library, which is loaded the
// first time and stays loaded. Throws pelk::Error naming the module's file and the reason when the
// module cannot be loaded.
std::unique_ptr<Backend> makePgBackend();
// Loads the module as makePgBackend does the first time; a failure waits for makePgBackend to report.
void loadPgBackendModule();

} // namespace pelk::db::detail
