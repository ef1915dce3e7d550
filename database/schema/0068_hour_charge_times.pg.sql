-- SPDX-License-Identifier: GPL-3.0-or-later
-- A billable-hour item never ends before it starts: such a row would give a negative duration and fee.
CREATE FUNCTION pelk_hour_charge_times() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.start_time IS NOT NULL AND NEW.end_time IS NOT NULL AND NEW.end_time < NEW.start_time THEN
        RAISE EXCEPTION '结束时间不能早于开始时间。';
    END IF;
    RETURN NEW;
END;
$$;

CREATE TRIGGER trg_d_case_hour_charge_times BEFORE INSERT OR UPDATE ON d_case_hour_charge
    FOR EACH ROW EXECUTE FUNCTION pelk_hour_charge_times();
