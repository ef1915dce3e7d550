-- SPDX-License-Identifier: GPL-3.0-or-later
-- The commands of the access command library, under the key the host checks (the command name).
--
-- Sharing a case or a contact is everyday work: each command stands in a group below "卷宗" (0004) or
-- "联系人" (0005), which the ordinary users' role holds, so that a new firm and an existing one both give
-- it to them without a row of their own; the share right on the case or contact ("case.share",
-- "con.share") then decides per resource. The system options are system administration (0008), which
-- only the administrators' role holds.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('卷宗共享命令', '00040900', NULL),
    ('卷宗共享', '000409000001', 'access.setcase'),
    ('联系人共享命令', '00050900', NULL),
    ('联系人共享', '000509000001', 'access.setcontact'),
    ('系统选项命令', '00080900', NULL),
    ('系统选项', '000809000001', 'sysoption.mgmt');
