-- SPDX-License-Identifier: GPL-3.0-or-later
-- The fee a settlement of billable hours made stays while its case does: its items stay settled by the
-- settlement, so without the fee they would be billed by nobody, ever. It is corrected by editing it;
-- deleting the case takes the fee and the settlement along (the case is gone by then).
CREATE OR REPLACE FUNCTION pelk_case_trans_settlement_check() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM d_case_hour_charge_stat s WHERE s.trans_guid = OLD._guid_)
            AND EXISTS (SELECT 1 FROM d_case c WHERE c._guid_ = OLD.case_guid) THEN
        RAISE EXCEPTION '该收费记录由小时计费统计生成，其中的小时计费已经结算，不能删除；如有错误，请修改该收费记录。';
    END IF;
    RETURN OLD;
END;
$$;

DROP TRIGGER IF EXISTS trg_d_case_trans_settlement ON d_case_trans;
CREATE TRIGGER trg_d_case_trans_settlement BEFORE DELETE ON d_case_trans
    FOR EACH ROW EXECUTE FUNCTION pelk_case_trans_settlement_check();
