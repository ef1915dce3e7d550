-- SPDX-License-Identifier: GPL-3.0-or-later
-- The cases get a change time as the lookup tables have, so that a workstation polling its open
-- cases (the desktop and the side bar's counters) reads them again only after a case changed.
INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_case', pelk_changetime());
