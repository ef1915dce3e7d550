-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL: one statement-level trigger per table listed in s_table_update_info (see the prelude).
SELECT pelk_track_tables();
