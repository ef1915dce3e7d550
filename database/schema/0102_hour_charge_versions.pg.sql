-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: raised before the row is written, whatever the UPDATE set it to.
CREATE TRIGGER trg_d_case_hour_charge_row_version BEFORE UPDATE ON d_case_hour_charge
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();

-- The settlement marks its listed items first and inserts its row after: the row is refused, and the
-- whole settlement with it, when fewer items than listed carry it (the check in functions/).
