-- SPDX-License-Identifier: GPL-3.0-or-later
-- A firm database made before the provinces carried their pinyin gets the seeded provinces' pinyin
-- here (seeds run only when a database is made); a new database has no rows yet, and its seed fills
-- them. A value already set is kept.
UPDATE s_s_a_province SET pinyin = 'beijing' WHERE id = 11 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'tianjin' WHERE id = 12 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'hebei' WHERE id = 13 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'shanxi' WHERE id = 14 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'neimenggu' WHERE id = 15 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'liaoning' WHERE id = 21 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'jilin' WHERE id = 22 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'heilongjiang' WHERE id = 23 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'shanghai' WHERE id = 31 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'jiangsu' WHERE id = 32 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'zhejiang' WHERE id = 33 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'anhui' WHERE id = 34 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'fujian' WHERE id = 35 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'jiangxi' WHERE id = 36 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'shandong' WHERE id = 37 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'henan' WHERE id = 41 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'hubei' WHERE id = 42 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'hunan' WHERE id = 43 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'guangdong' WHERE id = 44 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'guangxi' WHERE id = 45 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'hainan' WHERE id = 46 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'chongqing' WHERE id = 50 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'sichuan' WHERE id = 51 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'guizhou' WHERE id = 52 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'yunnan' WHERE id = 53 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'xizang' WHERE id = 54 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'shaanxi' WHERE id = 61 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'gansu' WHERE id = 62 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'qinghai' WHERE id = 63 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'ningxia' WHERE id = 64 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'xinjiang' WHERE id = 65 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'taiwan' WHERE id = 71 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'xianggang' WHERE id = 81 AND pinyin IS NULL;
UPDATE s_s_a_province SET pinyin = 'aomen' WHERE id = 82 AND pinyin IS NULL;
