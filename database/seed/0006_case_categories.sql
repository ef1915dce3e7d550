-- SPDX-License-Identifier: GPL-3.0-or-later
-- A small default set of legal departments (one for each case type), justice-statistics categories and
-- legal-aid categories, so that a new firm can finish its first case; the firm edits them as its own.
-- Only a category without children can be chosen for a case: the headings group them.

INSERT INTO s_l_case_category (_guid_, _pguid_, _uid_, _code_, _name_, _desc_, index_str, case_type_flag,
                               system_flag)
VALUES
    ('{6A1C3E10-0001-4C2B-9E5D-0000000000A1}', NULL, '01', 'SS', '诉讼部', '诉讼案件', '01', 1, 0),
    ('{6A1C3E10-0001-4C2B-9E5D-0000000000A2}', NULL, '02', 'FS', '非诉讼业务部', '非诉讼事务', '02', 2, 0),
    ('{6A1C3E10-0001-4C2B-9E5D-0000000000A3}', NULL, '03', 'ZC', '仲裁部', '仲裁案件', '03', 4, 0);

-- rpt_field: the field of the lawyer-business statistics table that the category's count fills.
INSERT INTO s_s_case_sfb_category (_guid_, _pguid_, _uid_, _name_, _desc_, index_str, rpt_field)
VALUES
    ('{6A1C3E10-0002-4C2B-9E5D-000000000100}', NULL, '01', '诉讼案件', '诉讼案件', '01', 'TTL_SS'),
    ('{6A1C3E10-0002-4C2B-9E5D-000000000101}', '{6A1C3E10-0002-4C2B-9E5D-000000000100}', '0101',
     '民事诉讼代理', '民事诉讼代理', '01', 'TTL_SS_MNSH'),
    ('{6A1C3E10-0002-4C2B-9E5D-000000000102}', '{6A1C3E10-0002-4C2B-9E5D-000000000100}', '0102',
     '刑事诉讼辩护及代理', '刑事诉讼辩护及代理', '02', 'TTL_SS_XNSH'),
    ('{6A1C3E10-0002-4C2B-9E5D-000000000103}', '{6A1C3E10-0002-4C2B-9E5D-000000000100}', '0103',
     '行政诉讼代理', '行政诉讼代理', '03', 'TTL_SS_XNZH'),
    ('{6A1C3E10-0002-4C2B-9E5D-000000000200}', NULL, '02', '非诉讼法律事务', '非诉讼法律事务', '02', 'TTL_FS'),
    ('{6A1C3E10-0002-4C2B-9E5D-000000000201}', '{6A1C3E10-0002-4C2B-9E5D-000000000200}', '0201',
     '非诉讼法律事务代理', '非诉讼法律事务代理', '01', 'TTL_FS_FLSW'),
    ('{6A1C3E10-0002-4C2B-9E5D-000000000202}', '{6A1C3E10-0002-4C2B-9E5D-000000000200}', '0202',
     '仲裁代理', '仲裁代理', '02', 'TTL_FS_ZHCA');

INSERT INTO s_s_case_la_category (_guid_, _pguid_, _uid_, _name_, _desc_, index_str)
VALUES
    ('{6A1C3E10-0003-4C2B-9E5D-000000000100}', NULL, '01', '刑事案件', '刑事案件', '01'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000101}', '{6A1C3E10-0003-4C2B-9E5D-000000000100}', '0101',
     '刑事辩护', '刑事辩护', '01'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000102}', '{6A1C3E10-0003-4C2B-9E5D-000000000100}', '0102',
     '刑事代理', '刑事代理', '02'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000200}', NULL, '02', '民事案件', '民事案件', '02'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000201}', '{6A1C3E10-0003-4C2B-9E5D-000000000200}', '0201',
     '民事诉讼代理', '民事诉讼代理', '01'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000202}', '{6A1C3E10-0003-4C2B-9E5D-000000000200}', '0202',
     '非诉讼法律事务', '非诉讼法律事务', '02'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000300}', NULL, '03', '行政案件', '行政案件', '03'),
    ('{6A1C3E10-0003-4C2B-9E5D-000000000301}', '{6A1C3E10-0003-4C2B-9E5D-000000000300}', '0301',
     '行政诉讼代理', '行政诉讼代理', '01');
