-- SPDX-License-Identifier: GPL-3.0-or-later
-- A deleted group takes what it holds, as the window's warning says: each material whose home it is
-- moves to another place it has outside the deleted group, or goes (its places and stored file with
-- it). Rows of the same DELETE already gone are not seen here, so a whole subtree resolves row by row.
CREATE TRIGGER trg_d_mat_group_delete BEFORE DELETE ON d_mat_group
BEGIN
    UPDATE d_mat SET group_guid = (SELECT x.group_guid FROM d_mat_group_xref x JOIN d_mat_group g ON g._guid_ = x.group_guid
            WHERE x.mat_guid = d_mat._guid_ AND substr(g.path_str, 1, length(OLD.path_str)) <> OLD.path_str
            ORDER BY g.path_str LIMIT 1)
    WHERE group_guid = OLD._guid_
      AND EXISTS (SELECT 1 FROM d_mat_group_xref x JOIN d_mat_group g ON g._guid_ = x.group_guid
            WHERE x.mat_guid = d_mat._guid_ AND substr(g.path_str, 1, length(OLD.path_str)) <> OLD.path_str);
    DELETE FROM d_mat WHERE group_guid = OLD._guid_;
END;

-- The key itself: SQLite adds no foreign key to a table it keeps, and making d_mat anew would take
-- the places and files that cascade from it; these triggers refuse what the key would.
CREATE TRIGGER trg_d_mat_group_key_insert BEFORE INSERT ON d_mat
WHEN NEW.group_guid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM d_mat_group g WHERE g._guid_ = NEW.group_guid)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: d_mat.group_guid');
END;

CREATE TRIGGER trg_d_mat_group_key_update BEFORE UPDATE OF group_guid ON d_mat
WHEN NEW.group_guid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM d_mat_group g WHERE g._guid_ = NEW.group_guid)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: d_mat.group_guid');
END;

CREATE TRIGGER trg_d_mat_group_key_delete AFTER DELETE ON d_mat_group
WHEN EXISTS (SELECT 1 FROM d_mat m WHERE m.group_guid = OLD._guid_)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: d_mat.group_guid');
END;

CREATE TRIGGER trg_d_mat_group_key_rekey BEFORE UPDATE OF _guid_ ON d_mat_group
WHEN NEW._guid_ <> OLD._guid_ AND EXISTS (SELECT 1 FROM d_mat m WHERE m.group_guid = OLD._guid_)
BEGIN
    SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: d_mat.group_guid');
END;
