-- SPDX-License-Identifier: GPL-3.0-or-later
-- System tables: settings, change times, sessions, users, roles and rights.
--
-- Conventions of every script (database/README.md): lower-case names; a record's key is "_guid_", a
-- braced upper-case GUID text, named so because the write built-ins match the columns of a caller's
-- row by name and take no aliases; dates DATETIME (or DATE where only a date is meant); flags
-- INTEGER 0/1; amounts NUMERIC(18,4); files BLOB.

-- The last change time of every table behind a lookup list, kept by triggers (change-time scripts),
-- read by "pco.gettableupdateinfo" under the lookup's source id.
-- The time is text with microseconds ("yyyy-MM-dd HH:mm:ss.ffffff", pelk_changetime()), so a change in
-- the same second as a download still reads as later.
CREATE TABLE s_table_update_info (
    table_name VARCHAR(64) NOT NULL PRIMARY KEY,
    update_time VARCHAR(26) NOT NULL
);

-- System settings, downloaded at start-up into the option section "@database" (group_name is the
-- option group). Names are compared without regard to case.
CREATE TABLE s_sys_config (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    group_name VARCHAR(64) NOT NULL,
    option_name VARCHAR(64) NOT NULL,
    option_value TEXT,
    remark VARCHAR(255)
);
CREATE UNIQUE INDEX ux_s_sys_config_name ON s_sys_config (lower(group_name), lower(option_name));

-- Counters behind numbers the database hands out (case, contact and document numbers): one row per
-- counter and key (a year, a category...).
CREATE TABLE s_sys_sequence (
    seq_name VARCHAR(64) NOT NULL,
    seq_key VARCHAR(64) NOT NULL DEFAULT '',
    seq_value INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (seq_name, seq_key)
);

-- Function rights as a tree: path_str holds 4 characters per level. func_uid is the right key that
-- "pco.AccValidateFun" receives (a command name, "ui.togglepane.<pane>", a report id or a right such
-- as "sys.unlimitcharge"), kept in lower case; group nodes have none. A key that no right names is not
-- under rights control.
CREATE TABLE s_sys_func (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    path_str VARCHAR(128) NOT NULL UNIQUE,
    func_uid VARCHAR(100),
    group_guid VARCHAR(38),
    remark VARCHAR(255)
);
CREATE UNIQUE INDEX ux_s_sys_func_uid ON s_sys_func (func_uid);

-- Groups and options of function rights, as the user dialog lists them.
CREATE TABLE s_sys_func_group (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    index_str VARCHAR(32)
);

CREATE TABLE s_sys_func_option (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    func_guid VARCHAR(38),
    _type_ INTEGER NOT NULL DEFAULT 0,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255)
);
CREATE INDEX ix_s_sys_func_option_func ON s_sys_func_option (func_guid);

-- Resource rights (rights on one case or one contact) as a tree like s_sys_func; _type_ 1 case,
-- 2 contact; res_uid is the right key of "pco.AccValidateRes" ("case.general.view", "con.share"...),
-- lower case.
CREATE TABLE s_sys_res_func (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    path_str VARCHAR(128) NOT NULL UNIQUE,
    _type_ INTEGER NOT NULL,
    res_uid VARCHAR(100)
);
CREATE UNIQUE INDEX ux_s_sys_res_func_uid ON s_sys_res_func (_type_, res_uid);

-- Roles. A built-in role cannot be changed through the role windows.
CREATE TABLE s_role (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _name_ VARCHAR(100) NOT NULL UNIQUE,
    _desc_ VARCHAR(255),
    build_in_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- The function rights of a role: only the top-most granted nodes; "{00000000-0000-0000-0000-000000000001}"
-- stands for every right.
CREATE TABLE s_role_func_ref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    role_guid VARCHAR(38) NOT NULL REFERENCES s_role (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    func_guid VARCHAR(38) NOT NULL,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_role_func_ref_role ON s_role_func_ref (role_guid);

-- Default resource rights that a role grants to its child roles.
CREATE TABLE s_role_res_ref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    id INTEGER,
    role_guid VARCHAR(38) NOT NULL REFERENCES s_role (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    child_role_guid VARCHAR(38) NOT NULL,
    res_def_guid VARCHAR(38) NOT NULL,
    res_type INTEGER NOT NULL,
    access_type INTEGER NOT NULL DEFAULT 1,
    create_time DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_role_res_ref_role ON s_role_res_ref (role_guid);
CREATE INDEX ix_s_role_res_ref_child ON s_role_res_ref (child_role_guid);

-- Kinds of user ("user_role" of the log-on data, never empty): 0 an ordinary user, 1 an administrator.
CREATE TABLE s_s_user_role (
    _type_ INTEGER NOT NULL PRIMARY KEY,
    _name_ VARCHAR(100) NOT NULL,
    _desc_ VARCHAR(255),
    _code_ VARCHAR(50),
    tag VARCHAR(100)
);

-- Users. password_hash is an Argon2id hash in libsodium's string form, verified in code; no function
-- returns it but the log-on's "pco.getuserpwd". The login id is unique without regard to case.
CREATE TABLE s_user (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    user_id VARCHAR(64) NOT NULL,
    user_name VARCHAR(64),
    password_hash VARCHAR(255) CHECK (password_hash IS NULL OR password_hash LIKE '$argon2id$%'),
    emp_guid VARCHAR(38),
    role_guid VARCHAR(38),
    user_role INTEGER NOT NULL DEFAULT 0,
    obsolete_flag INTEGER NOT NULL DEFAULT 0,
    build_in_flag INTEGER NOT NULL DEFAULT 0,
    remark VARCHAR(255),
    password_time DATETIME,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_s_user_id ON s_user (lower(user_id));
CREATE INDEX ix_s_user_emp ON s_user (emp_guid);
CREATE INDEX ix_s_user_role ON s_user (role_guid);

-- Function rights given to a user beside the role's.
CREATE TABLE s_user_func_xref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    user_guid VARCHAR(38) NOT NULL REFERENCES s_user (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    func_guid VARCHAR(38) NOT NULL,
    access_type INTEGER NOT NULL DEFAULT 1,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_s_user_func_xref_user ON s_user_func_xref (user_guid);

-- Sharing entries: a resource right on one case (res_type 1) or contact (2) for a user or a role
-- ("{00000000-0000-0000-0000-000000000002}" = all users); access_type 1 grants, 0 denies.
CREATE TABLE d_access_res (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    res_guid VARCHAR(38) NOT NULL,
    res_type INTEGER NOT NULL,
    user_guid VARCHAR(38),
    role_guid VARCHAR(38),
    res_func_guid VARCHAR(38) NOT NULL,
    access_type INTEGER NOT NULL DEFAULT 1,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_access_res_res ON d_access_res (res_guid, res_type);
CREATE INDEX ix_d_access_res_user ON d_access_res (user_guid);
CREATE INDEX ix_d_access_res_role ON d_access_res (role_guid);

-- Log-on sessions, one row per log-on attempt: result_code 0 opened a session (closed when
-- logoff_time is set); any other code records a refusal, closed at once. id is a small number of its
-- own that the log-on data requires (never empty).
CREATE TABLE s_logon_session (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY,
    id INTEGER NOT NULL UNIQUE,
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
CREATE INDEX ix_s_logon_session_user ON s_logon_session (user_guid);
