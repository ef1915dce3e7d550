-- SPDX-License-Identifier: GPL-3.0-or-later
-- The same when the owner names another file.
DROP TRIGGER IF EXISTS trg_d_contact_logo_unnamed_update;
CREATE TRIGGER trg_d_contact_logo_unnamed_update AFTER UPDATE OF logo_guid ON d_contact
WHEN OLD.logo_guid IS NOT NULL AND upper(OLD.logo_guid) IS NOT upper(NEW.logo_guid)
BEGIN
    DELETE FROM d_contact_logo WHERE _guid_ = upper(OLD.logo_guid)
        AND NOT EXISTS (SELECT 1 FROM d_contact c WHERE upper(c.logo_guid) = upper(OLD.logo_guid));
END;
