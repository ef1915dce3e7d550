-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the commands that exist, and what the two built-in roles hold of them.
--
-- "pco.AccValidateFun" refuses every key that no right names, so every command of the program's own
-- libraries ("@ui", "@mdionly") has its right here, under the key the host checks: the command name;
-- for "ui.togglepane" the name, a point and the pane's short name; a report's id for "rpt.run" and
-- "rpt.runmodal" (each report brings its own right). A library added later seeds its own rights the
-- same way (database/README.md).
--
-- The tree has 4 characters per level; group nodes have no key. The administrators' role holds every
-- right ("{00000000-0000-0000-0000-000000000001}", seeded with the role). The ordinary users' role holds
-- the groups of everyday work, which leave out the administration of users, roles, rights, the firm's
-- settings and master data (0008) and the exemptions (0009).

INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('系统界面', '0001', NULL),
    ('修改密码', '00010001', 'ui.changepsw'),
    ('注销', '00010002', 'ui.logoff'),
    ('退出', '00010003', 'ui.exit'),
    ('导航栏', '00010004', 'ui.togglenavigation'),
    ('工具栏', '00010005', 'ui.toggletbr'),
    ('状态栏', '00010006', 'ui.togglesbr'),
    ('大图标', '00010007', 'ui.toggleiconsize'),
    ('界面皮肤', '00010008', 'ui.setskin'),
    ('纵向平铺', '00010009', 'ui.tilevert'),
    ('横向平铺', '00010010', 'ui.tilehorz'),
    ('层叠', '00010011', 'ui.cascade'),
    ('打印机设置', '00010012', 'ui.printersetup'),
    ('加入最近打开的卷宗', '00010013', 'ui.addrecentopencase'),
    ('移出最近打开的卷宗', '00010014', 'ui.removerecentopencase'),
    ('更新命令项', '00010015', 'ui.updatecmditems'),
    ('自定义快捷工具栏', '00010016', 'ui.topbar.custom'),
    ('加入快捷工具栏', '00010017', 'ui.topbar.additem'),
    ('我的桌面', '00010018', 'desktop.mgmt'),
    ('窗格', '00010019', NULL),
    ('功能窗格', '000100190001', 'ui.togglepane.fcp'),
    ('报表管理器', '000100190002', 'ui.togglepane.rpt'),
    ('任务窗格', '000100190003', 'ui.togglepane.tsk'),
    ('信息窗格', '000100190004', 'ui.togglepane.inf'),
    ('提醒窗格', '000100190005', 'ui.togglepane.rmd'),
    ('消息窗格', '000100190006', 'ui.togglepane.msg'),
    ('命令窗格', '000100190007', 'ui.togglepane.cmd'),
    ('小时计费窗格', '000100190008', 'ui.togglepane.hc'),
    ('功能窗格开关', '000100190009', 'ui.togglefcp'),
    ('任务窗格开关', '000100190010', 'ui.toggletsk'),
    ('信息窗格开关', '000100190011', 'ui.toggleinf'),
    ('提醒窗格开关', '000100190012', 'ui.togglermd'),
    ('消息窗格开关', '000100190013', 'ui.togglemsg'),
    ('命令窗格开关', '000100190014', 'ui.togglecmd'),

    ('帮助', '0002', NULL),
    ('帮助主题', '00020001', 'help.content'),
    ('帮助索引', '00020002', 'help.index'),
    ('搜索帮助', '00020003', 'help.search'),
    ('技术支持', '00020004', 'help.techsupp'),
    ('关于', '00020005', 'help.about'),

    ('工具', '0003', NULL),
    ('卷宗阅读器', '00030001', 'tools.casereader'),
    ('收费计算器', '00030002', 'tools.calc'),
    ('打开外部文件', '00030003', 'tools.externexc'),

    ('卷宗', '0004', NULL),
    ('卷宗管理', '00040001', 'case.mgmt'),
    ('打开卷宗', '00040002', 'case.opencasebyguid'),
    ('卷宗列表', '00040003', 'list.case'),
    ('卷宗文档列表', '00040004', 'list.doc'),
    ('编辑文档', '00040005', 'doc.edit'),
    ('卷宗小时计费管理', '00040006', 'hourcharge.mgmt'),

    ('联系人', '0005', NULL),
    ('联系人管理', '00050001', 'con.mgmt'),
    ('联系人列表', '00050002', 'list.contact'),

    ('模板与资料', '0006', NULL),
    ('模板管理', '00060001', 'tpl.mgmt'),
    ('法律资料管理', '00060002', 'mat.mgmt'),
    ('文档模板列表', '00060003', 'list.tpl'),
    ('法律资料列表', '00060004', 'list.mat'),

    ('日程与通讯', '0007', NULL),
    ('日程管理', '00070001', 'pm.mgmt'),
    ('手机短信发送管理', '00070002', 'smslog.mgmt'),
    ('新建电子邮件', '00070003', 'email.compose'),

    ('系统管理', '0008', NULL),
    ('角色权限管理', '00080001', 'role.mgmt'),
    ('人事管理', '00080002', 'deptemp.mgmt'),
    ('系统数据管理', '00080003', 'sysdata.mgmt'),
    ('案由管理', '00080004', 'casereason.mgmt'),

    ('特殊权限', '0009', NULL),
    ('不受收费限额限制', '00090001', 'sys.unlimitcharge'),
    ('新建卷宗无须审批', '00090002', 'sys.unforcedapp'),
    ('结案无须审批', '00090003', 'sys.unforcedapptoend');

-- The ordinary users' role: the groups of everyday work.
INSERT INTO s_role_func_ref (role_guid, func_guid)
SELECT '{73206130-480E-4E13-8761-0FF98547B382}', _guid_
FROM s_sys_func
WHERE path_str IN ('0001', '0002', '0003', '0004', '0005', '0006', '0007');
