-- SPDX-License-Identifier: GPL-3.0-or-later
-- A stored file no owner names any longer goes, in the same statement: a contact's picture, when its owner
-- is deleted (also by a cascade). Owners name a file in any case: they are matched by upper case, as every
-- reference is, and an index of the owners serves it.
DROP TRIGGER IF EXISTS trg_d_contact_logo_unnamed_delete;
CREATE TRIGGER trg_d_contact_logo_unnamed_delete AFTER DELETE ON d_contact
WHEN OLD.logo_guid IS NOT NULL
BEGIN
    DELETE FROM d_contact_logo WHERE _guid_ = upper(OLD.logo_guid)
        AND NOT EXISTS (SELECT 1 FROM d_contact c WHERE upper(c.logo_guid) = upper(OLD.logo_guid));
END;
