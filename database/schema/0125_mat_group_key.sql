-- SPDX-License-Identifier: GPL-3.0-or-later
-- A material always names a group that exists. Deleting a group took its places but left the
-- materials it was the home of naming it, and the visibility rule then showed them to their creator
-- alone. Those already stranded (no group, or a group that is gone) are re-homed here: into a place
-- they still have, else into their kind's group of the firm's tree (the system group of their type,
-- else the firm's top group), with a place there; the backends' parts then keep the key valid.
--
-- s_schema_note: what an upgrade step tells whoever ran it (the database tool prints it).
CREATE TABLE s_schema_note (
    version INTEGER NOT NULL,
    note_text VARCHAR(255) NOT NULL,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_schema_note_version ON s_schema_note (version);

CREATE TEMPORARY TABLE t_mat_rehome AS
SELECT m._guid_ AS mat_guid,
    COALESCE(
        (SELECT x.group_guid FROM d_mat_group_xref x JOIN d_mat_group g ON g._guid_ = x.group_guid
          WHERE x.mat_guid = m._guid_ ORDER BY g.path_str LIMIT 1),
        (SELECT g._guid_ FROM d_mat_group g
          WHERE g.system_flag <> 0 AND g.material_type = m.mat_type AND g.path_str LIKE '00000001%'
          ORDER BY g.path_str LIMIT 1),
        (SELECT g._guid_ FROM d_mat_group g WHERE g.path_str = '00000001')) AS home_guid
FROM d_mat m
WHERE m.group_guid IS NULL OR NOT EXISTS (SELECT 1 FROM d_mat_group g WHERE g._guid_ = m.group_guid);

INSERT INTO s_schema_note (version, note_text)
SELECT 125, '已将 ' || CAST(COUNT(*) AS VARCHAR(20)) || ' 份所在分组已不存在的资料移到其类别的分组。'
FROM t_mat_rehome WHERE home_guid IS NOT NULL
HAVING COUNT(*) > 0;

INSERT INTO d_mat_group_xref (mat_guid, group_guid)
SELECT r.mat_guid, r.home_guid FROM t_mat_rehome r
WHERE r.home_guid IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM d_mat_group_xref x WHERE x.mat_guid = r.mat_guid AND x.group_guid = r.home_guid);

-- Without any group to go to (a firm database without its groups) the name of a gone group is
-- cleared: the key allows no group, not a wrong one.
UPDATE d_mat SET group_guid = (SELECT r.home_guid FROM t_mat_rehome r WHERE r.mat_guid = d_mat._guid_)
WHERE EXISTS (SELECT 1 FROM t_mat_rehome r WHERE r.mat_guid = d_mat._guid_);

DROP TABLE t_mat_rehome;
