-- SPDX-License-Identifier: GPL-3.0-or-later
-- The columns of 0020_case_text_widths.pg.sql, as wide as PostgreSQL made them.
INSERT INTO s_column_width (table_name, column_name, width) VALUES ('d_case', 'case_desc', 500);
INSERT INTO s_column_width (table_name, column_name, width) VALUES ('d_case', 'dealership_values', 0);
