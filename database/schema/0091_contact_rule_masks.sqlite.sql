-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite keeps the masks of this number's shared part; the contact rule that reads them stands in
-- views/.

-- The masks follow the rights tree: any change to it lays them down again (the tree has a few dozen
-- rows and changes with the program's versions, not in daily work).
CREATE TRIGGER trg_s_sys_res_func_mask_ins AFTER INSERT ON s_sys_res_func BEGIN
    DELETE FROM s_contact_res_mask;
    INSERT INTO s_contact_res_mask (node_guid, mask) SELECT node_guid, mask FROM v_contact_res_mask;
END;
CREATE TRIGGER trg_s_sys_res_func_mask_upd AFTER UPDATE ON s_sys_res_func BEGIN
    DELETE FROM s_contact_res_mask;
    INSERT INTO s_contact_res_mask (node_guid, mask) SELECT node_guid, mask FROM v_contact_res_mask;
END;
CREATE TRIGGER trg_s_sys_res_func_mask_del AFTER DELETE ON s_sys_res_func BEGIN
    DELETE FROM s_contact_res_mask;
    INSERT INTO s_contact_res_mask (node_guid, mask) SELECT node_guid, mask FROM v_contact_res_mask;
END;
