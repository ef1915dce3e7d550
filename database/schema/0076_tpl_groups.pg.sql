-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of a template without its place; any other report is not kept (the trigger skips
-- the row).
CREATE FUNCTION pelk_tpl_place_check() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.written = 0 THEN
        RAISE EXCEPTION '你没有权限把模板放入该分组。';
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_s_tpl_place_check BEFORE INSERT ON s_tpl_place_check
    FOR EACH ROW EXECUTE FUNCTION pelk_tpl_place_check();
