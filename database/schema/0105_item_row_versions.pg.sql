-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: raised before the row is written, whatever the UPDATE set it to.
CREATE TRIGGER trg_s_l_case_category_row_version BEFORE UPDATE ON s_l_case_category
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_dealership_row_version BEFORE UPDATE ON d_dealership
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_s_l_case_hour_charge_list_row_version BEFORE UPDATE ON s_l_case_hour_charge_list
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_s_l_case_reason_cat_row_version BEFORE UPDATE ON s_l_case_reason_cat
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_s_l_case_reason_row_version BEFORE UPDATE ON s_l_case_reason
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_s_l_case_biztype_fs_row_version BEFORE UPDATE ON s_l_case_biztype_fs
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_s_l_case_biztype_zc_row_version BEFORE UPDATE ON s_l_case_biztype_zc
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_case_prog_row_version BEFORE UPDATE ON d_case_prog
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_case_ref_row_version BEFORE UPDATE ON d_case_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
