-- SPDX-License-Identifier: GPL-3.0-or-later
-- Which document kinds may be template kinds and which file types new templates may have and fill
-- with variables (the columns of schema 0034, which ran before these rows existed).
UPDATE s_s_doc_type SET tplable_flag = 0 WHERE _type_ IN (3, 4, 5, 6);
UPDATE s_s_doc_file_type SET newtpl_flag = 1, tplvar_flag = 1 WHERE _type_ IN (1, 2, 3, 4);
