-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: set right after the update, from the old one, whatever the UPDATE set
-- it to.
CREATE TRIGGER trg_d_case_hour_charge_row_version AFTER UPDATE ON d_case_hour_charge BEGIN
    UPDATE d_case_hour_charge SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;

-- The settlement marks its listed items first and inserts its row after: the row is refused, and the
-- whole settlement with it, when fewer items than listed carry it (one was changed, settled or
-- removed since the list was read). This takes the place of 0089's test for open items in the range.
DROP TRIGGER trg_d_case_hour_charge_stat_open;
CREATE TRIGGER trg_d_case_hour_charge_stat_listed BEFORE INSERT ON d_case_hour_charge_stat
WHEN COALESCE(NEW.item_count, 0) > 0
    AND (SELECT COUNT(*) FROM d_case_hour_charge h WHERE h.stat_guid = NEW._guid_) <> NEW.item_count
BEGIN
    SELECT RAISE(ABORT, '统计列出的小时计费项目已被其他用户修改或删除，本次统计没有保存；请重新统计。');
END;

CREATE TRIGGER trg_d_case_hour_charge_stat_open BEFORE INSERT ON d_case_hour_charge_stat
WHEN COALESCE(NEW.item_count, 0) <= 0
BEGIN
    SELECT RAISE(ABORT, '指定时间范围内没有小时数据可以统计。');
END;

-- SQLite runs the newest trigger first: the right is asked before anything else again, and the case
-- kind and the document right before the items.
DROP TRIGGER trg_d_case_hour_charge_stat_type;
CREATE TRIGGER trg_d_case_hour_charge_stat_type BEFORE INSERT ON d_case_hour_charge_stat
WHEN NOT EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.charge_type = 2)
BEGIN
    SELECT RAISE(ABORT, '该卷宗不是小时计费卷宗，不能进行小时计费统计。');
END;

DROP TRIGGER trg_d_case_hour_charge_stat_doc;
CREATE TRIGGER trg_d_case_hour_charge_stat_doc BEFORE INSERT ON d_case_hour_charge_stat
WHEN COALESCE(NEW.doc_guid, '') <> '' AND NOT EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = NEW.case_guid
    AND r.emp_guid = NEW.emp_guid AND r.res_uid = 'case.doc.add')
BEGIN
    SELECT RAISE(ABORT, '您没有在该卷宗中添加文档的权限。');
END;

DROP TRIGGER trg_d_case_hour_charge_stat_right;
CREATE TRIGGER trg_d_case_hour_charge_stat_right BEFORE INSERT ON d_case_hour_charge_stat
WHEN NOT EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = NEW.case_guid AND r.emp_guid = NEW.emp_guid
    AND r.res_uid = 'case.trans.edit')
BEGIN
    SELECT RAISE(ABORT, '您没有对该卷宗进行小时计费统计的权限。');
END;
