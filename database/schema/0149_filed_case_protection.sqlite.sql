-- SPDX-License-Identifier: GPL-3.0-or-later
-- Three triggers for every table of a case's rows, each asking the case the row belonged to or is
-- written to. A row that a cascade takes along finds its case gone: deleting a case is decided on the
-- case. The case's own row changes only by leaving the filed state (the restore's move to 60) or by
-- its version's trigger, which writes the row again after every change (0051).
CREATE TRIGGER trg_d_case_filed_upd BEFORE UPDATE ON d_case
WHEN OLD.case_status = 50 AND NEW.case_status IS NOT 60 AND NEW.row_version IS NOT OLD.row_version + 1
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_filed_del BEFORE DELETE ON d_case
WHEN OLD.case_status = 50
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_sfb_filed_ins BEFORE INSERT ON d_case_sfb
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_sfb_filed_upd BEFORE UPDATE ON d_case_sfb
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_sfb_filed_del BEFORE DELETE ON d_case_sfb
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_contact_filed_ins BEFORE INSERT ON d_case_contact
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_contact_filed_upd BEFORE UPDATE ON d_case_contact
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_contact_filed_del BEFORE DELETE ON d_case_contact
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_rate_filed_ins BEFORE INSERT ON d_case_hour_rate
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_rate_filed_upd BEFORE UPDATE ON d_case_hour_rate
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_rate_filed_del BEFORE DELETE ON d_case_hour_rate
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_commission_rate_filed_ins BEFORE INSERT ON d_case_commission_rate
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_commission_rate_filed_upd BEFORE UPDATE ON d_case_commission_rate
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_commission_rate_filed_del BEFORE DELETE ON d_case_commission_rate
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_filed_ins BEFORE INSERT ON d_case_doc
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_filed_upd BEFORE UPDATE ON d_case_doc
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_filed_del BEFORE DELETE ON d_case_doc
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
-- The restore writes its entry while the case is still filed.
CREATE TRIGGER trg_d_case_action_log_filed_ins BEFORE INSERT ON d_case_action_log
WHEN NEW.action_type <> 5 AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_action_log_filed_upd BEFORE UPDATE ON d_case_action_log
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_action_log_filed_del BEFORE DELETE ON d_case_action_log
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_prog_filed_ins BEFORE INSERT ON d_case_prog
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_prog_filed_upd BEFORE UPDATE ON d_case_prog
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_prog_filed_del BEFORE DELETE ON d_case_prog
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_trans_filed_ins BEFORE INSERT ON d_case_trans
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_trans_filed_upd BEFORE UPDATE ON d_case_trans
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_trans_filed_del BEFORE DELETE ON d_case_trans
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_charge_filed_ins BEFORE INSERT ON d_case_hour_charge
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_charge_filed_upd BEFORE UPDATE ON d_case_hour_charge
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_charge_filed_del BEFORE DELETE ON d_case_hour_charge
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_filed_ins BEFORE INSERT ON d_case_hour_charge_stat
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_filed_upd BEFORE UPDATE ON d_case_hour_charge_stat
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_hour_charge_stat_filed_del BEFORE DELETE ON d_case_hour_charge_stat
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_ref_filed_ins BEFORE INSERT ON d_case_ref
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_ref_filed_upd BEFORE UPDATE ON d_case_ref
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_ref_filed_del BEFORE DELETE ON d_case_ref
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_pm_task_filed_ins BEFORE INSERT ON d_pm_task
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_pm_task_filed_upd BEFORE UPDATE ON d_pm_task
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_pm_task_filed_del BEFORE DELETE ON d_pm_task
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_pm_appointment_filed_ins BEFORE INSERT ON d_pm_appointment
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_pm_appointment_filed_upd BEFORE UPDATE ON d_pm_appointment
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (OLD.case_guid, NEW.case_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_pm_appointment_filed_del BEFORE DELETE ON d_pm_appointment
WHEN EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_appr_log_filed_ins BEFORE INSERT ON d_case_doc_appr_log
WHEN EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE d._guid_ = NEW.doc_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_appr_log_filed_upd BEFORE UPDATE ON d_case_doc_appr_log
WHEN EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE d._guid_ IN (OLD.doc_guid, NEW.doc_guid) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_appr_log_filed_del BEFORE DELETE ON d_case_doc_appr_log
WHEN EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE d._guid_ = OLD.doc_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
-- A file may be named by documents of several cases (a copy shares it): any filed one keeps it.
CREATE TRIGGER trg_d_case_doc_file_filed_ins BEFORE INSERT ON d_case_doc_file
WHEN EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE upper(d.doc_file_guid) = upper(NEW._guid_) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_file_filed_upd BEFORE UPDATE ON d_case_doc_file
WHEN EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE upper(d.doc_file_guid) = upper(OLD._guid_) AND c.case_status = 50)
    OR EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE upper(d.doc_file_guid) = upper(NEW._guid_) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_case_doc_file_filed_del BEFORE DELETE ON d_case_doc_file
WHEN EXISTS (SELECT 1 FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid WHERE upper(d.doc_file_guid) = upper(OLD._guid_) AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_access_res_filed_ins BEFORE INSERT ON d_access_res
WHEN NEW.res_type = 1 AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.res_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_access_res_filed_upd BEFORE UPDATE ON d_access_res
WHEN (OLD.res_type = 1 AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.res_guid AND c.case_status = 50))
    OR (NEW.res_type = 1 AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = NEW.res_guid AND c.case_status = 50))
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
CREATE TRIGGER trg_d_access_res_filed_del BEFORE DELETE ON d_access_res
WHEN OLD.res_type = 1 AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.res_guid AND c.case_status = 50)
BEGIN
    SELECT RAISE(ABORT, '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。');
END;
