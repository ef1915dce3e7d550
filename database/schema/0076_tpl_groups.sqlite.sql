-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of a template without its place; any other report is not kept.
CREATE TRIGGER trg_s_tpl_place_check_refuse BEFORE INSERT ON s_tpl_place_check
WHEN NEW.written = 0
BEGIN
    SELECT RAISE(ABORT, '你没有权限把模板放入该分组。');
END;

CREATE TRIGGER trg_s_tpl_place_check_skip BEFORE INSERT ON s_tpl_place_check
WHEN NEW.written <> 0
BEGIN
    SELECT RAISE(IGNORE);
END;
