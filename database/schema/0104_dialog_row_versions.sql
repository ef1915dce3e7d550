-- SPDX-License-Identifier: GPL-3.0-or-later
-- Employees, departments, law books, templates and roles are edited in dialogs by several users at
-- once: each row carries a version that every update raises by one (the backends' triggers of the
-- same number). A dialog's save writes only the fields its user changed, into the row as it stood at
-- the version it compared against, so that nobody's change is put back unseen. Rows that exist
-- already start at 1, as new ones do.
ALTER TABLE d_emp ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_dept ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_mat ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_tpl ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_role ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
