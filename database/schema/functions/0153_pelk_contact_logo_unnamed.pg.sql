-- SPDX-License-Identifier: GPL-3.0-or-later
-- A stored file no owner names any longer goes, in the same statement: a contact's picture, when its owner
-- is deleted (also by a cascade) or names another file. Owners name a file in any case: they are matched by
-- upper case, as every reference is, and an index of the owners serves it.
CREATE OR REPLACE FUNCTION pelk_contact_logo_unnamed() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND upper(OLD.logo_guid) IS NOT DISTINCT FROM upper(NEW.logo_guid) THEN
        RETURN NULL;
    END IF;
    DELETE FROM d_contact_logo WHERE _guid_ = upper(OLD.logo_guid)
        AND NOT EXISTS (SELECT 1 FROM d_contact c WHERE upper(c.logo_guid) = upper(OLD.logo_guid));
    RETURN NULL;
END;
$$;

DROP TRIGGER IF EXISTS trg_d_contact_logo_unnamed ON d_contact;
CREATE TRIGGER trg_d_contact_logo_unnamed AFTER DELETE OR UPDATE OF logo_guid ON d_contact
    FOR EACH ROW WHEN (OLD.logo_guid IS NOT NULL) EXECUTE FUNCTION pelk_contact_logo_unnamed();
