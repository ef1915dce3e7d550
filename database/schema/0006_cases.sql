-- SPDX-License-Identifier: GPL-3.0-or-later
-- Case files and everything that belongs to one: statistics and legal-aid data, contacts, rates,
-- documents, actions, progress, fees and payments, billable hours and references. Rows that belong to
-- a case go with it (ON DELETE CASCADE); the check is deferred to the end of a transaction, so the
-- calls of one transaction may come in any order.

-- A case. case_status (PCL_CASE_STATUS_ENUM): 10 draft until its number is given. case_id, the
-- case number, is unique. Codes are the _type_ of their lookup lists; GUIDs of the classification
-- name rows of s_l_case_category, s_l_case_reason(_cat) or the business-type lists.
CREATE TABLE d_case (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_id VARCHAR(64),
    case_name VARCHAR(255),
    case_status INTEGER NOT NULL DEFAULT 10,
    case_type INTEGER NOT NULL DEFAULT 1,
    create_emp_guid VARCHAR(38),
    charge_emp_guid VARCHAR(38),
    case_legal_aid_flag INTEGER NOT NULL DEFAULT 0,
    case_abroad_type INTEGER NOT NULL DEFAULT 0,
    case_category_guid VARCHAR(38),
    case_category VARCHAR(32),
    case_reason_cat_guid VARCHAR(38),
    case_reason_guid VARCHAR(38),
    case_reason_note VARCHAR(255),
    case_phase INTEGER NOT NULL DEFAULT 0,
    case_role INTEGER NOT NULL DEFAULT 0,
    case_role_opposing_name VARCHAR(100),
    take_type INTEGER NOT NULL DEFAULT 0,
    case_desc VARCHAR(255),
    case_solution VARCHAR(500),
    case_value NUMERIC(18,4),
    charge_type INTEGER NOT NULL DEFAULT 1,
    charge_base_pay NUMERIC(18,4),
    charge_percentage NUMERIC(9,4),
    charge_terms_pay NUMERIC(18,4),
    charge_terms TEXT,
    charge_agreement VARCHAR(1000),
    case_agreement_file_guid VARCHAR(38),
    case_agreement_tpl_guid VARCHAR(38),
    dealership_values VARCHAR(255),
    create_date DATETIME DEFAULT (pelk_now()),
    start_date DATETIME,
    approval_date DATETIME,
    need_approval_flag INTEGER NOT NULL DEFAULT 0,
    need_approval_emp_guid VARCHAR(38),
    close_date DATETIME,
    close_emp_guid VARCHAR(38),
    case_close_type INTEGER,
    case_trial_type INTEGER,
    case_developer_guid VARCHAR(38),
    case_developer_name VARCHAR(100),
    avoid_lost NUMERIC(18,4),
    return_owe NUMERIC(18,4),
    case_experience TEXT,
    case_summary TEXT,
    file_date DATETIME,
    file_no VARCHAR(64),
    file_emp_guid VARCHAR(38),
    remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_case_id ON d_case (case_id);
CREATE INDEX ix_d_case_status ON d_case (case_status);
CREATE INDEX ix_d_case_charge_emp ON d_case (charge_emp_guid);
CREATE INDEX ix_d_case_create_emp ON d_case (create_emp_guid);
CREATE INDEX ix_d_case_category ON d_case (case_category_guid);

-- The case's justice-statistics category and legal-aid data: at most one row per case.
CREATE TABLE d_case_sfb (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL UNIQUE REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    sfb_category_guid VARCHAR(38),
    la_aid_type INTEGER NOT NULL DEFAULT 0,
    la_category_guid VARCHAR(38),
    la_death_flag INTEGER NOT NULL DEFAULT 0,
    la_handler_type INTEGER NOT NULL DEFAULT 0,
    la_from_type INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- Contacts of a case with their role and side. display_name keeps the name the case was given; the
-- contact's own row stays the source of its details.
CREATE TABLE d_case_contact (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    case_id VARCHAR(64),
    contact_guid VARCHAR(38),
    emp_guid VARCHAR(38),
    display_name VARCHAR(128),
    case_contact_type INTEGER NOT NULL DEFAULT 1000,
    case_contact_side INTEGER NOT NULL DEFAULT 0,
    key_contact_flag INTEGER NOT NULL DEFAULT 0,
    share_level INTEGER NOT NULL DEFAULT 0,
    share_content INTEGER NOT NULL DEFAULT 0,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_contact_case ON d_case_contact (case_guid, case_contact_type);
CREATE INDEX ix_d_case_contact_contact ON d_case_contact (contact_guid);
CREATE INDEX ix_d_case_contact_emp ON d_case_contact (emp_guid);

-- Hour rates of the case's lawyers. The new-case wizard writes rows keyed by emp_guid with
-- display_name, the charge-method dialog rows keyed by contact_guid with emp_name; a row carries
-- both keys and both names where they are known, and the readers return all four.
CREATE TABLE d_case_hour_rate (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38),
    contact_guid VARCHAR(38),
    display_name VARCHAR(128),
    emp_name VARCHAR(64),
    case_contact_type INTEGER,
    contact_type INTEGER,
    hour_rate NUMERIC(18,4) NOT NULL DEFAULT 0,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_hour_rate_case ON d_case_hour_rate (case_guid);

-- Commission shares of the case's lawyers (a fraction).
CREATE TABLE d_case_commission_rate (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    contact_guid VARCHAR(38),
    contact_type INTEGER,
    emp_guid VARCHAR(38),
    contact_name VARCHAR(128),
    commission_rate NUMERIC(9,6) NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_commission_rate_case ON d_case_commission_rate (case_guid);

-- Stored files of case documents; a document names its file by doc_file_guid.
CREATE TABLE d_case_doc_file (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    file_name VARCHAR(255),
    file_ext_name VARCHAR(16),
    file_content BLOB,
    file_size INTEGER,
    compress_flag INTEGER NOT NULL DEFAULT 0,
    upload_time DATETIME DEFAULT (pelk_now()),
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- Case documents. doc_id, the document number the database gives, is unique. update_session_guid
-- marks the session that has the document open for editing.
CREATE TABLE d_case_doc (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    doc_id VARCHAR(64),
    doc_title VARCHAR(255),
    doc_type INTEGER NOT NULL DEFAULT 0,
    doc_category INTEGER NOT NULL DEFAULT 0,
    doc_file_type INTEGER NOT NULL DEFAULT 1,
    doc_file_guid VARCHAR(38),
    file_name VARCHAR(255),
    tpl_guid VARCHAR(38),
    tpl_doc_file_type INTEGER,
    letterhead_tpl_guid VARCHAR(38),
    contact_guid VARCHAR(38),
    src_guid VARCHAR(38),
    protect_flag INTEGER NOT NULL DEFAULT 0,
    approval_flag INTEGER NOT NULL DEFAULT 0,
    approval_emp_guid VARCHAR(38),
    approval_remark VARCHAR(255),
    create_emp_guid VARCHAR(38),
    update_emp_guid VARCHAR(38),
    update_session_guid VARCHAR(38),
    update_time DATETIME DEFAULT (pelk_now()),
    remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_case_doc_id ON d_case_doc (doc_id);
CREATE INDEX ix_d_case_doc_case ON d_case_doc (case_guid);
CREATE INDEX ix_d_case_doc_file ON d_case_doc (doc_file_guid);

-- Approval log of case documents.
CREATE TABLE d_case_doc_appr_log (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    doc_guid VARCHAR(38) NOT NULL REFERENCES d_case_doc (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    exp_approval_emp_guid VARCHAR(38),
    approval_emp_guid VARCHAR(38),
    approval_flag INTEGER NOT NULL DEFAULT 1,
    approval_time DATETIME,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_doc_appr_log_doc ON d_case_doc_appr_log (doc_guid);

-- The case action log (closing, approval, filing, restoring: s_s_case_action_type).
CREATE TABLE d_case_action_log (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    create_emp_guid VARCHAR(38),
    action_type INTEGER NOT NULL,
    action_sub_type INTEGER NOT NULL DEFAULT 0,
    action_sub_name VARCHAR(100),
    action_date DATETIME DEFAULT (pelk_now()),
    action_result_code INTEGER NOT NULL DEFAULT 0,
    action_result VARCHAR(255),
    action_emp_guid VARCHAR(38),
    action_emp_guid2 VARCHAR(38),
    issue_emp_guid VARCHAR(38),
    action_remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_action_log_case ON d_case_action_log (case_guid, action_type);

-- Progress entries of a case.
CREATE TABLE d_case_prog (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    title VARCHAR(255),
    content TEXT,
    extraperson VARCHAR(255),
    prog_time DATETIME,
    location VARCHAR(255),
    create_emp_guid VARCHAR(38),
    create_time DATETIME DEFAULT (pelk_now()),
    update_emp_guid VARCHAR(38),
    update_time DATETIME,
    remark TEXT,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_prog_case ON d_case_prog (case_guid, prog_time);

-- Fees (trans_type 1-4) and payment records (5-8) of a case; a payment record booked against a fee
-- names it in _pguid_ and goes with it.
CREATE TABLE d_case_trans (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38) REFERENCES d_case_trans (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38),
    trans_type INTEGER NOT NULL,
    trans_date DATETIME,
    trans_desc VARCHAR(255),
    payee_guid VARCHAR(38),
    payee VARCHAR(128),
    payto_guid VARCHAR(38),
    payto VARCHAR(128),
    recvable_amt NUMERIC(18,4),
    recv_amt NUMERIC(18,4),
    payable_amt NUMERIC(18,4),
    pay_amt NUMERIC(18,4),
    invoice_no VARCHAR(64),
    processed_flag INTEGER NOT NULL DEFAULT 0,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_trans_case ON d_case_trans (case_guid, trans_date);
CREATE INDEX ix_d_case_trans_parent ON d_case_trans (_pguid_);

-- Billable-hour items. item_status 0 new, 1 running, 2 stopped, 3 locked (settled); calc_flag 1 once
-- counted by an hour-charge statistics run (stat_guid).
CREATE TABLE d_case_hour_charge (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38),
    hour_rate NUMERIC(18,4) NOT NULL DEFAULT 0,
    charge_desc VARCHAR(255),
    start_time DATETIME,
    end_time DATETIME,
    item_status INTEGER NOT NULL DEFAULT 0,
    calc_flag INTEGER NOT NULL DEFAULT 0,
    stat_guid VARCHAR(38),
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_hour_charge_case ON d_case_hour_charge (case_guid, start_time);
CREATE INDEX ix_d_case_hour_charge_emp ON d_case_hour_charge (emp_guid, start_time);

-- Hour-charge statistics runs of a case (the settled range, the fee entry and the document made).
CREATE TABLE d_case_hour_charge_stat (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    emp_guid VARCHAR(38),
    from_date DATETIME,
    to_date DATETIME,
    trans_guid VARCHAR(38),
    doc_guid VARCHAR(38),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_hour_charge_stat_case ON d_case_hour_charge_stat (case_guid, to_date);

-- Reference materials of a case: own notes, library materials (ref_guid) or other cases.
CREATE TABLE d_case_ref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    case_guid VARCHAR(38) NOT NULL REFERENCES d_case (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    case_id VARCHAR(64),
    create_emp_guid VARCHAR(38),
    ref_type INTEGER NOT NULL DEFAULT 0,
    ref_category INTEGER NOT NULL DEFAULT 0,
    ref_guid VARCHAR(38),
    ref_title VARCHAR(255),
    ref_desc VARCHAR(2000),
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_case_ref_case ON d_case_ref (case_guid);
CREATE INDEX ix_d_case_ref_ref ON d_case_ref (ref_guid);
