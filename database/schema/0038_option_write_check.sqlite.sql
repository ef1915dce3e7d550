-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of nothing written; any other report is not kept.
CREATE TRIGGER trg_s_call_write_check_refuse BEFORE INSERT ON s_call_write_check
WHEN NEW.written = 0
BEGIN
    SELECT RAISE(ABORT, '系统参数未能保存。');
END;

CREATE TRIGGER trg_s_call_write_check_skip BEFORE INSERT ON s_call_write_check
WHEN NEW.written <> 0
BEGIN
    SELECT RAISE(IGNORE);
END;
