-- SPDX-License-Identifier: GPL-3.0-or-later
-- The widths that differ from a column's declaration (0: no width). SQLite cannot change a declared
-- type, so the columns that PostgreSQL's scripts widened later (0020_case_text_widths.pg.sql) keep
-- "VARCHAR(255)" there; a write refuses a text longer than its column on both backends alike, and
-- reads on SQLite the widths listed here. PostgreSQL's own types are right and list nothing.
CREATE TABLE s_column_width (
    table_name VARCHAR(64) NOT NULL,
    column_name VARCHAR(64) NOT NULL,
    width INTEGER NOT NULL,
    PRIMARY KEY (table_name, column_name)
);
