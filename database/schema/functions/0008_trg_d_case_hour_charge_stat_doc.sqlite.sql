-- SPDX-License-Identifier: GPL-3.0-or-later
-- A settlement with a document only by an employee who may add one to the case.
DROP TRIGGER IF EXISTS trg_d_case_hour_charge_stat_doc;
CREATE TRIGGER trg_d_case_hour_charge_stat_doc BEFORE INSERT ON d_case_hour_charge_stat
WHEN COALESCE(NEW.doc_guid, '') <> '' AND NOT EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = NEW.case_guid
    AND r.emp_guid = NEW.emp_guid AND r.res_uid = 'case.doc.add')
BEGIN
    SELECT RAISE(ABORT, '您没有在该卷宗中添加文档的权限。');
END;
