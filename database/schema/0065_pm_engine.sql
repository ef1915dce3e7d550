-- SPDX-License-Identifier: GPL-3.0-or-later
-- The personal-management engine: the function rights of its commands, under the key the host checks
-- (the command name), in a group below "日程与通讯" (0007), everyday work that the ordinary users' role
-- holds, so both a new firm and an existing one give it to them without a row of their own.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('个人管理命令', '00070100', NULL),
    ('新建任务', '000701000001', 'pm.newtask'),
    ('编辑任务', '000701000002', 'pm.edittask'),
    ('删除任务', '000701000003', 'pm.deltask'),
    ('查看任务', '000701000004', 'pm.viewtask'),
    ('更新任务数据', '000701000005', 'pm.updatetaskdata'),
    ('新建预约', '000701000006', 'pm.newapp'),
    ('编辑预约', '000701000007', 'pm.editapp'),
    ('删除预约', '000701000008', 'pm.delapp'),
    ('查看预约', '000701000009', 'pm.viewapp'),
    ('更新预约数据', '000701000010', 'pm.updateappdata'),
    ('启动个人管理', '000701000011', 'pm.initpm'),
    ('开关个人管理', '000701000012', 'pm.enablepm'),
    ('检查个人管理状态', '000701000013', 'pm.checkpmstatus'),
    ('弹出提醒', '000701000014', 'pm.popupalert'),
    ('更新提醒数据', '000701000015', 'pm.updatealertdata'),
    ('发送手机短信', '000701000016', 'pm.sendsms'),
    ('编辑手机短信', '000701000017', 'pm.editsms'),
    ('查看手机短信', '000701000018', 'pm.viewsms'),
    ('删除手机短信', '000701000019', 'pm.delsms'),
    ('读取个人管理数据', '000701000020', 'pm.getpmdata'),
    ('查看提醒项目', '000701000021', 'pm.getpmalertitem');

-- The alert time an item's own times and lead time give, beside the alert time itself: a postponed
-- alert keeps its later time and its state until the item's time moves.
ALTER TABLE d_pm_alert ADD COLUMN item_alert_time DATETIME;
