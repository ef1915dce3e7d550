-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: set right after the update, from the old one, whatever the UPDATE set
-- it to.
CREATE TRIGGER trg_s_user_row_version AFTER UPDATE ON s_user BEGIN
    UPDATE s_user SET row_version = OLD.row_version + 1 WHERE rowid = NEW.rowid;
END;
