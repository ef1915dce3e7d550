-- SPDX-License-Identifier: GPL-3.0-or-later
-- A built-in user keeps its employee, role and name whatever a save sends (its login id changes
-- only through the password change of the user himself).
CREATE FUNCTION pelk_user_built_in_fixed() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF OLD.build_in_flag <> 0 AND (NEW.emp_guid IS DISTINCT FROM OLD.emp_guid
            OR NEW.role_guid IS DISTINCT FROM OLD.role_guid OR NEW.user_name IS DISTINCT FROM OLD.user_name
            OR NEW.build_in_flag IS DISTINCT FROM OLD.build_in_flag) THEN
        RAISE EXCEPTION 'built_in_user_is_fixed';
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER trg_s_user_built_in_fixed BEFORE UPDATE ON s_user
    FOR EACH ROW EXECUTE FUNCTION pelk_user_built_in_fixed();
