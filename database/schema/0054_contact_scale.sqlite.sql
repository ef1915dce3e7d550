-- SPDX-License-Identifier: GPL-3.0-or-later
-- What an employee sees of a contact, as schema 0024 decides it (the same rows and columns), worked
-- out from the tables for each viewer and contact without a join with every employee:
--   owner: the creator or the employee in charge (seen 2, every right);
--   bits: the view rights held, 1 "con.info.view", 2 "con.con.view", 4 "con.rem.view", 8
--     "con.linkman.view", and 16 when "con.info.view" comes from a sharing entry. A contact without
--     sharing entries (most of them) takes its rights from share_level and share_content alone; one
--     with entries asks them for the viewer's users (or, for an employee without a user and for the
--     empty employee, the person without a user or role), denials included.
-- The rights of each row are worked out once in the compound below and its columns read from there:
-- SQLite keeps a compound that stands before a join whole (it does not copy its expressions into
-- every column that reads them) and pushes the reader's conditions into both halves.
CREATE VIEW v_contact_visible AS
SELECT b.viewer_guid,
    CASE WHEN b.owner = 1 THEN 2 WHEN (b.bits & 15) <> 0 THEN 1 ELSE 0 END AS seen,
    b._guid_,
    b.contact_id,
    b.display_name,
    CASE WHEN (b.bits & 1) <> 0 THEN b.create_emp_guid END AS create_emp_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN b.charge_emp_guid END AS charge_emp_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN b.share_level END AS share_level,
    CASE WHEN (b.bits & 1) <> 0 THEN b.share_content END AS share_content,
    CASE WHEN (b.bits & 15) <> 0 THEN b.company_flag END AS company_flag,
    CASE WHEN (b.bits & 1) <> 0 THEN b.contact_type END AS contact_type,
    CASE WHEN (b.bits & 1) <> 0 THEN b.customer_flag END AS customer_flag,
    CASE WHEN (b.bits & 1) <> 0 THEN b.company_category END AS company_category,
    CASE WHEN (b.bits & 1) <> 0 THEN b.first_name END AS first_name,
    CASE WHEN (b.bits & 1) <> 0 THEN b.last_name END AS last_name,
    CASE WHEN (b.bits & 1) <> 0 THEN b.initials_name END AS initials_name,
    CASE WHEN (b.bits & 1) <> 0 THEN b.title END AS title,
    CASE WHEN (b.bits & 1) <> 0 THEN b.juridical_person_guid END AS juridical_person_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN b.juridical_person END AS juridical_person,
    CASE WHEN (b.bits & 1) <> 0 THEN b.birthday END AS birthday,
    CASE WHEN (b.bits & 1) <> 0 THEN b.nation END AS nation,
    CASE WHEN (b.bits & 1) <> 0 THEN b.nationality END AS nationality,
    CASE WHEN (b.bits & 1) <> 0 THEN b.acct_bank END AS acct_bank,
    CASE WHEN (b.bits & 1) <> 0 THEN b.acct_name END AS acct_name,
    CASE WHEN (b.bits & 1) <> 0 THEN b.acct_no END AS acct_no,
    CASE WHEN (b.bits & 1) <> 0 THEN b.logo_guid END AS logo_guid,
    CASE WHEN (b.bits & 1) <> 0 THEN b._create_time_ END AS _create_time_,
    CASE WHEN (b.bits & 1) <> 0 THEN b.update_time END AS update_time,
    CASE WHEN (b.bits & 2) <> 0 THEN b.tel_h END AS tel_h,
    CASE WHEN (b.bits & 2) <> 0 THEN b.tel_o END AS tel_o,
    CASE WHEN (b.bits & 2) <> 0 THEN b.tel_m END AS tel_m,
    CASE WHEN (b.bits & 2) <> 0 THEN b.tel_f END AS tel_f,
    CASE WHEN (b.bits & 2) <> 0 THEN b.email END AS email,
    CASE WHEN (b.bits & 2) <> 0 THEN b.website END AS website,
    CASE WHEN (b.bits & 2) <> 0 THEN b.a_country END AS a_country,
    CASE WHEN (b.bits & 2) <> 0 THEN b.a_province END AS a_province,
    CASE WHEN (b.bits & 2) <> 0 THEN b.a_city END AS a_city,
    CASE WHEN (b.bits & 2) <> 0 THEN b.a_street END AS a_street,
    CASE WHEN (b.bits & 2) <> 0 THEN b.address END AS address,
    CASE WHEN (b.bits & 2) <> 0 THEN b.zipcode END AS zipcode,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.gender WHEN (b.bits & 15) <> 0 THEN 0 END AS gender,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.spouse_name END AS spouse_name,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.idcard_type WHEN (b.bits & 15) <> 0 THEN 0 END AS idcard_type,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.idcard_no END AS idcard_no,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.company_guid END AS company_guid,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.company_name END AS company_name,
    CASE WHEN (b.bits & 1) <> 0 AND (b.owner = 1 OR (b.bits & 16) <> 0
        OR (b.share_level = 1 AND (b.share_content & 2) <> 0)) THEN b.job_title END AS job_title,
    CASE WHEN (b.bits & 4) <> 0 THEN b.remark END AS remark
FROM (
    SELECT e._guid_ AS viewer_guid,
        CASE WHEN k.create_emp_guid = e._guid_ OR k.charge_emp_guid = e._guid_ THEN 1 ELSE 0 END AS owner,
        CASE WHEN k.create_emp_guid = e._guid_ OR k.charge_emp_guid = e._guid_ THEN 15
        WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2)
          THEN CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END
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
                         AND (d.user_guid = p.user_guid OR d.role_guid = p.role_guid OR d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'))))) THEN 16 ELSE 0 END END AS bits,
        k._guid_, k.contact_id, k.display_name, k.create_emp_guid, k.charge_emp_guid, k.share_level, k.share_content, k.company_flag, k.contact_type, k.customer_flag, k.company_category, k.first_name, k.last_name, k.initials_name, k.title, k.juridical_person_guid, k.juridical_person, k.birthday, k.nation, k.nationality, k.acct_bank, k.acct_name, k.acct_no, k.logo_guid, k._create_time_, k.update_time, k.tel_h, k.tel_o, k.tel_m, k.tel_f, k.email, k.website, k.a_country, k.a_province, k.a_city, k.a_street, k.address, k.zipcode, k.gender, k.spouse_name, k.idcard_type, k.idcard_no, k.company_guid, k.company_name, k.job_title, k.remark
    FROM d_emp e CROSS JOIN d_contact k
    UNION ALL
    SELECT '', 0,
        CASE WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2)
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
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 8 ELSE 0 END END,
        k._guid_, k.contact_id, k.display_name, k.create_emp_guid, k.charge_emp_guid, k.share_level, k.share_content, k.company_flag, k.contact_type, k.customer_flag, k.company_category, k.first_name, k.last_name, k.initials_name, k.title, k.juridical_person_guid, k.juridical_person, k.birthday, k.nation, k.nationality, k.acct_bank, k.acct_name, k.acct_no, k.logo_guid, k._create_time_, k.update_time, k.tel_h, k.tel_o, k.tel_m, k.tel_f, k.email, k.website, k.a_country, k.a_province, k.a_city, k.a_street, k.address, k.zipcode, k.gender, k.spouse_name, k.idcard_type, k.idcard_no, k.company_guid, k.company_name, k.job_title, k.remark
    FROM d_contact k
) b
CROSS JOIN d_contact c WHERE c._guid_ = b._guid_;

CREATE VIEW v_contact_list AS
SELECT v.viewer_guid, v.seen, v._guid_,
    CASE WHEN v.seen > 0 THEN e._guid_ END AS emp_guid,
    v.create_emp_guid, v.charge_emp_guid, v.share_level, v.share_content, v.company_flag,
    v.company_flag AS icon_company_flag, v.display_name, v.contact_id, v.initials_name,
    CASE WHEN v.seen > 0 THEN e.emp_id END AS emp_id,
    CASE WHEN v.seen > 0 THEN e.emp_initials END AS emp_initials,
    CASE WHEN v.seen > 0 THEN e.emp_type END AS emp_type,
    v.contact_type, v.gender, v.customer_flag, v.company_name, v.job_title, v.tel_o, v.tel_f, v.tel_h,
    v.tel_m, v.email, v.website, v.address, v.zipcode, v.remark,
    CASE WHEN v.seen > 0 THEN m.emp_name END AS charge_emp_name,
    CASE WHEN e._guid_ IS NULL THEN 0 ELSE 1 END AS employee_flag
FROM v_contact_visible v
LEFT JOIN d_emp e ON e.contact_guid = v._guid_
LEFT JOIN d_emp m ON m._guid_ = v.charge_emp_guid;

-- Every write keeps the GUIDs of those tables upper case, whoever writes: a row written otherwise is
-- set right after (recursive triggers are off, so the UPDATE fires none of these again).

CREATE TRIGGER trg_d_contact_guid_ins AFTER INSERT ON d_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.juridical_person_guid <> upper(NEW.juridical_person_guid) OR NEW.logo_guid <> upper(NEW.logo_guid) BEGIN
    UPDATE d_contact SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid), company_guid = upper(company_guid), juridical_person_guid = upper(juridical_person_guid), logo_guid = upper(logo_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_guid_upd AFTER UPDATE OF _guid_, create_emp_guid, charge_emp_guid, company_guid, juridical_person_guid, logo_guid ON d_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.juridical_person_guid <> upper(NEW.juridical_person_guid) OR NEW.logo_guid <> upper(NEW.logo_guid) BEGIN
    UPDATE d_contact SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid), company_guid = upper(company_guid), juridical_person_guid = upper(juridical_person_guid), logo_guid = upper(logo_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_logo_guid_ins AFTER INSERT ON d_contact_logo WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE d_contact_logo SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_logo_guid_upd AFTER UPDATE OF _guid_ ON d_contact_logo WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE d_contact_logo SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_linkman_guid_ins AFTER INSERT ON d_contact_linkman WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_linkman SET _guid_ = upper(_guid_), company_guid = upper(company_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_linkman_guid_upd AFTER UPDATE OF _guid_, company_guid, contact_guid, emp_guid ON d_contact_linkman WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.company_guid <> upper(NEW.company_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_linkman SET _guid_ = upper(_guid_), company_guid = upper(company_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_guid_ins AFTER INSERT ON d_contact_group WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_group SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_guid_upd AFTER UPDATE OF _guid_, _pguid_, emp_guid ON d_contact_group WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_group SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_xref_guid_ins AFTER INSERT ON d_contact_group_xref WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.group_guid <> upper(NEW.group_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) BEGIN
    UPDATE d_contact_group_xref SET _guid_ = upper(_guid_), group_guid = upper(group_guid), contact_guid = upper(contact_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_group_xref_guid_upd AFTER UPDATE OF _guid_, group_guid, contact_guid ON d_contact_group_xref WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.group_guid <> upper(NEW.group_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) BEGIN
    UPDATE d_contact_group_xref SET _guid_ = upper(_guid_), group_guid = upper(group_guid), contact_guid = upper(contact_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_log_guid_ins AFTER INSERT ON d_contact_log WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_log SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_log_guid_upd AFTER UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_log WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_log SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_remind_cfg_guid_ins AFTER INSERT ON d_contact_remind_cfg WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_remind_cfg SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_contact_remind_cfg_guid_upd AFTER UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_remind_cfg WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_contact_remind_cfg SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_guid_ins AFTER INSERT ON d_emp WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.dept_guid <> upper(NEW.dept_guid) BEGIN
    UPDATE d_emp SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), dept_guid = upper(dept_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_guid_upd AFTER UPDATE OF _guid_, contact_guid, dept_guid ON d_emp WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.dept_guid <> upper(NEW.dept_guid) BEGIN
    UPDATE d_emp SET _guid_ = upper(_guid_), contact_guid = upper(contact_guid), dept_guid = upper(dept_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_hour_rate_guid_ins AFTER INSERT ON d_emp_hour_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_hour_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_hour_rate_guid_upd AFTER UPDATE OF emp_guid ON d_emp_hour_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_hour_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_commission_rate_guid_ins AFTER INSERT ON d_emp_commission_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_commission_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_commission_rate_guid_upd AFTER UPDATE OF emp_guid ON d_emp_commission_rate WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_commission_rate SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_guid_ins AFTER INSERT ON d_emp_vacation WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_guid_upd AFTER UPDATE OF emp_guid ON d_emp_vacation WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_log_guid_ins AFTER INSERT ON d_emp_vacation_log WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation_log SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_emp_vacation_log_guid_upd AFTER UPDATE OF emp_guid ON d_emp_vacation_log WHEN NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_emp_vacation_log SET emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_dept_guid_ins AFTER INSERT ON d_dept WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_dept SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_dept_guid_upd AFTER UPDATE OF _guid_, _pguid_, emp_guid ON d_dept WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW._pguid_ <> upper(NEW._pguid_) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_dept SET _guid_ = upper(_guid_), _pguid_ = upper(_pguid_), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_guid_ins AFTER INSERT ON s_user WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.emp_guid <> upper(NEW.emp_guid) OR NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_user SET _guid_ = upper(_guid_), emp_guid = upper(emp_guid), role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_guid_upd AFTER UPDATE OF _guid_, emp_guid, role_guid ON s_user WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.emp_guid <> upper(NEW.emp_guid) OR NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_user SET _guid_ = upper(_guid_), emp_guid = upper(emp_guid), role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_func_xref_guid_ins AFTER INSERT ON s_user_func_xref WHEN NEW.user_guid <> upper(NEW.user_guid) BEGIN
    UPDATE s_user_func_xref SET user_guid = upper(user_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_user_func_xref_guid_upd AFTER UPDATE OF user_guid ON s_user_func_xref WHEN NEW.user_guid <> upper(NEW.user_guid) BEGIN
    UPDATE s_user_func_xref SET user_guid = upper(user_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_guid_ins AFTER INSERT ON s_role WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_role SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_guid_upd AFTER UPDATE OF _guid_ ON s_role WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_role SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_func_ref_guid_ins AFTER INSERT ON s_role_func_ref WHEN NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_role_func_ref SET role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_func_ref_guid_upd AFTER UPDATE OF role_guid ON s_role_func_ref WHEN NEW.role_guid <> upper(NEW.role_guid) BEGIN
    UPDATE s_role_func_ref SET role_guid = upper(role_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_res_ref_guid_ins AFTER INSERT ON s_role_res_ref WHEN NEW.role_guid <> upper(NEW.role_guid) OR NEW.child_role_guid <> upper(NEW.child_role_guid) OR NEW.res_def_guid <> upper(NEW.res_def_guid) BEGIN
    UPDATE s_role_res_ref SET role_guid = upper(role_guid), child_role_guid = upper(child_role_guid), res_def_guid = upper(res_def_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_role_res_ref_guid_upd AFTER UPDATE OF role_guid, child_role_guid, res_def_guid ON s_role_res_ref WHEN NEW.role_guid <> upper(NEW.role_guid) OR NEW.child_role_guid <> upper(NEW.child_role_guid) OR NEW.res_def_guid <> upper(NEW.res_def_guid) BEGIN
    UPDATE s_role_res_ref SET role_guid = upper(role_guid), child_role_guid = upper(child_role_guid), res_def_guid = upper(res_def_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_sys_res_func_guid_ins AFTER INSERT ON s_sys_res_func WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_sys_res_func SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_s_sys_res_func_guid_upd AFTER UPDATE OF _guid_ ON s_sys_res_func WHEN NEW._guid_ <> upper(NEW._guid_) BEGIN
    UPDATE s_sys_res_func SET _guid_ = upper(_guid_) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_access_res_guid_ins AFTER INSERT ON d_access_res WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.res_guid <> upper(NEW.res_guid) OR NEW.user_guid <> upper(NEW.user_guid) OR NEW.role_guid <> upper(NEW.role_guid) OR NEW.res_func_guid <> upper(NEW.res_func_guid) BEGIN
    UPDATE d_access_res SET _guid_ = upper(_guid_), res_guid = upper(res_guid), user_guid = upper(user_guid), role_guid = upper(role_guid), res_func_guid = upper(res_func_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_access_res_guid_upd AFTER UPDATE OF _guid_, res_guid, user_guid, role_guid, res_func_guid ON d_access_res WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.res_guid <> upper(NEW.res_guid) OR NEW.user_guid <> upper(NEW.user_guid) OR NEW.role_guid <> upper(NEW.role_guid) OR NEW.res_func_guid <> upper(NEW.res_func_guid) BEGIN
    UPDATE d_access_res SET _guid_ = upper(_guid_), res_guid = upper(res_guid), user_guid = upper(user_guid), role_guid = upper(role_guid), res_func_guid = upper(res_func_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_guid_ins AFTER INSERT ON d_case WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) BEGIN
    UPDATE d_case SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_guid_upd AFTER UPDATE OF _guid_, create_emp_guid, charge_emp_guid ON d_case WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.create_emp_guid <> upper(NEW.create_emp_guid) OR NEW.charge_emp_guid <> upper(NEW.charge_emp_guid) BEGIN
    UPDATE d_case SET _guid_ = upper(_guid_), create_emp_guid = upper(create_emp_guid), charge_emp_guid = upper(charge_emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_contact_guid_ins AFTER INSERT ON d_case_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.case_guid <> upper(NEW.case_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_case_contact SET _guid_ = upper(_guid_), case_guid = upper(case_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_contact_guid_upd AFTER UPDATE OF _guid_, case_guid, contact_guid, emp_guid ON d_case_contact WHEN NEW._guid_ <> upper(NEW._guid_) OR NEW.case_guid <> upper(NEW.case_guid) OR NEW.contact_guid <> upper(NEW.contact_guid) OR NEW.emp_guid <> upper(NEW.emp_guid) BEGIN
    UPDATE d_case_contact SET _guid_ = upper(_guid_), case_guid = upper(case_guid), contact_guid = upper(contact_guid), emp_guid = upper(emp_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_sfb_guid_ins AFTER INSERT ON d_case_sfb WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_sfb SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_sfb_guid_upd AFTER UPDATE OF case_guid ON d_case_sfb WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_sfb SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_rate_guid_ins AFTER INSERT ON d_case_hour_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_rate_guid_upd AFTER UPDATE OF case_guid ON d_case_hour_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_commission_rate_guid_ins AFTER INSERT ON d_case_commission_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_commission_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_commission_rate_guid_upd AFTER UPDATE OF case_guid ON d_case_commission_rate WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_commission_rate SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_doc_guid_ins AFTER INSERT ON d_case_doc WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_doc SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_doc_guid_upd AFTER UPDATE OF case_guid ON d_case_doc WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_doc SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_action_log_guid_ins AFTER INSERT ON d_case_action_log WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_action_log SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_action_log_guid_upd AFTER UPDATE OF case_guid ON d_case_action_log WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_action_log SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_prog_guid_ins AFTER INSERT ON d_case_prog WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_prog SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_prog_guid_upd AFTER UPDATE OF case_guid ON d_case_prog WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_prog SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_trans_guid_ins AFTER INSERT ON d_case_trans WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_trans SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_trans_guid_upd AFTER UPDATE OF case_guid ON d_case_trans WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_trans SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_guid_ins AFTER INSERT ON d_case_hour_charge WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_guid_upd AFTER UPDATE OF case_guid ON d_case_hour_charge WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_guid_ins AFTER INSERT ON d_case_hour_charge_stat WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge_stat SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_guid_upd AFTER UPDATE OF case_guid ON d_case_hour_charge_stat WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_hour_charge_stat SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_ref_guid_ins AFTER INSERT ON d_case_ref WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_ref SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER trg_d_case_ref_guid_upd AFTER UPDATE OF case_guid ON d_case_ref WHEN NEW.case_guid <> upper(NEW.case_guid) BEGIN
    UPDATE d_case_ref SET case_guid = upper(case_guid) WHERE rowid = NEW.rowid;
END;
