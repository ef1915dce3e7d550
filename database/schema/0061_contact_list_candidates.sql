-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contacts shared to all, found by index with the columns the lists filter them by: the contact
-- lists name their candidates (the viewer's own contacts, those shared to all and those a sharing
-- entry grants to the viewer) before the contact rule is asked of each, instead of asking it of
-- every contact of the firm.
CREATE INDEX ix_d_contact_share_level ON d_contact (share_level, customer_flag, contact_type, _guid_);
