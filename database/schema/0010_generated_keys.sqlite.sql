-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite: the database hands out every number that keys a row. A number taken as the highest one
-- stored plus one is taken twice when two clients ask at once; a generator never is.
--
-- An integer primary key is the rowid, which numbers itself; the codes of the lookup lists are such
-- keys already. Session numbers and the numbers of a role's default resource rights become the rowid
-- of their tables, which are made anew for it (SQLite cannot change a table's key), columns in the
-- same order. AUTOINCREMENT: a number once handed out is never handed out again, even when its row is
-- gone.

CREATE TABLE s_logon_session_numbered (
    _guid_ VARCHAR(38) NOT NULL UNIQUE,
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_guid VARCHAR(38),
    user_id VARCHAR(64),
    result_code INTEGER NOT NULL DEFAULT 0,
    result_str VARCHAR(255),
    status INTEGER NOT NULL DEFAULT 2,
    extra_info VARCHAR(255),
    module_name VARCHAR(64),
    station_guid VARCHAR(38),
    station_name VARCHAR(64),
    logon_time DATETIME NOT NULL,
    logoff_time DATETIME,
    safe_exit_flag INTEGER NOT NULL DEFAULT 0
);
INSERT INTO s_logon_session_numbered (_guid_, id, user_guid, user_id, result_code, result_str, status, extra_info,
                                      module_name, station_guid, station_name, logon_time, logoff_time, safe_exit_flag)
SELECT _guid_, id, user_guid, user_id, result_code, result_str, status, extra_info, module_name, station_guid,
       station_name, logon_time, logoff_time, safe_exit_flag
FROM s_logon_session;
DROP TABLE s_logon_session;
ALTER TABLE s_logon_session_numbered RENAME TO s_logon_session;
CREATE INDEX ix_s_logon_session_user ON s_logon_session (user_guid);

-- Rows stored so far without a number get one now.
CREATE TABLE s_role_res_ref_numbered (
    _guid_ VARCHAR(38) NOT NULL UNIQUE DEFAULT (pelk_newguid()),
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    role_guid VARCHAR(38) NOT NULL REFERENCES s_role (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    child_role_guid VARCHAR(38) NOT NULL,
    res_def_guid VARCHAR(38) NOT NULL,
    res_type INTEGER NOT NULL,
    access_type INTEGER NOT NULL DEFAULT 1,
    create_time DATETIME DEFAULT (pelk_now())
);
INSERT INTO s_role_res_ref_numbered (_guid_, id, role_guid, child_role_guid, res_def_guid, res_type, access_type,
                                     create_time)
SELECT _guid_, id, role_guid, child_role_guid, res_def_guid, res_type, access_type, create_time
FROM s_role_res_ref;
DROP TABLE s_role_res_ref;
ALTER TABLE s_role_res_ref_numbered RENAME TO s_role_res_ref;
CREATE INDEX ix_s_role_res_ref_role ON s_role_res_ref (role_guid);
CREATE INDEX ix_s_role_res_ref_child ON s_role_res_ref (child_role_guid);
