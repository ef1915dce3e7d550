-- SPDX-License-Identifier: GPL-3.0-or-later
-- How each document file type is shown and whether users may add it; the four case record formats
-- as types of their own (rml_fmt_flag 1), opened by their record forms, never by an editor. RTF is an
-- editable document, no record format.
UPDATE s_s_doc_file_type SET viewer_code = 'DOC', addable_flag = 1 WHERE _type_ = 1;
UPDATE s_s_doc_file_type SET viewer_code = 'XLS', addable_flag = 1 WHERE _type_ = 2;
UPDATE s_s_doc_file_type SET viewer_code = 'RTF', addable_flag = 1, rml_fmt_flag = 0 WHERE _type_ = 3;
UPDATE s_s_doc_file_type SET viewer_code = 'TXT', addable_flag = 1 WHERE _type_ = 4;

INSERT INTO s_s_doc_file_type (_type_, _name_, _desc_, _code_, icon_type, icon_code, rml_fmt_flag, editable_flag,
    viewer_code, addable_flag) VALUES
    (11, '会面记录', '会面记录', 'hmlog', 0, 'file', 1, 0, 'HMLOG', 0),
    (12, '电话记录', '电话记录', 'dhlog', 0, 'file', 1, 0, 'DHLOG', 0),
    (13, '会议讨论记录', '会议讨论记录', 'tllog', 0, 'file', 1, 0, 'TLLOG', 0),
    (14, '卷宗外部文档资料记录', '卷宗外部文档资料记录', 'reflog', 0, 'file', 1, 0, 'REFLOG', 0);
