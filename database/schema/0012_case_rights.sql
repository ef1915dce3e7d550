-- SPDX-License-Identifier: GPL-3.0-or-later
-- Rights on one case: the keys of "pco.AccValidateRes" (type 1); the one rule that decides them is
-- v_case_right (views/).
--
-- The keys form a tree by path_str (4 characters per level), as the function rights do: a sharing
-- entry for a node grants or denies the node and every node below it. Group nodes have no key. Keys
-- are stored in lower case; callers send them in any case.
INSERT INTO s_sys_res_func (_name_, path_str, _type_, res_uid) VALUES
    ('卷宗', '0001', 1, NULL),
    ('查看常规信息', '00010001', 1, 'case.general.view'),
    ('修改常规信息', '000100010001', 1, 'case.general.edit'),
    ('查看联系人', '00010002', 1, 'case.con.view'),
    ('添加联系人', '000100020001', 1, 'case.con.add'),
    ('修改联系人', '000100020002', 1, 'case.con.edit'),
    ('删除联系人', '000100020003', 1, 'case.con.del'),
    ('查看任务', '00010003', 1, 'case.task.view'),
    ('添加任务', '000100030001', 1, 'case.task.add'),
    ('查看文档', '00010004', 1, 'case.doc.view'),
    ('添加文档', '000100040001', 1, 'case.doc.add'),
    ('修改文档', '000100040002', 1, 'case.doc.edit'),
    ('删除文档', '000100040003', 1, 'case.doc.del'),
    ('文档操作', '000100040004', 1, 'case.doc.opt'),
    ('查看收费', '00010005', 1, 'case.trans.view'),
    ('修改收费', '000100050001', 1, 'case.trans.edit'),
    ('查看参考资料', '00010006', 1, 'case.ref.view'),
    ('添加参考资料', '000100060001', 1, 'case.ref.add'),
    ('修改参考资料', '000100060002', 1, 'case.ref.edit'),
    ('删除参考资料', '000100060003', 1, 'case.ref.del'),
    ('查看进度', '00010007', 1, 'case.progress.view'),
    ('添加进度', '000100070001', 1, 'case.progress.add'),
    ('修改进度', '000100070002', 1, 'case.progress.edit'),
    ('删除进度', '000100070003', 1, 'case.progress.del'),
    ('删除卷宗', '00010008', 1, 'case.del'),
    ('共享卷宗', '00010009', 1, 'case.share');

