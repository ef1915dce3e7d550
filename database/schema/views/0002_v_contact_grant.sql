-- SPDX-License-Identifier: GPL-3.0-or-later
-- The nodes of the contact rights tree a person holds on a contact, by the way they come (via): 1 the
-- creator and the employee in charge hold every key; 2 a contact shared to all (share_level 1) gives
-- the view rights its share_content opens; 3 a sharing entry (res_type 2) for the person's user, role
-- or all users grants its node and every node below it. A node of 2 or 3 stands unless an entry for
-- the same person denies it or a node above it.
CREATE VIEW v_contact_grant AS
SELECT k._guid_ AS contact_guid, p.user_guid, p.emp_guid, f.path_str, 1 AS via
FROM d_contact k
JOIN v_contact_person p ON p.emp_guid <> ''
  AND (k.create_emp_guid = p.emp_guid OR k.charge_emp_guid = p.emp_guid)
JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
UNION ALL
SELECT x.contact_guid, x.user_guid, x.emp_guid, x.path_str, x.via
FROM (
    SELECT k._guid_ AS contact_guid, p.user_guid, p.emp_guid, p.role_guid, f.path_str, 2 AS via
    FROM d_contact k
    CROSS JOIN v_contact_person p
    JOIN s_sys_res_func f ON f._type_ = 2
      AND (f.res_uid = 'con.info.view'
           OR ((k.share_content & 1) <> 0 AND f.res_uid IN ('con.con.view', 'con.linkman.view'))
           OR ((k.share_content & 4) <> 0 AND f.res_uid = 'con.rem.view'))
    WHERE k.share_level = 1
    UNION ALL
    SELECT a.res_guid, p.user_guid, p.emp_guid, p.role_guid, f.path_str, 3
    FROM d_access_res a
    JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid AND g._type_ = 2
    JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
      AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
    JOIN v_contact_person p ON p.user_guid IS NOT NULL
      AND (p.user_guid = a.user_guid OR p.role_guid = a.role_guid
           OR a.user_guid = '{00000000-0000-0000-0000-000000000002}'
           OR a.role_guid = '{00000000-0000-0000-0000-000000000002}')
    WHERE a.res_type = 2 AND a.access_type <> 0
) x
WHERE NOT EXISTS (SELECT 1 FROM d_access_res d
    JOIN s_sys_res_func dg ON dg._guid_ = d.res_func_guid AND dg._type_ = 2
    WHERE d.res_guid = x.contact_guid AND d.res_type = 2 AND d.access_type = 0
      AND substr(x.path_str, 1, length(dg.path_str)) = dg.path_str
      AND (d.user_guid = x.user_guid OR d.role_guid = x.role_guid
           OR d.user_guid = '{00000000-0000-0000-0000-000000000002}'
           OR d.role_guid = '{00000000-0000-0000-0000-000000000002}'));
