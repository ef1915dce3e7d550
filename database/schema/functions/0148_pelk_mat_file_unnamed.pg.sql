-- SPDX-License-Identifier: GPL-3.0-or-later
-- A material made to name another file lets its own old one go, in the same statement; its
-- deletion takes its files by their key (ON DELETE CASCADE).
CREATE OR REPLACE FUNCTION pelk_mat_file_unnamed() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM d_mat_file WHERE mat_guid = NEW._guid_ AND _guid_ <> COALESCE(upper(NEW.mat_file_guid), '');
    RETURN NULL;
END;
$$;

DROP TRIGGER IF EXISTS trg_d_mat_file_unnamed ON d_mat;
CREATE TRIGGER trg_d_mat_file_unnamed AFTER UPDATE OF mat_file_guid ON d_mat
    FOR EACH ROW WHEN (upper(OLD.mat_file_guid) IS DISTINCT FROM upper(NEW.mat_file_guid))
    EXECUTE FUNCTION pelk_mat_file_unnamed();
