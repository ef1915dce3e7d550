-- SPDX-License-Identifier: GPL-3.0-or-later
-- A settlement of billable hours is stored only by an employee who may bill the case ("case.trans.edit"),
-- with a document only when he may add one ("case.doc.add"), for a case billed by the hour. The run
-- marks its listed items first and inserts its row after: the row is refused, and the whole
-- settlement with it, when fewer items than listed carry it (one was changed, settled or removed
-- since the list was read). Its checks are read by key whatever the row: planned once per session
-- for any row, not for the values of each of its first runs.
CREATE OR REPLACE FUNCTION pelk_hour_charge_stat_check() RETURNS trigger LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = NEW.case_guid AND r.emp_guid = NEW.emp_guid
            AND r.res_uid = 'case.trans.edit') THEN
        RAISE EXCEPTION '您没有对该卷宗进行小时计费统计的权限。';
    END IF;
    IF COALESCE(NEW.doc_guid, '') <> '' AND NOT EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = NEW.case_guid
            AND r.emp_guid = NEW.emp_guid AND r.res_uid = 'case.doc.add') THEN
        RAISE EXCEPTION '您没有在该卷宗中添加文档的权限。';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.charge_type = 2) THEN
        RAISE EXCEPTION '该卷宗不是小时计费卷宗，不能进行小时计费统计。';
    END IF;
    IF COALESCE(NEW.item_count, 0) <= 0 THEN
        RAISE EXCEPTION '指定时间范围内没有小时数据可以统计。';
    END IF;
    IF (SELECT COUNT(*) FROM d_case_hour_charge h WHERE h.stat_guid = NEW._guid_) <> NEW.item_count THEN
        RAISE EXCEPTION '统计列出的小时计费项目已被其他用户修改或删除，本次统计没有保存；请重新统计。';
    END IF;
    RETURN NEW;
END;
$$;

DROP TRIGGER IF EXISTS trg_d_case_hour_charge_stat_check ON d_case_hour_charge_stat;
CREATE TRIGGER trg_d_case_hour_charge_stat_check BEFORE INSERT ON d_case_hour_charge_stat
    FOR EACH ROW EXECUTE FUNCTION pelk_hour_charge_stat_check();
