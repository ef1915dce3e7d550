-- SPDX-License-Identifier: GPL-3.0-or-later
-- Entries booked under a fee of another case: each with its fee and the fee's case. A case's finance
-- reads add up the payments below its fees from its own rows; these few are the only ones it cannot
-- find among them, and it finds them here by one look-up instead of asking the index of parents once
-- for each of its entries. The backend's part of this number keeps the table as entries change.
CREATE TABLE s_case_trans_cross (
    child_guid VARCHAR(38) NOT NULL PRIMARY KEY,
    parent_guid VARCHAR(38) NOT NULL,
    parent_case_guid VARCHAR(38) NOT NULL
);
CREATE INDEX ix_s_case_trans_cross_parent ON s_case_trans_cross (parent_guid);
CREATE INDEX ix_s_case_trans_cross_case ON s_case_trans_cross (parent_case_guid);
INSERT INTO s_case_trans_cross (child_guid, parent_guid, parent_case_guid)
SELECT k._guid_, p._guid_, p.case_guid
FROM d_case_trans k
JOIN d_case_trans p ON p._guid_ = k._pguid_
WHERE p.case_guid <> k.case_guid;
