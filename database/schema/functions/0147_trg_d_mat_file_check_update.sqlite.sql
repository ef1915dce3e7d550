-- SPDX-License-Identifier: GPL-3.0-or-later
-- The same for a material made to name another file.
DROP TRIGGER IF EXISTS trg_d_mat_file_check_update;
CREATE TRIGGER trg_d_mat_file_check_update BEFORE UPDATE OF mat_file_guid ON d_mat
WHEN COALESCE(NEW.mat_file_guid, '') <> '' AND upper(OLD.mat_file_guid) IS NOT upper(NEW.mat_file_guid)
    AND NOT EXISTS (SELECT 1 FROM d_mat_file f WHERE f._guid_ = upper(NEW.mat_file_guid) AND f.mat_guid = NEW._guid_)
BEGIN
    SELECT RAISE(ABORT, '资料只能使用与它一起保存的文件，资料没有保存。');
END;
