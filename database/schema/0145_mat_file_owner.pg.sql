-- SPDX-License-Identifier: GPL-3.0-or-later
-- The owners' triggers of 0134 give way to those of functions/: a material's file goes with the
-- material by its key, and the other owners are matched without regard to case.
DROP TRIGGER trg_d_mat_file_owner_delete ON d_mat;
DROP TRIGGER trg_d_mat_file_owner_update ON d_mat;
DROP FUNCTION pelk_mat_file_release();
DROP TRIGGER trg_d_case_doc_file_owner_delete ON d_case_doc;
DROP TRIGGER trg_d_case_doc_file_owner_update ON d_case_doc;
DROP FUNCTION pelk_case_doc_file_release();
DROP TRIGGER trg_d_contact_logo_owner_delete ON d_contact;
DROP TRIGGER trg_d_contact_logo_owner_update ON d_contact;
DROP FUNCTION pelk_contact_logo_release();
