-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL: the change-time triggers of the tables just listed (see the prelude).
SELECT pelk_track_tables();
