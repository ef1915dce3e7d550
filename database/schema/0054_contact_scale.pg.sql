-- SPDX-License-Identifier: GPL-3.0-or-later
-- What an employee sees of a contact, as schema 0024 decides it (the same rows and columns), worked
-- out from the tables for each viewer and contact without a join with every employee:
--   owner: the creator or the employee in charge (seen 2, every right);
--   bits: the view rights held, 1 "con.info.view", 2 "con.con.view", 4 "con.rem.view", 8
--     "con.linkman.view", and 16 when "con.info.view" comes from a sharing entry. A contact without
--     sharing entries (most of them) takes its rights from share_level and share_content alone; one
--     with entries asks them for the viewer's users (or, for an employee without a user and for the
--     empty employee, the person without a user or role), denials included.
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
                    AND (d.user_guid = '{00000000-0000-0000-0000-000000000002}' OR d.role_guid = '{00000000-0000-0000-0000-000000000002}')))) THEN 8 ELSE 0 END END
        ELSE CASE WHEN k.create_emp_guid = v.viewer_guid OR k.charge_emp_guid = v.viewer_guid THEN 15
        WHEN NOT EXISTS (SELECT 1 FROM d_access_res s WHERE s.res_guid = k._guid_ AND s.res_type = 2)
          THEN CASE WHEN k.share_level = 1 THEN 1 + CASE WHEN (k.share_content & 1) <> 0 THEN 10 ELSE 0 END + CASE WHEN (k.share_content & 4) <> 0 THEN 4 ELSE 0 END ELSE 0 END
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

-- Every write keeps the GUIDs of those tables upper case, whoever writes: the row is set before it
-- is stored.

CREATE FUNCTION pelk_upper_guids_d_contact() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.create_emp_guid := upper(NEW.create_emp_guid);
    NEW.charge_emp_guid := upper(NEW.charge_emp_guid);
    NEW.company_guid := upper(NEW.company_guid);
    NEW.juridical_person_guid := upper(NEW.juridical_person_guid);
    NEW.logo_guid := upper(NEW.logo_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_guid BEFORE INSERT OR UPDATE OF _guid_, create_emp_guid, charge_emp_guid, company_guid, juridical_person_guid, logo_guid ON d_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact();
CREATE FUNCTION pelk_upper_guids_d_contact_logo() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_logo_guid BEFORE INSERT OR UPDATE OF _guid_ ON d_contact_logo
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_logo();
CREATE FUNCTION pelk_upper_guids_d_contact_linkman() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.company_guid := upper(NEW.company_guid);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_linkman_guid BEFORE INSERT OR UPDATE OF _guid_, company_guid, contact_guid, emp_guid ON d_contact_linkman
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_linkman();
CREATE FUNCTION pelk_upper_guids_d_contact_group() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW._pguid_ := upper(NEW._pguid_);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_group_guid BEFORE INSERT OR UPDATE OF _guid_, _pguid_, emp_guid ON d_contact_group
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_group();
CREATE FUNCTION pelk_upper_guids_d_contact_group_xref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.group_guid := upper(NEW.group_guid);
    NEW.contact_guid := upper(NEW.contact_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_group_xref_guid BEFORE INSERT OR UPDATE OF _guid_, group_guid, contact_guid ON d_contact_group_xref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_group_xref();
CREATE FUNCTION pelk_upper_guids_d_contact_log() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_log_guid BEFORE INSERT OR UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_log
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_log();
CREATE FUNCTION pelk_upper_guids_d_contact_remind_cfg() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_contact_remind_cfg_guid BEFORE INSERT OR UPDATE OF _guid_, contact_guid, emp_guid ON d_contact_remind_cfg
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_contact_remind_cfg();
CREATE FUNCTION pelk_upper_guids_d_emp() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.dept_guid := upper(NEW.dept_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_guid BEFORE INSERT OR UPDATE OF _guid_, contact_guid, dept_guid ON d_emp
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp();
CREATE FUNCTION pelk_upper_guids_d_emp_hour_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_hour_rate_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_hour_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_hour_rate();
CREATE FUNCTION pelk_upper_guids_d_emp_commission_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_commission_rate_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_commission_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_commission_rate();
CREATE FUNCTION pelk_upper_guids_d_emp_vacation() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_vacation_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_vacation
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_vacation();
CREATE FUNCTION pelk_upper_guids_d_emp_vacation_log() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_emp_vacation_log_guid BEFORE INSERT OR UPDATE OF emp_guid ON d_emp_vacation_log
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_emp_vacation_log();
CREATE FUNCTION pelk_upper_guids_d_dept() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW._pguid_ := upper(NEW._pguid_);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_dept_guid BEFORE INSERT OR UPDATE OF _guid_, _pguid_, emp_guid ON d_dept
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_dept();
CREATE FUNCTION pelk_upper_guids_s_user() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.emp_guid := upper(NEW.emp_guid);
    NEW.role_guid := upper(NEW.role_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_user_guid BEFORE INSERT OR UPDATE OF _guid_, emp_guid, role_guid ON s_user
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_user();
CREATE FUNCTION pelk_upper_guids_s_user_func_xref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.user_guid := upper(NEW.user_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_user_func_xref_guid BEFORE INSERT OR UPDATE OF user_guid ON s_user_func_xref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_user_func_xref();
CREATE FUNCTION pelk_upper_guids_s_role() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_role_guid BEFORE INSERT OR UPDATE OF _guid_ ON s_role
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_role();
CREATE FUNCTION pelk_upper_guids_s_role_func_ref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.role_guid := upper(NEW.role_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_role_func_ref_guid BEFORE INSERT OR UPDATE OF role_guid ON s_role_func_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_role_func_ref();
CREATE FUNCTION pelk_upper_guids_s_role_res_ref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.role_guid := upper(NEW.role_guid);
    NEW.child_role_guid := upper(NEW.child_role_guid);
    NEW.res_def_guid := upper(NEW.res_def_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_role_res_ref_guid BEFORE INSERT OR UPDATE OF role_guid, child_role_guid, res_def_guid ON s_role_res_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_role_res_ref();
CREATE FUNCTION pelk_upper_guids_s_sys_res_func() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_s_sys_res_func_guid BEFORE INSERT OR UPDATE OF _guid_ ON s_sys_res_func
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_s_sys_res_func();
CREATE FUNCTION pelk_upper_guids_d_access_res() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.res_guid := upper(NEW.res_guid);
    NEW.user_guid := upper(NEW.user_guid);
    NEW.role_guid := upper(NEW.role_guid);
    NEW.res_func_guid := upper(NEW.res_func_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_access_res_guid BEFORE INSERT OR UPDATE OF _guid_, res_guid, user_guid, role_guid, res_func_guid ON d_access_res
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_access_res();
CREATE FUNCTION pelk_upper_guids_d_case() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.create_emp_guid := upper(NEW.create_emp_guid);
    NEW.charge_emp_guid := upper(NEW.charge_emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_guid BEFORE INSERT OR UPDATE OF _guid_, create_emp_guid, charge_emp_guid ON d_case
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case();
CREATE FUNCTION pelk_upper_guids_d_case_contact() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW._guid_ := upper(NEW._guid_);
    NEW.case_guid := upper(NEW.case_guid);
    NEW.contact_guid := upper(NEW.contact_guid);
    NEW.emp_guid := upper(NEW.emp_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_contact_guid BEFORE INSERT OR UPDATE OF _guid_, case_guid, contact_guid, emp_guid ON d_case_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_contact();
CREATE FUNCTION pelk_upper_guids_d_case_sfb() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_sfb_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_sfb
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_sfb();
CREATE FUNCTION pelk_upper_guids_d_case_hour_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_hour_rate_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_hour_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_hour_rate();
CREATE FUNCTION pelk_upper_guids_d_case_commission_rate() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_commission_rate_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_commission_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_commission_rate();
CREATE FUNCTION pelk_upper_guids_d_case_doc() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_doc_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_doc
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_doc();
CREATE FUNCTION pelk_upper_guids_d_case_action_log() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_action_log_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_action_log
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_action_log();
CREATE FUNCTION pelk_upper_guids_d_case_prog() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_prog_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_prog
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_prog();
CREATE FUNCTION pelk_upper_guids_d_case_trans() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_trans_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_trans
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_trans();
CREATE FUNCTION pelk_upper_guids_d_case_hour_charge() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_hour_charge_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_hour_charge
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_hour_charge();
CREATE FUNCTION pelk_upper_guids_d_case_hour_charge_stat() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_hour_charge_stat_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_hour_charge_stat
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_hour_charge_stat();
CREATE FUNCTION pelk_upper_guids_d_case_ref() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.case_guid := upper(NEW.case_guid);
    RETURN NEW;
END;
$$;
CREATE TRIGGER trg_d_case_ref_guid BEFORE INSERT OR UPDATE OF case_guid ON d_case_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_upper_guids_d_case_ref();
