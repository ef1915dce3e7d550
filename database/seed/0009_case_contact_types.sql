-- SPDX-License-Identifier: GPL-3.0-or-later
-- How the case contact types choose their contacts (the columns of schema 0036, which ran before
-- these rows existed).
UPDATE s_s_case_contact_type SET default_side = 1 WHERE _type_ IN (1, 2, 3, 4, 5, 6, 65537);
UPDATE s_s_case_contact_type SET default_side = 2 WHERE _type_ IN (41, 44, 45, 46, 65577);
UPDATE s_s_case_contact_type SET default_side = 0 WHERE _type_ IN (101, 102, 103, 104, 105);
UPDATE s_s_case_contact_type SET emp_flag = 1, company_flag = 0 WHERE _type_ IN (1, 2, 3);
UPDATE s_s_case_contact_type SET multiple_flag = 0 WHERE _type_ IN (1, 4, 44, 101, 102, 103, 65537, 65577);
UPDATE s_s_case_contact_type SET optional_flag = 0 WHERE _type_ IN (1, 4);
UPDATE s_s_case_contact_type SET company_flag = 0 WHERE _type_ IN (102, 104, 105, 65537, 65577);
