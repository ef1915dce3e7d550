-- SPDX-License-Identifier: GPL-3.0-or-later
-- The firm's notice window "info.mgmt" and its four notice commands, under the keys the host checks
-- (the command names). Publishing for the whole firm is system administration (0008): the
-- administrators' role holds it with every right, ordinary users do not. With the keys seeded, a
-- notice command that no library handles is answered as unsupported rather than as a missing right.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('所内发布信息管理', '00080006', 'info.mgmt'),
    ('所内信息命令', '00080007', NULL),
    ('新建所内信息', '000800070001', 'pm.newinfo'),
    ('修改所内信息', '000800070002', 'pm.editinfo'),
    ('删除所内信息', '000800070003', 'pm.delinfo'),
    ('查看所内信息', '000800070004', 'pm.viewinfo');
