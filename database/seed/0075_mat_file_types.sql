-- SPDX-License-Identifier: GPL-3.0-or-later
-- The file types of the library's electronic documents (the column of schema 0075, which ran before
-- these rows existed), PDF and PowerPoint among them.
UPDATE s_s_doc_file_type SET material_flag = 1 WHERE _type_ IN (1, 2, 3, 4, 100);

INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, rml_fmt_flag, editable_flag,
    addable_flag, material_flag) VALUES
    (15, 'PDF 文档', 'PDF 文档', 'pdf', 0, 'file', 0, 0, 0, 1),
    (16, 'PowerPoint 演示文稿', 'PowerPoint 演示文稿', 'ppt', 0, 'file', 0, 0, 0, 1),
    (17, 'PowerPoint 演示文稿', 'PowerPoint 演示文稿', 'pptx', 0, 'file', 0, 0, 0, 1);
