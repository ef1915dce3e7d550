-- SPDX-License-Identifier: GPL-3.0-or-later
-- Records two users may edit at once carry a row version that every update raises by one (the
-- backends' triggers of the same number). A save reads it with the row and names it in its UPDATE's
-- WHERE: no row changed means another user changed or removed the record since it was read. Rows
-- that exist already start at 1, as new ones do.
ALTER TABLE d_contact ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_case ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_case_trans ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_case_contact ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
