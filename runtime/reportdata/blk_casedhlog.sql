-- SPDX-License-Identifier: GPL-3.0-or-later
-- The blank report data file of a phone-call record of a case: the one row of the record's items, their
-- long texts in pieces of 250 characters and whole ("_all"), and the case's number.
CREATE TABLE D_DATA (
    case_guid VARCHAR(38),
    case_id VARCHAR(64),
    doc_guid VARCHAR(38),
    doc_id VARCHAR(64),
    subject VARCHAR(255),
    remark TEXT,
    callee_emp_name VARCHAR(64),
    caller_name VARCHAR(128),
    receiver_emp_name VARCHAR(64),
    callback_telno VARCHAR(64),
    call_time DATETIME,
    holder VARCHAR(64),
    member VARCHAR(255),
    desc_1 VARCHAR(255),
    desc_2 VARCHAR(255),
    desc_3 VARCHAR(255),
    desc_4 VARCHAR(255),
    desc_all TEXT,
    doc_file_type INTEGER
);
