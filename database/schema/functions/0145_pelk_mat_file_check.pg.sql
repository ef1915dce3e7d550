-- SPDX-License-Identifier: GPL-3.0-or-later
-- A material names only a stored file that names it (d_mat_file.mat_guid): one stored with it, in
-- its transaction, as the window stores both. Neither a file another material owns nor one stored
-- apart can be taken over by naming its GUID. The key of a file is upper case, as every key.
CREATE OR REPLACE FUNCTION pelk_mat_file_check() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF COALESCE(NEW.mat_file_guid, '') <> ''
            AND (TG_OP = 'INSERT' OR upper(OLD.mat_file_guid) IS DISTINCT FROM upper(NEW.mat_file_guid))
            AND NOT EXISTS (SELECT 1 FROM d_mat_file f WHERE f._guid_ = upper(NEW.mat_file_guid) AND f.mat_guid = NEW._guid_) THEN
        RAISE EXCEPTION '资料只能使用与它一起保存的文件，资料没有保存。';
    END IF;
    RETURN NEW;
END;
$$;

DROP TRIGGER IF EXISTS trg_d_mat_file_check ON d_mat;
CREATE TRIGGER trg_d_mat_file_check BEFORE INSERT OR UPDATE OF mat_file_guid ON d_mat
    FOR EACH ROW EXECUTE FUNCTION pelk_mat_file_check();
