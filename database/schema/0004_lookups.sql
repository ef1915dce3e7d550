-- SPDX-License-Identifier: GPL-3.0-or-later
-- The lookup lists: small tables read through the lookup cache under their own name. Code lists are
-- keyed by their code _type_ (shown by _name_ or _desc_); lists that users maintain as trees are
-- keyed by _guid_ with the parent in _pguid_ and the position in index_str or path_str. Every one of
-- them records its change time (change-time scripts).

-- Kinds of case (PCL_CASE_TYPE_ENUM, single bits).
CREATE TABLE s_s_case_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Case states (PCL_CASE_STATUS_ENUM); case_id_flag 1 where a case of that state has its number.
CREATE TABLE s_s_case_status (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    _desc2_ VARCHAR(255),
    case_id_flag INTEGER NOT NULL DEFAULT 0
);

-- How the firm charges a case (PCL_CASE_CHARGE_TYPE_ENUM).
CREATE TABLE s_s_case_charge_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Roles of a contact in a case (PCL_CASE_CONTACT_TYPE_ENUM).
CREATE TABLE s_s_case_contact_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Sides of a case contact (PCL_CASE_CONTACT_SIDE_ENUM).
CREATE TABLE s_s_case_contact_side (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Foreign elements of a case (single bits; 0 none).
CREATE TABLE s_s_case_abroad_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- How a case came to the firm.
CREATE TABLE s_s_case_take_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Kinds of legal aid.
CREATE TABLE s_s_case_la_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Where a legal-aid case came from.
CREATE TABLE s_s_case_la_from_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Who handles a legal-aid case.
CREATE TABLE s_s_case_la_handler_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Entries of the case action log (filing, restoring, closing...).
CREATE TABLE s_s_case_action_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Approval states of a case document (PCL_CASE_DOC_APPROVAL_STATUS_ENUM).
CREATE TABLE s_s_case_doc_approval_status (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Kinds of case reference; _code_ "weblink" or "case" where the reference opens one.
CREATE TABLE s_s_case_ref_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Categories of case references.
CREATE TABLE s_s_case_ref_category (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- PCL_GENDER_ENUM.
CREATE TABLE s_s_contact_gender (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Client kinds of a contact (PCL_CONTACT_CUSTOMERTYPE_ENUM).
CREATE TABLE s_s_contact_customer_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Kinds of identity document.
CREATE TABLE s_s_contact_idcard_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Forms of address, with the gender they suit.
CREATE TABLE s_s_contact_title (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    gender INTEGER NOT NULL DEFAULT 0
);

-- Contact reminders; remid BIRTHDAY, HOLIDAY or NOLINK, days in advance with their bounds.
CREATE TABLE s_s_contact_remind_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    remid VARCHAR(16),
    date_desc VARCHAR(100),
    def_advanced_days INTEGER NOT NULL DEFAULT 0,
    min_days INTEGER NOT NULL DEFAULT 0,
    max_days INTEGER NOT NULL DEFAULT 0
);

-- Shared parts of a contact (PCL_CONTACT_SHARECONTENT_ENUM, single bits).
CREATE TABLE s_s_contact_share_content (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Categories of organisations.
CREATE TABLE s_s_company_category (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Ethnic groups.
CREATE TABLE s_s_nationality (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Citizenships (where a list apart from the countries is wanted).
CREATE TABLE s_s_nation (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Countries; _code_ keys the provinces, addr_macro composes a postal address.
CREATE TABLE s_s_a_country (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    addr_macro VARCHAR(255)
);

-- Kinds of case document.
CREATE TABLE s_s_doc_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    protect_flag INTEGER NOT NULL DEFAULT 0,
    addable_flag INTEGER NOT NULL DEFAULT 1
);

-- Document categories; 1 may be a case's agency agreement.
CREATE TABLE s_s_doc_category (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- File types of documents and templates (PCL_DOC_EDIT_DOCTYPE_ENUM): _code_ is the file extension.
CREATE TABLE s_s_doc_file_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    icon_type INTEGER NOT NULL DEFAULT 0,
    icon_code VARCHAR(50),
    rml_fmt_flag INTEGER NOT NULL DEFAULT 0,
    editable_flag INTEGER NOT NULL DEFAULT 0
);

-- Fee and payment kinds (PCL_TRANS_TYPE_ENUM); payment_flag 1 for payment records.
CREATE TABLE s_s_trans_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    payment_flag INTEGER NOT NULL DEFAULT 0
);

-- Kinds of appointment and deadline.
CREATE TABLE s_s_app_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    builtin_flag INTEGER NOT NULL DEFAULT 1
);

-- Colour labels of appointments; _value_ is the colour as a number.
CREATE TABLE s_s_app_label_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    _value_ INTEGER NOT NULL DEFAULT 0
);

-- How an appointment shows in the calendar.
CREATE TABLE s_s_app_appearance (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- States of tasks and appointments (PCL_TASK_STATUS_ENUM).
CREATE TABLE s_s_ta_status (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Priorities (PCL_PRIORITY_ENUM).
CREATE TABLE s_s_ta_priority (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Alert lead times in minutes.
CREATE TABLE s_s_alert_offset (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Kinds of alert with the alert window's title and action text.
CREATE TABLE s_s_alert_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    alert_title VARCHAR(100),
    alert_action VARCHAR(100)
);

-- Kinds of notice.
CREATE TABLE s_s_info_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    icon_type INTEGER NOT NULL DEFAULT 0
);

-- Importance of notices.
CREATE TABLE s_s_importance (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- States of queued SMS messages.
CREATE TABLE s_s_sms_status (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Categories of SMS messages.
CREATE TABLE s_s_sms_category (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Kinds of library material (PCL_MATERIAL_TYPE_ENUM, single bits).
CREATE TABLE s_s_material_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Online states of the messenger.
CREATE TABLE s_s_msgr_status (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Kinds of template (PCL_DOC_TPL_TYPE_ENUM).
CREATE TABLE s_s_tpl_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Procedural phases of a litigation case.
CREATE TABLE s_l_case_phase (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- The firm's client's procedural roles, with the opposing party's role name.
CREATE TABLE s_l_case_role_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100),
    opposing_name VARCHAR(100)
);

-- Ways a case ends.
CREATE TABLE s_l_case_close_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Results of a case.
CREATE TABLE s_l_case_result_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Payment terms offered in fee agreements.
CREATE TABLE s_l_terms_list (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Job titles offered for employees and contacts.
CREATE TABLE s_l_job_title_list (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Ways of contact in contact logs.
CREATE TABLE s_l_contact_method (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Provinces of a country (country_code = the country's _code_) and their cities.
CREATE TABLE s_s_a_province (
    id INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _code_ VARCHAR(50),
    country_code VARCHAR(50)
);
CREATE INDEX ix_s_s_a_province_country ON s_s_a_province (country_code);

CREATE TABLE s_s_a_city (
    id INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _code_ VARCHAR(50),
    province_code VARCHAR(50),
    zipcode VARCHAR(16)
);
CREATE INDEX ix_s_s_a_city_province ON s_s_a_city (province_code);

-- Justice-statistics categories and legal-aid categories: trees; _uid_ is the category's statistics
-- code (4 characters for a top-level category).
CREATE TABLE s_s_case_sfb_category (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _uid_ VARCHAR(32),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    rpt_field VARCHAR(64),
    index_str VARCHAR(32)
);
CREATE INDEX ix_s_s_case_sfb_category_parent ON s_s_case_sfb_category (_pguid_);

CREATE TABLE s_s_case_la_category (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _uid_ VARCHAR(32),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    index_str VARCHAR(32)
);
CREATE INDEX ix_s_s_case_la_category_parent ON s_s_case_la_category (_pguid_);

-- Legal departments (case categories): a tree; _code_ is the department's code (unique), index_str
-- its position among its siblings, case_type_flag the case kinds it takes (bits of the case type).
CREATE TABLE s_l_case_category (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _uid_ VARCHAR(32),
    _code_ VARCHAR(32),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    index_str VARCHAR(32),
    case_type_flag INTEGER NOT NULL DEFAULT 7,
    system_flag INTEGER NOT NULL DEFAULT 0,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_s_l_case_category_code ON s_l_case_category (_code_);
CREATE INDEX ix_s_l_case_category_parent ON s_l_case_category (_pguid_);

-- Case-reason categories and case reasons (litigation), both trees.
CREATE TABLE s_l_case_reason_cat (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    index_str VARCHAR(32),
    system_flag INTEGER NOT NULL DEFAULT 0,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_l_case_reason_cat_parent ON s_l_case_reason_cat (_pguid_);

CREATE TABLE s_l_case_reason (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _uid_ VARCHAR(32),
    reason_cat_guid VARCHAR(38),
    case_cat_guid VARCHAR(38),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    index_str VARCHAR(32),
    system_flag INTEGER NOT NULL DEFAULT 0,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_l_case_reason_cat ON s_l_case_reason (reason_cat_guid);
CREATE INDEX ix_s_l_case_reason_parent ON s_l_case_reason (_pguid_);

-- Business types of non-litigation matters. Names are unique within the list.
CREATE TABLE s_l_case_biztype_fs (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _uid_ VARCHAR(32),
    _type_ INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    case_cat_guid VARCHAR(38),
    system_flag INTEGER NOT NULL DEFAULT 0,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_l_case_biztype_fs_cat ON s_l_case_biztype_fs (case_cat_guid);

-- Business types of arbitration cases. Names are unique within the list.
CREATE TABLE s_l_case_biztype_zc (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _uid_ VARCHAR(32),
    _type_ INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    case_cat_guid VARCHAR(38),
    system_flag INTEGER NOT NULL DEFAULT 0,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_l_case_biztype_zc_cat ON s_l_case_biztype_zc (case_cat_guid);

-- Hour-charge items offered for billable hours.
CREATE TABLE s_l_case_hour_charge_list (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _name_ VARCHAR(100) NOT NULL,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_s_l_case_hour_charge_list_name ON s_l_case_hour_charge_list (_name_);

-- Standard descriptions of fee entries.
CREATE TABLE s_l_case_trans_list (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _desc_ VARCHAR(255) NOT NULL,
    tag VARCHAR(100),
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- Reasons for approvals; level_flag bit 2^i = approval level i.
CREATE TABLE s_l_case_approval_reason (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _uid_ VARCHAR(32),
    _type_ INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    level_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- Finance items: kinds of payment. id is the display order.
CREATE TABLE s_l_fina_pay_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255)
);

-- Finance items: business income. id is the display order.
CREATE TABLE s_l_fina_inbiz_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255)
);

-- Finance items: other income. id is the display order.
CREATE TABLE s_l_fina_inoth_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255)
);

-- Finance items: internal expenses. id is the display order.
CREATE TABLE s_l_fina_outinn_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255)
);

-- Finance items: external expenses. id is the display order.
CREATE TABLE s_l_fina_outout_type (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255)
);
