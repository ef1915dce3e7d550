-- SPDX-License-Identifier: GPL-3.0-or-later
-- The case-number functions pelk_caseid and pelk_seqnext are registered on every SQLite connection by
-- the database layer (platform/db/SqliteFunctions.cpp); PostgreSQL defines them in 0015_case_store.pg.sql.
SELECT 1;
