-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the tools library's commands, under the key the host checks (the command
-- name). Everyday work: below "工具" (0003), which the ordinary users' role holds, so both a new firm
-- and an existing one give them to it without a row of their own. What a search finds is still only
-- what the user may see: each kind's search function applies his rights.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('高级搜索', '00030004', 'tools.search'),
    ('按名称搜索', '00030005', 'tools.searchbyname'),
    ('律师统计条件', '00030006', 'tools.gc_deptdate'),
    ('卷宗部门统计条件', '00030007', 'tools.gc_casedate');
