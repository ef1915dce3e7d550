-- SPDX-License-Identifier: GPL-3.0-or-later
-- The material library: which tree a material group lies in, the check that refuses a material filed
-- where its employee may not file it, and the function rights of the material commands.
--
-- v_mat_group_tree: every group with the top group of its tree (paths have 8 characters a level).
-- A tree whose top group carries an employee's GUID is that employee's private tree
-- (private_emp_guid); every other tree is the firm's (private_emp_guid empty). Found by the group's
-- key and the top group's unique path, one row per group asked for.
CREATE VIEW v_mat_group_tree AS
SELECT g._guid_ AS group_guid, r._guid_ AS root_guid,
    CASE WHEN EXISTS (SELECT 1 FROM d_emp e WHERE e._guid_ = r._guid_) THEN r._guid_ ELSE '' END AS private_emp_guid
FROM d_mat_group g
JOIN d_mat_group r ON r.path_str = substr(g.path_str, 1, 8);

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
