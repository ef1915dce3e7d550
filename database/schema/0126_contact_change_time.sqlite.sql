-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite: the three row triggers that stamp the contacts' change time.

CREATE TRIGGER trg_d_contact_ins AFTER INSERT ON d_contact BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_contact', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_d_contact_upd AFTER UPDATE ON d_contact BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_contact', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
CREATE TRIGGER trg_d_contact_del AFTER DELETE ON d_contact BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_contact', pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = excluded.update_time;
END;
