-- SPDX-License-Identifier: GPL-3.0-or-later
-- When a task was finished (done 2 or cancelled -100): the lists of tasks finished within a span
-- read it, so that an overdue task ticked done today counts as finished today. Only the triggers of
-- the backends' files write it: stamped when the task turns finished, cleared when it opens again.
-- Tasks finished before there was a stamp take their planned end, or their start without one.
ALTER TABLE d_pm_task ADD COLUMN task_finish_time DATETIME;
CREATE INDEX ix_d_pm_task_emp_status_finish ON d_pm_task (emp_guid, task_status, task_finish_time);
