-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL changes a column's type itself: its declarations hold and s_column_width stays empty.
SELECT 1;
