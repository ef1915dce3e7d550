-- SPDX-License-Identifier: GPL-3.0-or-later
-- The template library: what the template properties dialog filters its lists on, and the function
-- rights of the template commands.
--
-- s_s_doc_type: tplable_flag 0 keeps a document kind out of the template kinds (the case record
-- kinds and outside materials are never made from templates); limit_doc_file_type, when not empty,
-- names the file types ("1;3") a template of that kind may have. s_s_doc_file_type: newtpl_flag marks
-- the file types a new template may have, tplvar_flag those whose templates carry variables. A new
-- firm's rows come from the seed afterwards and get their flags there.
ALTER TABLE s_s_doc_type ADD COLUMN tplable_flag INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_s_doc_type ADD COLUMN limit_doc_file_type VARCHAR(100);
ALTER TABLE s_s_doc_file_type ADD COLUMN newtpl_flag INTEGER NOT NULL DEFAULT 0;
ALTER TABLE s_s_doc_file_type ADD COLUMN tplvar_flag INTEGER NOT NULL DEFAULT 0;

UPDATE s_s_doc_type SET tplable_flag = 0 WHERE _type_ IN (3, 4, 5, 6);
UPDATE s_s_doc_file_type SET newtpl_flag = 1, tplvar_flag = 1 WHERE _type_ IN (1, 2, 3, 4);

-- Function rights under the key the host checks (the command name), in the group "模板与资料"
-- (0006) that the ordinary users' role holds. "tpl.manage" (changing and deleting shared and the
-- firm's templates of others) is administration: below 0008, which only the administrators hold.
-- Every command the library accepts has its key, also those it refuses for now.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('模板命令', '00060100', NULL),
    ('新建模板', '000601000001', 'tpl.new'),
    ('修改模板属性', '000601000002', 'tpl.edit'),
    ('查看模板属性', '000601000003', 'tpl.view'),
    ('删除模板', '000601000004', 'tpl.delete'),
    ('编辑模板文件', '000601000005', 'tpl.editfile'),
    ('查看模板文件', '000601000006', 'tpl.viewfile'),
    ('选择模板', '000601000007', 'tpl.find'),
    ('查找模板', '000601000008', 'tpl.finditems'),
    ('模板查找条件', '000601000009', 'tpl.getfindcondition'),
    ('导入模板文件', '000601000010', 'tpl.importfile'),
    ('取得模板', '000601000011', 'tpl.gettpl'),
    ('查看模板样例', '000601000012', 'tpl.viewsample'),
    ('导入模板库', '000601000013', 'tpl.importlib'),
    ('导出模板文件', '000601000014', 'tpl.exportfile'),
    ('管理共享模板', '00087100', 'tpl.manage');
