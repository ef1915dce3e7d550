-- SPDX-License-Identifier: GPL-3.0-or-later
-- The material library: the check that refuses a material filed where its employee may not file it,
-- and the function rights of the material commands. Which tree a group lies in is v_mat_group_tree
-- (views/).

-- A new material reports here whether its group place was written ("mat.checkplace"); a count of 0
-- raises an error (the backends' triggers), so the record goes back with its transaction. No row is
-- kept.
CREATE TABLE s_mat_write_check (
    call_name VARCHAR(64) NOT NULL,
    written INTEGER NOT NULL
);

-- Function rights under the key the host checks (the command name), in the group "模板与资料"
-- (0006) that the ordinary users' role holds. "mat.manage" (changing and deleting the firm's
-- materials of others) is administration: below 0008, which only the administrators hold.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('资料命令', '00060200', NULL),
    ('新建电子文档', '000602000001', 'mat.newebook'),
    ('新建法律书籍', '000602000002', 'mat.newbook'),
    ('新建相关网站', '000602000003', 'mat.newweblink'),
    ('修改资料', '000602000004', 'mat.edit'),
    ('查看资料', '000602000005', 'mat.view'),
    ('删除资料', '000602000006', 'mat.delete'),
    ('准备查看资料', '000602000007', 'mat.prepareview'),
    ('选择资料', '000602000008', 'mat.find'),
    ('查找资料', '000602000009', 'mat.finditems'),
    ('资料查找条件', '000602000010', 'mat.getfindcondition'),
    ('管理本所资料', '00087200', 'mat.manage');
