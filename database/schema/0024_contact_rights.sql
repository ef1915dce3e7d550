-- SPDX-License-Identifier: GPL-3.0-or-later
-- Rights on one contact: the keys of "pco.AccValidateRes" (type 2) and the function rights of the
-- contacts engine's commands. The one rule that decides them and what every contact read shows by it
-- stand in views/ (v_contact_right, v_contact_visible).
--
-- The keys form a tree by path_str as the case rights do: a sharing entry for a node grants or denies
-- the node and every node below it. The top node has no key, so that a share of it allows them all.
-- Each section's view right is the parent of its edit rights. Keys are stored in lower case.
INSERT INTO s_sys_res_func (_name_, path_str, _type_, res_uid) VALUES
    ('联系人', '0002', 2, NULL),
    ('查看基本信息', '00020001', 2, 'con.info.view'),
    ('修改基本信息', '000200010001', 2, 'con.info.edit'),
    ('修改主办人', '000200010002', 2, 'con.chargeemp.edit'),
    ('查看联系方式', '00020002', 2, 'con.con.view'),
    ('修改联系方式', '000200020001', 2, 'con.con.edit'),
    ('查看备注', '00020003', 2, 'con.rem.view'),
    ('修改备注', '000200030001', 2, 'con.rem.edit'),
    ('查看具体联系人', '00020004', 2, 'con.linkman.view'),
    ('添加具体联系人', '000200040001', 2, 'con.linkman.add'),
    ('删除具体联系人', '000200040002', 2, 'con.linkman.del'),
    ('删除联系人', '00020005', 2, 'con.del'),
    ('共享联系人', '00020006', 2, 'con.share');

-- The commands of the contacts engine, under the key the host checks (the command name): a group below
-- "联系人" (0005), which the ordinary users' role holds and the administrators hold through every right.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('联系人命令', '00050100', NULL),
    ('新建联系人', '000501000001', 'con.new'),
    ('修改联系人', '000501000002', 'con.edit'),
    ('删除联系人', '000501000003', 'con.delete'),
    ('查看联系人', '000501000004', 'con.view'),
    ('查找联系人', '000501000005', 'con.find'),
    ('联系人利益冲突检查', '000501000006', 'con.chkconflict'),
    ('新建联系记录', '000501000007', 'con.newlog'),
    ('修改联系记录', '000501000008', 'con.editlog'),
    ('删除联系记录', '000501000009', 'con.deletelog'),
    ('查看联系记录', '000501000010', 'con.viewlog'),
    ('打印标签', '000501000011', 'con.printlabel'),
    ('查找联系人列表', '000501000012', 'con.finditems'),
    ('联系人查找条件', '000501000013', 'con.getfindcondition');

