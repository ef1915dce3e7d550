-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite keeps a text of any length whatever its declared width, so the wider basic facts and the
-- unbounded agency authority text of 0020_case_text_widths.pg.sql need no change of its tables.
SELECT 1;
