-- SPDX-License-Identifier: GPL-3.0-or-later
-- The rights on a case, the one rule for "pco.AccValidateRes" type 1:
--   - the case's lead lawyer (charge_emp_guid) and its creator (create_emp_guid) hold every right;
--   - employees named on the case as lawyers or assistants (d_case_contact types 1 to 3) hold the
--     view rights;
--   - sharing entries (d_access_res, res_type 1) for the user, the user's role or all users
--     ("{00000000-0000-0000-0000-000000000002}") grant their right and every right below it, unless
--     an entry for the same person denies (access_type 0) that right or one above it.
-- A person is a user (with the employee behind it, when there is one) or an employee without a user.
-- A filed case (status 50) gives the view rights only, whoever holds it, until it is restored.
--
-- Each way to a right is an arm of its own over base tables, joined on plain columns as stored, so that
-- a condition on case_guid, emp_guid, user_guid or res_uid reaches an index in every arm: no OR in a
-- join, no UNION that must be built whole before it is filtered, no view inside the view. The arms may
-- answer a row twice (the lead who also created the case); callers ask EXISTS or count > 0.
CREATE VIEW v_case_right AS
-- the lead lawyer and the creator, as users and as employees without a user
SELECT c._guid_ AS case_guid, u._guid_ AS user_guid, c.charge_emp_guid AS emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END AS view_flag
FROM d_case c
JOIN s_user u ON u.emp_guid = c.charge_emp_guid
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND (c.case_status <> 50 OR substr(f.res_uid, length(f.res_uid) - 4) = '.view')
UNION ALL
SELECT c._guid_, CAST(NULL AS VARCHAR(38)), c.charge_emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END
FROM d_case c
JOIN d_emp e ON e._guid_ = c.charge_emp_guid
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND (c.case_status <> 50 OR substr(f.res_uid, length(f.res_uid) - 4) = '.view')
WHERE NOT EXISTS (SELECT 1 FROM s_user x WHERE x.emp_guid = e._guid_)
UNION ALL
SELECT c._guid_, u._guid_, c.create_emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END
FROM d_case c
JOIN s_user u ON u.emp_guid = c.create_emp_guid
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND (c.case_status <> 50 OR substr(f.res_uid, length(f.res_uid) - 4) = '.view')
UNION ALL
SELECT c._guid_, CAST(NULL AS VARCHAR(38)), c.create_emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END
FROM d_case c
JOIN d_emp e ON e._guid_ = c.create_emp_guid
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND (c.case_status <> 50 OR substr(f.res_uid, length(f.res_uid) - 4) = '.view')
WHERE NOT EXISTS (SELECT 1 FROM s_user x WHERE x.emp_guid = e._guid_)
-- the lawyers and assistants named on the case: the view rights
UNION ALL
SELECT cc.case_guid, u._guid_, cc.emp_guid, f.res_uid, 1
FROM d_case_contact cc
JOIN s_user u ON u.emp_guid = cc.emp_guid
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND substr(f.res_uid, length(f.res_uid) - 4) = '.view'
WHERE cc.case_contact_type IN (1, 2, 3)
UNION ALL
SELECT cc.case_guid, CAST(NULL AS VARCHAR(38)), cc.emp_guid, f.res_uid, 1
FROM d_case_contact cc
JOIN d_emp e ON e._guid_ = cc.emp_guid
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND substr(f.res_uid, length(f.res_uid) - 4) = '.view'
WHERE cc.case_contact_type IN (1, 2, 3)
    AND NOT EXISTS (SELECT 1 FROM s_user x WHERE x.emp_guid = e._guid_)
-- sharing entries for the user, for the user's role and for all users
UNION ALL
SELECT a.res_guid, u._guid_, u.emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END
FROM d_access_res a
JOIN s_user u ON u._guid_ = a.user_guid
JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 1
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
WHERE a.res_type = 1 AND a.access_type <> 0
    AND (substr(f.res_uid, length(f.res_uid) - 4) = '.view'
        OR NOT EXISTS (SELECT 1 FROM d_case x WHERE x._guid_ = a.res_guid AND x.case_status = 50))
    AND NOT EXISTS (SELECT 1 FROM d_access_res d
        JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 1
        WHERE d.res_guid = a.res_guid AND d.res_type = 1 AND d.access_type = 0
            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
            AND (d.user_guid = u._guid_ OR d.role_guid = u.role_guid
                 OR d.user_guid = '{00000000-0000-0000-0000-000000000002}'
                 OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))
UNION ALL
SELECT a.res_guid, u._guid_, u.emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END
FROM d_access_res a
JOIN s_user u ON u.role_guid = a.role_guid
JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 1
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
WHERE a.res_type = 1 AND a.access_type <> 0
    AND (substr(f.res_uid, length(f.res_uid) - 4) = '.view'
        OR NOT EXISTS (SELECT 1 FROM d_case x WHERE x._guid_ = a.res_guid AND x.case_status = 50))
    AND NOT EXISTS (SELECT 1 FROM d_access_res d
        JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 1
        WHERE d.res_guid = a.res_guid AND d.res_type = 1 AND d.access_type = 0
            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
            AND (d.user_guid = u._guid_ OR d.role_guid = u.role_guid
                 OR d.user_guid = '{00000000-0000-0000-0000-000000000002}'
                 OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))
UNION ALL
SELECT a.res_guid, u._guid_, u.emp_guid, f.res_uid,
    CASE WHEN substr(f.res_uid, length(f.res_uid) - 4) = '.view' THEN 1 ELSE 0 END
FROM d_access_res a
JOIN s_user u ON a.user_guid = '{00000000-0000-0000-0000-000000000002}'
    OR a.role_guid = '{00000000-0000-0000-0000-000000000002}'
JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 1
JOIN s_sys_res_func f ON f._type_ = 1 AND f.res_uid IS NOT NULL
    AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
WHERE a.res_type = 1 AND a.access_type <> 0
    AND (substr(f.res_uid, length(f.res_uid) - 4) = '.view'
        OR NOT EXISTS (SELECT 1 FROM d_case x WHERE x._guid_ = a.res_guid AND x.case_status = 50))
    AND NOT EXISTS (SELECT 1 FROM d_access_res d
        JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 1
        WHERE d.res_guid = a.res_guid AND d.res_type = 1 AND d.access_type = 0
            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
            AND (d.user_guid = u._guid_ OR d.role_guid = u.role_guid
                 OR d.user_guid = '{00000000-0000-0000-0000-000000000002}'
                 OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'));
