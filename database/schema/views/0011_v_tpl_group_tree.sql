-- SPDX-License-Identifier: GPL-3.0-or-later
-- Every template group with the top group of its tree (paths have 8 characters a level). A tree whose
-- top group carries an employee's GUID is that employee's private tree (private_emp_guid); every other
-- tree is the firm's (private_emp_guid empty). Found by the group's key and the top group's unique
-- path, one row per group asked for.
CREATE VIEW v_tpl_group_tree AS
SELECT g._guid_ AS group_guid, r._guid_ AS root_guid,
    CASE WHEN EXISTS (SELECT 1 FROM d_emp e WHERE e._guid_ = r._guid_) THEN r._guid_ ELSE '' END AS private_emp_guid
FROM d_tpl_group g
JOIN d_tpl_group r ON r.path_str = substr(g.path_str, 1, 8);
