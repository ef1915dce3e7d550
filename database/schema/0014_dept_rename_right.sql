-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function right of renaming a department in place in the department and employee window, a
-- write that runs without a command and so asks "pco.AccValidateFun" itself. It belongs with the
-- master data (0008): the administrators' role holds it with every right, ordinary users do not.
-- Here rather than in the seed, so that firms created before it gain the key too.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('修改部门名称', '00080005', 'mgmt.editdept');
