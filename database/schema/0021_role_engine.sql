-- SPDX-License-Identifier: GPL-3.0-or-later
-- The role commands of the access engine.
--
-- A built-in role keeps its rights and members, and stays: the "role." functions that delete a role
-- or write its rights or members first insert the role here when it is built in, and the check refuses
-- every row, so the call fails (and its transaction rolls back) naming the constraint. Nothing is ever
-- stored in the table.
CREATE TABLE s_role_builtin_guard (
    role_guid VARCHAR(38),
    CONSTRAINT built_in_role_is_read_only CHECK (role_guid IS NULL)
);

-- The function rights of the commands, under the key the host checks (the command name), in a group of
-- the system administration (0008), which only the administrators' role holds (through every right).
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('角色管理', '00080100', NULL),
    ('新建角色', '000801000001', 'role.new'),
    ('修改角色', '000801000002', 'role.edit'),
    ('删除角色', '000801000003', 'role.delete'),
    ('查看角色权限', '000801000004', 'role.viewaccess'),
    ('设置角色权限', '000801000005', 'role.editaccess'),
    ('另存角色', '000801000006', 'role.saveas'),
    ('设置角色成员', '000801000007', 'role.editmember'),
    ('选择角色及用户', '000801000008', 'role.select');
