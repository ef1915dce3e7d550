-- SPDX-License-Identifier: GPL-3.0-or-later
CREATE TRIGGER trg_s_case_status_move_refuse BEFORE INSERT ON s_case_status_move
WHEN NEW.allowed = 0
BEGIN
    SELECT RAISE(ABORT, '卷宗当前的状态不允许此操作。');
END;
