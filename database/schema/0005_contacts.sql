-- SPDX-License-Identifier: GPL-3.0-or-later
-- Contacts: organisations and persons, their links, groups, logs and reminders.

-- A contact: a company or other organisation (company_flag 1) or a person (0). The firm itself is a
-- contact too (setting "CustomerGUID"). Person-only and company-only columns mean nothing for the
-- other kind. contact_id is unique; share_level 0 private to its employees, 1 shared with all;
-- share_content the shared parts (bits). Codes (company_category, idcard_type, nation...) are the
-- _type_ of their lookup lists; -1 or 0 for none, as the contact card writes them.
CREATE TABLE d_contact (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    contact_id VARCHAR(32),
    create_emp_guid VARCHAR(38),
    charge_emp_guid VARCHAR(38),
    share_level INTEGER NOT NULL DEFAULT 0,
    share_content INTEGER NOT NULL DEFAULT 0,
    company_flag INTEGER NOT NULL DEFAULT 0,
    contact_type INTEGER NOT NULL DEFAULT 0,
    customer_flag INTEGER NOT NULL DEFAULT 0,
    company_category INTEGER DEFAULT -1,
    first_name VARCHAR(64),
    last_name VARCHAR(64),
    display_name VARCHAR(128) NOT NULL,
    initials_name VARCHAR(64),
    title VARCHAR(32),
    company_guid VARCHAR(38),
    company_name VARCHAR(128),
    job_title VARCHAR(64),
    juridical_person_guid VARCHAR(38),
    juridical_person VARCHAR(64),
    tel_h VARCHAR(64),
    tel_o VARCHAR(64),
    tel_m VARCHAR(64),
    tel_f VARCHAR(64),
    email VARCHAR(128),
    website VARCHAR(128),
    a_country VARCHAR(64),
    a_province VARCHAR(64),
    a_city VARCHAR(64),
    a_street VARCHAR(128),
    address VARCHAR(255),
    zipcode VARCHAR(16),
    gender INTEGER DEFAULT 0,
    birthday DATE,
    idcard_type INTEGER DEFAULT -1,
    idcard_no VARCHAR(64),
    spouse_name VARCHAR(64),
    nation INTEGER DEFAULT 0,
    nationality INTEGER DEFAULT 0,
    acct_bank VARCHAR(128),
    acct_name VARCHAR(128),
    acct_no VARCHAR(64),
    logo_guid VARCHAR(38),
    remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now()),
    update_time DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_contact_id ON d_contact (contact_id);
CREATE INDEX ix_d_contact_name ON d_contact (display_name);
CREATE INDEX ix_d_contact_create_emp ON d_contact (create_emp_guid);
CREATE INDEX ix_d_contact_charge_emp ON d_contact (charge_emp_guid);
CREATE INDEX ix_d_contact_company ON d_contact (company_guid);

-- Pictures of contacts (the firm's logo): the picture's bytes with its file extension.
CREATE TABLE d_contact_logo (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    file_name VARCHAR(255),
    file_ext_name VARCHAR(16),
    file_content BLOB,
    file_size INTEGER,
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- Persons linked to an organisation ("具体联系人"), as an employee keeps them.
CREATE TABLE d_contact_linkman (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    company_guid VARCHAR(38) NOT NULL REFERENCES d_contact (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    contact_guid VARCHAR(38) NOT NULL REFERENCES d_contact (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_contact_linkman_company ON d_contact_linkman (company_guid);
CREATE INDEX ix_d_contact_linkman_contact ON d_contact_linkman (contact_guid);

-- Contact groups as a tree: path_str is the parent's path and 8 characters more (at most 16 levels).
-- The root of an employee's private groups has the employee's GUID.
CREATE TABLE d_contact_group (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _name_ VARCHAR(100) NOT NULL,
    path_str VARCHAR(128) NOT NULL,
    emp_guid VARCHAR(38),
    system_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_contact_group_path ON d_contact_group (path_str);
CREATE INDEX ix_d_contact_group_parent ON d_contact_group (_pguid_);

CREATE TABLE d_contact_group_xref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    group_guid VARCHAR(38) NOT NULL REFERENCES d_contact_group (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    contact_guid VARCHAR(38) NOT NULL REFERENCES d_contact (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_contact_group_xref ON d_contact_group_xref (group_guid, contact_guid);
CREATE INDEX ix_d_contact_group_xref_contact ON d_contact_group_xref (contact_guid);

-- Contact logs: an employee's contacts with a contact (contact_method: s_l_contact_method).
CREATE TABLE d_contact_log (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    contact_guid VARCHAR(38) NOT NULL REFERENCES d_contact (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38),
    contact_date DATETIME,
    contact_method INTEGER NOT NULL DEFAULT 0,
    contact_subject VARCHAR(255),
    contact_desc TEXT,
    remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_contact_log_contact ON d_contact_log (contact_guid, emp_guid);

-- An employee's reminders about a contact (birthday, holidays, no contact for a while).
CREATE TABLE d_contact_remind_cfg (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    contact_guid VARCHAR(38) NOT NULL REFERENCES d_contact (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38) NOT NULL,
    birthday_flag INTEGER NOT NULL DEFAULT 0,
    holiday_flag INTEGER NOT NULL DEFAULT 0,
    nocontact_flag INTEGER NOT NULL DEFAULT 0,
    birthday_delta INTEGER NOT NULL DEFAULT 0,
    holiday_delta INTEGER NOT NULL DEFAULT 0,
    nocontact_delta INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_contact_remind_cfg ON d_contact_remind_cfg (contact_guid, emp_guid);
