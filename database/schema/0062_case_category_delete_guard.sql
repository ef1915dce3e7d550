-- SPDX-License-Identifier: GPL-3.0-or-later
-- "casecat.deleteitem" inserts the legal department's GUID here while a sub-department, a case
-- reason, a business type or a case still names it: the check refuses the row, the statement fails
-- and the department stays, so no case number is left without the code it was made from. Nothing is
-- ever stored in the table.
CREATE TABLE s_l_case_category_delete_guard (
    case_cat_guid VARCHAR(38),
    CONSTRAINT legal_department_in_use CHECK (case_cat_guid IS NULL)
);
