-- SPDX-License-Identifier: GPL-3.0-or-later
-- A name search picks its candidates from the names alone: each match (the name, the short name) reads
-- an index that holds the name with the contact's GUID, not the contacts' rows; the rule is then asked
-- of the candidates only. The name's index serves the lists' order as before.
DROP INDEX ix_d_contact_name;
CREATE INDEX ix_d_contact_name ON d_contact (display_name, _guid_);
CREATE INDEX ix_d_contact_initials ON d_contact (initials_name, _guid_);

-- What a viewer sees of a contact for each value of the contact rule's key, as SQLite's view works it
-- out: 32 for the owner (the creator or the employee in charge) plus the view rights held, 1
-- "con.info.view", 2 "con.con.view", 4 "con.rem.view", 8 "con.linkman.view", 16 "con.info.view" from
-- a sharing entry. privy: the personal columns (gender, identity, work unit) shown by the rights
-- alone; share_content bit 2 shows them too.
CREATE TABLE s_contact_sight (
    code INTEGER NOT NULL PRIMARY KEY,
    seen INTEGER NOT NULL,
    info INTEGER NOT NULL,
    con INTEGER NOT NULL,
    rem INTEGER NOT NULL,
    anyright INTEGER NOT NULL,
    privy INTEGER NOT NULL
);
WITH RECURSIVE n(code) AS (SELECT 0 UNION ALL SELECT code + 1 FROM n WHERE code < 63)
INSERT INTO s_contact_sight (code, seen, info, con, rem, anyright, privy)
SELECT code,
    CASE WHEN code >= 32 THEN 2 WHEN (code & 15) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN (code & 1) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN (code & 2) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN (code & 4) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN (code & 15) <> 0 THEN 1 ELSE 0 END,
    CASE WHEN (code & 1) <> 0 AND (code >= 32 OR (code & 16) <> 0) THEN 1 ELSE 0 END
FROM n;
