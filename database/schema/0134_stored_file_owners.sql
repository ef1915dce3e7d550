-- SPDX-License-Identifier: GPL-3.0-or-later
-- A stored file goes with what owns it: a material its e-document (d_mat.mat_file_guid), a case
-- document, letter or record its file (d_case_doc.doc_file_guid), a contact its picture
-- (d_contact.logo_guid); a template's files cascade from the template already. The backends' parts
-- delete a file when its last owner is deleted or names another file. Nothing deleted a material's
-- file before, nor the file of a material whose group was deleted: those left over go here, and the
-- step says how many.
CREATE INDEX ix_d_mat_file_owner ON d_mat (mat_file_guid);
CREATE INDEX ix_d_contact_logo_owner ON d_contact (logo_guid);

-- GUIDs are compared without regard to case: a file some row names in any spelling stays.
CREATE TEMPORARY TABLE t_unowned_file (file_kind INTEGER NOT NULL, file_guid VARCHAR(38) NOT NULL);

INSERT INTO t_unowned_file (file_kind, file_guid)
SELECT 1, f._guid_ FROM d_mat_file f
WHERE upper(f._guid_) NOT IN (SELECT upper(m.mat_file_guid) FROM d_mat m WHERE m.mat_file_guid IS NOT NULL);

INSERT INTO t_unowned_file (file_kind, file_guid)
SELECT 2, f._guid_ FROM d_case_doc_file f
WHERE upper(f._guid_) NOT IN (SELECT upper(d.doc_file_guid) FROM d_case_doc d WHERE d.doc_file_guid IS NOT NULL);

INSERT INTO t_unowned_file (file_kind, file_guid)
SELECT 3, f._guid_ FROM d_tpl_file f
WHERE upper(f.tpl_guid) NOT IN (SELECT upper(t._guid_) FROM d_tpl t);

INSERT INTO t_unowned_file (file_kind, file_guid)
SELECT 4, f._guid_ FROM d_contact_logo f
WHERE upper(f._guid_) NOT IN (SELECT upper(c.logo_guid) FROM d_contact c WHERE c.logo_guid IS NOT NULL);

INSERT INTO s_schema_note (version, note_text)
SELECT 134, '已删除 ' || CAST(COUNT(*) AS VARCHAR(20)) || ' 个已不属于任何资料、文档、模板或联系人的存储文件。'
FROM t_unowned_file
HAVING COUNT(*) > 0;

DELETE FROM d_mat_file WHERE _guid_ IN (SELECT u.file_guid FROM t_unowned_file u WHERE u.file_kind = 1);
DELETE FROM d_case_doc_file WHERE _guid_ IN (SELECT u.file_guid FROM t_unowned_file u WHERE u.file_kind = 2);
DELETE FROM d_tpl_file WHERE _guid_ IN (SELECT u.file_guid FROM t_unowned_file u WHERE u.file_kind = 3);
DELETE FROM d_contact_logo WHERE _guid_ IN (SELECT u.file_guid FROM t_unowned_file u WHERE u.file_kind = 4);

DROP TABLE t_unowned_file;
