-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the office expenses of a case: one row per expense of the period, filled
-- by column name from "case.rpt.getcasetransexpense".
CREATE TABLE D_DATA (
    _guid_ VARCHAR(38),
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    trans_date VARCHAR(10),
    trans_type_name VARCHAR(100),
    trans_desc VARCHAR(255),
    payto VARCHAR(128),
    payable_amt NUMERIC,
    pay_amt NUMERIC,
    pay_balance NUMERIC,
    invoice_no VARCHAR(64),
    emp_name VARCHAR(64),
    remark VARCHAR(255)
);
