-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of nothing written; any other report is not kept (the trigger skips the row).
CREATE FUNCTION pelk_call_write_check() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.written = 0 THEN
        RAISE EXCEPTION '系统参数未能保存。';
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_s_call_write_check BEFORE INSERT ON s_call_write_check
    FOR EACH ROW EXECUTE FUNCTION pelk_call_write_check();
