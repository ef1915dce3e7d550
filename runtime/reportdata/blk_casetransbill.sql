-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the client bill of a case: one row per fee item, filled by column name
-- from "case.rpt.getcasetransbill".
CREATE TABLE D_DATA (
    _guid_ VARCHAR(38),
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    trans_date VARCHAR(10),
    trans_type_name VARCHAR(100),
    trans_desc VARCHAR(255),
    amount NUMERIC,
    settled NUMERIC,
    balance NUMERIC,
    invoice_no VARCHAR(64),
    remark VARCHAR(255)
);
