-- SPDX-License-Identifier: GPL-3.0-or-later
-- What the contact card shows for each value of its key: the key of s_contact_sight (schema 0059), plus
-- 64 when the contact's sharing shows its personal columns (share level 1 with share content bit 2).
-- A column holds 1 where the card shows its group and is empty where it does not, so that the card
-- asks each of its columns with a test for empty rather than a comparison: PostgreSQL sets up and
-- calls a comparison's function for every column of every read. personal: the personal columns
-- (gender, identity, work unit), shown with "con.info.view" to the owner, to a holder of the right
-- from a sharing entry, or by the contact's sharing.
CREATE TABLE s_contact_card_sight (
    code INTEGER NOT NULL PRIMARY KEY,
    seen INTEGER,
    info INTEGER,
    con INTEGER,
    rem INTEGER,
    anyright INTEGER,
    personal INTEGER
);
WITH RECURSIVE n(code) AS (SELECT 0 UNION ALL SELECT code + 1 FROM n WHERE code < 127)
INSERT INTO s_contact_card_sight (code, seen, info, con, rem, anyright, personal)
SELECT code,
    CASE WHEN (code & 32) <> 0 OR (code & 15) <> 0 THEN 1 END,
    CASE WHEN (code & 1) <> 0 THEN 1 END,
    CASE WHEN (code & 2) <> 0 THEN 1 END,
    CASE WHEN (code & 4) <> 0 THEN 1 END,
    CASE WHEN (code & 15) <> 0 THEN 1 END,
    CASE WHEN (code & 1) <> 0 AND (code & 112) <> 0 THEN 1 END
FROM n;
