-- SPDX-License-Identifier: GPL-3.0-or-later
-- A template's release time is when it was made and its update time when its document last changed,
-- whoever writes the rows (one without a document has no update time); templates made before get
-- theirs from what is stored.
UPDATE d_tpl SET tpl_release_time = COALESCE(tpl_release_time, _create_time_),
    tpl_update_time = COALESCE(tpl_update_time,
        (SELECT max(f.upload_time) FROM d_tpl_file f WHERE f.tpl_guid = d_tpl._guid_ AND f.file_category = 1));

CREATE FUNCTION pelk_tpl_times() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.tpl_release_time := COALESCE(NEW.tpl_release_time, pelk_now());
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_tpl_times BEFORE INSERT ON d_tpl FOR EACH ROW EXECUTE FUNCTION pelk_tpl_times();

CREATE FUNCTION pelk_tpl_file_time() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE d_tpl SET tpl_update_time = pelk_now() WHERE _guid_ = NEW.tpl_guid;
    RETURN NULL;
END;
$$;
CREATE TRIGGER trg_d_tpl_file_time AFTER INSERT OR UPDATE OF file_content ON d_tpl_file
    FOR EACH ROW WHEN (NEW.file_category = 1) EXECUTE FUNCTION pelk_tpl_file_time();
