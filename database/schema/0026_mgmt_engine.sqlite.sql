-- SPDX-License-Identifier: GPL-3.0-or-later
-- An agency authority takes its display number from the counter "dealership_id" as it is inserted, in
-- the inserting transaction (SQLite writes one transaction at a time, so two never share a number).
CREATE TRIGGER trg_d_dealership_number AFTER INSERT ON d_dealership BEGIN
    INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('dealership_id', '', 1)
    ON CONFLICT (seq_name, seq_key) DO UPDATE SET seq_value = seq_value + 1;
    UPDATE d_dealership SET id = (SELECT q.seq_value FROM s_sys_sequence q
                                  WHERE q.seq_name = 'dealership_id' AND q.seq_key = '')
    WHERE rowid = NEW.rowid;
END;
