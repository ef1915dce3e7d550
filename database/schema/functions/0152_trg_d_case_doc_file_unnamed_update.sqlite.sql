-- SPDX-License-Identifier: GPL-3.0-or-later
-- The same when the owner names another file.
DROP TRIGGER IF EXISTS trg_d_case_doc_file_unnamed_update;
CREATE TRIGGER trg_d_case_doc_file_unnamed_update AFTER UPDATE OF doc_file_guid ON d_case_doc
WHEN OLD.doc_file_guid IS NOT NULL AND upper(OLD.doc_file_guid) IS NOT upper(NEW.doc_file_guid)
BEGIN
    DELETE FROM d_case_doc_file WHERE _guid_ = upper(OLD.doc_file_guid)
        AND NOT EXISTS (SELECT 1 FROM d_case_doc d WHERE upper(d.doc_file_guid) = upper(OLD.doc_file_guid));
END;
