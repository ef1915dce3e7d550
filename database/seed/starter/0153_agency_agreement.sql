-- SPDX-License-Identifier: GPL-3.0-or-later
-- One agency agreement template (委托代理协议) in a group of the firm's templates, its Word file the
-- one beside this script ($1 its bytes, $2 its size): the case's, the client's, the opposing party's,
-- the lead lawyer's and the firm's variables in document-property fields, and the template's own
-- properties as the template library writes them (a case template, no further contacts). The
-- administrator owns it and it is shared, so every user finds it and the firm may edit or delete it
-- as its own.

INSERT INTO d_tpl_group (_pguid_, _name_, path_str, emp_guid, system_flag)
SELECT g._guid_, '委托协议', g.path_str || substr(pelk_newguid(), 2, 8), NULL, 0
FROM d_tpl_group g
JOIN s_sys_config c ON c.group_name = 'general' AND c.option_name = 'TplRootGUID' AND c.option_value = g._guid_;

INSERT INTO d_tpl (tpl_id, tpl_name, tpl_type, tpl_file_type, tpl_desc, tpl_version, tpl_author, emp_guid, share_flag,
                   system_flag, tpl_config)
SELECT '0001', '委托代理协议', 7, 1, '新建卷宗时自动生成的委托代理协议', '1.0', e.emp_name, e._guid_, 1, 0,
       '<r><c name="case" value="1"/><c name="contact" value="0"/></r>'
FROM s_user u
JOIN d_emp e ON e._guid_ = u.emp_guid
WHERE u.build_in_flag = 1;

INSERT INTO d_tpl_file (tpl_guid, file_category, file_name, file_ext_name, file_content, file_size)
SELECT t._guid_, 1, '委托代理协议.docx', 'docx', CAST($1 AS BLOB), CAST($2 AS INTEGER)
FROM d_tpl t
WHERE t.tpl_id = '0001';

INSERT INTO d_tpl_group_xref (tpl_guid, group_guid)
SELECT t._guid_, g._guid_
FROM d_tpl t
JOIN d_tpl_group g ON g._name_ = '委托协议'
WHERE t.tpl_id = '0001';
