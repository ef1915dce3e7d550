-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a move that is not allowed; an allowed one is not kept (the trigger skips the row).
CREATE FUNCTION pelk_case_status_move() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.allowed = 0 THEN
        RAISE EXCEPTION '卷宗当前的状态不允许此操作。';
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_s_case_status_move_refuse BEFORE INSERT ON s_case_status_move
    FOR EACH ROW EXECUTE FUNCTION pelk_case_status_move();
