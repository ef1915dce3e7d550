-- SPDX-License-Identifier: GPL-3.0-or-later
-- The rights on a case (v_case_right, views/) at a firm's scale: one viewer and one case, or one
-- viewer's list, found by index on both backends.

-- One case's deny entries without walking its grants; one employee named on one case; the sharing
-- entries of one user or one role, and the cases one employee created for another to lead, for the
-- lists of the cases a viewer may see besides his own.
CREATE INDEX ix_d_access_res_res_access ON d_access_res (res_guid, res_type, access_type);
CREATE INDEX ix_d_access_res_user_type ON d_access_res (user_guid, res_type);
CREATE INDEX ix_d_access_res_role_type ON d_access_res (role_guid, res_type);
CREATE INDEX ix_d_case_contact_case_emp ON d_case_contact (case_guid, emp_guid);
CREATE INDEX ix_d_case_contact_emp_case ON d_case_contact (emp_guid, case_guid);
CREATE INDEX ix_d_case_create_charge ON d_case (create_emp_guid, charge_emp_guid);
