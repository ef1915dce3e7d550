-- SPDX-License-Identifier: GPL-3.0-or-later
-- The master-data commands of the command engine 3 and what their storage needs.
--
-- Function rights under the key the host checks (the command name). Viewing master data and choosing
-- agency authorities for a case are everyday work: a group below "工具" (0003), which the ordinary
-- users' role holds, so a new firm and an existing one both give it to them without a row of their
-- own. Maintaining master data, and looking at users, is system administration (0008), which only
-- the administrators' role holds. "mgmt.editdept" is there already (0014).
INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES
    ('查看主数据', '00030100', NULL),
    ('查看部门', '000301000001', 'mgmt.viewdept'),
    ('查看员工', '000301000002', 'mgmt.viewemp'),
    ('查看业务部门', '000301000003', 'mgmt.viewcasecat'),
    ('查看案由类别', '000301000004', 'mgmt.viewcasereasoncat'),
    ('查看案由', '000301000005', 'mgmt.viewcasereason'),
    ('查看非诉业务类型', '000301000006', 'mgmt.viewbiztypefs'),
    ('查看仲裁业务类型', '000301000007', 'mgmt.viewbiztypezc'),
    ('查看小时计费项目', '000301000008', 'mgmt.viewhourchg'),
    ('查看审批原因', '000301000009', 'mgmt.viewapprreason'),
    ('查看节假日', '000301000010', 'mgmt.viewholiday'),
    ('查看代理权限', '000301000011', 'mgmt.viewdealership'),
    ('选择代理权', '000301000012', 'mgmt.selectdealership'),
    ('主数据维护', '00080200', NULL),
    ('新建部门', '000802000001', 'mgmt.newdept'),
    ('删除部门', '000802000002', 'mgmt.deldept'),
    ('新建员工', '000802000003', 'mgmt.newemp'),
    ('修改员工', '000802000004', 'mgmt.editemp'),
    ('删除员工', '000802000005', 'mgmt.delemp'),
    ('新建用户', '000802000006', 'mgmt.newuser'),
    ('修改用户', '000802000007', 'mgmt.edituser'),
    ('查看用户', '000802000008', 'mgmt.viewuser'),
    ('删除用户', '000802000009', 'mgmt.deluser'),
    ('新建业务部门', '000802000010', 'mgmt.newcasecat'),
    ('修改业务部门', '000802000011', 'mgmt.editcasecat'),
    ('删除业务部门', '000802000012', 'mgmt.delcasecat'),
    ('新建案由类别', '000802000013', 'mgmt.newcasereasoncat'),
    ('修改案由类别', '000802000014', 'mgmt.editcasereasoncat'),
    ('删除案由类别', '000802000015', 'mgmt.delcasereasoncat'),
    ('新建案由', '000802000016', 'mgmt.newcasereason'),
    ('修改案由', '000802000017', 'mgmt.editcasereason'),
    ('删除案由', '000802000018', 'mgmt.delcasereason'),
    ('新建非诉业务类型', '000802000019', 'mgmt.newbiztypefs'),
    ('修改非诉业务类型', '000802000020', 'mgmt.editbiztypefs'),
    ('删除非诉业务类型', '000802000021', 'mgmt.delbiztypefs'),
    ('新建仲裁业务类型', '000802000022', 'mgmt.newbiztypezc'),
    ('修改仲裁业务类型', '000802000023', 'mgmt.editbiztypezc'),
    ('删除仲裁业务类型', '000802000024', 'mgmt.delbiztypezc'),
    ('新建小时计费项目', '000802000025', 'mgmt.newhourchg'),
    ('修改小时计费项目', '000802000026', 'mgmt.edithourchg'),
    ('删除小时计费项目', '000802000027', 'mgmt.delhourchg'),
    ('新建审批原因', '000802000028', 'mgmt.newapprreason'),
    ('修改审批原因', '000802000029', 'mgmt.editapprreason'),
    ('删除审批原因', '000802000030', 'mgmt.delapprreason'),
    ('新建节假日', '000802000031', 'mgmt.newholiday'),
    ('修改节假日', '000802000032', 'mgmt.editholiday'),
    ('删除节假日', '000802000033', 'mgmt.delholiday'),
    ('主数据选项', '000802000034', 'mgmt.options'),
    ('新建代理权限', '000802000035', 'mgmt.newdealership'),
    ('修改代理权限', '000802000036', 'mgmt.editdealership'),
    ('删除代理权限', '000802000037', 'mgmt.deldealership');

-- A department that still has a current employee or a sub-department stays: "dept.deleteitem" first
-- inserts it here when it has one, the check refuses every row, and the call fails naming the
-- constraint. Nothing is ever stored in the table.
CREATE TABLE d_dept_delete_guard (
    dept_guid VARCHAR(38),
    CONSTRAINT department_has_employees_or_subdepartments CHECK (dept_guid IS NULL)
);

-- The display numbers of the agency authorities come from this counter (the triggers of the
-- backend scripts), starting after the numbers already given.
INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value)
SELECT 'dealership_id', '', COALESCE(MAX(id), 0) FROM d_dealership;
