-- SPDX-License-Identifier: GPL-3.0-or-later
-- A stored file no owner names any longer goes, in the same statement: a case document's file (letters and
-- records too), when its owner is deleted (also by a cascade) or names another file. Owners name a file in
-- any case: they are matched by upper case, as every reference is, and an index of the owners serves it.
CREATE OR REPLACE FUNCTION pelk_case_doc_file_unnamed() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND upper(OLD.doc_file_guid) IS NOT DISTINCT FROM upper(NEW.doc_file_guid) THEN
        RETURN NULL;
    END IF;
    DELETE FROM d_case_doc_file WHERE _guid_ = upper(OLD.doc_file_guid)
        AND NOT EXISTS (SELECT 1 FROM d_case_doc d WHERE upper(d.doc_file_guid) = upper(OLD.doc_file_guid));
    RETURN NULL;
END;
$$;

DROP TRIGGER IF EXISTS trg_d_case_doc_file_unnamed ON d_case_doc;
CREATE TRIGGER trg_d_case_doc_file_unnamed AFTER DELETE OR UPDATE OF doc_file_guid ON d_case_doc
    FOR EACH ROW WHEN (OLD.doc_file_guid IS NOT NULL) EXECUTE FUNCTION pelk_case_doc_file_unnamed();
