-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of nothing writable; any other report is not kept.
CREATE TRIGGER trg_s_tpl_write_check_refuse BEFORE INSERT ON s_tpl_write_check
WHEN NEW.written = 0
BEGIN
    SELECT RAISE(ABORT, '你没有权限修改该模板文件。');
END;

CREATE TRIGGER trg_s_tpl_write_check_skip BEFORE INSERT ON s_tpl_write_check
WHEN NEW.written <> 0
BEGIN
    SELECT RAISE(IGNORE);
END;
