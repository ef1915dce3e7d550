-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: set right after the update, from the old one, whatever the UPDATE set
-- it to.
CREATE TRIGGER trg_d_case_doc_row_version AFTER UPDATE ON d_case_doc BEGIN
    UPDATE d_case_doc SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
