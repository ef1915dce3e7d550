-- SPDX-License-Identifier: GPL-3.0-or-later
-- What an employee sees of a contact, in one place for every contact read: one row per contact and
-- viewer (each employee by the upper-cased GUID, and the empty employee, who owns nothing).
--   seen 2: the creator or the employee in charge: the whole row, every right;
--   seen 1: a holder of a view right: the column groups those rights open;
--   seen 0: anyone else: the number and the name only; searches leave such contacts out.
-- Laid out so that SQLite flattens it into its readers: a reader that names its contacts (a search's
-- candidates, a list's linked persons) reaches each by index instead of working out the viewer's whole
-- list. The rights of a row are worked out once, as the key into s_contact_sight, and the columns read
-- that row's flags. A contact whose sharing entries deny nothing takes the short way: the rights shared
-- to all and the view rights each granting entry of the viewer's users reaches, read from
-- s_contact_res_mask; a contact with a denial takes the long way, each view right searched through the
-- rights tree against its denials.
CREATE VIEW v_contact_visible AS
SELECT e._guid_ AS viewer_guid,
    vs.seen,
    k._guid_,
    k.contact_id,
    k.display_name,
    CASE WHEN vs.info = 1 THEN k.create_emp_guid END AS create_emp_guid,
    CASE WHEN vs.info = 1 THEN k.charge_emp_guid END AS charge_emp_guid,
    CASE WHEN vs.info = 1 THEN k.share_level END AS share_level,
    CASE WHEN vs.info = 1 THEN k.share_content END AS share_content,
    CASE WHEN vs.anyright = 1 THEN k.company_flag END AS company_flag,
    CASE WHEN vs.info = 1 THEN k.contact_type END AS contact_type,
    CASE WHEN vs.info = 1 THEN k.customer_flag END AS customer_flag,
    CASE WHEN vs.info = 1 THEN k.company_category END AS company_category,
    CASE WHEN vs.info = 1 THEN k.first_name END AS first_name,
    CASE WHEN vs.info = 1 THEN k.last_name END AS last_name,
    CASE WHEN vs.info = 1 THEN k.initials_name END AS initials_name,
    CASE WHEN vs.info = 1 THEN k.title END AS title,
    CASE WHEN vs.info = 1 THEN k.juridical_person_guid END AS juridical_person_guid,
    CASE WHEN vs.info = 1 THEN k.juridical_person END AS juridical_person,
    CASE WHEN vs.info = 1 THEN k.birthday END AS birthday,
    CASE WHEN vs.info = 1 THEN k.nation END AS nation,
    CASE WHEN vs.info = 1 THEN k.nationality END AS nationality,
    CASE WHEN vs.info = 1 THEN k.acct_bank END AS acct_bank,
    CASE WHEN vs.info = 1 THEN k.acct_name END AS acct_name,
    CASE WHEN vs.info = 1 THEN k.acct_no END AS acct_no,
    CASE WHEN vs.info = 1 THEN k.logo_guid END AS logo_guid,
    CASE WHEN vs.info = 1 THEN k._create_time_ END AS _create_time_,
    CASE WHEN vs.info = 1 THEN k.update_time END AS update_time,
    CASE WHEN vs.con = 1 THEN k.tel_h END AS tel_h,
    CASE WHEN vs.con = 1 THEN k.tel_o END AS tel_o,
    CASE WHEN vs.con = 1 THEN k.tel_m END AS tel_m,
    CASE WHEN vs.con = 1 THEN k.tel_f END AS tel_f,
    CASE WHEN vs.con = 1 THEN k.email END AS email,
    CASE WHEN vs.con = 1 THEN k.website END AS website,
    CASE WHEN vs.con = 1 THEN k.a_country END AS a_country,
    CASE WHEN vs.con = 1 THEN k.a_province END AS a_province,
    CASE WHEN vs.con = 1 THEN k.a_city END AS a_city,
    CASE WHEN vs.con = 1 THEN k.a_street END AS a_street,
    CASE WHEN vs.con = 1 THEN k.address END AS address,
    CASE WHEN vs.con = 1 THEN k.zipcode END AS zipcode,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.gender WHEN vs.anyright = 1 THEN 0 END AS gender,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.spouse_name END AS spouse_name,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.idcard_type WHEN vs.anyright = 1 THEN 0 END AS idcard_type,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.idcard_no END AS idcard_no,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.company_guid END AS company_guid,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.company_name END AS company_name,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.job_title END AS job_title,
    CASE WHEN vs.rem = 1 THEN k.remark END AS remark
FROM d_emp e CROSS JOIN d_contact k
CROSS JOIN s_contact_sight vs ON vs.code = CASE WHEN k.create_emp_guid = e._guid_ OR k.charge_emp_guid = e._guid_ THEN 47
        WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2)
          THEN CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END
        WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2 AND s.access_type = 0)
          THEN (CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END)
            | (SELECT COALESCE(MAX(x.mask & 1), 0) + COALESCE(MAX(x.mask & 2), 0) + COALESCE(MAX(x.mask & 4), 0)
                + COALESCE(MAX(x.mask & 8), 0) + COALESCE(MAX(x.mask & 16), 0)
            FROM d_access_res a
            JOIN s_contact_res_mask x ON x.node_guid = a.res_func_guid
            WHERE a.res_guid = k._guid_ AND a.res_type = 2 AND a.access_type <> 0
              AND EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_
                AND (a.user_guid = u._guid_ OR a.role_guid = u.role_guid OR a.user_guid = '{00000000-0000-0000-0000-000000000002}' OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')))
        ELSE CASE WHEN EXISTS (SELECT 1 FROM (SELECT u._guid_ AS user_guid, u.role_guid FROM s_user u WHERE u.emp_guid = e._guid_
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
                         AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 16 ELSE 0 END END
UNION ALL
SELECT CAST('' AS VARCHAR(38)) AS viewer_guid,
    vs.seen,
    k._guid_,
    k.contact_id,
    k.display_name,
    CASE WHEN vs.info = 1 THEN k.create_emp_guid END AS create_emp_guid,
    CASE WHEN vs.info = 1 THEN k.charge_emp_guid END AS charge_emp_guid,
    CASE WHEN vs.info = 1 THEN k.share_level END AS share_level,
    CASE WHEN vs.info = 1 THEN k.share_content END AS share_content,
    CASE WHEN vs.anyright = 1 THEN k.company_flag END AS company_flag,
    CASE WHEN vs.info = 1 THEN k.contact_type END AS contact_type,
    CASE WHEN vs.info = 1 THEN k.customer_flag END AS customer_flag,
    CASE WHEN vs.info = 1 THEN k.company_category END AS company_category,
    CASE WHEN vs.info = 1 THEN k.first_name END AS first_name,
    CASE WHEN vs.info = 1 THEN k.last_name END AS last_name,
    CASE WHEN vs.info = 1 THEN k.initials_name END AS initials_name,
    CASE WHEN vs.info = 1 THEN k.title END AS title,
    CASE WHEN vs.info = 1 THEN k.juridical_person_guid END AS juridical_person_guid,
    CASE WHEN vs.info = 1 THEN k.juridical_person END AS juridical_person,
    CASE WHEN vs.info = 1 THEN k.birthday END AS birthday,
    CASE WHEN vs.info = 1 THEN k.nation END AS nation,
    CASE WHEN vs.info = 1 THEN k.nationality END AS nationality,
    CASE WHEN vs.info = 1 THEN k.acct_bank END AS acct_bank,
    CASE WHEN vs.info = 1 THEN k.acct_name END AS acct_name,
    CASE WHEN vs.info = 1 THEN k.acct_no END AS acct_no,
    CASE WHEN vs.info = 1 THEN k.logo_guid END AS logo_guid,
    CASE WHEN vs.info = 1 THEN k._create_time_ END AS _create_time_,
    CASE WHEN vs.info = 1 THEN k.update_time END AS update_time,
    CASE WHEN vs.con = 1 THEN k.tel_h END AS tel_h,
    CASE WHEN vs.con = 1 THEN k.tel_o END AS tel_o,
    CASE WHEN vs.con = 1 THEN k.tel_m END AS tel_m,
    CASE WHEN vs.con = 1 THEN k.tel_f END AS tel_f,
    CASE WHEN vs.con = 1 THEN k.email END AS email,
    CASE WHEN vs.con = 1 THEN k.website END AS website,
    CASE WHEN vs.con = 1 THEN k.a_country END AS a_country,
    CASE WHEN vs.con = 1 THEN k.a_province END AS a_province,
    CASE WHEN vs.con = 1 THEN k.a_city END AS a_city,
    CASE WHEN vs.con = 1 THEN k.a_street END AS a_street,
    CASE WHEN vs.con = 1 THEN k.address END AS address,
    CASE WHEN vs.con = 1 THEN k.zipcode END AS zipcode,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.gender WHEN vs.anyright = 1 THEN 0 END AS gender,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.spouse_name END AS spouse_name,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.idcard_type WHEN vs.anyright = 1 THEN 0 END AS idcard_type,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.idcard_no END AS idcard_no,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.company_guid END AS company_guid,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.company_name END AS company_name,
    CASE WHEN (vs.privy = 1
        OR (vs.info = 1 AND k.share_level = 1 AND (k.share_content & 2) <> 0)) THEN k.job_title END AS job_title,
    CASE WHEN vs.rem = 1 THEN k.remark END AS remark
FROM d_contact k
CROSS JOIN s_contact_sight vs ON vs.code = CASE WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2 AND s.access_type = 0)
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
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 8 ELSE 0 END END;
