-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the case-record report modules, under the key the report commands check: the
-- module's name for creation, in lower case as every key is (the check ignores the case). Everyday
-- work: a group below "卷宗" (0004), which the ordinary users' role holds, so both a new firm and an
-- existing one give it to them without a row of their own.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('卷宗报表', '00041300', NULL),
    ('收案信息表', '000413000001', 'pelkrptservice.caseinfoform'),
    ('卷宗首页', '000413000002', 'pelkrptservice.casecoverpage'),
    ('卷宗联系人清单', '000413000003', 'pelkrptservice.casecontact'),
    ('卷宗联系人名称', '000413000004', 'pelkrptservice.casecontact2'),
    ('卷宗会议讨论记录', '000413000005', 'pelkrptservice.casetllog'),
    ('卷宗电话记录', '000413000006', 'pelkrptservice.casedhlog'),
    ('卷宗会面记录', '000413000007', 'pelkrptservice.casehmlog');
