-- SPDX-License-Identifier: GPL-3.0-or-later
-- "emp.deleteitem" inserts the employee's GUID here when a user account still belongs to the
-- employee: the check refuses the row, so the statement fails and the employee stays (a log-on would
-- otherwise find no employee).
CREATE TABLE d_emp_delete_guard (
    emp_guid VARCHAR(38),
    CONSTRAINT employee_has_a_user_account CHECK (emp_guid IS NULL)
);
