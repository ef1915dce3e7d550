-- SPDX-License-Identifier: GPL-3.0-or-later
-- The usual agency authorities (代理权限) of a case: general agency, and the acts of the special
-- authorisation that the civil procedure law names, offered when a case is taken on. Each row takes
-- its display number from the counter as it is inserted (schema 0026), so one row a statement keeps
-- them in this order. The firm edits, adds and deletes them as its own.
INSERT INTO d_dealership (_desc_) VALUES ('一般代理');
INSERT INTO d_dealership (_desc_) VALUES ('特别授权：代为承认、放弃、变更诉讼请求');
INSERT INTO d_dealership (_desc_) VALUES ('特别授权：代为进行和解、调解');
INSERT INTO d_dealership (_desc_) VALUES ('特别授权：代为提起反诉或者上诉');
INSERT INTO d_dealership (_desc_) VALUES ('特别授权：代为签收法律文书');
INSERT INTO d_dealership (_desc_) VALUES ('特别授权：代为申请执行');
INSERT INTO d_dealership (_desc_) VALUES ('特别授权：代为领取、转交执行款物');
