-- SPDX-License-Identifier: GPL-3.0-or-later
-- Case reference entries: what the reference types and categories tell the entry dialog, and one entry
-- per library material or reference case of a case.
--
-- s_s_case_ref_type: the category proposed for the type (def_category), whether the dialog offers it
-- (add_flag: library materials and reference cases come through their own commands), the captions of
-- the title, content and remark fields (empty for the dialog's own), and whether the content may be
-- loaded from a document (load_doc_flag). The type codes are bit values: s_s_case_ref_category's
-- allow_type holds the bits of the types a category admits.
ALTER TABLE s_s_case_ref_type ADD COLUMN def_category INTEGER NOT NULL DEFAULT 0;
ALTER TABLE s_s_case_ref_type ADD COLUMN add_flag INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_s_case_ref_type ADD COLUMN title_str VARCHAR(50);
ALTER TABLE s_s_case_ref_type ADD COLUMN desc_str VARCHAR(50);
ALTER TABLE s_s_case_ref_type ADD COLUMN remark_str VARCHAR(50);
ALTER TABLE s_s_case_ref_type ADD COLUMN load_doc_flag INTEGER NOT NULL DEFAULT 0;
ALTER TABLE s_s_case_ref_category ADD COLUMN allow_type INTEGER NOT NULL DEFAULT 0;

-- A database made before these columns had its types and categories already (a new one gets them
-- from the seed, which runs after the schema).
UPDATE s_s_case_ref_type SET def_category = 1, load_doc_flag = 1 WHERE _type_ = 1;
UPDATE s_s_case_ref_type SET def_category = 3, title_str = '网站名称', desc_str = '网址' WHERE _type_ = 2;
UPDATE s_s_case_ref_type SET def_category = 2, add_flag = 0 WHERE _type_ = 3;
UPDATE s_s_case_ref_type SET def_category = 1, add_flag = 0 WHERE _type_ = 4;
UPDATE s_s_case_ref_category SET allow_type = 7 WHERE _type_ IN (1, 2, 3);

-- A material or a case is a reference of a case once: the adding functions test for it in their
-- insert, and this index holds against two users adding the same one at once. Copies a database may
-- already hold are dropped first, keeping the oldest.
DELETE FROM d_case_ref
WHERE ref_guid IS NOT NULL
    AND EXISTS (SELECT 1 FROM d_case_ref o
        WHERE o.case_guid = d_case_ref.case_guid AND o.ref_guid = d_case_ref.ref_guid
            AND (o._create_time_ < d_case_ref._create_time_
                OR (o._create_time_ = d_case_ref._create_time_ AND o._guid_ < d_case_ref._guid_)));
CREATE UNIQUE INDEX ux_d_case_ref_case_ref ON d_case_ref (case_guid, ref_guid) WHERE ref_guid IS NOT NULL;
