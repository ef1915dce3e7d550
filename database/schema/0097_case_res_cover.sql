-- SPDX-License-Identifier: GPL-3.0-or-later
-- For each key of the case rights tree, the nodes whose sharing entries decide it: the key's own
-- node and every node above it (a node's path begins its children's paths). The case right reads a
-- case's entries by these pairs instead of matching the tree's paths for each entry; the backend's
-- part of this number keeps the table as the tree changes.
CREATE VIEW v_case_res_cover AS
SELECT f._guid_ AS key_guid, g._guid_ AS node_guid
FROM s_sys_res_func f
JOIN s_sys_res_func g ON g._type_ = 1 AND substr(f.path_str, 1, length(g.path_str)) = g.path_str
WHERE f._type_ = 1;

CREATE TABLE s_case_res_cover (
    key_guid VARCHAR(38) NOT NULL,
    node_guid VARCHAR(38) NOT NULL,
    PRIMARY KEY (key_guid, node_guid)
);
INSERT INTO s_case_res_cover (key_guid, node_guid) SELECT key_guid, node_guid FROM v_case_res_cover;
