-- SPDX-License-Identifier: GPL-3.0-or-later
-- What an employee sees of a contact, in one place for every contact read: one row per contact and
-- viewer (each employee by the upper-cased GUID, and the empty employee, who owns nothing).
--   seen 2: the creator or the employee in charge: the whole row.
--   seen 1: a contact shared to all (share_level 1): the row, with only the column groups its
--           share_content opens (1 contact information, 2 personal information, 4 remark).
--   seen 0: anyone else: the number and the name only; searches leave such contacts out.
-- A closed group reads empty (gender and idcard_type 0, as the contact card blanks them).
CREATE VIEW v_contact_visible AS
SELECT a.viewer_guid, a.seen,
    c._guid_, c.contact_id, c.display_name,
    CASE WHEN a.seen > 0 THEN c.create_emp_guid END AS create_emp_guid,
    CASE WHEN a.seen > 0 THEN c.charge_emp_guid END AS charge_emp_guid,
    CASE WHEN a.seen > 0 THEN c.share_level END AS share_level,
    CASE WHEN a.seen > 0 THEN c.share_content END AS share_content,
    CASE WHEN a.seen > 0 THEN c.company_flag END AS company_flag,
    CASE WHEN a.seen > 0 THEN c.contact_type END AS contact_type,
    CASE WHEN a.seen > 0 THEN c.customer_flag END AS customer_flag,
    CASE WHEN a.seen > 0 THEN c.company_category END AS company_category,
    CASE WHEN a.seen > 0 THEN c.first_name END AS first_name,
    CASE WHEN a.seen > 0 THEN c.last_name END AS last_name,
    CASE WHEN a.seen > 0 THEN c.initials_name END AS initials_name,
    CASE WHEN a.seen > 0 THEN c.title END AS title,
    CASE WHEN a.seen > 0 THEN c.juridical_person_guid END AS juridical_person_guid,
    CASE WHEN a.seen > 0 THEN c.juridical_person END AS juridical_person,
    CASE WHEN a.seen > 0 THEN c.birthday END AS birthday,
    CASE WHEN a.seen > 0 THEN c.nation END AS nation,
    CASE WHEN a.seen > 0 THEN c.nationality END AS nationality,
    CASE WHEN a.seen > 0 THEN c.acct_bank END AS acct_bank,
    CASE WHEN a.seen > 0 THEN c.acct_name END AS acct_name,
    CASE WHEN a.seen > 0 THEN c.acct_no END AS acct_no,
    CASE WHEN a.seen > 0 THEN c.logo_guid END AS logo_guid,
    CASE WHEN a.seen > 0 THEN c._create_time_ END AS _create_time_,
    CASE WHEN a.seen > 0 THEN c.update_time END AS update_time,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.tel_h END AS tel_h,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.tel_o END AS tel_o,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.tel_m END AS tel_m,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.tel_f END AS tel_f,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.email END AS email,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.website END AS website,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.a_country END AS a_country,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.a_province END AS a_province,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.a_city END AS a_city,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.a_street END AS a_street,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.address END AS address,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 1) <> 0) THEN c.zipcode END AS zipcode,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.gender
         WHEN a.seen = 1 THEN 0 END AS gender,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.spouse_name END AS spouse_name,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.idcard_type
         WHEN a.seen = 1 THEN 0 END AS idcard_type,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.idcard_no END AS idcard_no,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.company_guid END AS company_guid,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.company_name END AS company_name,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 2) <> 0) THEN c.job_title END AS job_title,
    CASE WHEN a.seen = 2 OR (a.seen = 1 AND (c.share_content & 4) <> 0) THEN c.remark END AS remark
FROM (
    SELECT v.viewer_guid, k._guid_ AS contact_guid,
        CASE WHEN v.viewer_guid <> ''
                  AND (upper(k.create_emp_guid) = v.viewer_guid OR upper(k.charge_emp_guid) = v.viewer_guid) THEN 2
             WHEN k.share_level = 1 THEN 1
             ELSE 0 END AS seen
    FROM d_contact k
    CROSS JOIN (SELECT upper(e._guid_) AS viewer_guid FROM d_emp e UNION ALL SELECT '') v
) a
JOIN d_contact c ON c._guid_ = a.contact_guid;
