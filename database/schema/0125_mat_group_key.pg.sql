-- SPDX-License-Identifier: GPL-3.0-or-later
-- A deleted group takes what it holds, as the window's warning says: each material whose home it is
-- moves to another place it has outside the deleted group, or goes (its places and stored file with
-- it). Rows of the same DELETE already gone are not seen here, so a whole subtree resolves row by row.
CREATE FUNCTION pelk_mat_group_delete() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE d_mat SET group_guid = (SELECT x.group_guid FROM d_mat_group_xref x JOIN d_mat_group g ON g._guid_ = x.group_guid
            WHERE x.mat_guid = d_mat._guid_ AND substr(g.path_str, 1, length(OLD.path_str)) <> OLD.path_str
            ORDER BY g.path_str LIMIT 1)
    WHERE group_guid = OLD._guid_
      AND EXISTS (SELECT 1 FROM d_mat_group_xref x JOIN d_mat_group g ON g._guid_ = x.group_guid
            WHERE x.mat_guid = d_mat._guid_ AND substr(g.path_str, 1, length(OLD.path_str)) <> OLD.path_str);
    DELETE FROM d_mat WHERE group_guid = OLD._guid_;
    RETURN OLD;
END;
$$;

CREATE TRIGGER trg_d_mat_group_delete BEFORE DELETE ON d_mat_group
    FOR EACH ROW EXECUTE FUNCTION pelk_mat_group_delete();

ALTER TABLE d_mat ADD CONSTRAINT fk_d_mat_group FOREIGN KEY (group_guid) REFERENCES d_mat_group (_guid_);
