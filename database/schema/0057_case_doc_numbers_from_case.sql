-- SPDX-License-Identifier: GPL-3.0-or-later
-- A document added to a case that had no number yet (the agency agreement of a draft in the new-case
-- wizard) was numbered after the case's GUID ("{...}-1"). When the case takes its number, such
-- numbers take it in place of the GUID and keep their counter (the backends' triggers); the
-- numbers stored before are mended here.
UPDATE d_case_doc SET doc_id = (SELECT c.case_id FROM d_case c WHERE c._guid_ = d_case_doc.case_guid)
        || substr(doc_id, length(case_guid) + 1)
    WHERE substr(doc_id, 1, length(case_guid) + 1) = case_guid || '-'
      AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = d_case_doc.case_guid AND COALESCE(c.case_id, '') <> '');
