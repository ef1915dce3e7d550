-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contact card reads the one row of s_contact_card_sight (schema 0095) its key names. The 128 rows
-- filled a single page, which PostgreSQL read whole on every card, comparing each key, rather than
-- take the key's index. Spread over pages the table costs more to read whole than the index, and the
-- card finds its row by key. CLUSTER writes the rows again as the fill factor asks.
ALTER TABLE s_contact_card_sight SET (fillfactor = 10);
CLUSTER s_contact_card_sight USING s_contact_card_sight_pkey;
