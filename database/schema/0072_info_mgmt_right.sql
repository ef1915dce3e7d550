-- SPDX-License-Identifier: GPL-3.0-or-later
-- The firm's notice window "info.mgmt", under the key the host checks (the command name). It publishes
-- for the whole firm, so it is system administration (0008): the administrators' role holds it with
-- every right, ordinary users do not.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('所内发布信息管理', '00080006', 'info.mgmt');
