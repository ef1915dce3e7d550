-- SPDX-License-Identifier: GPL-3.0-or-later
-- Whom a contact right can reach: every user (with the employee behind it, when there is one), every
-- employee without a user, and the empty employee (emp_guid ''), who owns nothing but sees what is
-- shared to all.
CREATE VIEW v_contact_person AS
SELECT u._guid_ AS user_guid, u.emp_guid, u.role_guid FROM s_user u
UNION ALL
SELECT NULL, e._guid_, NULL FROM d_emp e WHERE NOT EXISTS (SELECT 1 FROM s_user u WHERE u.emp_guid = e._guid_)
UNION ALL
SELECT NULL, '', NULL;
