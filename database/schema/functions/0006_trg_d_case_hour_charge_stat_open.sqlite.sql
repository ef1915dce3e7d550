-- SPDX-License-Identifier: GPL-3.0-or-later
-- A settlement that lists no items is refused (trg_d_case_hour_charge_stat_listed refuses one that
-- finds fewer of them than it listed). SQLite takes the message of RAISE as a literal only: one
-- refusing trigger per reason, and it runs the newest first: these four are laid down in this order,
-- after the schema's own, so the right is asked before anything else, then the document right and
-- the case kind, then the items.
DROP TRIGGER IF EXISTS trg_d_case_hour_charge_stat_open;
CREATE TRIGGER trg_d_case_hour_charge_stat_open BEFORE INSERT ON d_case_hour_charge_stat
WHEN COALESCE(NEW.item_count, 0) <= 0
BEGIN
    SELECT RAISE(ABORT, '指定时间范围内没有小时数据可以统计。');
END;
