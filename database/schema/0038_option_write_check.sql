-- SPDX-License-Identifier: GPL-3.0-or-later
-- A write that must change a row reports here how many rows it wrote ("sysoption.updateitembyname",
-- "sysconfig.updateitembyname"); a count of 0 raises an error (the backends' triggers), so the
-- caller's whole transaction rolls back instead of counting a lost option as saved. No row is kept.
CREATE TABLE s_call_write_check (
    call_name VARCHAR(64) NOT NULL,
    written INTEGER NOT NULL
);
