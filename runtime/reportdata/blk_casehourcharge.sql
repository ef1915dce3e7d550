-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the hourly-fee list of a case: one row per billable-hour item, filled
-- by column name from the rows the billable-hour window reads ("case.gethourchargeitems"); the report
-- module adds the case ("case.rpt.getcaseinfobyguid") and its parties ("case.rpt.getcasecontactbyguid").
CREATE TABLE D_DATA (
    _guid_ VARCHAR(38),
    case_guid VARCHAR(38),
    emp_guid VARCHAR(38),
    calc_flag INTEGER,
    start_time DATETIME,
    end_time DATETIME,
    item_status INTEGER,
    case_id VARCHAR(50),
    emp_name VARCHAR(50),
    charge_desc VARCHAR(255),
    s_start_time VARCHAR(30),
    s_end_time VARCHAR(30),
    charge_minutes NUMERIC,
    s_hour_rate NUMERIC,
    s_charge_fee NUMERIC,
    remark VARCHAR(255)
);
CREATE TABLE D_CHARGELIST (
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    case_category VARCHAR(64),
    case_status INTEGER,
    customer_name VARCHAR(128),
    customer_tel VARCHAR(64),
    customer_address VARCHAR(255),
    charge_emp_name VARCHAR(64),
    start_date DATETIME,
    case_value NUMERIC,
    charge_type VARCHAR(16),
    case_role_opposing_name VARCHAR(100),
    remark TEXT
);
CREATE TABLE D_CASEINFO_CONTACT (
    case_guid VARCHAR(38),
    case_contact_type INTEGER,
    case_contact_type_name VARCHAR(64),
    contact_name VARCHAR(128),
    company_name VARCHAR(128),
    job_title VARCHAR(64),
    tel_h VARCHAR(64),
    tel_o VARCHAR(64),
    tel_m VARCHAR(64),
    remark VARCHAR(255)
);
