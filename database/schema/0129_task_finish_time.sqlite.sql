-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite cannot change the row inside a BEFORE trigger, and an UPDATE of a trigger fires the other
-- triggers of the table again: the finish time is set by the row-version trigger's own update
-- (0070), so that one save still raises the version once. An update that changes nothing but the
-- finish time is a trigger's own (no caller writes the column) and raises no version.
DROP TRIGGER trg_d_pm_task_row_version;
CREATE TRIGGER trg_d_pm_task_row_version AFTER UPDATE ON d_pm_task
    WHEN OLD.task_finish_time IS NEW.task_finish_time BEGIN
    UPDATE d_pm_task SET row_version = OLD.row_version + 1,
        task_finish_time = CASE WHEN NEW.task_status NOT IN (2, -100) THEN NULL
            WHEN OLD.task_status IN (2, -100) THEN NEW.task_finish_time ELSE pelk_now() END
      WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_pm_task_finish_time AFTER INSERT ON d_pm_task
    WHEN NEW.task_status IN (2, -100) BEGIN
    UPDATE d_pm_task SET task_finish_time = pelk_now() WHERE rowid = NEW.rowid;
END;
UPDATE d_pm_task SET task_finish_time = COALESCE(task_to_time, task_from_time)
  WHERE task_status IN (2, -100) AND COALESCE(task_to_time, task_from_time) IS NOT NULL;
