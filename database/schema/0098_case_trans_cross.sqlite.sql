-- SPDX-License-Identifier: GPL-3.0-or-later
-- An entry's links are worked out again whenever it is stored, moved or removed, both as a child (its
-- fee in another case) and as a fee (its children in other cases): its fee may be stored after it,
-- and moving a fee to another case changes the links of every entry below it.
CREATE TRIGGER trg_d_case_trans_cross_ins AFTER INSERT ON d_case_trans BEGIN
    DELETE FROM s_case_trans_cross WHERE child_guid = NEW._guid_ OR parent_guid = NEW._guid_;
    INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
        SELECT NEW._guid_, p._guid_, p.case_guid FROM d_case_trans p
        WHERE p._guid_ = NEW._pguid_ AND p.case_guid <> NEW.case_guid;
    INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
        SELECT k._guid_, NEW._guid_, NEW.case_guid FROM d_case_trans k
        WHERE k._pguid_ = NEW._guid_ AND k.case_guid <> NEW.case_guid;
END;
CREATE TRIGGER trg_d_case_trans_cross_upd AFTER UPDATE OF _guid_, _pguid_, case_guid ON d_case_trans BEGIN
    DELETE FROM s_case_trans_cross WHERE child_guid IN (OLD._guid_, NEW._guid_) OR parent_guid IN (OLD._guid_, NEW._guid_);
    INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
        SELECT NEW._guid_, p._guid_, p.case_guid FROM d_case_trans p
        WHERE p._guid_ = NEW._pguid_ AND p.case_guid <> NEW.case_guid;
    INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
        SELECT k._guid_, NEW._guid_, NEW.case_guid FROM d_case_trans k
        WHERE k._pguid_ = NEW._guid_ AND k.case_guid <> NEW.case_guid;
END;
CREATE TRIGGER trg_d_case_trans_cross_del AFTER DELETE ON d_case_trans BEGIN
    DELETE FROM s_case_trans_cross WHERE child_guid = OLD._guid_ OR parent_guid = OLD._guid_;
END;
