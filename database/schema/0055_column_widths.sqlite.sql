-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite cannot change a declared type, so the columns that PostgreSQL's scripts widened later
-- (0020_case_text_widths.pg.sql) keep "VARCHAR(255)" here. A write refuses a text longer than its
-- column on both backends alike; it reads the widths that differ from the declaration from this
-- table (0: no width).
CREATE TABLE s_column_width (
    table_name VARCHAR(64) NOT NULL,
    column_name VARCHAR(64) NOT NULL,
    width INTEGER NOT NULL,
    PRIMARY KEY (table_name, column_name)
);
INSERT INTO s_column_width (table_name, column_name, width) VALUES ('d_case', 'case_desc', 500);
INSERT INTO s_column_width (table_name, column_name, width) VALUES ('d_case', 'dealership_values', 0);
