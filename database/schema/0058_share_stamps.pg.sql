-- SPDX-License-Identifier: GPL-3.0-or-later
-- The sharing entries of one case or contact (d_access_res) are a set stored only as the sharing dialog
-- read it: every change of an entry gives the set "share" of its resource (upper-case GUID, since
-- callers send GUIDs in either case) a new stamp (the backends' triggers), and a save compares the
-- stamp it read. The same save reports whether the sharer still holds the share right ("shareright")
-- and whether each right he grants is one he holds himself ("sharegrant"); the triggers of
-- s_set_write_check refuse each with its own message.
-- A new stamp of the set "share" for the resource of the new row and, when it differs, of the old one.
CREATE FUNCTION pelk_share_stamp() RETURNS trigger LANGUAGE plpgsql
AS $$
DECLARE
    owner_new VARCHAR(38);
    owner_old VARCHAR(38);
BEGIN
    IF TG_OP <> 'DELETE' THEN
        owner_new := upper(NEW.res_guid);
    END IF;
    IF TG_OP <> 'INSERT' THEN
        owner_old := upper(OLD.res_guid);
    END IF;
    IF owner_new IS NOT NULL THEN
        INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('share', owner_new, pelk_newguid())
        ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = EXCLUDED.stamp;
    END IF;
    IF owner_old IS NOT NULL AND owner_old IS DISTINCT FROM owner_new THEN
        INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('share', owner_old, pelk_newguid())
        ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = EXCLUDED.stamp;
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_access_res_stamp AFTER INSERT OR UPDATE OR DELETE ON d_access_res
    FOR EACH ROW EXECUTE FUNCTION pelk_share_stamp();
