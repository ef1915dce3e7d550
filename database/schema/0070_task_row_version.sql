-- SPDX-License-Identifier: GPL-3.0-or-later
-- A task may be changed by its employee and by its creator at once: it carries a row version that
-- every update raises by one (the backends' triggers of the same number), and the task dialog's save
-- names the version it read, so that a change made meanwhile is not overwritten unseen. Rows that
-- exist already start at 1, as new ones do.
ALTER TABLE d_pm_task ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
