-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite: the three row triggers per table that stamp the change times of the rights' tables.

CREATE TRIGGER trg_s_user_ins AFTER INSERT ON s_user BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_user', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_user_upd AFTER UPDATE ON s_user BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_user', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_user_del AFTER DELETE ON s_user BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_user', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_role_func_ref_ins AFTER INSERT ON s_role_func_ref BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_role_func_ref', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_role_func_ref_upd AFTER UPDATE ON s_role_func_ref BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_role_func_ref', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_role_func_ref_del AFTER DELETE ON s_role_func_ref BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_role_func_ref', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_user_func_xref_ins AFTER INSERT ON s_user_func_xref BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_user_func_xref', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_user_func_xref_upd AFTER UPDATE ON s_user_func_xref BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_user_func_xref', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_s_user_func_xref_del AFTER DELETE ON s_user_func_xref BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('s_user_func_xref', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
