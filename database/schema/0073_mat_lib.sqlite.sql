-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of a material without its place; any other report is not kept.
CREATE TRIGGER trg_s_mat_write_check_refuse BEFORE INSERT ON s_mat_write_check
WHEN NEW.written = 0
BEGIN
    SELECT RAISE(ABORT, '你没有权限把资料放入该分组。');
END;

CREATE TRIGGER trg_s_mat_write_check_skip BEFORE INSERT ON s_mat_write_check
WHEN NEW.written <> 0
BEGIN
    SELECT RAISE(IGNORE);
END;
