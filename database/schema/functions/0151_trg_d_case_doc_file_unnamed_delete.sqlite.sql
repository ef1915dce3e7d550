-- SPDX-License-Identifier: GPL-3.0-or-later
-- A stored file no owner names any longer goes, in the same statement: a case document's file (letters and
-- records too), when its owner is deleted (also by a cascade). Owners name a file in any case: they are
-- matched by upper case, as every reference is, and an index of the owners serves it.
DROP TRIGGER IF EXISTS trg_d_case_doc_file_unnamed_delete;
CREATE TRIGGER trg_d_case_doc_file_unnamed_delete AFTER DELETE ON d_case_doc
WHEN OLD.doc_file_guid IS NOT NULL
BEGIN
    DELETE FROM d_case_doc_file WHERE _guid_ = upper(OLD.doc_file_guid)
        AND NOT EXISTS (SELECT 1 FROM d_case_doc d WHERE upper(d.doc_file_guid) = upper(OLD.doc_file_guid));
END;
