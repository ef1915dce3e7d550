-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: set right after the update, from the old one, whatever the UPDATE set
-- it to.
CREATE TRIGGER trg_d_case_hour_charge_row_version AFTER UPDATE ON d_case_hour_charge BEGIN
    UPDATE d_case_hour_charge SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;

-- The settlement marks its listed items first and inserts its row after: the row is refused, and the
-- whole settlement with it, when fewer items than listed carry it (one was changed, settled or
-- removed since the list was read). This takes the place of 0089's test for open items in the range
-- (the settlement's other checks stand in functions/, laid down after this one).
CREATE TRIGGER trg_d_case_hour_charge_stat_listed BEFORE INSERT ON d_case_hour_charge_stat
WHEN COALESCE(NEW.item_count, 0) > 0
    AND (SELECT COUNT(*) FROM d_case_hour_charge h WHERE h.stat_guid = NEW._guid_) <> NEW.item_count
BEGIN
    SELECT RAISE(ABORT, '统计列出的小时计费项目已被其他用户修改或删除，本次统计没有保存；请重新统计。');
END;
