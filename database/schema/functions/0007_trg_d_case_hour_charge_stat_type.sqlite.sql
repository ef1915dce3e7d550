-- SPDX-License-Identifier: GPL-3.0-or-later
-- A settlement only for a case billed by the hour.
DROP TRIGGER IF EXISTS trg_d_case_hour_charge_stat_type;
CREATE TRIGGER trg_d_case_hour_charge_stat_type BEFORE INSERT ON d_case_hour_charge_stat
WHEN NOT EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.charge_type = 2)
BEGIN
    SELECT RAISE(ABORT, '该卷宗不是小时计费卷宗，不能进行小时计费统计。');
END;
