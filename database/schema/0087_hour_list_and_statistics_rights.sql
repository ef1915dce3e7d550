-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the hourly-fee list and the lawyer-business statistics table, keyed in lower
-- case as every key is. The hourly-fee list prints one case's hours and is everyday work, in the case
-- reports' group (0004) that the ordinary users' role holds; the statistics table shows the whole
-- firm's figures, so it sits with the firm's administration (0008), which only the administrators'
-- role holds.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('小时计费收费明细', '000413000014', 'pelkrptservice.casehourchargelist'),
    ('司法部－律师业务统计表', '00087400', 'pelkrptservice.casesfb_t3');
