-- SPDX-License-Identifier: GPL-3.0-or-later
-- An update counts when it changes what a list shows, the running stopwatch's end times aside (the
-- item stays timed, item_status 1); the row-version trigger's own update changes nothing counted.
CREATE TRIGGER trg_d_case_hour_charge_count_ins AFTER INSERT ON d_case_hour_charge BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ('', 'hourcharge', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_case_hour_charge_count_del AFTER DELETE ON d_case_hour_charge BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ('', 'hourcharge', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_case_hour_charge_count_upd AFTER UPDATE ON d_case_hour_charge
    WHEN NEW.case_guid IS NOT OLD.case_guid OR NEW.emp_guid IS NOT OLD.emp_guid OR NEW.hour_rate IS NOT OLD.hour_rate
        OR NEW.charge_desc IS NOT OLD.charge_desc OR NEW.start_time IS NOT OLD.start_time
        OR NEW.item_status IS NOT OLD.item_status OR NEW.calc_flag IS NOT OLD.calc_flag
        OR NEW.stat_guid IS NOT OLD.stat_guid OR NEW.remark IS NOT OLD.remark
        OR (NEW.end_time IS NOT OLD.end_time AND NEW.item_status IS NOT 1) BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ('', 'hourcharge', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
