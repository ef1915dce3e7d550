-- SPDX-License-Identifier: GPL-3.0-or-later
-- A fee is deleted only when no settlement of billable hours made it: the check finds the settlement
-- by its fee.
CREATE INDEX ix_d_case_hour_charge_stat_trans ON d_case_hour_charge_stat (trans_guid);
