-- SPDX-License-Identifier: GPL-3.0-or-later
-- SQLite takes the message of RAISE as a literal only: one refusing trigger per set, and the
-- catch-all for the others in functions/.
CREATE TRIGGER trg_s_set_write_check_commission BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'commission'
BEGIN
    SELECT RAISE(ABORT, '分成比例已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_charge BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'charge'
BEGIN
    SELECT RAISE(ABORT, '收费方式已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_hourrate BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'hourrate'
BEGIN
    SELECT RAISE(ABORT, '小时费率已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_rolemember BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'rolemember'
BEGIN
    SELECT RAISE(ABORT, '角色成员已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_roleright BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'roleright'
BEGIN
    SELECT RAISE(ABORT, '角色权限已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_docfile BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'docfile'
BEGIN
    SELECT RAISE(ABORT, '文档已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_skip BEFORE INSERT ON s_set_write_check
WHEN NEW.written <> 0
BEGIN
    SELECT RAISE(IGNORE);
END;

-- The stamps follow every writer of the sets, not only the stores that compare them.
CREATE TRIGGER trg_d_case_commission_rate_stamp_ins AFTER INSERT ON d_case_commission_rate
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('commission', NEW.case_guid, pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;

CREATE TRIGGER trg_d_case_commission_rate_stamp_upd AFTER UPDATE ON d_case_commission_rate
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('commission', NEW.case_guid, pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('commission', OLD.case_guid, pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;

CREATE TRIGGER trg_d_case_commission_rate_stamp_del AFTER DELETE ON d_case_commission_rate
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('commission', OLD.case_guid, pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;

CREATE TRIGGER trg_d_case_charge_stamp AFTER UPDATE OF charge_type, charge_base_pay, charge_percentage,
    charge_terms_pay, charge_terms, charge_agreement, case_value ON d_case
WHEN OLD.charge_type IS NOT NEW.charge_type OR OLD.charge_base_pay IS NOT NEW.charge_base_pay
    OR OLD.charge_percentage IS NOT NEW.charge_percentage OR OLD.charge_terms_pay IS NOT NEW.charge_terms_pay
    OR OLD.charge_terms IS NOT NEW.charge_terms OR OLD.charge_agreement IS NOT NEW.charge_agreement
    OR OLD.case_value IS NOT NEW.case_value
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('charge', NEW._guid_, pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;

CREATE TRIGGER trg_d_case_doc_file_stamp AFTER UPDATE OF file_content ON d_case_doc_file
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('docfile', NEW._guid_, pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;
