-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of the transactions record of a case: one row per fee or payment of the
-- period, filled by column name from "case.rpt.getcasetransqfavor".
CREATE TABLE D_DATA (
    _guid_ VARCHAR(38),
    _pguid_ VARCHAR(38),
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    trans_date VARCHAR(10),
    trans_type INTEGER,
    trans_type_name VARCHAR(100),
    trans_desc VARCHAR(255),
    payee VARCHAR(128),
    payto VARCHAR(128),
    recvable_amt NUMERIC,
    recv_amt NUMERIC,
    payable_amt NUMERIC,
    pay_amt NUMERIC,
    invoice_no VARCHAR(64),
    emp_name VARCHAR(64),
    remark VARCHAR(255)
);
