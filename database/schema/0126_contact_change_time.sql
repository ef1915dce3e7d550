-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contacts get a change time as the cases have, so that a workstation polling its task lists
-- (which name each task's client) reads them again only after a task or a name it shows changed.
INSERT INTO s_table_update_info (table_name, update_time) VALUES ('d_contact', pelk_changetime());
