-- SPDX-License-Identifier: GPL-3.0-or-later
-- A row written for an employee raises the employee's counter; a row handed to another employee
-- raises both counters. The row-version trigger's own update of a task counts once more, which
-- only makes the counter change again.
CREATE TRIGGER trg_d_pm_task_count_ins AFTER INSERT ON d_pm_task WHEN NEW.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (NEW.emp_guid, 'task', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_task_count_del AFTER DELETE ON d_pm_task WHEN OLD.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (OLD.emp_guid, 'task', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_task_count_upd_new AFTER UPDATE ON d_pm_task WHEN NEW.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (NEW.emp_guid, 'task', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_task_count_upd_old AFTER UPDATE ON d_pm_task
    WHEN OLD.emp_guid IS NOT NULL AND OLD.emp_guid IS NOT NEW.emp_guid BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (OLD.emp_guid, 'task', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_appointment_count_ins AFTER INSERT ON d_pm_appointment WHEN NEW.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (NEW.emp_guid, 'appointment', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_appointment_count_del AFTER DELETE ON d_pm_appointment WHEN OLD.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (OLD.emp_guid, 'appointment', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_appointment_count_upd_new AFTER UPDATE ON d_pm_appointment WHEN NEW.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (NEW.emp_guid, 'appointment', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_appointment_count_upd_old AFTER UPDATE ON d_pm_appointment
    WHEN OLD.emp_guid IS NOT NULL AND OLD.emp_guid IS NOT NEW.emp_guid BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (OLD.emp_guid, 'appointment', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_alert_count_ins AFTER INSERT ON d_pm_alert WHEN NEW.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (NEW.emp_guid, 'alert', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_alert_count_del AFTER DELETE ON d_pm_alert WHEN OLD.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (OLD.emp_guid, 'alert', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_alert_count_upd_new AFTER UPDATE ON d_pm_alert WHEN NEW.emp_guid IS NOT NULL BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (NEW.emp_guid, 'alert', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_alert_count_upd_old AFTER UPDATE ON d_pm_alert
    WHEN OLD.emp_guid IS NOT NULL AND OLD.emp_guid IS NOT NEW.emp_guid BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES (OLD.emp_guid, 'alert', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_info_count_ins AFTER INSERT ON d_pm_info BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ('', 'info', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_info_count_del AFTER DELETE ON d_pm_info BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ('', 'info', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
CREATE TRIGGER trg_d_pm_info_count_upd AFTER UPDATE ON d_pm_info BEGIN
    INSERT INTO s_pm_change_count (emp_guid, category, change_count) VALUES ('', 'info', 1)
        ON CONFLICT (emp_guid, category) DO UPDATE SET change_count = change_count + 1;
END;
