-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contact list's columns of every contact for every viewer, on top of v_contact_visible: the
-- lists of the contact management window read their rows here, so that each list shows exactly what
-- the contact card would show the same employee. The employee behind a person contact (emp_*) and the
-- employee in charge (charge_emp_name) follow the same rule: nothing for seen 0.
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
