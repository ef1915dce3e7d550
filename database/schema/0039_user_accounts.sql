-- SPDX-License-Identifier: GPL-3.0-or-later
-- One employee, one user, across workstations: the check before a save can be passed by two clients
-- at once, the index cannot. Users without an employee are not limited.
CREATE UNIQUE INDEX ux_s_user_emp ON s_user (emp_guid);

-- A built-in user and the last active user holding every right stay: "user.deleteitem" first inserts
-- such a user here, the check refuses every row, and the call fails naming the constraint. Nothing is
-- ever stored in the table.
CREATE TABLE s_user_delete_guard (
    user_guid VARCHAR(38),
    CONSTRAINT user_is_built_in_or_last_administrator CHECK (user_guid IS NULL)
);
