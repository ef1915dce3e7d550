-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the chart modules, under the key the report commands check: the module's
-- name for creation, in lower case as every key is (the check ignores the case). The two charts of
-- the logged-on lawyer's own figures are everyday work, in the statistics group (0010) the ordinary
-- users' role holds; the firm's income by legal department is the administrators' alone, so it sits
-- with the firm's administration (0008), which their role holds with every right.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('律师创收统计表', '00100002', 'pelkrptservice2.chtincomebylawer'),
    ('律师收案数量统计表', '00100003', 'pelkrptservice2.chtcasecountbylawyer'),
    ('卷宗部门创收统计表', '00087300', 'pelkrptservice2.chtincomebycategory');
