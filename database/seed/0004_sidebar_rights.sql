-- SPDX-License-Identifier: GPL-3.0-or-later
-- The function rights of the side bar's default commands that no library of the program names: the
-- fee statistics report, run as "rpt.run" and checked under its report id. Everyday work: the ordinary
-- users' role holds the group, the administrators' role holds every right already.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('统计报表', '0010', NULL),
    ('收费统计', '00100001', 'finance.stat.gater');

INSERT INTO s_role_func_ref (role_guid, func_guid)
SELECT '{73206130-480E-4E13-8761-0FF98547B382}', _guid_
FROM s_sys_func
WHERE path_str = '0010';
