-- SPDX-License-Identifier: GPL-3.0-or-later
-- What the reference types and categories tell the entry dialog (the columns of schema 0079, which ran
-- before these rows existed).
UPDATE s_s_case_ref_type SET def_category = 1, load_doc_flag = 1 WHERE _type_ = 1;
UPDATE s_s_case_ref_type SET def_category = 3, title_str = '网站名称', desc_str = '网址' WHERE _type_ = 2;
UPDATE s_s_case_ref_type SET def_category = 2, add_flag = 0 WHERE _type_ = 3;
UPDATE s_s_case_ref_type SET def_category = 1, add_flag = 0 WHERE _type_ = 4;
UPDATE s_s_case_ref_category SET allow_type = 7 WHERE _type_ IN (1, 2, 3);
