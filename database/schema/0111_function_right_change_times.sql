-- SPDX-License-Identifier: GPL-3.0-or-later
-- The tables that decide a user's function rights get change times as the lookup tables have (the
-- rights tree and the roles have them already), so that a workstation keeps the rights it read at
-- log-on and reads them again only after a user, a role's or a user's own rights changed.
INSERT INTO s_table_update_info (table_name, update_time) VALUES
    ('s_user', pelk_changetime()),
    ('s_role_func_ref', pelk_changetime()),
    ('s_user_func_xref', pelk_changetime());
