-- SPDX-License-Identifier: GPL-3.0-or-later
-- The version is raised before the row is written, whatever the UPDATE set it to: no caller can
-- keep or rewind it.
CREATE FUNCTION pelk_raise_row_version() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    NEW.row_version := OLD.row_version + 1;
    RETURN NEW;
END;
$$;

CREATE TRIGGER trg_d_contact_row_version BEFORE UPDATE ON d_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_case_row_version BEFORE UPDATE ON d_case
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_case_trans_row_version BEFORE UPDATE ON d_case_trans
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
CREATE TRIGGER trg_d_case_contact_row_version BEFORE UPDATE ON d_case_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
