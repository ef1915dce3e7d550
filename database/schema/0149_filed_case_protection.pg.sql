-- SPDX-License-Identifier: GPL-3.0-or-later
-- One check for every table of a case's rows. The trigger's argument tells how a row names its case:
-- case_guid, its document (doc_guid), the documents that name it as their file (file), a sharing
-- entry of a case (res_guid). A row is asked for the case it belonged to and the case it is written
-- to. A row that a cascade takes along finds its case gone: deleting a case is decided on the case.
CREATE FUNCTION pelk_case_filed_check() RETURNS trigger LANGUAGE plpgsql
SET plan_cache_mode = force_generic_plan
AS $$
DECLARE
    old_case VARCHAR(38);
    new_case VARCHAR(38);
BEGIN
    IF TG_TABLE_NAME = 'd_case' THEN
        IF OLD.case_status <> 50 THEN
            RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
        END IF;
        -- Its row changes only by leaving the filed state, with nothing else changed: the restore.
        IF TG_OP = 'UPDATE' THEN
            IF NEW.case_status = 60
                    AND to_jsonb(NEW) - 'case_status' - 'row_version' = to_jsonb(OLD) - 'case_status' - 'row_version' THEN
                RETURN NEW;
            END IF;
        END IF;
        RAISE EXCEPTION '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。';
    END IF;
    IF TG_ARGV[0] = 'case_guid' THEN
        IF TG_OP <> 'INSERT' THEN old_case := OLD.case_guid; END IF;
        IF TG_OP <> 'DELETE' THEN new_case := NEW.case_guid; END IF;
        -- The restore writes its entry while the case is still filed.
        IF TG_TABLE_NAME = 'd_case_action_log' AND TG_OP = 'INSERT' THEN
            IF NEW.action_type = 5 THEN
                new_case := NULL;
            END IF;
        END IF;
    ELSIF TG_ARGV[0] = 'doc_guid' THEN
        IF TG_OP <> 'INSERT' THEN old_case := (SELECT d.case_guid FROM d_case_doc d WHERE d._guid_ = OLD.doc_guid); END IF;
        IF TG_OP <> 'DELETE' THEN new_case := (SELECT d.case_guid FROM d_case_doc d WHERE d._guid_ = NEW.doc_guid); END IF;
    ELSIF TG_ARGV[0] = 'file' THEN
        -- A file may be named by documents of several cases (a copy shares it): any filed one keeps it.
        IF TG_OP <> 'INSERT' THEN
            old_case := (SELECT d.case_guid FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid AND c.case_status = 50
                WHERE upper(d.doc_file_guid) = upper(OLD._guid_) LIMIT 1);
        END IF;
        IF TG_OP <> 'DELETE' THEN
            new_case := (SELECT d.case_guid FROM d_case_doc d JOIN d_case c ON c._guid_ = d.case_guid AND c.case_status = 50
                WHERE upper(d.doc_file_guid) = upper(NEW._guid_) LIMIT 1);
        END IF;
    ELSIF TG_ARGV[0] = 'res_guid' THEN
        IF TG_OP <> 'INSERT' THEN
            old_case := CASE WHEN OLD.res_type = 1 THEN OLD.res_guid END;
        END IF;
        IF TG_OP <> 'DELETE' THEN
            new_case := CASE WHEN NEW.res_type = 1 THEN NEW.res_guid END;
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ IN (old_case, new_case) AND c.case_status = 50) THEN
        RAISE EXCEPTION '该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END;
$$;

CREATE TRIGGER trg_d_case_filed BEFORE UPDATE OR DELETE ON d_case
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check();
CREATE TRIGGER trg_d_case_sfb_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_sfb
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_contact_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_contact
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_hour_rate_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_hour_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_commission_rate_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_commission_rate
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_doc_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_doc
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_action_log_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_action_log
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_prog_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_prog
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_trans_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_trans
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_hour_charge_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_hour_charge
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_hour_charge_stat_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_hour_charge_stat
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_ref_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_ref
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_pm_task_filed BEFORE INSERT OR UPDATE OR DELETE ON d_pm_task
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_pm_appointment_filed BEFORE INSERT OR UPDATE OR DELETE ON d_pm_appointment
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('case_guid');
CREATE TRIGGER trg_d_case_doc_appr_log_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_doc_appr_log
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('doc_guid');
CREATE TRIGGER trg_d_case_doc_file_filed BEFORE INSERT OR UPDATE OR DELETE ON d_case_doc_file
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('file');
CREATE TRIGGER trg_d_access_res_filed BEFORE INSERT OR UPDATE OR DELETE ON d_access_res
    FOR EACH ROW EXECUTE FUNCTION pelk_case_filed_check('res_guid');
