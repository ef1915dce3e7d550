-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the receivables of a case as of a day: the same rows in both tables, the
-- detail reading "D_DATA" and the summary band "D_DATA_SUB", filled by column name from
-- "case.rpt.getcasetransrecvable".
CREATE TABLE D_DATA (
    _guid_ VARCHAR(38),
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    trans_date VARCHAR(10),
    trans_type_name VARCHAR(100),
    trans_desc VARCHAR(255),
    party VARCHAR(128),
    amount NUMERIC,
    settled NUMERIC,
    balance NUMERIC,
    invoice_no VARCHAR(64),
    emp_name VARCHAR(64),
    remark VARCHAR(255)
);

CREATE TABLE D_DATA_SUB (
    _guid_ VARCHAR(38),
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    trans_date VARCHAR(10),
    trans_type_name VARCHAR(100),
    trans_desc VARCHAR(255),
    party VARCHAR(128),
    amount NUMERIC,
    settled NUMERIC,
    balance NUMERIC,
    invoice_no VARCHAR(64),
    emp_name VARCHAR(64),
    remark VARCHAR(255)
);
