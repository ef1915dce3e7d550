-- SPDX-License-Identifier: GPL-3.0-or-later
-- The pinyin of the seeded provinces (schema 0043), by which the contact card sorts them.
UPDATE s_s_a_province SET pinyin = 'beijing' WHERE id = 11;
UPDATE s_s_a_province SET pinyin = 'tianjin' WHERE id = 12;
UPDATE s_s_a_province SET pinyin = 'hebei' WHERE id = 13;
UPDATE s_s_a_province SET pinyin = 'shanxi' WHERE id = 14;
UPDATE s_s_a_province SET pinyin = 'neimenggu' WHERE id = 15;
UPDATE s_s_a_province SET pinyin = 'liaoning' WHERE id = 21;
UPDATE s_s_a_province SET pinyin = 'jilin' WHERE id = 22;
UPDATE s_s_a_province SET pinyin = 'heilongjiang' WHERE id = 23;
UPDATE s_s_a_province SET pinyin = 'shanghai' WHERE id = 31;
UPDATE s_s_a_province SET pinyin = 'jiangsu' WHERE id = 32;
UPDATE s_s_a_province SET pinyin = 'zhejiang' WHERE id = 33;
UPDATE s_s_a_province SET pinyin = 'anhui' WHERE id = 34;
UPDATE s_s_a_province SET pinyin = 'fujian' WHERE id = 35;
UPDATE s_s_a_province SET pinyin = 'jiangxi' WHERE id = 36;
UPDATE s_s_a_province SET pinyin = 'shandong' WHERE id = 37;
UPDATE s_s_a_province SET pinyin = 'henan' WHERE id = 41;
UPDATE s_s_a_province SET pinyin = 'hubei' WHERE id = 42;
UPDATE s_s_a_province SET pinyin = 'hunan' WHERE id = 43;
UPDATE s_s_a_province SET pinyin = 'guangdong' WHERE id = 44;
UPDATE s_s_a_province SET pinyin = 'guangxi' WHERE id = 45;
UPDATE s_s_a_province SET pinyin = 'hainan' WHERE id = 46;
UPDATE s_s_a_province SET pinyin = 'chongqing' WHERE id = 50;
UPDATE s_s_a_province SET pinyin = 'sichuan' WHERE id = 51;
UPDATE s_s_a_province SET pinyin = 'guizhou' WHERE id = 52;
UPDATE s_s_a_province SET pinyin = 'yunnan' WHERE id = 53;
UPDATE s_s_a_province SET pinyin = 'xizang' WHERE id = 54;
-- 陕西 is written with the doubled vowel that keeps it apart from 山西.
UPDATE s_s_a_province SET pinyin = 'shaanxi' WHERE id = 61;
UPDATE s_s_a_province SET pinyin = 'gansu' WHERE id = 62;
UPDATE s_s_a_province SET pinyin = 'qinghai' WHERE id = 63;
UPDATE s_s_a_province SET pinyin = 'ningxia' WHERE id = 64;
UPDATE s_s_a_province SET pinyin = 'xinjiang' WHERE id = 65;
UPDATE s_s_a_province SET pinyin = 'taiwan' WHERE id = 71;
UPDATE s_s_a_province SET pinyin = 'xianggang' WHERE id = 81;
UPDATE s_s_a_province SET pinyin = 'aomen' WHERE id = 82;
