-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite's part of the contact rule at a firm's scale, for the tables the shared part brings to
-- upper-case GUIDs; the rule itself (v_contact_visible, v_contact_list) stands in views/.

-- Every write keeps the GUIDs of those tables upper case, whoever writes: a row written otherwise is
-- set right after (recursive triggers are off, so the UPDATE fires none of these again).

CREATE TRIGGER trg_d_contact_guid_ins AFTER INSERT ON d_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.juridical_person_guid <> upper(NEW.juridical_person_guid) OR NEW.logo_guid <> upper(NEW.logo_guid) BEGIN
    UPDATE d_contact SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid), company_guid = upper(company_guid), juridical_person_guid = upper(juridical_person_guid), logo_guid = upper(logo_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_guid_upd AFTER UPDATE OF _guid_, create_emp_guid, charge_emp_guid, company_guid, juridical_person_guid, logo_guid ON d_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.juridical_person_guid <> upper(NEW.juridical_person_guid) OR NEW.logo_guid <> upper(NEW.logo_guid) BEGIN
    UPDATE d_contact SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid), company_guid = upper(company_guid), juridical_person_guid = upper(juridical_person_guid), logo_guid = upper(logo_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_logo_guid_ins AFTER INSERT ON d_contact_logo WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE d_contact_logo SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_logo_guid_upd AFTER UPDATE OF _guid_ ON d_contact_logo WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE d_contact_logo SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_linkman_guid_ins AFTER INSERT ON d_contact_linkman WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_linkman SET _guid_ = upper(_guid_), company_guid = upper(company_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_linkman_guid_upd AFTER UPDATE OF _guid_, company_guid, contact_guid, emp_guid ON d_contact_linkman WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_linkman SET _guid_ = upper(_guid_), company_guid = upper(company_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_guid_ins AFTER INSERT ON d_contact_group WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_group SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_guid_upd AFTER UPDATE OF _guid_, _pguid_, emp_guid ON d_contact_group WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_group SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_xref_guid_ins AFTER INSERT ON d_contact_group_xref WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.group_guid <> upper(NEW.group_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) BEGIN
    UPDATE d_contact_group_xref SET _guid_ = upper(_guid_), group_guid = upper(group_guid), contact_guid = upper(contact_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_xref_guid_upd AFTER UPDATE OF _guid_, group_guid, contact_guid ON d_contact_group_xref WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.group_guid <> upper(NEW.group_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) BEGIN
    UPDATE d_contact_group_xref SET _guid_ = upper(_guid_), group_guid = upper(group_guid), contact_guid = upper(contact_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_log_guid_ins AFTER INSERT ON d_contact_log WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_log SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_log_guid_upd AFTER UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_log WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_log SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_remind_cfg_guid_ins AFTER INSERT ON d_contact_remind_cfg WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_remind_cfg SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_remind_cfg_guid_upd AFTER UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_remind_cfg WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_remind_cfg SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_guid_ins AFTER INSERT ON d_emp WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.dept_guid <> upper(NEW.dept_guid) BEGIN
    UPDATE d_emp SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), dept_guid = upper(dept_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_guid_upd AFTER UPDATE OF _guid_, contact_guid, dept_guid ON d_emp WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.dept_guid <> upper(NEW.dept_guid) BEGIN
    UPDATE d_emp SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), dept_guid = upper(dept_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_hour_rate_guid_ins AFTER INSERT ON d_emp_hour_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_hour_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_hour_rate_guid_upd AFTER UPDATE OF emp_guid ON d_emp_hour_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_hour_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_commission_rate_guid_ins AFTER INSERT ON d_emp_commission_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_commission_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_commission_rate_guid_upd AFTER UPDATE OF emp_guid ON d_emp_commission_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_commission_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_guid_ins AFTER INSERT ON d_emp_vacation WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_guid_upd AFTER UPDATE OF emp_guid ON d_emp_vacation WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_log_guid_ins AFTER INSERT ON d_emp_vacation_log WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation_log SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_log_guid_upd AFTER UPDATE OF emp_guid ON d_emp_vacation_log WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation_log SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_dept_guid_ins AFTER INSERT ON d_dept WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_dept SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_dept_guid_upd AFTER UPDATE OF _guid_, _pguid_, emp_guid ON d_dept WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_dept SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_guid_ins AFTER INSERT ON s_user WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.emp_guid <> upper(NEW.emp_guid) OR NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_user SET _guid_ = upper(_guid_), emp_guid = upper(emp_guid), role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_guid_upd AFTER UPDATE OF _guid_, emp_guid, role_guid ON s_user WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.emp_guid <> upper(NEW.emp_guid) OR NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_user SET _guid_ = upper(_guid_), emp_guid = upper(emp_guid), role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_func_xref_guid_ins AFTER INSERT ON s_user_func_xref WHEN NEW.user_guid <> upper(NEW.user_guid) BEGIN
    UPDATE s_user_func_xref SET user_guid = upper(user_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_func_xref_guid_upd AFTER UPDATE OF user_guid ON s_user_func_xref WHEN NEW.user_guid <> upper(NEW.user_guid) BEGIN
    UPDATE s_user_func_xref SET user_guid = upper(user_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_guid_ins AFTER INSERT ON s_role WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_role SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_guid_upd AFTER UPDATE OF _guid_ ON s_role WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_role SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_func_ref_guid_ins AFTER INSERT ON s_role_func_ref WHEN NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_role_func_ref SET role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_func_ref_guid_upd AFTER UPDATE OF role_guid ON s_role_func_ref WHEN NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_role_func_ref SET role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_res_ref_guid_ins AFTER INSERT ON s_role_res_ref WHEN NEW.role_guid <> upper(NEW.role_guid) OR NEW.child_role_guid <> upper(NEW.child_role_guid) OR NEW.res_def_guid <> upper(NEW.res_def_guid) BEGIN
    UPDATE s_role_res_ref SET role_guid = upper(role_guid), child_role_guid = upper(child_role_guid), res_def_guid = upper(res_def_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_res_ref_guid_upd AFTER UPDATE OF role_guid, child_role_guid, res_def_guid ON s_role_res_ref WHEN NEW.role_guid <> upper(NEW.role_guid) OR NEW.child_role_guid <> upper(NEW.child_role_guid) OR NEW.res_def_guid <> upper(NEW.res_def_guid) BEGIN
    UPDATE s_role_res_ref SET role_guid = upper(role_guid), child_role_guid = upper(child_role_guid), res_def_guid = upper(res_def_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_sys_res_func_guid_ins AFTER INSERT ON s_sys_res_func WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_sys_res_func SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_sys_res_func_guid_upd AFTER UPDATE OF _guid_ ON s_sys_res_func WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_sys_res_func SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_access_res_guid_ins AFTER INSERT ON d_access_res WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.res_guid <> upper(NEW.res_guid) OR NEW.user_guid <> upper(NEW.user_guid) OR NEW.role_guid <> upper(NEW.role_guid) OR NEW.res_func_guid <> upper(NEW.res_func_guid) BEGIN
    UPDATE d_access_res SET _guid_ = upper(_guid_), res_guid = upper(res_guid), user_guid = upper(user_guid), role_guid = upper(role_guid), res_func_guid = upper(res_func_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_access_res_guid_upd AFTER UPDATE OF _guid_, res_guid, user_guid, role_guid, res_func_guid ON d_access_res WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.res_guid <> upper(NEW.res_guid) OR NEW.user_guid <> upper(NEW.user_guid) OR NEW.role_guid <> upper(NEW.role_guid) OR NEW.res_func_guid <> upper(NEW.res_func_guid) BEGIN
    UPDATE d_access_res SET _guid_ = upper(_guid_), res_guid = upper(res_guid), user_guid = upper(user_guid), role_guid = upper(role_guid), res_func_guid = upper(res_func_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_guid_ins AFTER INSERT ON d_case WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) BEGIN
    UPDATE d_case SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_guid_upd AFTER UPDATE OF _guid_, create_emp_guid, charge_emp_guid ON d_case WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) BEGIN
    UPDATE d_case SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_contact_guid_ins AFTER INSERT ON d_case_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.case_guid <> upper(NEW.case_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_case_contact SET _guid_ = upper(_guid_), case_guid = upper(case_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_contact_guid_upd AFTER UPDATE OF _guid_, case_guid, contact_guid, emp_guid ON d_case_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.case_guid <> upper(NEW.case_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_case_contact SET _guid_ = upper(_guid_), case_guid = upper(case_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_sfb_guid_ins AFTER INSERT ON d_case_sfb WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_sfb SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_sfb_guid_upd AFTER UPDATE OF case_guid ON d_case_sfb WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_sfb SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_rate_guid_ins AFTER INSERT ON d_case_hour_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_rate_guid_upd AFTER UPDATE OF case_guid ON d_case_hour_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_commission_rate_guid_ins AFTER INSERT ON d_case_commission_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_commission_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_commission_rate_guid_upd AFTER UPDATE OF case_guid ON d_case_commission_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_commission_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_doc_guid_ins AFTER INSERT ON d_case_doc WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_doc SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_doc_guid_upd AFTER UPDATE OF case_guid ON d_case_doc WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_doc SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_action_log_guid_ins AFTER INSERT ON d_case_action_log WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_action_log SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_action_log_guid_upd AFTER UPDATE OF case_guid ON d_case_action_log WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_action_log SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_prog_guid_ins AFTER INSERT ON d_case_prog WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_prog SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_prog_guid_upd AFTER UPDATE OF case_guid ON d_case_prog WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_prog SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_trans_guid_ins AFTER INSERT ON d_case_trans WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_trans SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_trans_guid_upd AFTER UPDATE OF case_guid ON d_case_trans WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_trans SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_guid_ins AFTER INSERT ON d_case_hour_charge WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_guid_upd AFTER UPDATE OF case_guid ON d_case_hour_charge WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_guid_ins AFTER INSERT ON d_case_hour_charge_stat WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge_stat SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_guid_upd AFTER UPDATE OF case_guid ON d_case_hour_charge_stat WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge_stat SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_ref_guid_ins AFTER INSERT ON d_case_ref WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_ref SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_ref_guid_upd AFTER UPDATE OF case_guid ON d_case_ref WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_ref SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
