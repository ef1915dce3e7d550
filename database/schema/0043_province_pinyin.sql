-- SPDX-License-Identifier: GPL-3.0-or-later
-- The contact card offers a country's provinces in the order of their names' pinyin, which the
-- province list carries from now on (lower-case, without tones). The seed fills it for the seeded
-- provinces; a province without one sorts first.
ALTER TABLE s_s_a_province ADD COLUMN pinyin VARCHAR(100);
