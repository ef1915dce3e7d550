-- SPDX-License-Identifier: GPL-3.0-or-later
-- The case window's tasks tab reads the case's own alerts beside its tasks and appointments, each
-- by the case: the alerts by an index of their own too, not by reading every employee's alerts.
CREATE INDEX ix_d_pm_alert_case ON d_pm_alert (case_guid);
