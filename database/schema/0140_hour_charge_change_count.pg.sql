-- SPDX-License-Identifier: GPL-3.0-or-later
-- An update counts when it changes what a list shows, the running stopwatch's end times aside (the
-- item stays timed, item_status 1).
CREATE FUNCTION pelk_hour_charge_count_change() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM pelk_pm_change_count('', 'hourcharge');
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_case_hour_charge_count AFTER INSERT OR DELETE ON d_case_hour_charge
    FOR EACH ROW EXECUTE FUNCTION pelk_hour_charge_count_change();
CREATE TRIGGER trg_d_case_hour_charge_count_upd AFTER UPDATE ON d_case_hour_charge
    FOR EACH ROW
    WHEN (NEW.case_guid IS DISTINCT FROM OLD.case_guid OR NEW.emp_guid IS DISTINCT FROM OLD.emp_guid
        OR NEW.hour_rate IS DISTINCT FROM OLD.hour_rate OR NEW.charge_desc IS DISTINCT FROM OLD.charge_desc
        OR NEW.start_time IS DISTINCT FROM OLD.start_time OR NEW.item_status IS DISTINCT FROM OLD.item_status
        OR NEW.calc_flag IS DISTINCT FROM OLD.calc_flag OR NEW.stat_guid IS DISTINCT FROM OLD.stat_guid
        OR NEW.remark IS DISTINCT FROM OLD.remark
        OR (NEW.end_time IS DISTINCT FROM OLD.end_time AND NEW.item_status IS DISTINCT FROM 1))
    EXECUTE FUNCTION pelk_hour_charge_count_change();
