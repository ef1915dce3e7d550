-- SPDX-License-Identifier: GPL-3.0-or-later
-- The long way of the contact rule: the rule's key into s_contact_sight for a viewer who neither
-- created the contact nor is in charge of it, each view right searched through the rights tree
-- against the contact's denials. The card asks it only of a contact with a denial; the short ways stay
-- in the card's statement.
CREATE VIEW v_contact_sight_long AS
SELECT e._guid_ AS viewer_guid, k._guid_,
    CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = e._guid_
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
              WHERE (k.share_level = 1
               AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.info.view'
                 AND NOT EXISTS (SELECT 1 FROM d_access_res d
                     JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                     WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                       AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                       AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))
                 OR (p.user_guid IS NOT NULL AND EXISTS (SELECT 1 FROM d_access_res a
                    JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 2
                    JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
                      AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
                    JOIN s_sys_res_func r ON r._type_ = 2 AND r.res_uid = 'con.info.view'
                      AND substr(f.path_str, 1, length(r.path_str)) = r.path_str
                    WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
                      AND (a.user_guid = p.user_guid OR a.role_guid = p.role_guid
                           OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')
                      AND NOT EXISTS (SELECT 1 FROM d_access_res d
                          JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                          WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
                            AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 1 ELSE 0 END
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = e._guid_
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
              WHERE (k.share_level = 1 AND (k.share_content & 1) <> 0
               AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.con.view'
                 AND NOT EXISTS (SELECT 1 FROM d_access_res d
                     JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                     WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                       AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                       AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))
                 OR (p.user_guid IS NOT NULL AND EXISTS (SELECT 1 FROM d_access_res a
                    JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 2
                    JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
                      AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
                    JOIN s_sys_res_func r ON r._type_ = 2 AND r.res_uid = 'con.con.view'
                      AND substr(f.path_str, 1, length(r.path_str)) = r.path_str
                    WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
                      AND (a.user_guid = p.user_guid OR a.role_guid = p.role_guid
                           OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')
                      AND NOT EXISTS (SELECT 1 FROM d_access_res d
                          JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                          WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
                            AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 2 ELSE 0 END
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = e._guid_
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
              WHERE (k.share_level = 1 AND (k.share_content & 4) <> 0
               AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.rem.view'
                 AND NOT EXISTS (SELECT 1 FROM d_access_res d
                     JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                     WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                       AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                       AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))
                 OR (p.user_guid IS NOT NULL AND EXISTS (SELECT 1 FROM d_access_res a
                    JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 2
                    JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
                      AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
                    JOIN s_sys_res_func r ON r._type_ = 2 AND r.res_uid = 'con.rem.view'
                      AND substr(f.path_str, 1, length(r.path_str)) = r.path_str
                    WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
                      AND (a.user_guid = p.user_guid OR a.role_guid = p.role_guid
                           OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')
                      AND NOT EXISTS (SELECT 1 FROM d_access_res d
                          JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                          WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
                            AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 4 ELSE 0 END
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = e._guid_
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
              WHERE (k.share_level = 1 AND (k.share_content & 1) <> 0
               AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.linkman.view'
                 AND NOT EXISTS (SELECT 1 FROM d_access_res d
                     JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                     WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                       AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                       AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))
                 OR (p.user_guid IS NOT NULL AND EXISTS (SELECT 1 FROM d_access_res a
                    JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 2
                    JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
                      AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
                    JOIN s_sys_res_func r ON r._type_ = 2 AND r.res_uid = 'con.linkman.view'
                      AND substr(f.path_str, 1, length(r.path_str)) = r.path_str
                    WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
                      AND (a.user_guid = p.user_guid OR a.role_guid = p.role_guid
                           OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')
                      AND NOT EXISTS (SELECT 1 FROM d_access_res d
                          JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                          WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                            AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
                            AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 8 ELSE 0 END
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = e._guid_
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)) p
              WHERE (p.user_guid IS NOT NULL AND EXISTS (SELECT 1 FROM d_access_res a
                 JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 2
                 JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
                   AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
                 JOIN s_sys_res_func r ON r._type_ = 2 AND r.res_uid = 'con.info.view'
                   AND substr(f.path_str, 1, length(r.path_str)) = r.path_str
                 WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
                   AND (a.user_guid = p.user_guid OR a.role_guid = p.role_guid
                        OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')
                   AND NOT EXISTS (SELECT 1 FROM d_access_res d
                       JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                       WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                         AND substr(f.path_str, 1, length(dg.path_str)) = dg.path_str
                         AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 16 ELSE 0 END AS code
FROM d_emp e CROSS JOIN d_contact k
UNION ALL
SELECT CAST('' AS VARCHAR(38)) AS viewer_guid, k._guid_,
    CASE WHEN (k.share_level = 1
            AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.info.view'
              AND NOT EXISTS (SELECT 1 FROM d_access_res d
                  JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                  WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                    AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 1 ELSE 0 END
           + CASE WHEN (k.share_level = 1 AND (k.share_content & 1) <> 0
            AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.con.view'
              AND NOT EXISTS (SELECT 1 FROM d_access_res d
                  JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                  WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                    AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 2 ELSE 0 END
           + CASE WHEN (k.share_level = 1 AND (k.share_content & 4) <> 0
            AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.rem.view'
              AND NOT EXISTS (SELECT 1 FROM d_access_res d
                  JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                  WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                    AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 4 ELSE 0 END
           + CASE WHEN (k.share_level = 1 AND (k.share_content & 1) <> 0
            AND EXISTS (SELECT 1 FROM s_sys_res_func r WHERE r._type_ = 2 AND r.res_uid = 'con.linkman.view'
              AND NOT EXISTS (SELECT 1 FROM d_access_res d
                  JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
                  WHERE d.res_guid = k._guid_ AND d.res_type = 2 AND d.access_type = 0
                    AND substr(r.path_str, 1, length(dg.path_str)) = dg.path_str
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 8 ELSE 0 END AS code
FROM d_contact k;
