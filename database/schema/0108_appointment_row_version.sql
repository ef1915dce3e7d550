-- SPDX-License-Identifier: GPL-3.0-or-later
-- An appointment may be changed by its employee and by its creator at once: like a task (0070) it
-- carries a row version that every update raises by one, and a save names the version it read, so
-- that a colleague's change made meanwhile is never put back unseen. Rows that exist already start
-- at 1, as new ones do.
ALTER TABLE d_pm_appointment ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
