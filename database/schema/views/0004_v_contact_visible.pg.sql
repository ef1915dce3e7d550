-- SPDX-License-Identifier: GPL-3.0-or-later
-- What an employee sees of a contact, in one place for every contact read: one row per contact and
-- viewer (each employee by the upper-cased GUID, and the empty employee, who owns nothing).
--   seen 2: the creator or the employee in charge: the whole row, every right;
--   seen 1: a holder of a view right: the column groups those rights open;
--   seen 0: anyone else: the number and the name only; searches leave such contacts out.
-- The view rights held are bits: 1 "con.info.view", 2 "con.con.view", 4 "con.rem.view", 8
-- "con.linkman.view", and 16 when "con.info.view" comes from a sharing entry. A contact without
-- sharing entries (most of them) takes its rights from share_level and share_content alone; one whose
-- entries deny nothing reads what each granting entry of the viewer's users gives from
-- s_contact_res_mask; one with a denial takes the long way, the rights tree searched against its
-- denials.
-- The rights of each row are worked out once in the LATERAL subquery (OFFSET 0 keeps PostgreSQL from
-- copying its expressions into every column that reads them); the reader's conditions on the viewer
-- and the contact reach d_emp and d_contact.
CREATE VIEW v_contact_visible AS
SELECT v.viewer_guid,
    CASE WHEN b.owner = 1 THEN 2 WHEN (b.bits & 15) <> 0 THEN 1 ELSE 0 END AS seen,
    k._guid_,
    k.contact_id,
    k.display_name,
    CASE WHEN (b.bits & 1) <> 0 THEN k.create_emp_guid END AS create_emp_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN k.charge_emp_guid END AS charge_emp_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN k.share_level END AS share_level,
    CASE WHEN (b.bits & 1) <> 0 THEN k.share_content END AS share_content,
    CASE WHEN (b.bits & 15) <> 0 THEN k.company_flag END AS company_flag,
    CASE WHEN (b.bits & 1) <> 0 THEN k.contact_type END AS contact_type,
    CASE WHEN (b.bits & 1) <> 0 THEN k.customer_flag END AS customer_flag,
    CASE WHEN (b.bits & 1) <> 0 THEN k.company_category END AS company_category,
    CASE WHEN (b.bits & 1) <> 0 THEN k.first_name END AS first_name,
    CASE WHEN (b.bits & 1) <> 0 THEN k.last_name END AS last_name,
    CASE WHEN (b.bits & 1) <> 0 THEN k.initials_name END AS initials_name,
    CASE WHEN (b.bits & 1) <> 0 THEN k.title END AS title,
    CASE WHEN (b.bits & 1) <> 0 THEN k.juridical_person_guid END AS juridical_person_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN k.juridical_person END AS juridical_person,
    CASE WHEN (b.bits & 1) <> 0 THEN k.birthday END AS birthday,
    CASE WHEN (b.bits & 1) <> 0 THEN k.nation END AS nation,
    CASE WHEN (b.bits & 1) <> 0 THEN k.nationality END AS nationality,
    CASE WHEN (b.bits & 1) <> 0 THEN k.acct_bank END AS acct_bank,
    CASE WHEN (b.bits & 1) <> 0 THEN k.acct_name END AS acct_name,
    CASE WHEN (b.bits & 1) <> 0 THEN k.acct_no END AS acct_no,
    CASE WHEN (b.bits & 1) <> 0 THEN k.logo_guid END AS logo_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN k._create_time_ END AS _create_time_,
    CASE WHEN (b.bits & 1) <> 0 THEN k.update_time END AS update_time,
    CASE WHEN (b.bits & 2) <> 0 THEN k.tel_h END AS tel_h,
    CASE WHEN (b.bits & 2) <> 0 THEN k.tel_o END AS tel_o,
    CASE WHEN (b.bits & 2) <> 0 THEN k.tel_m END AS tel_m,
    CASE WHEN (b.bits & 2) <> 0 THEN k.tel_f END AS tel_f,
    CASE WHEN (b.bits & 2) <> 0 THEN k.email END AS email,
    CASE WHEN (b.bits & 2) <> 0 THEN k.website END AS website,
    CASE WHEN (b.bits & 2) <> 0 THEN k.a_country END AS a_country,
    CASE WHEN (b.bits & 2) <> 0 THEN k.a_province END AS a_province,
    CASE WHEN (b.bits & 2) <> 0 THEN k.a_city END AS a_city,
    CASE WHEN (b.bits & 2) <> 0 THEN k.a_street END AS a_street,
    CASE WHEN (b.bits & 2) <> 0 THEN k.address END AS address,
    CASE WHEN (b.bits & 2) <> 0 THEN k.zipcode END AS zipcode,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.gender WHEN (b.bits & 15) <> 0 THEN 0 END AS gender,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.spouse_name END AS spouse_name,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.idcard_type WHEN (b.bits & 15) <> 0 THEN 0 END AS idcard_type,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.idcard_no END AS idcard_no,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.company_guid END AS company_guid,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.company_name END AS company_name,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.job_title END AS job_title,
    CASE WHEN (b.bits & 4) <> 0 THEN k.remark END AS remark
FROM (SELECT e._guid_ AS viewer_guid FROM d_emp e UNION ALL SELECT CAST('' AS VARCHAR(38))) v
CROSS JOIN d_contact k
CROSS JOIN LATERAL (SELECT
        CASE WHEN v.viewer_guid <> '' AND (k.create_emp_guid = v.viewer_guid OR k.charge_emp_guid = v.viewer_guid) THEN 1 ELSE 0 END AS owner,
        CASE WHEN v.viewer_guid = '' THEN
        CASE WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2 AND s.access_type = 0)
          THEN CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END
        ELSE CASE WHEN (k.share_level = 1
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
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 8 ELSE 0 END END
        ELSE CASE WHEN k.create_emp_guid = v.viewer_guid OR k.charge_emp_guid = v.viewer_guid THEN 15
        WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2)
          THEN CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END
        WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2 AND s.access_type = 0)
          THEN (CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END)
            | (SELECT COALESCE(MAX(x.mask & 1), 0) + COALESCE(MAX(x.mask & 2), 0) + COALESCE(MAX(x.mask & 4), 0)
                + COALESCE(MAX(x.mask & 8), 0) + COALESCE(MAX(x.mask & 16), 0)
            FROM d_access_res a
            JOIN s_contact_res_mask x ON x.node_guid = a.res_func_guid
            WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
              AND EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = v.viewer_guid
                AND (a.user_guid = u._guid_ OR a.role_guid = u.role_guid OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')))
        ELSE CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = v.viewer_guid
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = v.viewer_guid)) p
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
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = v.viewer_guid
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = v.viewer_guid)) p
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
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = v.viewer_guid
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = v.viewer_guid)) p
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
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = v.viewer_guid
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = v.viewer_guid)) p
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
           + CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = v.viewer_guid
                 UNION ALL
                 SELECT NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = v.viewer_guid)) p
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
                         AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 16 ELSE 0 END END END AS bits
    OFFSET 0) b;
