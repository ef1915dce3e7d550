-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: raised before the row is written, whatever the UPDATE set it to.
CREATE TRIGGER trg_d_emp_row_version BEFORE UPDATE ON d_emp
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_dept_row_version BEFORE UPDATE ON d_dept
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_mat_row_version BEFORE UPDATE ON d_mat
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_tpl_row_version BEFORE UPDATE ON d_tpl
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_s_role_row_version BEFORE UPDATE ON s_role
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
