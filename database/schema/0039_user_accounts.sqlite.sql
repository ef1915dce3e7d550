-- SPDX-License-Identifier: GPL-3.0-or-later
-- A built-in user keeps its employee, role and name whatever a save sends (its login id changes
-- only through the password change of the user himself).
CREATE TRIGGER trg_s_user_built_in_fixed BEFORE UPDATE OF emp_guid, role_guid, user_name, build_in_flag ON s_user
    FOR EACH ROW WHEN OLD.build_in_flag <> 0
        AND (NEW.emp_guid IS NOT OLD.emp_guid OR NEW.role_guid IS NOT OLD.role_guid
             OR NEW.user_name IS NOT OLD.user_name OR NEW.build_in_flag IS NOT OLD.build_in_flag)
BEGIN
    SELECT RAISE(ABORT, 'built_in_user_is_fixed');
END;
