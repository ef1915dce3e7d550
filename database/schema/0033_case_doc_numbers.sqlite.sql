-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite writes one transaction at a time, so two documents never share a number.
CREATE TRIGGER trg_d_case_doc_number AFTER INSERT ON d_case_doc WHEN COALESCE(NEW.doc_id, '') = '' BEGIN
    INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('case_doc_id', NEW.case_guid, 1)
    ON CONFLICT (seq_name, seq_key) DO UPDATE SET seq_value = seq_value + 1;
    UPDATE d_case_doc SET doc_id = COALESCE(NULLIF((SELECT c.case_id FROM d_case c WHERE c._guid_ = NEW.case_guid), ''),
            NEW.case_guid)
        || '-' || (SELECT q.seq_value FROM s_sys_sequence q WHERE q.seq_name = 'case_doc_id' AND q.seq_key = NEW.case_guid)
    WHERE rowid = NEW.rowid;
END;
