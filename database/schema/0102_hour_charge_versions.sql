-- SPDX-License-Identifier: GPL-3.0-or-later
-- Billable-hour items are changed by the item dialog, the stopwatch and the statistics run at once:
-- they carry a row version that every update raises by one (the backends' triggers of the same
-- number), as the records of 0051 do. A statistics run settles the items it listed by GUID and
-- version and records how many it listed (item_count), so that the schema can refuse a settlement
-- that found fewer of them unchanged. The settled rows are read back by their run.
ALTER TABLE d_case_hour_charge ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
ALTER TABLE d_case_hour_charge_stat ADD COLUMN item_count INTEGER;
CREATE INDEX ix_d_case_hour_charge_stat_guid ON d_case_hour_charge (stat_guid);
