-- SPDX-License-Identifier: GPL-3.0-or-later
-- The roles of the wizard's contacts page are not offered again as further contacts (schema 0040,
-- which ran before these rows existed).
UPDATE s_s_case_contact_type SET optional_flag = 0 WHERE _type_ IN (1, 4, 41, 44, 101, 102, 103, 104);
