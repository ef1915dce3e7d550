-- SPDX-License-Identifier: GPL-3.0-or-later
-- A material made to name another file lets its own old one go, in the same statement; its
-- deletion takes its files by their key (ON DELETE CASCADE).
DROP TRIGGER IF EXISTS trg_d_mat_file_unnamed;
CREATE TRIGGER trg_d_mat_file_unnamed AFTER UPDATE OF mat_file_guid ON d_mat
WHEN upper(OLD.mat_file_guid) IS NOT upper(NEW.mat_file_guid)
BEGIN
    DELETE FROM d_mat_file WHERE mat_guid = NEW._guid_ AND _guid_ <> COALESCE(upper(NEW.mat_file_guid), '');
END;
