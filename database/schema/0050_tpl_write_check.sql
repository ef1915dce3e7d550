-- SPDX-License-Identifier: GPL-3.0-or-later
-- A template write that must reach its rows reports here how many templates the employee may write
-- ("tpl.checkfilewrite"); a count of 0 raises an error (the backends' triggers), so the caller's whole
-- transaction rolls back instead of counting a refused file or configuration as saved. No row is kept.
CREATE TABLE s_tpl_write_check (
    call_name VARCHAR(64) NOT NULL,
    written INTEGER NOT NULL
);
