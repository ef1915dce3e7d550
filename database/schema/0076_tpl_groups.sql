-- SPDX-License-Identifier: GPL-3.0-or-later
-- Template groups: the check that refuses a template placed in a group its employee may not fill.
-- Which tree a group lies in is v_tpl_group_tree (views/).

-- A template placed in a group reports here whether its place was written ("tpl.addgroupxrefitem");
-- a count of 0 raises an error (the backends' triggers), so a new template goes back with its
-- transaction instead of landing in another employee's group. No row is kept.
CREATE TABLE s_tpl_place_check (
    call_name VARCHAR(64) NOT NULL,
    written INTEGER NOT NULL
);
