-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite cannot change the row being written from a trigger: the version is set right after, from the
-- old one, whatever the UPDATE set it to. Recursive triggers are off, so the trigger's own UPDATE does
-- not raise it again, and the count of changed rows stays the outer statement's.
CREATE TRIGGER trg_d_contact_row_version AFTER UPDATE ON d_contact BEGIN
    UPDATE d_contact SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_row_version AFTER UPDATE ON d_case BEGIN
    UPDATE d_case SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_trans_row_version AFTER UPDATE ON d_case_trans BEGIN
    UPDATE d_case_trans SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_contact_row_version AFTER UPDATE ON d_case_contact BEGIN
    UPDATE d_case_contact SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
