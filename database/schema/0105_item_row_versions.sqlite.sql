-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: set right after the update, from the old one, whatever the UPDATE set
-- it to.
CREATE TRIGGER trg_s_l_case_category_row_version AFTER UPDATE ON s_l_case_category BEGIN
    UPDATE s_l_case_category SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_dealership_row_version AFTER UPDATE ON d_dealership BEGIN
    UPDATE d_dealership SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_l_case_hour_charge_list_row_version AFTER UPDATE ON s_l_case_hour_charge_list BEGIN
    UPDATE s_l_case_hour_charge_list SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_l_case_reason_cat_row_version AFTER UPDATE ON s_l_case_reason_cat BEGIN
    UPDATE s_l_case_reason_cat SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_l_case_reason_row_version AFTER UPDATE ON s_l_case_reason BEGIN
    UPDATE s_l_case_reason SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_l_case_biztype_fs_row_version AFTER UPDATE ON s_l_case_biztype_fs BEGIN
    UPDATE s_l_case_biztype_fs SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_l_case_biztype_zc_row_version AFTER UPDATE ON s_l_case_biztype_zc BEGIN
    UPDATE s_l_case_biztype_zc SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_prog_row_version AFTER UPDATE ON d_case_prog BEGIN
    UPDATE d_case_prog SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_ref_row_version AFTER UPDATE ON d_case_ref BEGIN
    UPDATE d_case_ref SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
