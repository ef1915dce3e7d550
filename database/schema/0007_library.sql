-- SPDX-License-Identifier: GPL-3.0-or-later
-- Document templates and the legal reference library, with their stored files and group trees.

-- Templates. tpl_id is unique; tpl_config the template's settings as general-items text.
CREATE TABLE d_tpl (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    tpl_id VARCHAR(64),
    tpl_name VARCHAR(255) NOT NULL,
    tpl_type INTEGER NOT NULL DEFAULT 1,
    tpl_file_type INTEGER NOT NULL DEFAULT 1,
    tpl_desc VARCHAR(255),
    tpl_version VARCHAR(32),
    tpl_author VARCHAR(64),
    emp_guid VARCHAR(38),
    share_flag INTEGER NOT NULL DEFAULT 0,
    system_flag INTEGER NOT NULL DEFAULT 0,
    tpl_config TEXT,
    tpl_release_time DATETIME,
    tpl_update_time DATETIME,
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_tpl_id ON d_tpl (tpl_id);
CREATE INDEX ix_d_tpl_emp ON d_tpl (emp_guid);

-- Files of a template: file_category 1 the template, 2 its configuration, 3 its preview.
CREATE TABLE d_tpl_file (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    tpl_guid VARCHAR(38) NOT NULL REFERENCES d_tpl (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    file_category INTEGER NOT NULL DEFAULT 1,
    file_name VARCHAR(255),
    file_ext_name VARCHAR(16),
    local_file_name VARCHAR(255),
    file_content BLOB,
    file_size INTEGER,
    compress_flag INTEGER NOT NULL DEFAULT 0,
    upload_time DATETIME DEFAULT (pelk_now()),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE INDEX ix_d_tpl_file_tpl ON d_tpl_file (tpl_guid, file_category);

-- Template groups: a tree by path_str, 8 characters per level.
CREATE TABLE d_tpl_group (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _name_ VARCHAR(100) NOT NULL,
    path_str VARCHAR(128) NOT NULL,
    emp_guid VARCHAR(38),
    system_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_tpl_group_path ON d_tpl_group (path_str);
CREATE INDEX ix_d_tpl_group_parent ON d_tpl_group (_pguid_);

CREATE TABLE d_tpl_group_xref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    tpl_guid VARCHAR(38) NOT NULL REFERENCES d_tpl (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    group_guid VARCHAR(38) NOT NULL REFERENCES d_tpl_group (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_tpl_group_xref ON d_tpl_group_xref (group_guid, tpl_guid);
CREATE INDEX ix_d_tpl_group_xref_tpl ON d_tpl_group_xref (tpl_guid);

-- Library materials: books (mat_type 1), electronic documents (2, with a stored file) and web links
-- (4). mat_id is unique.
CREATE TABLE d_mat (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    mat_id VARCHAR(64),
    mat_type INTEGER NOT NULL DEFAULT 1,
    mat_name VARCHAR(255) NOT NULL,
    mat_desc TEXT,
    mat_author VARCHAR(128),
    mat_isbn VARCHAR(32),
    mat_publisher VARCHAR(128),
    mat_version VARCHAR(64),
    mat_place VARCHAR(255),
    mat_file_guid VARCHAR(38),
    mat_file_type INTEGER,
    mat_file_name VARCHAR(255),
    group_guid VARCHAR(38),
    create_emp_guid VARCHAR(38),
    remark VARCHAR(255),
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_mat_id ON d_mat (mat_id);
CREATE INDEX ix_d_mat_group ON d_mat (group_guid);

CREATE TABLE d_mat_file (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    file_name VARCHAR(255),
    file_ext_name VARCHAR(16),
    file_content BLOB,
    file_size INTEGER,
    compress_flag INTEGER NOT NULL DEFAULT 0,
    upload_time DATETIME DEFAULT (pelk_now()),
    _create_time_ DATETIME DEFAULT (pelk_now())
);

-- Material groups: a tree by path_str, 8 characters per level; material_type names the kind of
-- material a firm group holds.
CREATE TABLE d_mat_group (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    _pguid_ VARCHAR(38),
    _name_ VARCHAR(100) NOT NULL,
    path_str VARCHAR(128) NOT NULL,
    material_type INTEGER NOT NULL DEFAULT 0,
    system_flag INTEGER NOT NULL DEFAULT 0,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_mat_group_path ON d_mat_group (path_str);
CREATE INDEX ix_d_mat_group_parent ON d_mat_group (_pguid_);

CREATE TABLE d_mat_group_xref (
    _guid_ VARCHAR(38) NOT NULL PRIMARY KEY DEFAULT (pelk_newguid()),
    mat_guid VARCHAR(38) NOT NULL REFERENCES d_mat (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    group_guid VARCHAR(38) NOT NULL REFERENCES d_mat_group (_guid_) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
CREATE UNIQUE INDEX ux_d_mat_group_xref ON d_mat_group_xref (group_guid, mat_guid);
CREATE INDEX ix_d_mat_group_xref_mat ON d_mat_group_xref (mat_guid);
