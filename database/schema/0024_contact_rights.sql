-- SPDX-License-Identifier: GPL-3.0-or-later
-- Rights on one contact: the keys of "pco.AccValidateRes" (type 2), the one rule that decides them and
-- what every contact read shows by it; the function rights of the contacts engine's commands.
--
-- The keys form a tree by path_str as the case rights do: a sharing entry for a node grants or denies
-- the node and every node below it. The top node has no key, so that a share of it allows them all.
-- Each section's view right is the parent of its edit rights. Keys are stored in lower case.
INSERT INTO s_sys_res_func (_name_, path_str, _type_, res_uid) VALUES
    ('联系人', '0002', 2, NULL),
    ('查看基本信息', '00020001', 2, 'con.info.view'),
    ('修改基本信息', '000200010001', 2, 'con.info.edit'),
    ('修改主办人', '000200010002', 2, 'con.chargeemp.edit'),
    ('查看联系方式', '00020002', 2, 'con.con.view'),
    ('修改联系方式', '000200020001', 2, 'con.con.edit'),
    ('查看备注', '00020003', 2, 'con.rem.view'),
    ('修改备注', '000200030001', 2, 'con.rem.edit'),
    ('查看具体联系人', '00020004', 2, 'con.linkman.view'),
    ('添加具体联系人', '000200040001', 2, 'con.linkman.add'),
    ('删除具体联系人', '000200040002', 2, 'con.linkman.del'),
    ('删除联系人', '00020005', 2, 'con.del'),
    ('共享联系人', '00020006', 2, 'con.share');

-- The commands of the contacts engine, under the key the host checks (the command name): a group below
-- "联系人" (0005), which the ordinary users' role holds and the administrators hold through every right.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('联系人命令', '00050100', NULL),
    ('新建联系人', '000501000001', 'con.new'),
    ('修改联系人', '000501000002', 'con.edit'),
    ('删除联系人', '000501000003', 'con.delete'),
    ('查看联系人', '000501000004', 'con.view'),
    ('查找联系人', '000501000005', 'con.find'),
    ('联系人利益冲突检查', '000501000006', 'con.chkconflict'),
    ('新建联系记录', '000501000007', 'con.newlog'),
    ('修改联系记录', '000501000008', 'con.editlog'),
    ('删除联系记录', '000501000009', 'con.deletelog'),
    ('查看联系记录', '000501000010', 'con.viewlog'),
    ('打印标签', '000501000011', 'con.printlabel'),
    ('查找联系人列表', '000501000012', 'con.finditems'),
    ('联系人查找条件', '000501000013', 'con.getfindcondition');

-- Whom a right can reach: every user (with the employee behind it, when there is one), every employee
-- without a user, and the empty employee (emp_guid ''), who owns nothing but sees what is shared to all.
CREATE VIEW v_contact_person AS
SELECT u._guid_ AS user_guid, u.emp_guid, u.role_guid FROM s_user u
UNION ALL
SELECT NULL, e._guid_, NULL FROM d_emp e WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)
UNION ALL
SELECT NULL, '', NULL;

-- The nodes of the tree each person is granted on each contact, by where the grant comes from (via):
--   1 the creator and the employee in charge: every right (an empty employee is neither);
--   2 a contact shared to all (share_level 1): "con.info.view"; with share_content bit 1
--     "con.con.view" and "con.linkman.view"; with bit 4 "con.rem.view";
--   3 sharing entries (d_access_res, res_type 2) for the user, the user's role or all users
--     ("{00000000-0000-0000-0000-000000000002}"): their node and every node below it.
-- A deny entry (access_type 0) for the same person on a node or one above it takes the node away from
-- 2 and 3; nothing takes a right from the owners.
CREATE VIEW v_contact_grant AS
SELECT k._guid_ AS contact_guid, p.user_guid, p.emp_guid, f.path_str, 1 AS via
FROM d_contact k
JOIN v_contact_person p ON p.emp_guid <> ''
  AND (upper(k.create_emp_guid) = upper(p.emp_guid) OR upper(k.charge_emp_guid) = upper(p.emp_guid))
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

-- One row per right a person holds on a contact: contact_guid, user_guid (NULL for an employee without
-- a user and for the empty employee), emp_guid ('' for the empty employee; NULL or '' for a user
-- without an employee), res_uid (the lower-case key) and via (as above). A right that comes more than
-- one way has a row for each: readers ask whether one exists. A granted node gives its own key and the view right of its section: the card shows a section
-- by its view right and saves it by its edit rights, so an edit right alone would store empty boxes.
CREATE VIEW v_contact_right AS
SELECT h.contact_guid, h.user_guid, h.emp_guid, f.res_uid, h.via
FROM v_contact_grant h
JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
  AND (f.path_str = h.path_str
       OR (substr(h.path_str, 1, length(f.path_str)) = f.path_str
           AND substr(f.res_uid, length(f.res_uid) - 4) = '.view'));

-- What an employee sees of a contact, in one place for every contact read, now by the rights above:
-- one row per contact and viewer (each employee by the upper-cased GUID, and the empty employee).
--   seen 2: the creator or the employee in charge; 1: anyone holding a view right; 0: anyone else,
--   who sees the number and the name only (searches leave such contacts out).
-- The groups: "con.info.view" the general columns (but company_flag, which any view right shows, so
-- that lists can tell organisations from persons); "con.con.view" the contact information; the
-- personal information with "con.info.view" from an owner or a sharing entry, or from a share to all
-- whose share_content has bit 2; "con.rem.view" the remark. A closed group reads empty (gender and
-- idcard_type 0, as the contact card blanks them). v_contact_list (0022) reads this view and is laid
-- down again unchanged.
DROP VIEW v_contact_list;
DROP VIEW v_contact_visible;

CREATE VIEW v_contact_visible AS
SELECT a.viewer_guid, a.seen,
    c._guid_, c.contact_id, c.display_name,
    CASE WHEN a.info = 1 THEN c.create_emp_guid END AS create_emp_guid,
    CASE WHEN a.info = 1 THEN c.charge_emp_guid END AS charge_emp_guid,
    CASE WHEN a.info = 1 THEN c.share_level END AS share_level,
    CASE WHEN a.info = 1 THEN c.share_content END AS share_content,
    CASE WHEN a.seen > 0 THEN c.company_flag END AS company_flag,
    CASE WHEN a.info = 1 THEN c.contact_type END AS contact_type,
    CASE WHEN a.info = 1 THEN c.customer_flag END AS customer_flag,
    CASE WHEN a.info = 1 THEN c.company_category END AS company_category,
    CASE WHEN a.info = 1 THEN c.first_name END AS first_name,
    CASE WHEN a.info = 1 THEN c.last_name END AS last_name,
    CASE WHEN a.info = 1 THEN c.initials_name END AS initials_name,
    CASE WHEN a.info = 1 THEN c.title END AS title,
    CASE WHEN a.info = 1 THEN c.juridical_person_guid END AS juridical_person_guid,
    CASE WHEN a.info = 1 THEN c.juridical_person END AS juridical_person,
    CASE WHEN a.info = 1 THEN c.birthday END AS birthday,
    CASE WHEN a.info = 1 THEN c.nation END AS nation,
    CASE WHEN a.info = 1 THEN c.nationality END AS nationality,
    CASE WHEN a.info = 1 THEN c.acct_bank END AS acct_bank,
    CASE WHEN a.info = 1 THEN c.acct_name END AS acct_name,
    CASE WHEN a.info = 1 THEN c.acct_no END AS acct_no,
    CASE WHEN a.info = 1 THEN c.logo_guid END AS logo_guid,
    CASE WHEN a.info = 1 THEN c._create_time_ END AS _create_time_,
    CASE WHEN a.info = 1 THEN c.update_time END AS update_time,
    CASE WHEN a.con = 1 THEN c.tel_h END AS tel_h,
    CASE WHEN a.con = 1 THEN c.tel_o END AS tel_o,
    CASE WHEN a.con = 1 THEN c.tel_m END AS tel_m,
    CASE WHEN a.con = 1 THEN c.tel_f END AS tel_f,
    CASE WHEN a.con = 1 THEN c.email END AS email,
    CASE WHEN a.con = 1 THEN c.website END AS website,
    CASE WHEN a.con = 1 THEN c.a_country END AS a_country,
    CASE WHEN a.con = 1 THEN c.a_province END AS a_province,
    CASE WHEN a.con = 1 THEN c.a_city END AS a_city,
    CASE WHEN a.con = 1 THEN c.a_street END AS a_street,
    CASE WHEN a.con = 1 THEN c.address END AS address,
    CASE WHEN a.con = 1 THEN c.zipcode END AS zipcode,
    CASE WHEN a.personal = 1 THEN c.gender WHEN a.seen > 0 THEN 0 END AS gender,
    CASE WHEN a.personal = 1 THEN c.spouse_name END AS spouse_name,
    CASE WHEN a.personal = 1 THEN c.idcard_type WHEN a.seen > 0 THEN 0 END AS idcard_type,
    CASE WHEN a.personal = 1 THEN c.idcard_no END AS idcard_no,
    CASE WHEN a.personal = 1 THEN c.company_guid END AS company_guid,
    CASE WHEN a.personal = 1 THEN c.company_name END AS company_name,
    CASE WHEN a.personal = 1 THEN c.job_title END AS job_title,
    CASE WHEN a.rem = 1 THEN c.remark END AS remark
FROM (
    SELECT b.viewer_guid, b.contact_guid, b.info, b.con, b.rem,
        CASE WHEN b.owner = 1 THEN 2 WHEN b.info + b.con + b.rem + b.linkman > 0 THEN 1 ELSE 0 END AS seen,
        CASE WHEN b.info = 1 AND (b.owner = 1 OR b.entry = 1 OR b.personal_shared = 1) THEN 1 ELSE 0 END AS personal
    FROM (
        SELECT v.viewer_guid, k._guid_ AS contact_guid,
            CASE WHEN v.viewer_guid <> ''
                      AND (upper(k.create_emp_guid) = v.viewer_guid OR upper(k.charge_emp_guid) = v.viewer_guid)
                 THEN 1 ELSE 0 END AS owner,
            CASE WHEN k.share_level = 1 AND (k.share_content & 2) <> 0 THEN 1 ELSE 0 END AS personal_shared,
            CASE WHEN EXISTS (SELECT 1 FROM v_contact_right r
                    WHERE r.contact_guid = k._guid_ AND upper(COALESCE(r.emp_guid, '')) = v.viewer_guid
                      AND (v.viewer_guid <> '' OR r.user_guid IS NULL) AND r.res_uid = 'con.info.view')
                 THEN 1 ELSE 0 END AS info,
            CASE WHEN EXISTS (SELECT 1 FROM v_contact_right r
                    WHERE r.contact_guid = k._guid_ AND upper(COALESCE(r.emp_guid, '')) = v.viewer_guid
                      AND (v.viewer_guid <> '' OR r.user_guid IS NULL) AND r.res_uid = 'con.info.view' AND r.via = 3)
                 THEN 1 ELSE 0 END AS entry,
            CASE WHEN EXISTS (SELECT 1 FROM v_contact_right r
                    WHERE r.contact_guid = k._guid_ AND upper(COALESCE(r.emp_guid, '')) = v.viewer_guid
                      AND (v.viewer_guid <> '' OR r.user_guid IS NULL) AND r.res_uid = 'con.con.view')
                 THEN 1 ELSE 0 END AS con,
            CASE WHEN EXISTS (SELECT 1 FROM v_contact_right r
                    WHERE r.contact_guid = k._guid_ AND upper(COALESCE(r.emp_guid, '')) = v.viewer_guid
                      AND (v.viewer_guid <> '' OR r.user_guid IS NULL) AND r.res_uid = 'con.rem.view')
                 THEN 1 ELSE 0 END AS rem,
            CASE WHEN EXISTS (SELECT 1 FROM v_contact_right r
                    WHERE r.contact_guid = k._guid_ AND upper(COALESCE(r.emp_guid, '')) = v.viewer_guid
                      AND (v.viewer_guid <> '' OR r.user_guid IS NULL) AND r.res_uid = 'con.linkman.view')
                 THEN 1 ELSE 0 END AS linkman
        FROM d_contact k
        CROSS JOIN (SELECT upper(e._guid_) AS viewer_guid FROM d_emp e UNION ALL SELECT '') v
    ) b
) a
JOIN d_contact c ON c._guid_ = a.contact_guid;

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
