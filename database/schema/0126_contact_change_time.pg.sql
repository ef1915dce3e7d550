-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL: the change-time trigger of the newly listed table (see the prelude).
SELECT pelk_track_tables();
