-- SPDX-License-Identifier: GPL-3.0-or-later
-- The counter row's lock makes two clients adding to one case at once wait for each other, so they
-- never share a number.
CREATE FUNCTION pelk_case_doc_number() RETURNS trigger LANGUAGE plpgsql
AS $$
DECLARE
    n INTEGER;
BEGIN
    IF COALESCE(NEW.doc_id, '') <> '' THEN
        RETURN NEW;
    END IF;
    INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('case_doc_id', NEW.case_guid, 1)
    ON CONFLICT (seq_name, seq_key) DO UPDATE SET seq_value = s_sys_sequence.seq_value + 1
    RETURNING seq_value INTO n;
    NEW.doc_id := COALESCE(NULLIF((SELECT c.case_id FROM d_case c WHERE c._guid_ = NEW.case_guid), ''), NEW.case_guid)
        || '-' || n;
    RETURN NEW;
END $$;

CREATE TRIGGER trg_d_case_doc_number BEFORE INSERT ON d_case_doc
    FOR EACH ROW EXECUTE FUNCTION pelk_case_doc_number();
