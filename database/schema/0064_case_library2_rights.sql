-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the second case library's commands, under the key the host checks (the
-- command name). Everyday work: a group below "卷宗" (0004), which the ordinary users' role holds, so
-- both a new firm and an existing one give it to them without a row of their own. Whether a user may
-- then touch a case, a document or a billable hour is decided by the case's own rights.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('卷宗资料与查找命令', '00040500', NULL),
    ('司法部统计分类', '000405000001', 'case.sfbcategory'),
    ('法律援助资料', '000405000002', 'case.ladata'),
    ('案件收费类型', '000405000003', 'case.chargetype'),
    ('新建参考资料', '000405000004', 'case.newref'),
    ('添加参考卷宗', '000405000005', 'case.newref_case'),
    ('从资料库添加参考资料', '000405000006', 'case.newref_lib'),
    ('选择参考资料类别', '000405000007', 'case.getcaserefcat'),
    ('修改参考资料', '000405000008', 'case.editref'),
    ('删除参考资料', '000405000009', 'case.delref'),
    ('查找卷宗', '000405000010', 'case.find'),
    ('卷宗查找条件与结果', '000405000011', 'case.finditems'),
    ('卷宗查找条件', '000405000012', 'case.getfindcondition'),
    ('文档审批', '000405000013', 'case.docapprove'),
    ('下载文档', '000405000014', 'case.docdownload'),
    ('文档另存', '000405000015', 'case.docsaveas'),
    ('打开文档', '000405000016', 'case.docopen'),
    ('查找文档', '000405000017', 'case.docfind'),
    ('文档查找条件与结果', '000405000018', 'case.docfinditems'),
    ('文档查找条件', '000405000019', 'case.docgetfindcondition'),
    ('新建小时计费', '000405000020', 'case.newhourcharge'),
    ('复制小时计费', '000405000021', 'case.copyhourcharge'),
    ('修改小时计费', '000405000022', 'case.edithourcharge'),
    ('查看小时计费', '000405000023', 'case.viewhourcharge'),
    ('删除小时计费', '000405000024', 'case.delhourcharge'),
    ('小时计费统计', '000405000025', 'case.sumhourcharge');
