-- SPDX-License-Identifier: GPL-3.0-or-later
-- The document kinds of the case records, which the record forms store their documents under; never
-- offered when a file is added or a template is made.
INSERT INTO s_s_doc_type (_type_, _name_, _desc_, protect_flag, addable_flag, tplable_flag) VALUES
    (101, '电话记录', '电话记录', 0, 0, 0),
    (102, '会面记录', '会面记录', 0, 0, 0),
    (103, '会议讨论记录', '会议讨论记录', 0, 0, 0),
    (1000, '卷宗外部文档资料记录', '卷宗外部文档资料记录', 0, 0, 0);
