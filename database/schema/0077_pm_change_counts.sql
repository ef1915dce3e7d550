-- SPDX-License-Identifier: GPL-3.0-or-later
-- The personal-management monitor asks every few seconds whether an employee's tasks, appointments,
-- alerts or the firm's notices changed. Row counts miss an add plus a delete and every edit, so each
-- write raises a counter per employee and category (the backends' triggers of the same number);
-- notices belong to the firm and count under the empty employee. Nothing else writes the table.
CREATE TABLE s_pm_change_count (
    emp_guid VARCHAR(38) NOT NULL,
    category VARCHAR(20) NOT NULL,
    change_count INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now()),
    PRIMARY KEY (emp_guid, category)
);
