-- SPDX-License-Identifier: GPL-3.0-or-later
-- The firm's counter "hourcharge" rises once for each statement that wrote something a list shows,
-- not once for each row: a settlement or a load of many items took the counter row's lock once per
-- item. What counts is as before: any item added or deleted; an update that changed a listed column,
-- the running stopwatch's end times aside (the item stays timed, item_status 1). A statement that
-- wrote nothing counted leaves the counter as it was.
DROP TRIGGER trg_d_case_hour_charge_count ON d_case_hour_charge;
DROP TRIGGER trg_d_case_hour_charge_count_upd ON d_case_hour_charge;
DROP FUNCTION pelk_hour_charge_count_change();

CREATE FUNCTION pelk_hour_charge_count_statement() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF EXISTS (SELECT 1 FROM added) THEN
            PERFORM pelk_pm_change_count('', 'hourcharge');
        END IF;
    ELSIF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM removed) THEN
            PERFORM pelk_pm_change_count('', 'hourcharge');
        END IF;
    ELSIF EXISTS (
        SELECT 1 FROM after_rows n FULL JOIN before_rows o ON o._guid_ = n._guid_
        WHERE o._guid_ IS NULL OR n._guid_ IS NULL
            OR n.case_guid IS DISTINCT FROM o.case_guid OR n.emp_guid IS DISTINCT FROM o.emp_guid
            OR n.hour_rate IS DISTINCT FROM o.hour_rate OR n.charge_desc IS DISTINCT FROM o.charge_desc
            OR n.start_time IS DISTINCT FROM o.start_time OR n.item_status IS DISTINCT FROM o.item_status
            OR n.calc_flag IS DISTINCT FROM o.calc_flag OR n.stat_guid IS DISTINCT FROM o.stat_guid
            OR n.remark IS DISTINCT FROM o.remark
            OR (n.end_time IS DISTINCT FROM o.end_time AND n.item_status IS DISTINCT FROM 1)) THEN
        PERFORM pelk_pm_change_count('', 'hourcharge');
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER trg_d_case_hour_charge_count_ins AFTER INSERT ON d_case_hour_charge
    REFERENCING NEW TABLE AS added
    FOR EACH STATEMENT EXECUTE FUNCTION pelk_hour_charge_count_statement();
CREATE TRIGGER trg_d_case_hour_charge_count_del AFTER DELETE ON d_case_hour_charge
    REFERENCING OLD TABLE AS removed
    FOR EACH STATEMENT EXECUTE FUNCTION pelk_hour_charge_count_statement();
-- An item whose key changed is counted (its old and new rows do not pair).
CREATE TRIGGER trg_d_case_hour_charge_count_upd AFTER UPDATE ON d_case_hour_charge
    REFERENCING OLD TABLE AS before_rows NEW TABLE AS after_rows
    FOR EACH STATEMENT EXECUTE FUNCTION pelk_hour_charge_count_statement();
