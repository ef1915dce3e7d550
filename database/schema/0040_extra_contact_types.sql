-- SPDX-License-Identifier: GPL-3.0-or-later
-- The roles the new-case wizard fills on its contacts page (lead lawyer, client, opposing lawyer and
-- party, court and judge, arbitration body and arbitrator) are no further contacts: offered there too,
-- a case would hold such a role twice, and a draft read back takes every contact of these types as a
-- main contact.
UPDATE s_s_case_contact_type SET optional_flag = 0 WHERE _type_ IN (1, 4, 41, 44, 101, 102, 103, 104);
