-- SPDX-License-Identifier: GPL-3.0-or-later
-- The long way of the contact rule: the rule's key into s_contact_sight for a viewer who neither
-- created the contact nor is in charge of it, each view right searched through the rights tree
-- against the contact's denials. PostgreSQL would set up every sub-plan of an expression in a reader's
-- plan each time it runs, taken or not: behind a function the long way costs only the readers that
-- take it. The card asks it only of a contact with a denial.
CREATE VIEW v_contact_sight_long AS
SELECT v.viewer_guid, k._guid_, pelk_contact_sight_long(v.viewer_guid, k._guid_) AS code
FROM (SELECT e._guid_ AS viewer_guid FROM d_emp e UNION ALL SELECT CAST('' AS VARCHAR(38))) v
CROSS JOIN d_contact k;
