-- SPDX-License-Identifier: GPL-3.0-or-later
-- The file types an electronic document of the library may have: material_flag marks them. PDF and
-- PowerPoint files are such documents but no case document or template type (neither addable nor
-- editable). A new firm's rows come from the seed afterwards and get their flags there. Their keys
-- follow the record formats (11-14): the free ones below them stay for types a firm added itself.
ALTER TABLE s_s_doc_file_type ADD COLUMN material_flag INTEGER NOT NULL DEFAULT 0;

UPDATE s_s_doc_file_type SET material_flag = 1 WHERE _type_ IN (1, 2, 3, 4, 100);

-- Only a firm that holds its list already; a code another row has stays that row's.
INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, rml_fmt_flag, editable_flag,
    addable_flag, material_flag)
SELECT r._type_, r._name_, r._name_, r._code_, 0, 'file', 0, 0, 0, 1
FROM (SELECT 15 AS _type_, 'PDF 文档' AS _name_, 'pdf' AS _code_
      UNION ALL SELECT 16, 'PowerPoint 演示文稿', 'ppt'
      UNION ALL SELECT 17, 'PowerPoint 演示文稿', 'pptx') r
WHERE EXISTS (SELECT 1 FROM s_s_doc_file_type)
  AND NOT EXISTS (SELECT 1 FROM s_s_doc_file_type t WHERE t._type_ = r._type_ OR lower(t._code_) = r._code_);
