-- SPDX-License-Identifier: GPL-3.0-or-later
-- A case document takes its number from its case's counter "case_doc_id" (keyed by the case GUID)
-- as it is inserted without one, in the inserting transaction (the triggers of the backend
-- scripts): the case number, "-" and the counter's value. The counters start after the documents a
-- case holds already.
INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value)
SELECT 'case_doc_id', d.case_guid, COUNT(*) FROM d_case_doc d GROUP BY d.case_guid;
