-- SPDX-License-Identifier: GPL-3.0-or-later
-- A user is edited in the user dialog by several administrators at once: the row carries a version
-- that every update raises by one (the backends' triggers of the same number), and a save writes only
-- the fields its user changed, into the row as it stood at the version it compared against.
ALTER TABLE s_user ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
