-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contact card reads a contact's sharing entries once, each with what decides it (a denial, the
-- user or role it is for, the node it grants), from the index alone.
CREATE INDEX ix_d_access_res_res_grant ON d_access_res (res_guid, res_type, access_type, user_guid, role_guid, res_func_guid);
