-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite: three row triggers per table listed in s_table_update_info (SQLite has neither statement
-- triggers nor a way to create them from a list), each stamping the table's change time.

CREATE TRIGGER trg_d_dept_ins AFTER INSERT ON d_dept BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_dept', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_d_dept_upd AFTER UPDATE ON d_dept BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_dept', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_d_dept_del AFTER DELETE ON d_dept BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_dept', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_d_emp_ins AFTER INSERT ON d_emp BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_emp', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_d_emp_upd AFTER UPDATE ON d_emp BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_emp', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_d_emp_del AFTER DELETE ON d_emp BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_emp', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_approval_reason_ins AFTER INSERT ON s_l_case_approval_reason BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_approval_reason', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_approval_reason_upd AFTER UPDATE ON s_l_case_approval_reason BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_approval_reason', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_approval_reason_del AFTER DELETE ON s_l_case_approval_reason BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_approval_reason', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_biztype_fs_ins AFTER INSERT ON s_l_case_biztype_fs BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_biztype_fs', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_biztype_fs_upd AFTER UPDATE ON s_l_case_biztype_fs BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_biztype_fs', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_biztype_fs_del AFTER DELETE ON s_l_case_biztype_fs BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_biztype_fs', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_biztype_zc_ins AFTER INSERT ON s_l_case_biztype_zc BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_biztype_zc', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_biztype_zc_upd AFTER UPDATE ON s_l_case_biztype_zc BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_biztype_zc', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_biztype_zc_del AFTER DELETE ON s_l_case_biztype_zc BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_biztype_zc', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_category_ins AFTER INSERT ON s_l_case_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_category_upd AFTER UPDATE ON s_l_case_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_category_del AFTER DELETE ON s_l_case_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_close_type_ins AFTER INSERT ON s_l_case_close_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_close_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_close_type_upd AFTER UPDATE ON s_l_case_close_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_close_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_close_type_del AFTER DELETE ON s_l_case_close_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_close_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_hour_charge_list_ins AFTER INSERT ON s_l_case_hour_charge_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_hour_charge_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_hour_charge_list_upd AFTER UPDATE ON s_l_case_hour_charge_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_hour_charge_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_hour_charge_list_del AFTER DELETE ON s_l_case_hour_charge_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_hour_charge_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_phase_ins AFTER INSERT ON s_l_case_phase BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_phase', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_phase_upd AFTER UPDATE ON s_l_case_phase BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_phase', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_phase_del AFTER DELETE ON s_l_case_phase BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_phase', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_reason_ins AFTER INSERT ON s_l_case_reason BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_reason', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_reason_upd AFTER UPDATE ON s_l_case_reason BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_reason', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_reason_del AFTER DELETE ON s_l_case_reason BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_reason', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_reason_cat_ins AFTER INSERT ON s_l_case_reason_cat BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_reason_cat', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_reason_cat_upd AFTER UPDATE ON s_l_case_reason_cat BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_reason_cat', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_reason_cat_del AFTER DELETE ON s_l_case_reason_cat BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_reason_cat', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_result_type_ins AFTER INSERT ON s_l_case_result_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_result_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_result_type_upd AFTER UPDATE ON s_l_case_result_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_result_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_result_type_del AFTER DELETE ON s_l_case_result_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_result_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_role_type_ins AFTER INSERT ON s_l_case_role_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_role_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_role_type_upd AFTER UPDATE ON s_l_case_role_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_role_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_role_type_del AFTER DELETE ON s_l_case_role_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_role_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_case_trans_list_ins AFTER INSERT ON s_l_case_trans_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_trans_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_trans_list_upd AFTER UPDATE ON s_l_case_trans_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_trans_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_case_trans_list_del AFTER DELETE ON s_l_case_trans_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_case_trans_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_contact_method_ins AFTER INSERT ON s_l_contact_method BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_contact_method', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_contact_method_upd AFTER UPDATE ON s_l_contact_method BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_contact_method', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_contact_method_del AFTER DELETE ON s_l_contact_method BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_contact_method', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_fina_inbiz_type_ins AFTER INSERT ON s_l_fina_inbiz_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_inbiz_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_inbiz_type_upd AFTER UPDATE ON s_l_fina_inbiz_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_inbiz_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_inbiz_type_del AFTER DELETE ON s_l_fina_inbiz_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_inbiz_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_fina_inoth_type_ins AFTER INSERT ON s_l_fina_inoth_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_inoth_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_inoth_type_upd AFTER UPDATE ON s_l_fina_inoth_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_inoth_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_inoth_type_del AFTER DELETE ON s_l_fina_inoth_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_inoth_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_fina_outinn_type_ins AFTER INSERT ON s_l_fina_outinn_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_outinn_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_outinn_type_upd AFTER UPDATE ON s_l_fina_outinn_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_outinn_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_outinn_type_del AFTER DELETE ON s_l_fina_outinn_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_outinn_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_fina_outout_type_ins AFTER INSERT ON s_l_fina_outout_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_outout_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_outout_type_upd AFTER UPDATE ON s_l_fina_outout_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_outout_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_outout_type_del AFTER DELETE ON s_l_fina_outout_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_outout_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_fina_pay_type_ins AFTER INSERT ON s_l_fina_pay_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_pay_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_pay_type_upd AFTER UPDATE ON s_l_fina_pay_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_pay_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_fina_pay_type_del AFTER DELETE ON s_l_fina_pay_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_fina_pay_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_job_title_list_ins AFTER INSERT ON s_l_job_title_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_job_title_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_job_title_list_upd AFTER UPDATE ON s_l_job_title_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_job_title_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_job_title_list_del AFTER DELETE ON s_l_job_title_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_job_title_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_l_terms_list_ins AFTER INSERT ON s_l_terms_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_terms_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_terms_list_upd AFTER UPDATE ON s_l_terms_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_terms_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_l_terms_list_del AFTER DELETE ON s_l_terms_list BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_l_terms_list', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_role_ins AFTER INSERT ON s_role BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_role', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_role_upd AFTER UPDATE ON s_role BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_role', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_role_del AFTER DELETE ON s_role BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_role', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_a_city_ins AFTER INSERT ON s_s_a_city BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_city', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_a_city_upd AFTER UPDATE ON s_s_a_city BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_city', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_a_city_del AFTER DELETE ON s_s_a_city BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_city', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_a_country_ins AFTER INSERT ON s_s_a_country BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_country', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_a_country_upd AFTER UPDATE ON s_s_a_country BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_country', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_a_country_del AFTER DELETE ON s_s_a_country BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_country', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_a_province_ins AFTER INSERT ON s_s_a_province BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_province', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_a_province_upd AFTER UPDATE ON s_s_a_province BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_province', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_a_province_del AFTER DELETE ON s_s_a_province BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_a_province', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_alert_offset_ins AFTER INSERT ON s_s_alert_offset BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_alert_offset', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_alert_offset_upd AFTER UPDATE ON s_s_alert_offset BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_alert_offset', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_alert_offset_del AFTER DELETE ON s_s_alert_offset BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_alert_offset', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_alert_type_ins AFTER INSERT ON s_s_alert_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_alert_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_alert_type_upd AFTER UPDATE ON s_s_alert_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_alert_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_alert_type_del AFTER DELETE ON s_s_alert_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_alert_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_app_appearance_ins AFTER INSERT ON s_s_app_appearance BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_appearance', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_app_appearance_upd AFTER UPDATE ON s_s_app_appearance BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_appearance', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_app_appearance_del AFTER DELETE ON s_s_app_appearance BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_appearance', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_app_label_type_ins AFTER INSERT ON s_s_app_label_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_label_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_app_label_type_upd AFTER UPDATE ON s_s_app_label_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_label_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_app_label_type_del AFTER DELETE ON s_s_app_label_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_label_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_app_type_ins AFTER INSERT ON s_s_app_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_app_type_upd AFTER UPDATE ON s_s_app_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_app_type_del AFTER DELETE ON s_s_app_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_app_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_abroad_type_ins AFTER INSERT ON s_s_case_abroad_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_abroad_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_abroad_type_upd AFTER UPDATE ON s_s_case_abroad_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_abroad_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_abroad_type_del AFTER DELETE ON s_s_case_abroad_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_abroad_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_action_type_ins AFTER INSERT ON s_s_case_action_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_action_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_action_type_upd AFTER UPDATE ON s_s_case_action_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_action_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_action_type_del AFTER DELETE ON s_s_case_action_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_action_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_charge_type_ins AFTER INSERT ON s_s_case_charge_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_charge_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_charge_type_upd AFTER UPDATE ON s_s_case_charge_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_charge_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_charge_type_del AFTER DELETE ON s_s_case_charge_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_charge_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_contact_side_ins AFTER INSERT ON s_s_case_contact_side BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_contact_side', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_contact_side_upd AFTER UPDATE ON s_s_case_contact_side BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_contact_side', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_contact_side_del AFTER DELETE ON s_s_case_contact_side BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_contact_side', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_contact_type_ins AFTER INSERT ON s_s_case_contact_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_contact_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_contact_type_upd AFTER UPDATE ON s_s_case_contact_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_contact_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_contact_type_del AFTER DELETE ON s_s_case_contact_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_contact_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_doc_approval_status_ins AFTER INSERT ON s_s_case_doc_approval_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_doc_approval_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_doc_approval_status_upd AFTER UPDATE ON s_s_case_doc_approval_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_doc_approval_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_doc_approval_status_del AFTER DELETE ON s_s_case_doc_approval_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_doc_approval_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_la_category_ins AFTER INSERT ON s_s_case_la_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_category_upd AFTER UPDATE ON s_s_case_la_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_category_del AFTER DELETE ON s_s_case_la_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_la_from_type_ins AFTER INSERT ON s_s_case_la_from_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_from_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_from_type_upd AFTER UPDATE ON s_s_case_la_from_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_from_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_from_type_del AFTER DELETE ON s_s_case_la_from_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_from_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_la_handler_type_ins AFTER INSERT ON s_s_case_la_handler_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_handler_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_handler_type_upd AFTER UPDATE ON s_s_case_la_handler_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_handler_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_handler_type_del AFTER DELETE ON s_s_case_la_handler_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_handler_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_la_type_ins AFTER INSERT ON s_s_case_la_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_type_upd AFTER UPDATE ON s_s_case_la_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_la_type_del AFTER DELETE ON s_s_case_la_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_la_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_ref_category_ins AFTER INSERT ON s_s_case_ref_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_ref_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_ref_category_upd AFTER UPDATE ON s_s_case_ref_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_ref_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_ref_category_del AFTER DELETE ON s_s_case_ref_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_ref_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_ref_type_ins AFTER INSERT ON s_s_case_ref_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_ref_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_ref_type_upd AFTER UPDATE ON s_s_case_ref_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_ref_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_ref_type_del AFTER DELETE ON s_s_case_ref_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_ref_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_sfb_category_ins AFTER INSERT ON s_s_case_sfb_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_sfb_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_sfb_category_upd AFTER UPDATE ON s_s_case_sfb_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_sfb_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_sfb_category_del AFTER DELETE ON s_s_case_sfb_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_sfb_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_status_ins AFTER INSERT ON s_s_case_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_status_upd AFTER UPDATE ON s_s_case_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_status_del AFTER DELETE ON s_s_case_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_take_type_ins AFTER INSERT ON s_s_case_take_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_take_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_take_type_upd AFTER UPDATE ON s_s_case_take_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_take_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_take_type_del AFTER DELETE ON s_s_case_take_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_take_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_case_type_ins AFTER INSERT ON s_s_case_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_type_upd AFTER UPDATE ON s_s_case_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_case_type_del AFTER DELETE ON s_s_case_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_case_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_company_category_ins AFTER INSERT ON s_s_company_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_company_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_company_category_upd AFTER UPDATE ON s_s_company_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_company_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_company_category_del AFTER DELETE ON s_s_company_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_company_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_contact_customer_type_ins AFTER INSERT ON s_s_contact_customer_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_customer_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_customer_type_upd AFTER UPDATE ON s_s_contact_customer_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_customer_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_customer_type_del AFTER DELETE ON s_s_contact_customer_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_customer_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_contact_gender_ins AFTER INSERT ON s_s_contact_gender BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_gender', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_gender_upd AFTER UPDATE ON s_s_contact_gender BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_gender', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_gender_del AFTER DELETE ON s_s_contact_gender BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_gender', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_contact_idcard_type_ins AFTER INSERT ON s_s_contact_idcard_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_idcard_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_idcard_type_upd AFTER UPDATE ON s_s_contact_idcard_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_idcard_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_idcard_type_del AFTER DELETE ON s_s_contact_idcard_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_idcard_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_contact_remind_type_ins AFTER INSERT ON s_s_contact_remind_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_remind_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_remind_type_upd AFTER UPDATE ON s_s_contact_remind_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_remind_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_remind_type_del AFTER DELETE ON s_s_contact_remind_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_remind_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_contact_share_content_ins AFTER INSERT ON s_s_contact_share_content BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_share_content', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_share_content_upd AFTER UPDATE ON s_s_contact_share_content BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_share_content', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_share_content_del AFTER DELETE ON s_s_contact_share_content BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_share_content', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_contact_title_ins AFTER INSERT ON s_s_contact_title BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_title', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_title_upd AFTER UPDATE ON s_s_contact_title BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_title', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_contact_title_del AFTER DELETE ON s_s_contact_title BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_contact_title', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_doc_category_ins AFTER INSERT ON s_s_doc_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_doc_category_upd AFTER UPDATE ON s_s_doc_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_doc_category_del AFTER DELETE ON s_s_doc_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_doc_file_type_ins AFTER INSERT ON s_s_doc_file_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_file_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_doc_file_type_upd AFTER UPDATE ON s_s_doc_file_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_file_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_doc_file_type_del AFTER DELETE ON s_s_doc_file_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_file_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_doc_type_ins AFTER INSERT ON s_s_doc_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_doc_type_upd AFTER UPDATE ON s_s_doc_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_doc_type_del AFTER DELETE ON s_s_doc_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_doc_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_emp_type_ins AFTER INSERT ON s_s_emp_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_emp_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_emp_type_upd AFTER UPDATE ON s_s_emp_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_emp_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_emp_type_del AFTER DELETE ON s_s_emp_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_emp_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_importance_ins AFTER INSERT ON s_s_importance BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_importance', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_importance_upd AFTER UPDATE ON s_s_importance BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_importance', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_importance_del AFTER DELETE ON s_s_importance BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_importance', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_info_type_ins AFTER INSERT ON s_s_info_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_info_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_info_type_upd AFTER UPDATE ON s_s_info_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_info_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_info_type_del AFTER DELETE ON s_s_info_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_info_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_material_type_ins AFTER INSERT ON s_s_material_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_material_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_material_type_upd AFTER UPDATE ON s_s_material_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_material_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_material_type_del AFTER DELETE ON s_s_material_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_material_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_msgr_status_ins AFTER INSERT ON s_s_msgr_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_msgr_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_msgr_status_upd AFTER UPDATE ON s_s_msgr_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_msgr_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_msgr_status_del AFTER DELETE ON s_s_msgr_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_msgr_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_nation_ins AFTER INSERT ON s_s_nation BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_nation', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_nation_upd AFTER UPDATE ON s_s_nation BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_nation', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_nation_del AFTER DELETE ON s_s_nation BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_nation', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_nationality_ins AFTER INSERT ON s_s_nationality BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_nationality', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_nationality_upd AFTER UPDATE ON s_s_nationality BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_nationality', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_nationality_del AFTER DELETE ON s_s_nationality BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_nationality', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_sms_category_ins AFTER INSERT ON s_s_sms_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_sms_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_sms_category_upd AFTER UPDATE ON s_s_sms_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_sms_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_sms_category_del AFTER DELETE ON s_s_sms_category BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_sms_category', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_sms_status_ins AFTER INSERT ON s_s_sms_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_sms_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_sms_status_upd AFTER UPDATE ON s_s_sms_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_sms_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_sms_status_del AFTER DELETE ON s_s_sms_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_sms_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_ta_priority_ins AFTER INSERT ON s_s_ta_priority BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_ta_priority', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_ta_priority_upd AFTER UPDATE ON s_s_ta_priority BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_ta_priority', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_ta_priority_del AFTER DELETE ON s_s_ta_priority BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_ta_priority', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_ta_status_ins AFTER INSERT ON s_s_ta_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_ta_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_ta_status_upd AFTER UPDATE ON s_s_ta_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_ta_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_ta_status_del AFTER DELETE ON s_s_ta_status BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_ta_status', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_tpl_type_ins AFTER INSERT ON s_s_tpl_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_tpl_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_tpl_type_upd AFTER UPDATE ON s_s_tpl_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_tpl_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_tpl_type_del AFTER DELETE ON s_s_tpl_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_tpl_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_trans_type_ins AFTER INSERT ON s_s_trans_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_trans_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_trans_type_upd AFTER UPDATE ON s_s_trans_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_trans_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_trans_type_del AFTER DELETE ON s_s_trans_type BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_trans_type', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_s_user_role_ins AFTER INSERT ON s_s_user_role BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_user_role', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_user_role_upd AFTER UPDATE ON s_s_user_role BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_user_role', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_s_user_role_del AFTER DELETE ON s_s_user_role BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_s_user_role', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_sys_config_ins AFTER INSERT ON s_sys_config BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_config', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_config_upd AFTER UPDATE ON s_sys_config BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_config', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_config_del AFTER DELETE ON s_sys_config BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_config', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_sys_func_ins AFTER INSERT ON s_sys_func BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_func_upd AFTER UPDATE ON s_sys_func BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_func_del AFTER DELETE ON s_sys_func BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_sys_func_group_ins AFTER INSERT ON s_sys_func_group BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func_group', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_func_group_upd AFTER UPDATE ON s_sys_func_group BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func_group', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_func_group_del AFTER DELETE ON s_sys_func_group BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func_group', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_sys_func_option_ins AFTER INSERT ON s_sys_func_option BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func_option', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_func_option_upd AFTER UPDATE ON s_sys_func_option BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func_option', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_func_option_del AFTER DELETE ON s_sys_func_option BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_func_option', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;

CREATE TRIGGER trg_s_sys_res_func_ins AFTER INSERT ON s_sys_res_func BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_res_func', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_res_func_upd AFTER UPDATE ON s_sys_res_func BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_res_func', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_sys_res_func_del AFTER DELETE ON s_sys_res_func BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_sys_res_func', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
