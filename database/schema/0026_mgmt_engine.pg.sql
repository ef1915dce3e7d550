-- SPDX-License-Identifier: GPL-3.0-or-later
-- An agency authority takes its display number from the counter "dealership_id" as it is inserted, in
-- the inserting transaction: the counter row's lock makes two clients adding at once wait for each
-- other, so they never share a number.
CREATE FUNCTION pelk_dealership_number() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('dealership_id', '', 1)
    ON CONFLICT (seq_name, seq_key) DO UPDATE SET seq_value = s_sys_sequence.seq_value + 1
    RETURNING seq_value INTO NEW.id;
    RETURN NEW;
END $$;

CREATE TRIGGER trg_d_dealership_number BEFORE INSERT ON d_dealership
    FOR EACH ROW EXECUTE FUNCTION pelk_dealership_number();
