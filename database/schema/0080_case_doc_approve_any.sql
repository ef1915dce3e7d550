-- SPDX-License-Identifier: GPL-3.0-or-later
-- Deciding a case document's approval in place of its designated approver, or deciding one that is
-- no longer waiting, is a special right (0009): the administrators' role holds it with every right,
-- ordinary users do not.
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('审批任意卷宗文档', '00090004', 'case.doc.approveany');
