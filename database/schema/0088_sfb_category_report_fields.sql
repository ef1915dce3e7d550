-- SPDX-License-Identifier: GPL-3.0-or-later
-- The report fields of the lawyer-business statistics table for the justice-statistics categories a
-- firm was given when it was made: only where the firm has not set one of its own.
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_SS'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000100}' AND COALESCE(rpt_field, '') = '';
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_SS_MNSH'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000101}' AND COALESCE(rpt_field, '') = '';
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_SS_XNSH'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000102}' AND COALESCE(rpt_field, '') = '';
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_SS_XNZH'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000103}' AND COALESCE(rpt_field, '') = '';
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_FS'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000200}' AND COALESCE(rpt_field, '') = '';
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_FS_FLSW'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000201}' AND COALESCE(rpt_field, '') = '';
UPDATE s_s_case_sfb_category SET rpt_field = 'TTL_FS_ZHCA'
    WHERE _guid_ = '{6A1C3E10-0002-4C2B-9E5D-000000000202}' AND COALESCE(rpt_field, '') = '';
