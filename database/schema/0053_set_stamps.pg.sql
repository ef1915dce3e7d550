-- SPDX-License-Identifier: GPL-3.0-or-later
-- The refusal of a report that did not find its set as read stands in functions/.

-- A new stamp for the set TG_ARGV[0] of the owner in the column TG_ARGV[1], of the new row and, when
-- an update moves the row to another owner, of the old one too. The stamps follow every writer of
-- the sets, not only the stores that compare them.
CREATE FUNCTION pelk_set_stamp() RETURNS trigger LANGUAGE plpgsql
AS $$
DECLARE
    owner_new VARCHAR(38);
    owner_old VARCHAR(38);
BEGIN
    IF TG_OP <> 'DELETE' THEN
        owner_new := to_jsonb(NEW) ->> TG_ARGV[1];
    END IF;
    IF TG_OP <> 'INSERT' THEN
        owner_old := to_jsonb(OLD) ->> TG_ARGV[1];
    END IF;
    IF owner_new IS NOT NULL THEN
        INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES (TG_ARGV[0], owner_new, pelk_newguid())
        ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = EXCLUDED.stamp;
    END IF;
    IF owner_old IS NOT NULL AND owner_old IS DISTINCT FROM owner_new THEN
        INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES (TG_ARGV[0], owner_old, pelk_newguid())
        ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = EXCLUDED.stamp;
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_case_commission_rate_stamp AFTER INSERT OR UPDATE OR DELETE ON d_case_commission_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_set_stamp('commission', 'case_guid');

CREATE TRIGGER trg_d_case_charge_stamp AFTER UPDATE OF charge_type, charge_base_pay, charge_percentage,
    charge_terms_pay, charge_terms, charge_agreement, case_value ON d_case
    FOR EACH ROW
    WHEN ((OLD.charge_type, OLD.charge_base_pay, OLD.charge_percentage, OLD.charge_terms_pay, OLD.charge_terms,
           OLD.charge_agreement, OLD.case_value)
          IS DISTINCT FROM (NEW.charge_type, NEW.charge_base_pay, NEW.charge_percentage, NEW.charge_terms_pay,
           NEW.charge_terms, NEW.charge_agreement, NEW.case_value))
    EXECUTE FUNCTION pelk_set_stamp('charge', '_guid_');

CREATE TRIGGER trg_d_case_doc_file_stamp AFTER UPDATE OF file_content ON d_case_doc_file
    FOR EACH ROW EXECUTE FUNCTION pelk_set_stamp('docfile', '_guid_');
