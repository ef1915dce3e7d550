-- SPDX-License-Identifier: GPL-3.0-or-later
CREATE FUNCTION pelk_case_number_docs() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE d_case_doc SET doc_id = NEW.case_id || substr(doc_id, length(NEW._guid_) + 1)
    WHERE case_guid = NEW._guid_ AND substr(doc_id, 1, length(NEW._guid_) + 1) = NEW._guid_ || '-';
    RETURN NULL;
END $$;

CREATE TRIGGER trg_d_case_number_docs AFTER UPDATE OF case_id ON d_case
    FOR EACH ROW WHEN (COALESCE(NEW.case_id, '') <> '') EXECUTE FUNCTION pelk_case_number_docs();
