-- SPDX-License-Identifier: GPL-3.0-or-later
-- An entry's links are worked out again whenever it is stored, moved or removed, both as a child (its
-- fee in another case) and as a fee (its children in other cases): its fee may be stored after it,
-- and moving a fee to another case changes the links of every entry below it.
CREATE FUNCTION pelk_case_trans_cross() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        DELETE FROM s_case_trans_cross WHERE child_guid = OLD._guid_ OR parent_guid = OLD._guid_;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        DELETE FROM s_case_trans_cross WHERE child_guid = NEW._guid_ OR parent_guid = NEW._guid_;
        INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
            SELECT NEW._guid_, p._guid_, p.case_guid FROM d_case_trans p
            WHERE p._guid_ = NEW._pguid_ AND p.case_guid <> NEW.case_guid;
        INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
            SELECT k._guid_, NEW._guid_, NEW.case_guid FROM d_case_trans k
            WHERE k._pguid_ = NEW._guid_ AND k.case_guid <> NEW.case_guid;
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER trg_d_case_trans_cross AFTER INSERT OR DELETE OR UPDATE OF _guid_, _pguid_, case_guid ON d_case_trans
    FOR EACH ROW EXECUTE FUNCTION pelk_case_trans_cross();
CREATE FUNCTION pelk_case_trans_cross_clear() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    DELETE FROM s_case_trans_cross;
    RETURN NULL;
END;
$$;
CREATE TRIGGER trg_d_case_trans_cross_truncate AFTER TRUNCATE ON d_case_trans
    FOR EACH STATEMENT EXECUTE FUNCTION pelk_case_trans_cross_clear();
