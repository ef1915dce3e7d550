-- SPDX-License-Identifier: GPL-3.0-or-later
-- A row written for an employee raises the employee's counter; a row handed to another employee
-- raises both counters. The category is the trigger's argument; notices count under ''.
CREATE FUNCTION pelk_pm_change_count(p_emp VARCHAR, p_category VARCHAR) RETURNS void LANGUAGE sql
AS $$
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (p_emp, p_category, 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = s_pm_change_count.change_count + 1;
$$;

CREATE FUNCTION pelk_pm_count_change() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_ARGV[0] = 'info' THEN
        PERFORM pelk_pm_change_count('', 'info');
        RETURN NULL;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.emp_guid IS NOT NULL THEN
        PERFORM pelk_pm_change_count(NEW.emp_guid, TG_ARGV[0]);
    END IF;
    IF TG_OP = 'DELETE' AND OLD.emp_guid IS NOT NULL
        OR TG_OP = 'UPDATE' AND OLD.emp_guid IS NOT NULL AND OLD.emp_guid IS DISTINCT FROM NEW.emp_guid THEN
        PERFORM pelk_pm_change_count(OLD.emp_guid, TG_ARGV[0]);
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_pm_task_count AFTER INSERT OR UPDATE OR DELETE ON d_pm_task
    FOR EACH ROW EXECUTE FUNCTION pelk_pm_count_change('task');
CREATE TRIGGER trg_d_pm_appointment_count AFTER INSERT OR UPDATE OR DELETE ON d_pm_appointment
    FOR EACH ROW EXECUTE FUNCTION pelk_pm_count_change('appointment');
CREATE TRIGGER trg_d_pm_alert_count AFTER INSERT OR UPDATE OR DELETE ON d_pm_alert
    FOR EACH ROW EXECUTE FUNCTION pelk_pm_count_change('alert');
CREATE TRIGGER trg_d_pm_info_count AFTER INSERT OR UPDATE OR DELETE ON d_pm_info
    FOR EACH ROW EXECUTE FUNCTION pelk_pm_count_change('info');
