-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the second contact list of a case: one row per contact, filled by column name
-- from the list's database function.
CREATE TABLE D_DATA (
    case_guid VARCHAR(38),
    case_name VARCHAR(255),
    case_contact_type INTEGER,
    case_contact_type_name VARCHAR(64),
    contact_name VARCHAR(128),
    company_name VARCHAR(128),
    job_title VARCHAR(64),
    tel_o VARCHAR(64),
    tel_m VARCHAR(64),
    tel_h VARCHAR(64),
    email VARCHAR(128),
    address VARCHAR(255),
    remark VARCHAR(255)
);
