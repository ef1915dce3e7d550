-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the case finance report modules, in the case reports' group below "卷宗"
-- (0004), which the ordinary users' role holds, keyed in lower case as every key is.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('卷宗办公费用支出统计', '000413000008', 'pelkrptservice.casetransexpense'),
    ('卷宗财务往来记录', '000413000009', 'pelkrptservice.casetransqfavor'),
    ('卷宗应付帐清单', '000413000010', 'pelkrptservice.casetranspayable'),
    ('客户应收帐款清单', '000413000011', 'pelkrptservice.casetransrecvable'),
    ('客户账单', '000413000012', 'pelkrptservice.casetransbill'),
    ('客户交费记录', '000413000013', 'pelkrptservice.casetranspaylog');
