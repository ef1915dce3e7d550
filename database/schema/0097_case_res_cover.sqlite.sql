-- SPDX-License-Identifier: GPL-3.0-or-later
-- The cover of the case rights tree follows the tree: any change to it lays the table down again (a
-- few dozen rows, changed with the program's versions, not in daily work).
CREATE TRIGGER trg_s_sys_res_func_cover_ins AFTER INSERT ON s_sys_res_func BEGIN
    DELETE FROM s_case_res_cover;
    INSERT INTO s_case_res_cover (key_guid, node_guid) SELECT key_guid, node_guid FROM v_case_res_cover;
END;
CREATE TRIGGER trg_s_sys_res_func_cover_upd AFTER UPDATE ON s_sys_res_func BEGIN
    DELETE FROM s_case_res_cover;
    INSERT INTO s_case_res_cover (key_guid, node_guid) SELECT key_guid, node_guid FROM v_case_res_cover;
END;
CREATE TRIGGER trg_s_sys_res_func_cover_del AFTER DELETE ON s_sys_res_func BEGIN
    DELETE FROM s_case_res_cover;
    INSERT INTO s_case_res_cover (key_guid, node_guid) SELECT key_guid, node_guid FROM v_case_res_cover;
END;
