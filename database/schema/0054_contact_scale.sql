-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contact rule at a firm's scale: one viewer and one contact (or one list, one search) found by
-- index, on every backend.
--
-- GUIDs are stored in one form, upper case as the program and the schema write them, and compared as
-- they are, so that the indexes serve the comparisons. Rows written in another case are brought to it
-- here, in every table the contact rule and the case rule read and in the rows that refer to them;
-- each column by itself, so that a trigger watching one column sees only that one change. The
-- references are deferred to the end of the transaction, so the order does not matter.
UPDATE d_contact SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact SET create_emp_guid = upper(create_emp_guid) WHERE create_emp_guid <> upper(create_emp_guid);
UPDATE d_contact SET charge_emp_guid = upper(charge_emp_guid) WHERE charge_emp_guid <> upper(charge_emp_guid);
UPDATE d_contact SET company_guid = upper(company_guid) WHERE company_guid <> upper(company_guid);
UPDATE d_contact SET juridical_person_guid = upper(juridical_person_guid) WHERE juridical_person_guid <> upper(juridical_person_guid);
UPDATE d_contact SET logo_guid = upper(logo_guid) WHERE logo_guid <> upper(logo_guid);
UPDATE d_contact_logo SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact_linkman SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact_linkman SET company_guid = upper(company_guid) WHERE company_guid <> upper(company_guid);
UPDATE d_contact_linkman SET contact_guid = upper(contact_guid) WHERE contact_guid <> upper(contact_guid);
UPDATE d_contact_linkman SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_contact_group SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact_group SET _pguid_ = upper(_pguid_) WHERE _pguid_ <> upper(_pguid_);
UPDATE d_contact_group SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_contact_group_xref SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact_group_xref SET group_guid = upper(group_guid) WHERE group_guid <> upper(group_guid);
UPDATE d_contact_group_xref SET contact_guid = upper(contact_guid) WHERE contact_guid <> upper(contact_guid);
UPDATE d_contact_log SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact_log SET contact_guid = upper(contact_guid) WHERE contact_guid <> upper(contact_guid);
UPDATE d_contact_log SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_contact_remind_cfg SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_contact_remind_cfg SET contact_guid = upper(contact_guid) WHERE contact_guid <> upper(contact_guid);
UPDATE d_contact_remind_cfg SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_emp SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_emp SET contact_guid = upper(contact_guid) WHERE contact_guid <> upper(contact_guid);
UPDATE d_emp SET dept_guid = upper(dept_guid) WHERE dept_guid <> upper(dept_guid);
UPDATE d_emp_hour_rate SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_emp_commission_rate SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_emp_vacation SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_emp_vacation_log SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_dept SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_dept SET _pguid_ = upper(_pguid_) WHERE _pguid_ <> upper(_pguid_);
UPDATE d_dept SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE s_user SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE s_user SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE s_user SET role_guid = upper(role_guid) WHERE role_guid <> upper(role_guid);
UPDATE s_user_func_xref SET user_guid = upper(user_guid) WHERE user_guid <> upper(user_guid);
UPDATE s_role SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE s_role_func_ref SET role_guid = upper(role_guid) WHERE role_guid <> upper(role_guid);
UPDATE s_role_res_ref SET role_guid = upper(role_guid) WHERE role_guid <> upper(role_guid);
UPDATE s_role_res_ref SET child_role_guid = upper(child_role_guid) WHERE child_role_guid <> upper(child_role_guid);
UPDATE s_role_res_ref SET res_def_guid = upper(res_def_guid) WHERE res_def_guid <> upper(res_def_guid);
UPDATE s_sys_res_func SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_access_res SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_access_res SET res_guid = upper(res_guid) WHERE res_guid <> upper(res_guid);
UPDATE d_access_res SET user_guid = upper(user_guid) WHERE user_guid <> upper(user_guid);
UPDATE d_access_res SET role_guid = upper(role_guid) WHERE role_guid <> upper(role_guid);
UPDATE d_access_res SET res_func_guid = upper(res_func_guid) WHERE res_func_guid <> upper(res_func_guid);
UPDATE d_case SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_case SET create_emp_guid = upper(create_emp_guid) WHERE create_emp_guid <> upper(create_emp_guid);
UPDATE d_case SET charge_emp_guid = upper(charge_emp_guid) WHERE charge_emp_guid <> upper(charge_emp_guid);
UPDATE d_case_contact SET _guid_ = upper(_guid_) WHERE _guid_ <> upper(_guid_);
UPDATE d_case_contact SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_contact SET contact_guid = upper(contact_guid) WHERE contact_guid <> upper(contact_guid);
UPDATE d_case_contact SET emp_guid = upper(emp_guid) WHERE emp_guid <> upper(emp_guid);
UPDATE d_case_sfb SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_hour_rate SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_commission_rate SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_doc SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_action_log SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_prog SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_trans SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_hour_charge SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_hour_charge_stat SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);
UPDATE d_case_ref SET case_guid = upper(case_guid) WHERE case_guid <> upper(case_guid);

-- The rules look up an employee's private groups, and the persons an employee links to an
-- organisation.
CREATE INDEX ix_d_contact_group_emp ON d_contact_group (emp_guid);
CREATE INDEX ix_d_contact_linkman_company_emp ON d_contact_linkman (company_guid, emp_guid);
CREATE INDEX ix_d_access_res_type_user ON d_access_res (res_type, user_guid);
CREATE INDEX ix_d_access_res_type_role ON d_access_res (res_type, role_guid);

