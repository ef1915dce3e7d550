-- SPDX-License-Identifier: GPL-3.0-or-later
-- The master-data items edited in their item dialogs (legal departments, agency authorities, hour
-- charge items, case-reason categories and reasons, business types) and a case's progress and
-- material entries carry a row version as those of 0104: every update raises it (the backends'
-- triggers of the same number), and a dialog's save writes only the fields its user changed, into
-- the row at the version it compared against. Rows that exist already start at 1, as new ones do.
ALTER TABLE s_l_case_category ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_dealership ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_l_case_hour_charge_list ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_l_case_reason_cat ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_l_case_reason ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_l_case_biztype_fs ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_l_case_biztype_zc ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_case_prog ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_case_ref ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
