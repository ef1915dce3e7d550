-- SPDX-License-Identifier: GPL-3.0-or-later
-- A case document's properties are edited in their dialog by several users at once: the row carries a
-- version that every update raises by one (the backends' triggers of the same number), and the
-- dialog's save writes only the properties its user changed, into the row as it stood at the version
-- it compared against.
ALTER TABLE d_case_doc ADD COLUMN row_version INTEGER NOT NULL DEFAULT 1;
