-- SPDX-License-Identifier: GPL-3.0-or-later
-- Set before the row is written: stamped when the task turns finished, cleared when it is open.
-- The finished tasks' planned ends are moved in without raising their row versions: nothing of
-- theirs changed that a save would compare.
CREATE FUNCTION pelk_task_finish_time() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.task_status NOT IN (2, -100) THEN
        NEW.task_finish_time := NULL;
    ELSIF TG_OP = 'INSERT' OR OLD.task_status NOT IN (2, -100) THEN
        NEW.task_finish_time := pelk_now();
    END IF;
    RETURN NEW;
END;
$$;

ALTER TABLE d_pm_task DISABLE TRIGGER trg_d_pm_task_row_version;
UPDATE d_pm_task SET task_finish_time = COALESCE(task_to_time, task_from_time)
  WHERE task_status IN (2, -100) AND COALESCE(task_to_time, task_from_time) IS NOT NULL;
ALTER TABLE d_pm_task ENABLE TRIGGER trg_d_pm_task_row_version;

CREATE TRIGGER trg_d_pm_task_finish_time BEFORE INSERT OR UPDATE ON d_pm_task
    FOR EACH ROW EXECUTE FUNCTION pelk_task_finish_time();
