-- SPDX-License-Identifier: GPL-3.0-or-later
-- The employee's own contact list finds the persons he links to his organisations from his links,
-- a few hundred rows, instead of probing the links of each of his thousands of contacts.
CREATE INDEX ix_d_contact_linkman_emp ON d_contact_linkman (emp_guid, company_guid);
