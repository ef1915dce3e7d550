-- SPDX-License-Identifier: GPL-3.0-or-later
-- A material names only a stored file that names it (d_mat_file.mat_guid): one stored with it, in
-- its transaction, as the window stores both. Neither a file another material owns nor one stored
-- apart can be taken over by naming its GUID. The key of a file is upper case, as every key.
DROP TRIGGER IF EXISTS trg_d_mat_file_check_insert;
CREATE TRIGGER trg_d_mat_file_check_insert BEFORE INSERT ON d_mat
WHEN COALESCE(NEW.mat_file_guid, '') <> ''
    AND NOT EXISTS (SELECT 1 FROM d_mat_file f WHERE f._guid_ = upper(NEW.mat_file_guid) AND f.mat_guid = NEW._guid_)
BEGIN
    SELECT RAISE(ABORT, '资料只能使用与它一起保存的文件，资料没有保存。');
END;
