-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: set right after the update, from the old one, whatever the UPDATE set
-- it to.
CREATE TRIGGER trg_d_emp_row_version AFTER UPDATE ON d_emp BEGIN
    UPDATE d_emp SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_dept_row_version AFTER UPDATE ON d_dept BEGIN
    UPDATE d_dept SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_mat_row_version AFTER UPDATE ON d_mat BEGIN
    UPDATE d_mat SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_tpl_row_version AFTER UPDATE ON d_tpl BEGIN
    UPDATE d_tpl SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_row_version AFTER UPDATE ON s_role BEGIN
    UPDATE s_role SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
