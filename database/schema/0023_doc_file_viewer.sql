-- SPDX-License-Identifier: GPL-3.0-or-later
-- Document file types learn how they are shown and whether users may add them: viewer_code names the
-- viewer's display (empty: the file's extension decides), addable_flag offers the type when a file is
-- added. The four case record formats become types of their own (rml_fmt_flag 1), and RTF, wrongly
-- marked as a record format, goes back to being an editable document.
ALTER TABLE s_s_doc_file_type ADD COLUMN viewer_code VARCHAR(20);
ALTER TABLE s_s_doc_file_type ADD COLUMN addable_flag INTEGER NOT NULL DEFAULT 0;

UPDATE s_s_doc_file_type SET viewer_code = 'DOC', addable_flag = 1 WHERE _type_ = 1;
UPDATE s_s_doc_file_type SET viewer_code = 'XLS', addable_flag = 1 WHERE _type_ = 2;
UPDATE s_s_doc_file_type SET viewer_code = 'RTF', addable_flag = 1, rml_fmt_flag = 0 WHERE _type_ = 3;
UPDATE s_s_doc_file_type SET viewer_code = 'TXT', addable_flag = 1 WHERE _type_ = 4;

-- Only a firm that holds its list already: a new database gets these rows from its seed.
INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, rml_fmt_flag, editable_flag,
    viewer_code, addable_flag)
SELECT r._type_, r._name_, r._name_, r._code_, 0, 'file', 1, 0, r.viewer_code, 0
FROM (SELECT 11 AS _type_, '会面记录' AS _name_, 'hmlog' AS _code_, 'HMLOG' AS viewer_code
      UNION ALL SELECT 12, '电话记录', 'dhlog', 'DHLOG'
      UNION ALL SELECT 13, '会议讨论记录', 'tllog', 'TLLOG'
      UNION ALL SELECT 14, '卷宗外部文档资料记录', 'reflog', 'REFLOG') r
WHERE EXISTS (SELECT 1 FROM s_s_doc_file_type)
  AND NOT EXISTS (SELECT 1 FROM s_s_doc_file_type t WHERE t._type_ = r._type_ OR lower(t._code_) = r._code_);
