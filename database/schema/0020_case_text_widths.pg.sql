-- SPDX-License-Identifier: GPL-3.0-or-later
-- The case window takes basic facts of up to 500 characters, and the agency authority text grows with
-- every authority picked: PostgreSQL refused both beyond 255 characters where SQLite kept them.
ALTER TABLE d_case ALTER COLUMN case_desc TYPE VARCHAR(500);
ALTER TABLE d_case ALTER COLUMN dealership_values TYPE TEXT;
