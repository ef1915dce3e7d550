-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL keeps the masks of this number's shared part; the contact rule that reads them stands in
-- views/.

-- The masks follow the rights tree: any change to it lays them down again (the tree has a few dozen
-- rows and changes with the program's versions, not in daily work).
CREATE FUNCTION pelk_contact_res_mask() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM s_contact_res_mask;
    INSERT INTO s_contact_res_mask (node_guid, mask) SELECT node_guid, mask FROM v_contact_res_mask;
    RETURN NULL;
END;
$$;
CREATE TRIGGER trg_s_sys_res_func_mask AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON s_sys_res_func
    FOR EACH STATEMENT EXECUTE FUNCTION pelk_contact_res_mask();
