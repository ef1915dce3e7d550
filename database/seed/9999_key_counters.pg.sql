-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL, last of the seed: the seed stores lookup codes and numbers of its own, so the key
-- counters move past them before anybody adds a row. SQLite needs no part: a rowid key numbers itself
-- after the highest one stored.
SELECT pelk_number_keys();
