-- SPDX-License-Identifier: GPL-3.0-or-later
-- Case contacts: one contact stands at most once in a case, whoever writes, and the contact types
-- say how their contacts are chosen.
--
-- A contact stored twice in one case keeps its first entry (a lead-lawyer entry before any other),
-- then the unique index holds the rule. Entries without a contact (older employee rows) are not
-- concerned: both backends let NULLs repeat in a unique index.
DELETE FROM d_case_contact
WHERE contact_guid IS NOT NULL
  AND EXISTS (SELECT 1 FROM d_case_contact f
              WHERE f.case_guid = d_case_contact.case_guid
                AND f.contact_guid = d_case_contact.contact_guid
                AND f._guid_ <> d_case_contact._guid_
                AND (CASE WHEN f.case_contact_type = 1 THEN 0 ELSE 1 END
                         < CASE WHEN d_case_contact.case_contact_type = 1 THEN 0 ELSE 1 END
                     OR (CASE WHEN f.case_contact_type = 1 THEN 0 ELSE 1 END
                             = CASE WHEN d_case_contact.case_contact_type = 1 THEN 0 ELSE 1 END
                         AND (COALESCE(f._create_time_, '1899-12-30 00:00:00')
                                  < COALESCE(d_case_contact._create_time_, '1899-12-30 00:00:00')
                              OR (COALESCE(f._create_time_, '1899-12-30 00:00:00')
                                      = COALESCE(d_case_contact._create_time_, '1899-12-30 00:00:00')
                                  AND f._guid_ < d_case_contact._guid_)))));
CREATE UNIQUE INDEX ux_d_case_contact_once ON d_case_contact (case_guid, contact_guid);

-- default_side: the side a type implies (-1: the user chooses); emp_flag: the role is filled from the
-- firm's employees; multiple_flag: a case may hold several contacts of the type. The new-case wizard
-- reads optional_flag (offered as an extra contact), case_type_flag (bit set of the case types that
-- offer it, -1 all), company_flag and person_flag (which contacts may be chosen) and the filters
-- contact_type_flag and customer_type_flag (-1 none) handed to its contact selector. A new firm's rows
-- come from the seed afterwards and get their values there.
ALTER TABLE s_s_case_contact_type ADD COLUMN default_side INTEGER NOT NULL DEFAULT -1;
ALTER TABLE s_s_case_contact_type ADD COLUMN emp_flag INTEGER NOT NULL DEFAULT 0;
ALTER TABLE s_s_case_contact_type ADD COLUMN multiple_flag INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_s_case_contact_type ADD COLUMN optional_flag INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_s_case_contact_type ADD COLUMN case_type_flag INTEGER NOT NULL DEFAULT -1;
ALTER TABLE s_s_case_contact_type ADD COLUMN company_flag INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_s_case_contact_type ADD COLUMN person_flag INTEGER NOT NULL DEFAULT 1;
ALTER TABLE s_s_case_contact_type ADD COLUMN contact_type_flag INTEGER NOT NULL DEFAULT -1;
ALTER TABLE s_s_case_contact_type ADD COLUMN customer_type_flag INTEGER NOT NULL DEFAULT -1;

UPDATE s_s_case_contact_type SET default_side = 1 WHERE _type_ IN (1, 2, 3, 4, 5, 6, 65537);
UPDATE s_s_case_contact_type SET default_side = 2 WHERE _type_ IN (41, 44, 45, 46, 65577);
UPDATE s_s_case_contact_type SET default_side = 0 WHERE _type_ IN (101, 102, 103, 104, 105);
UPDATE s_s_case_contact_type SET emp_flag = 1, company_flag = 0 WHERE _type_ IN (1, 2, 3);
UPDATE s_s_case_contact_type SET multiple_flag = 0 WHERE _type_ IN (1, 4, 44, 101, 102, 103, 65537, 65577);
UPDATE s_s_case_contact_type SET optional_flag = 0 WHERE _type_ IN (1, 4);
UPDATE s_s_case_contact_type SET company_flag = 0 WHERE _type_ IN (102, 104, 105, 65537, 65577);
