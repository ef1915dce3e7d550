-- SPDX-License-Identifier: GPL-3.0-or-later
-- What a sharing entry that grants a node of the contact rights tree gives, when nothing denies it:
-- the view rights of every key at the node or below it, as v_contact_grant and v_contact_right of
-- schema 0024 reach them (1 "con.info.view" and 16 for it coming from an entry, 2 "con.con.view", 4
-- "con.rem.view", 8 "con.linkman.view"). The contact rule reads it for each entry instead of searching
-- the tree below the entry's node; the backend's part of this number keeps the table as the tree
-- changes.
CREATE VIEW v_contact_res_mask AS
SELECT g._guid_ AS node_guid, SUM(DISTINCT b.rbit) AS mask
FROM s_sys_res_func g
JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
  AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
JOIN s_sys_res_func r ON r._type_ = 2 AND substr(f.path_str, 1, length(r.path_str)) = r.path_str
JOIN (SELECT 'con.info.view' AS res_uid, 1 AS rbit
      UNION ALL SELECT 'con.info.view', 16
      UNION ALL SELECT 'con.con.view', 2
      UNION ALL SELECT 'con.rem.view', 4
      UNION ALL SELECT 'con.linkman.view', 8) b ON b.res_uid = r.res_uid
WHERE g._type_ = 2
GROUP BY g._guid_;

CREATE TABLE s_contact_res_mask (
    node_guid VARCHAR(38) NOT NULL PRIMARY KEY,
    mask INTEGER NOT NULL
);
INSERT INTO s_contact_res_mask (node_guid, mask) SELECT node_guid, mask FROM v_contact_res_mask;
