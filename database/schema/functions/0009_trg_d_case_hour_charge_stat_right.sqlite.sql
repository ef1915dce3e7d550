-- SPDX-License-Identifier: GPL-3.0-or-later
-- A settlement only by an employee who may bill the case; laid down last, so asked first.
DROP TRIGGER IF EXISTS trg_d_case_hour_charge_stat_right;
CREATE TRIGGER trg_d_case_hour_charge_stat_right BEFORE INSERT ON d_case_hour_charge_stat
WHEN NOT EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = NEW.case_guid AND r.emp_guid = NEW.emp_guid
    AND r.res_uid = 'case.trans.edit')
BEGIN
    SELECT RAISE(ABORT, '您没有对该卷宗进行小时计费统计的权限。');
END;
