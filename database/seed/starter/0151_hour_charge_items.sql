-- SPDX-License-Identifier: GPL-3.0-or-later
-- The usual kinds of billable work, offered as the summary of a billable-hour entry; the firm edits,
-- adds and deletes them as its own.
INSERT INTO s_l_case_hour_charge_list (_name_) VALUES
    ('会见当事人'),
    ('电话沟通'),
    ('阅卷'),
    ('调查取证'),
    ('法律研究'),
    ('审查合同'),
    ('起草法律文书'),
    ('谈判'),
    ('会议讨论'),
    ('出庭'),
    ('差旅');
