-- SPDX-License-Identifier: GPL-3.0-or-later
-- The cover of the case rights tree follows the tree: any change to it lays the table down again (a
-- few dozen rows, changed with the program's versions, not in daily work).
CREATE FUNCTION pelk_case_res_cover() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM s_case_res_cover;
    INSERT INTO s_case_res_cover (key_guid, node_guid) SELECT key_guid, node_guid FROM v_case_res_cover;
    RETURN NULL;
END;
$$;
CREATE TRIGGER trg_s_sys_res_func_cover AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON s_sys_res_func
    FOR EACH STATEMENT EXECUTE FUNCTION pelk_case_res_cover();
