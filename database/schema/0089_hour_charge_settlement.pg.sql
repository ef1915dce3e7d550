-- SPDX-License-Identifier: GPL-3.0-or-later
-- A settlement of billable hours is stored only by an employee who may bill the case ("case.trans.edit"),
-- with a document only when he may add one ("case.doc.add"), for a case billed by the hour, and only
-- when items of its range are still open: a run that finds them settled by another bills nothing.
CREATE FUNCTION pelk_hour_charge_stat_check() RETURNS trigger LANGUAGE plpgsql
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
    IF NOT EXISTS (SELECT 1 FROM d_case_hour_charge h WHERE h.case_guid = NEW.case_guid AND h.calc_flag = 0
            AND h.stat_guid IS NULL AND h.start_time IS NOT NULL AND h.end_time IS NOT NULL
            AND pelk_date(h.start_time) >= pelk_date(NEW.from_date) AND pelk_date(h.start_time) <= pelk_date(NEW.to_date)) THEN
        RAISE EXCEPTION '指定时间范围内没有小时数据可以统计。';
    END IF;
    RETURN NEW;
END;
$$;

CREATE TRIGGER trg_d_case_hour_charge_stat_check BEFORE INSERT ON d_case_hour_charge_stat
    FOR EACH ROW EXECUTE FUNCTION pelk_hour_charge_stat_check();
