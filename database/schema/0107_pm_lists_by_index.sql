-- SPDX-License-Identifier: GPL-3.0-or-later
-- The schedule window's task list reads an employee's open items by their status and the finished
-- ones by their status and end (their start when they have no end), each by an index of its own, so
-- that an employee's years of finished items are not read again for every list.
CREATE INDEX ix_d_pm_task_emp_status_to ON d_pm_task (emp_guid, task_status, task_to_time);
CREATE INDEX ix_d_pm_task_emp_status_from ON d_pm_task (emp_guid, task_status, task_from_time);
CREATE INDEX ix_d_pm_appointment_emp_status_to ON d_pm_appointment (emp_guid, app_status, app_to_time);
CREATE INDEX ix_d_pm_appointment_emp_status_from ON d_pm_appointment (emp_guid, app_status, app_from_time);
-- The alert list asks for an employee's last log-ons by their time.
CREATE INDEX ix_s_logon_session_user_time ON s_logon_session (user_guid, logon_time);
