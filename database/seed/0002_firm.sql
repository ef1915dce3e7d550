-- SPDX-License-Identifier: GPL-3.0-or-later
-- The firm itself, its settings, the built-in roles and the first administrator. Values given when
-- the database is created are bound, never written into the text:
--   $1 the firm's name, $2 the administrator's login id, $3 the Argon2id hash of the administrator's
--   first password (the creating command takes the password; there is no built-in one).

-- The firm's own contact ("CustomerGUID") and the administrator's person contact.
INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, customer_flag, display_name,
                       share_level, share_content)
VALUES ('{E36A78B6-8998-4265-B100-1B393FBE75A3}', '0000000001', 1, 2, 0, $1, 1, 7);
INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, customer_flag, display_name,
                       company_guid, company_name, share_level, share_content)
VALUES ('{C7E60BC1-4624-466E-B983-715ECA5C7EF8}', '0000000002', 0, 2, 0, '系统管理员',
        '{E36A78B6-8998-4265-B100-1B393FBE75A3}', $1, 1, 1);

INSERT INTO s_sys_config (group_name, option_name, option_value, remark) VALUES
    ('general', 'CustomerGUID', '{E36A78B6-8998-4265-B100-1B393FBE75A3}', '本所联系人'),
    ('general', 'Customer', $1, '本所名称'),
    ('general', 'MajorVersion', '1', '数据库版本'),
    ('general', 'MinorVersion', '0', '数据库版本'),
    ('general', 'Revision', '0002', '数据库版本'),
    ('general', 'ClientVision', '4.0.0', '客户端最低版本'),
    ('general', 'GJFRootGUID', '{675AC20A-BD26-47C9-A7A3-3512145E0152}', '公检法联系人分组'),
    ('general', 'TplRootGUID', '{D1D17E82-AFEE-4470-8BAB-762421C25D3F}', '本所模板分组'),
    ('general', 'MatRootGUID', '{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}', '本所资料分组'),
    ('caseid', 'ruleexp', '[Y][CC][YSN]', '卷宗编号规则'),
    ('caseid', 'YearSeqDigit', '4', '年度序号位数'),
    ('caseid', 'CategorySeqDigit', '4', '分类序号位数'),
    ('caseid', 'SpecailNo', '', '跳过的尾号'),
    ('caseapproval', 'new.approval', '0', '新建卷宗需要审批'),
    ('caseapproval', 'end.approval', '0', '结案需要审批'),
    ('contact', 'contact.info', '0', '委托人联系方式必须填写'),
    ('finance', 'useold', '0', '使用旧版财务统计');

-- Root groups: the firm's contact group of courts, procuratorates and police, the firm's template
-- and material groups (one material group per kind of material).
INSERT INTO d_contact_group (_guid_, _pguid_, _name_, path_str, system_flag)
VALUES ('{675AC20A-BD26-47C9-A7A3-3512145E0152}', NULL, '公检法机构', '00000001', 1);
INSERT INTO d_tpl_group (_guid_, _pguid_, _name_, path_str, system_flag)
VALUES ('{D1D17E82-AFEE-4470-8BAB-762421C25D3F}', NULL, '本所模板', '00000001', 1);
INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type, system_flag) VALUES
    ('{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}', NULL, '本所资料', '00000001', 0, 1),
    ('{CD39341A-7CE9-4DCC-B736-5E57DFF9FB83}', '{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}', '图书', '0000000100000001', 1, 1),
    ('{7A5BB27F-A6AD-48BF-8F40-3CAD99A24803}', '{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}', '电子文档', '0000000100000002', 2, 1),
    ('{4428F2CB-7ABF-4490-A93A-35200F088619}', '{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}', '网络链接', '0000000100000004', 4, 1);

-- Built-in roles: the administrators hold every function right.
INSERT INTO s_role (_guid_, _name_, _desc_, build_in_flag) VALUES
    ('{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}', '系统管理员', '拥有全部功能权限', 1),
    ('{73206130-480E-4E13-8761-0FF98547B382}', '普通用户', '一般工作人员', 1);
INSERT INTO s_role_func_ref (_guid_, role_guid, func_guid)
VALUES ('{78F604BA-2EB4-45F0-A8E3-93C1C4D20229}', '{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}',
        '{00000000-0000-0000-0000-000000000001}');

-- The administrator: an employee of the firm and the built-in user.
INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_initials, emp_type, job_title, enter_date)
VALUES ('{43A049C7-17F8-4629-8FE8-CC44C1239DBB}', '{C7E60BC1-4624-466E-B983-715ECA5C7EF8}', '0000', '系统管理员',
        'ADMIN', 1, '系统管理员', pelk_today());
INSERT INTO s_user (_guid_, user_id, user_name, password_hash, emp_guid, role_guid, user_role, obsolete_flag,
                    build_in_flag, remark, password_time)
VALUES ('{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}', $2, '系统管理员', $3, '{43A049C7-17F8-4629-8FE8-CC44C1239DBB}',
        '{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}', 1, 0, 1, '内置管理员', pelk_now());

-- The contact numbers given above, so the next number follows them.
INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('contact_id', '', 2);
