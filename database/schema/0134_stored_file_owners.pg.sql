-- SPDX-License-Identifier: GPL-3.0-or-later
-- The owners' triggers: a file no other owner names goes when its owner is deleted (also by a
-- cascade or another trigger, as a group's materials go) or names another file, in the same
-- statement.
CREATE FUNCTION pelk_mat_file_release() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM d_mat_file WHERE _guid_ = OLD.mat_file_guid
        AND NOT EXISTS (SELECT 1 FROM d_mat m WHERE m.mat_file_guid = OLD.mat_file_guid);
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_mat_file_owner_delete AFTER DELETE ON d_mat
    FOR EACH ROW WHEN (OLD.mat_file_guid IS NOT NULL) EXECUTE FUNCTION pelk_mat_file_release();
CREATE TRIGGER trg_d_mat_file_owner_update AFTER UPDATE OF mat_file_guid ON d_mat
    FOR EACH ROW WHEN (OLD.mat_file_guid IS NOT NULL AND upper(OLD.mat_file_guid) IS DISTINCT FROM upper(NEW.mat_file_guid))
    EXECUTE FUNCTION pelk_mat_file_release();

CREATE FUNCTION pelk_case_doc_file_release() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM d_case_doc_file WHERE _guid_ = OLD.doc_file_guid
        AND NOT EXISTS (SELECT 1 FROM d_case_doc d WHERE d.doc_file_guid = OLD.doc_file_guid);
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_case_doc_file_owner_delete AFTER DELETE ON d_case_doc
    FOR EACH ROW WHEN (OLD.doc_file_guid IS NOT NULL) EXECUTE FUNCTION pelk_case_doc_file_release();
CREATE TRIGGER trg_d_case_doc_file_owner_update AFTER UPDATE OF doc_file_guid ON d_case_doc
    FOR EACH ROW WHEN (OLD.doc_file_guid IS NOT NULL AND upper(OLD.doc_file_guid) IS DISTINCT FROM upper(NEW.doc_file_guid))
    EXECUTE FUNCTION pelk_case_doc_file_release();

CREATE FUNCTION pelk_contact_logo_release() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM d_contact_logo WHERE _guid_ = OLD.logo_guid
        AND NOT EXISTS (SELECT 1 FROM d_contact c WHERE c.logo_guid = OLD.logo_guid);
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_contact_logo_owner_delete AFTER DELETE ON d_contact
    FOR EACH ROW WHEN (OLD.logo_guid IS NOT NULL) EXECUTE FUNCTION pelk_contact_logo_release();
CREATE TRIGGER trg_d_contact_logo_owner_update AFTER UPDATE OF logo_guid ON d_contact
    FOR EACH ROW WHEN (OLD.logo_guid IS NOT NULL AND upper(OLD.logo_guid) IS DISTINCT FROM upper(NEW.logo_guid))
    EXECUTE FUNCTION pelk_contact_logo_release();
