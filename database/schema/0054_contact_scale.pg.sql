-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL's part of the contact rule at a firm's scale, for the tables the shared part brings to
-- upper-case GUIDs; the rule itself (v_contact_visible, v_contact_list) stands in views/.

-- Every write keeps the GUIDs of those tables upper case, whoever writes: the row is set before it
-- is stored.

CREATE FUNCTION pelk_upper_guids_d_contact() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.create_emp_guid := upper(NEW.create_emp_guid);
    NEW.charge_emp_guid := upper(NEW.charge_emp_guid);
    NEW.company_guid := upper(NEW.company_guid);
    NEW.juridical_person_guid := upper(NEW.juridical_person_guid);
    NEW.logo_guid := upper(NEW.logo_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_guid BEFORE INSERT OR UPDATE OF _guid_, create_emp_guid, charge_emp_guid, company_guid, juridical_person_guid, logo_guid ON d_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact();
CREATE FUNCTION pelk_upper_guids_d_contact_logo() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_logo_guid BEFORE INSERT OR UPDATE OF _guid_ ON d_contact_logo
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_logo();
CREATE FUNCTION pelk_upper_guids_d_contact_linkman() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.company_guid := upper(NEW.company_guid);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_linkman_guid BEFORE INSERT OR UPDATE OF _guid_, company_guid, contact_guid, emp_guid ON d_contact_linkman
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_linkman();
CREATE FUNCTION pelk_upper_guids_d_contact_group() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW._pguid_ := upper(NEW._pguid_);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_group_guid BEFORE INSERT OR UPDATE OF _guid_, _pguid_, emp_guid ON d_contact_group
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_group();
CREATE FUNCTION pelk_upper_guids_d_contact_group_xref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.group_guid := upper(NEW.group_guid);
    NEW.contact_guid := upper(NEW.contact_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_group_xref_guid BEFORE INSERT OR UPDATE OF _guid_, group_guid, contact_guid ON d_contact_group_xref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_group_xref();
CREATE FUNCTION pelk_upper_guids_d_contact_log() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_log_guid BEFORE INSERT OR UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_log
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_log();
CREATE FUNCTION pelk_upper_guids_d_contact_remind_cfg() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_remind_cfg_guid BEFORE INSERT OR UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_remind_cfg
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_remind_cfg();
CREATE FUNCTION pelk_upper_guids_d_emp() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.dept_guid := upper(NEW.dept_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_guid BEFORE INSERT OR UPDATE OF _guid_, contact_guid, dept_guid ON d_emp
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp();
CREATE FUNCTION pelk_upper_guids_d_emp_hour_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_hour_rate_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_hour_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_hour_rate();
CREATE FUNCTION pelk_upper_guids_d_emp_commission_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_commission_rate_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_commission_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_commission_rate();
CREATE FUNCTION pelk_upper_guids_d_emp_vacation() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_vacation_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_vacation
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_vacation();
CREATE FUNCTION pelk_upper_guids_d_emp_vacation_log() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_vacation_log_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_vacation_log
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_vacation_log();
CREATE FUNCTION pelk_upper_guids_d_dept() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW._pguid_ := upper(NEW._pguid_);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_dept_guid BEFORE INSERT OR UPDATE OF _guid_, _pguid_, emp_guid ON d_dept
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_dept();
CREATE FUNCTION pelk_upper_guids_s_user() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.emp_guid := upper(NEW.emp_guid);
    NEW.role_guid := upper(NEW.role_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_user_guid BEFORE INSERT OR UPDATE OF _guid_, emp_guid, role_guid ON s_user
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_user();
CREATE FUNCTION pelk_upper_guids_s_user_func_xref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.user_guid := upper(NEW.user_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_user_func_xref_guid BEFORE INSERT OR UPDATE OF user_guid ON s_user_func_xref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_user_func_xref();
CREATE FUNCTION pelk_upper_guids_s_role() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_role_guid BEFORE INSERT OR UPDATE OF _guid_ ON s_role
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_role();
CREATE FUNCTION pelk_upper_guids_s_role_func_ref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.role_guid := upper(NEW.role_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_role_func_ref_guid BEFORE INSERT OR UPDATE OF role_guid ON s_role_func_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_role_func_ref();
CREATE FUNCTION pelk_upper_guids_s_role_res_ref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.role_guid := upper(NEW.role_guid);
    NEW.child_role_guid := upper(NEW.child_role_guid);
    NEW.res_def_guid := upper(NEW.res_def_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_role_res_ref_guid BEFORE INSERT OR UPDATE OF role_guid, child_role_guid, res_def_guid ON s_role_res_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_role_res_ref();
CREATE FUNCTION pelk_upper_guids_s_sys_res_func() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_sys_res_func_guid BEFORE INSERT OR UPDATE OF _guid_ ON s_sys_res_func
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_sys_res_func();
CREATE FUNCTION pelk_upper_guids_d_access_res() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.res_guid := upper(NEW.res_guid);
    NEW.user_guid := upper(NEW.user_guid);
    NEW.role_guid := upper(NEW.role_guid);
    NEW.res_func_guid := upper(NEW.res_func_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_access_res_guid BEFORE INSERT OR UPDATE OF _guid_, res_guid, user_guid, role_guid, res_func_guid ON d_access_res
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_access_res();
CREATE FUNCTION pelk_upper_guids_d_case() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.create_emp_guid := upper(NEW.create_emp_guid);
    NEW.charge_emp_guid := upper(NEW.charge_emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_guid BEFORE INSERT OR UPDATE OF _guid_, create_emp_guid, charge_emp_guid ON d_case
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case();
CREATE FUNCTION pelk_upper_guids_d_case_contact() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.case_guid := upper(NEW.case_guid);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_contact_guid BEFORE INSERT OR UPDATE OF _guid_, case_guid, contact_guid, emp_guid ON d_case_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_contact();
CREATE FUNCTION pelk_upper_guids_d_case_sfb() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_sfb_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_sfb
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_sfb();
CREATE FUNCTION pelk_upper_guids_d_case_hour_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_hour_rate_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_hour_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_hour_rate();
CREATE FUNCTION pelk_upper_guids_d_case_commission_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_commission_rate_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_commission_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_commission_rate();
CREATE FUNCTION pelk_upper_guids_d_case_doc() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_doc_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_doc
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_doc();
CREATE FUNCTION pelk_upper_guids_d_case_action_log() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_action_log_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_action_log
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_action_log();
CREATE FUNCTION pelk_upper_guids_d_case_prog() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_prog_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_prog
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_prog();
CREATE FUNCTION pelk_upper_guids_d_case_trans() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_trans_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_trans
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_trans();
CREATE FUNCTION pelk_upper_guids_d_case_hour_charge() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_hour_charge_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_hour_charge
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_hour_charge();
CREATE FUNCTION pelk_upper_guids_d_case_hour_charge_stat() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_hour_charge_stat_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_hour_charge_stat
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_hour_charge_stat();
CREATE FUNCTION pelk_upper_guids_d_case_ref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_ref_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_ref();
