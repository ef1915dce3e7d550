-- SPDX-License-Identifier: GPL-3.0-or-later
-- An employee's own contacts read in the order his list shows them (name, then GUID), for each of the
-- two owner columns: the list's first screenful stops after its first rows instead of reading and
-- sorting his thousands. The owner column leads, so every read by owner alone uses them as before.
DROP INDEX ix_d_contact_create_emp;
DROP INDEX ix_d_contact_charge_emp;
CREATE INDEX ix_d_contact_create_emp_name ON d_contact (create_emp_guid, display_name, _guid_);
CREATE INDEX ix_d_contact_charge_emp_name ON d_contact (charge_emp_guid, display_name, _guid_);
