-- SPDX-License-Identifier: GPL-3.0-or-later
-- The document kinds of the case records (phone 101, visit 102, discussion 103, external materials 1000),
-- which the record forms store their documents under. Never offered when a file is added or a template
-- is made. Only a firm that holds its list already: a new database gets these rows from its seed.
INSERT INTO s_s_doc_type (_type_, _name_, _desc_, protect_flag, addable_flag, tplable_flag)
SELECT r._type_, r._name_, r._name_, 0, 0, 0
FROM (SELECT 101 AS _type_, '电话记录' AS _name_
      UNION ALL SELECT 102, '会面记录'
      UNION ALL SELECT 103, '会议讨论记录'
      UNION ALL SELECT 1000, '卷宗外部文档资料记录') r
WHERE EXISTS (SELECT 1 FROM s_s_doc_type)
  AND NOT EXISTS (SELECT 1 FROM s_s_doc_type t WHERE t._type_ = r._type_);
