// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry point of the PostgreSQL backend module, which PelkDb resolves by name once loaded.
#include "PgBackend.h"
#include "PgBackendLoader.h"

#include "PelkDbPgExport.h"

extern "C" PELK_DB_PG_EXPORT pelk::db::detail::Backend *pelk_db_create_pg_backend()
{
    try {
        return new pelk::db::detail::PgBackend;
    } catch (...) {
        return nullptr;
    }
}
