-- SPDX-License-Identifier: GPL-3.0-or-later
-- The billable-hour lists of every workstation follow the items written at any other (an item
-- added, changed, deleted or settled) through the personal-management monitor's change status: each
-- such write raises the firm's counter "hourcharge" (under the empty employee, as the notices count),
-- by the backends' triggers of the same number. The stopwatch's end-time writes while it runs (every
-- 15 seconds for each timed item) raise nothing, its start and its stop do. A counter row of its own
-- so that the first write finds it.
INSERT INTO s_pm_change_count (emp_guid, category, change_count)
SELECT '', 'hourcharge', 0
WHERE NOT EXISTS (SELECT 1 FROM s_pm_change_count WHERE emp_guid = '' AND category = 'hourcharge');

-- The hourly-fee lists that settlements stored before had no document kind; they are general
-- documents, as the settlement now stores them.
UPDATE d_case_doc SET doc_type = 1
WHERE doc_type = 0
  AND _guid_ IN (SELECT s.doc_guid FROM d_case_hour_charge_stat s WHERE s.doc_guid IS NOT NULL)
  AND EXISTS (SELECT 1 FROM s_s_doc_type t WHERE t._type_ = 1);
