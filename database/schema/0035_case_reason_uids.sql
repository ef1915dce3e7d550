-- SPDX-License-Identifier: GPL-3.0-or-later
-- Reason categories carry their outline number (_uid_, the prefix of the reason_cat_uid of the reasons
-- below them) and the legal department they belong to, so that the new-case wizard can offer the
-- categories of one department and the reasons under one category.
ALTER TABLE s_l_case_reason_cat ADD COLUMN _uid_ VARCHAR(32);
ALTER TABLE s_l_case_reason_cat ADD COLUMN case_cat_guid VARCHAR(38);
CREATE INDEX ix_s_l_case_reason_cat_dept ON s_l_case_reason_cat (case_cat_guid);
