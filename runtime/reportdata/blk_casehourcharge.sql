-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the hourly-fee list of a case: one row per billable-hour item, filled
-- by column name from the rows the billable-hour window reads ("case.gethourchargeitems").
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
