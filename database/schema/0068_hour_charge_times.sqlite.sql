-- SPDX-License-Identifier: GPL-3.0-or-later
-- A billable-hour item never ends before it starts: such a row would give a negative duration and fee.
CREATE TRIGGER trg_d_case_hour_charge_times_add BEFORE INSERT ON d_case_hour_charge
WHEN NEW.start_time IS NOT NULL AND NEW.end_time IS NOT NULL
    AND julianday(NEW.end_time) < julianday(NEW.start_time)
BEGIN
    SELECT RAISE(ABORT, '结束时间不能早于开始时间。');
END;

CREATE TRIGGER trg_d_case_hour_charge_times_change BEFORE UPDATE ON d_case_hour_charge
WHEN NEW.start_time IS NOT NULL AND NEW.end_time IS NOT NULL
    AND julianday(NEW.end_time) < julianday(NEW.start_time)
BEGIN
    SELECT RAISE(ABORT, '结束时间不能早于开始时间。');
END;
