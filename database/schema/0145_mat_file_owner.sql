-- SPDX-License-Identifier: GPL-3.0-or-later
-- A material's stored file belongs to the one material it was stored with (d_mat_file.mat_guid),
-- as a template's files belong to their template: it goes with that material, and it is read under
-- that material's rule alone. Before, a file went only when no material named it any more, and was
-- read under the rule of any material naming it: a material of one's own naming a colleague's file
-- kept it from her deletion and read it. The file names its material when it is stored, in the
-- transaction of the material (the window stores both at once); the material is checked to name
-- only a file that names it (functions/).
ALTER TABLE d_mat_file ADD COLUMN mat_guid VARCHAR(38)
    REFERENCES d_mat (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED;
CREATE INDEX ix_d_mat_file_mat ON d_mat_file (mat_guid);

-- A file stored before belongs to the first material that names it, in whatever case. Any other
-- material naming it keeps its reference but reads nothing through it.
UPDATE d_mat_file SET mat_guid = (SELECT m._guid_ FROM d_mat m WHERE upper(m.mat_file_guid) = upper(d_mat_file._guid_)
    ORDER BY m._create_time_, m._guid_ LIMIT 1);

-- A file no material names was stored alone (the window never does): nobody can read it.
DELETE FROM d_mat_file WHERE mat_guid IS NULL;

-- The owners of the other stored files are matched without regard to case (the owners' triggers in
-- functions/); these indexes find them so.
CREATE INDEX ix_d_case_doc_file_owner_upper ON d_case_doc (upper(doc_file_guid));
CREATE INDEX ix_d_contact_logo_owner_upper ON d_contact (upper(logo_guid));
