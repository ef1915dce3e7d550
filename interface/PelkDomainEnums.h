// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// The coded values of the law-firm domain. The engines store them in the firm database and send them
// in data XML as decimal text, so the values must never change. Some member names are pinyin words.

// Kind of case (single bits).
enum PCL_CASE_TYPE_ENUM : qint32 {
    PCTE_CASE_UNKNOWN = -1,
    PCTE_CASE_SUSONG = 1,     // litigation
    PCTE_CASE_FEISUSONG = 2,  // non-litigation matter
    PCTE_CASE_ZHONGCAI = 4,   // arbitration
};

enum PCL_CASE_STATUS_ENUM : qint32 {
    PCSA_STATUS_UNKNOWN = -1,
    PCSA_STATUS_DRAFT = 10,
    PCSA_STATUS_NEW = 20,
    PCSA_STATUS_INPROCESS = 30,
    PCSA_STATUS_CLOSED = 40,
    PCSA_STATUS_FILED = 50,
    PCSA_STATUS_RESTORED = 60,
    PCSA_STATUS_CANCELED = 1000,
};

enum PCL_CASE_CONTACT_SIDE_ENUM : qint32 {
    PCCS_SIDE_UNKNOWN = -1,
    PCCS_SIDE_NEUTRAL = 0,
    PCCS_SIDE_A = 1, // the firm's side
    PCCS_SIDE_B = 2, // the opposing side
};

// How the firm charges a case.
enum PCL_CASE_CHARGE_TYPE_ENUM : qint32 {
    PCCT_CASE_UNKNOWN = -1,
    PCCT_CASE_BIAODI = 1,    // by the amount in dispute
    PCCT_CASE_JISHI = 2,     // by time
    PCCT_CASE_XIEYI = 3,     // by agreement
    PCCT_CASE_FENGXIAN = 4,  // risk-based (contingency)
};

// Role of a contact in a case; "A" is the firm's side, "B" the opposing side. The two legal
// representatives are the only roles with bit 16 set.
enum PCL_CASE_CONTACT_TYPE_ENUM : qint32 {
    PCCT_CONTACT_UNKNOWN = -1,
    PCCT_CONTACT_LAWER_A = 1,
    PCCT_CONTACT_LAWER_A_EXTRA = 2,
    PCCT_CONTACT_ASSISTANT = 3,
    PCCT_CONTACT_PARTY_A = 4, // the client
    PCCT_CONTACT_PARTY_A_EXTRA = 5,
    PCCT_CONTACT_WITNESS_A = 6,
    PCCT_CONTACT_LAWER_B = 41,
    PCCT_CONTACT_PARTY_B = 44,
    PCCT_CONTACT_PARTY_B_EXTRA = 45,
    PCCT_CONTACT_WITNESS_B = 46,
    PCCT_CONTACT_PARTY_C = 91, // third party
    PCCT_CONTACT_COURT = 101,
    PCCT_CONTACT_JUDGE = 102,
    PCCT_CONTACT_ARBITERCOURT = 103,
    PCCT_CONTACT_ARBITER = 104,
    PCCT_CONTACT_PROFESSIONAL = 105, // expert
    PCCT_CONTACT_MISC = 1000,
    PCCT_CONTACT_PARTY_A_JP = 65537, // 65536 + 1
    PCCT_CONTACT_PARTY_B_JP = 65577, // 65536 + 41
};

enum PCL_CONTACT_TYPE_ENUM : qint32 {
    PCT_CONTACT_TYPE_GENERAL = 0,
    PCT_CONTACT_TYPE_GJF = 1,   // courts, procuratorates and police
    PCT_CONTACT_TYPE_LAWER = 2,
};

enum PCL_CONTACT_CUSTOMERTYPE_ENUM : qint32 {
    PCCT_NOT_CUSTOMER = 0,
    PCCT_GENERAL_CUSTOMER = 1,
    PCCT_CONSULTANT_CUSTOMER = 2, // client under a consultancy agreement
};

// Which parts of a contact are shared (single bits).
enum PCL_CONTACT_SHARECONTENT_ENUM : qint32 {
    PCSC_SHARE_NONE = 0,
    PCSC_SHARE_CONTACTINFO = 1,
    PCSC_SHARE_PERSONALINFO = 2,
    PCSC_SHARE_REMARK = 4,
};

enum PCL_CONTACT_SHARELEVEL_ENUM : qint32 {
    PCSL_SHARE_TO_NONE = 0,
    PCSL_SHARE_TO_ALL = 1,
};

enum PCL_GENDER_ENUM : qint32 {
    PG_UNKNOWN = 0,
    PG_MALE = 1,
    PG_FEMALE = 2,
};

enum PCL_EMP_TYPE_ENUM : qint32 {
    PEMT_UNKNOWN = -1,
    PEMT_ADMIN = 1,
    PEMT_PARTNER = 2,
    PEMT_LAWER = 3,
    PEMT_LAWERASSISTANT = 4,
    PEMT_SECRETORY = 5,
    PEMT_OFFICE = 6,
    PEMT_FINANCE = 7,
};

enum PCL_ACCESS_RIGHT_ENUM : qint32 {
    PCAR_ACCESS_UNKNOWN = 1073741824, // bit 30, not -1
    PCAR_ACCESS_NONE = 0,
    PCAR_ACCESS_READ = 1,
    PCAR_ACCESS_WRITE = 2,
};

// Fee and payment entries of a case: 1 to 4 are fee kinds, 5 to 8 kinds of payment record.
enum PCL_TRANS_TYPE_ENUM : qint32 {
    PTTE_UNKNOWN = -1,
    PTTE_SERVICE_FEE = 1,
    PTTE_FORWARD_FEE = 2,
    PTTE_PAYFOR_FEE = 3,
    PTTE_PROCESS_FEE = 4,
    PTTE_PAYEMENT_LOG = 5,
    PTTE_FORWARD_IN_LOG = 6,
    PTTE_FORWARD_OUT_LOG = 7,
    PTTE_PAYBACK_LOG = 8,
};

enum PCL_DOC_TPL_TYPE_ENUM : qint32 {
    PDTT_UNKNOWN = -1,
    PDTT_IS_TPL = 1,
    PDTT_IS_DOC = 2,
};

// File stored with a template.
enum PCL_TPL_FILE_CATEGORY_ENUM : qint32 {
    PTFC_UNKNOWN = -1,
    PTFC_TPL_FILE = 1,         // the template document
    PTFC_TPL_CONFIG_FILE = 2,  // its configuration
    PTFC_TPL_PREVIEW_FILE = 3, // its preview
};

// The editor a document opens in (IPelkDocEditHandler::GetDocType); other values are refused.
enum PCL_DOC_EDIT_DOCTYPE_ENUM : qint32 {
    PDED_UNKNOWN = -1,
    PDED_WORD_DOC = 1,
    PDED_EXCEL_XLS = 2,
    PDED_TEXT_RTF = 3,
    PDED_TEXT_TXT = 4,
};

enum PCL_CASE_DOC_APPROVAL_STATUS_ENUM : qint32 {
    PDAS_UNKNOWN = -1,
    PDAS_APPROVAL_NONE = 0,
    PDAS_APPROVAL_WAIT = 1,
    PDAS_APPROVAL_DONE = 2,
    PDAS_APPROVAL_FAIL = 3,
};

enum PCL_PRIORITY_ENUM : qint32 {
    PPE_PRIORITY_LOW = -10,
    PPE_PRIORITY_NORMAL = 0,
    PPE_PRIORITY_HIGH = 10,
};

enum PCL_TASK_STATUS_ENUM : qint32 {
    PTSE_STATUS_NEW = 0,
    PTSE_STATUS_INPROCESS = 1,
    PTSE_STATUS_DONE = 2,
    PTSE_STATUS_CANCEL = -100,
};

// Kind of reference material (single bits).
enum PCL_MATERIAL_TYPE_ENUM : qint32 {
    PMTE_MAT_UNKNOWN = -1,
    PMTE_MAT_BOOK = 1,
    PMTE_MAT_EBOOK = 2,
    PMTE_MAT_WEBLINK = 4,
};
