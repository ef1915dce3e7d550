-- SPDX-License-Identifier: GPL-3.0-or-later
-- Rights on one case: the keys of "pco.AccValidateRes" (type 1) and the one rule that decides them.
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

-- One row per right a person holds on a case: case_guid, user_guid (NULL for an employee without a
-- user), emp_guid (NULL for a user without an employee), res_uid (the lower-case key) and view_flag
-- (1 for the view rights, the keys ending in ".view").
--   - the case's lead lawyer (charge_emp_guid) and its creator (create_emp_guid) hold every right;
--   - employees named on the case as lawyers or assistants (d_case_contact types 1 to 3) hold the
--     view rights;
--   - sharing entries (d_access_res, res_type 1) for the user, the user's role or all users
--     ("{00000000-0000-0000-0000-000000000002}") grant their right and every right below it, unless
--     an entry for the same person denies (access_type 0) that right or one above it.
CREATE VIEW v_case_right AS
SELECT x.case_guid, x.user_guid, x.emp_guid, x.res_uid,
    CASE WHEN substr(x.res_uid, length(x.res_uid) - 4) = '.view' THEN 1 ELSE 0 END AS view_flag
FROM (
    SELECT c._guid_ AS case_guid, p.user_guid, p.emp_guid, f.res_uid
    FROM d_case c
    JOIN (SELECT u._guid_ AS user_guid, u.emp_guid FROM s_user u
          UNION ALL
          SELECT NULL, e._guid_ FROM d_emp e WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
      ON p.emp_guid = c.charge_emp_guid OR p.emp_guid = c.create_emp_guid
    JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    UNION
    SELECT cc.case_guid, p.user_guid, p.emp_guid, f.res_uid
    FROM d_case_contact cc
    JOIN (SELECT u._guid_ AS user_guid, u.emp_guid FROM s_user u
          UNION ALL
          SELECT NULL, e._guid_ FROM d_emp e WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
      ON p.emp_guid = cc.emp_guid
    JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
      AND substr(f.res_uid, length(f.res_uid) - 4) = '.view'
    WHERE cc.case_contact_type IN (1, 2, 3)
    UNION
    SELECT a.res_guid AS case_guid, u._guid_ AS user_guid, u.emp_guid, f.res_uid
    FROM d_access_res a
    JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 1
    JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
      AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
    JOIN s_user u ON u._guid_ = a.user_guid OR u.role_guid = a.role_guid
      OR a.user_guid = '{00000000-0000-0000-0000-000000000002}'
      OR a.role_guid = '{00000000-0000-0000-0000-000000000002}'
    WHERE a.res_type = 1 AND a.access_type <> 0
      AND NOT EXISTS (SELECT 1 FROM d_access_res d
          JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 1
          WHERE d.res_guid = a.res_guid AND d.res_type = 1 AND d.access_type = 0
            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
            AND (d.user_guid = u._guid_ OR d.role_guid = u.role_guid
                 OR d.user_guid = '{00000000-0000-0000-0000-000000000002}'
                 OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))
) x;
