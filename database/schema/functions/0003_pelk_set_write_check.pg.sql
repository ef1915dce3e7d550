-- SPDX-License-Identifier: GPL-3.0-or-later
-- Refuses a report of a set change that did not find the set as read (s_set_write_check), with the
-- set's message; any other report is not kept (the trigger skips the row).
CREATE OR REPLACE FUNCTION pelk_set_write_check() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    IF NEW.written = 0 THEN
        RAISE EXCEPTION '%', CASE NEW.set_name
            WHEN 'commission' THEN '分成比例已被其他用户修改，请重新打开后再保存。'
            WHEN 'charge' THEN '收费方式已被其他用户修改，请重新打开后再保存。'
            WHEN 'hourrate' THEN '小时费率已被其他用户修改，请重新打开后再保存。'
            WHEN 'rolemember' THEN '角色成员已被其他用户修改，请重新打开后再保存。'
            WHEN 'roleright' THEN '角色权限已被其他用户修改，请重新打开后再保存。'
            WHEN 'docfile' THEN '文档已被其他用户修改，请重新打开后再保存。'
            WHEN 'share' THEN '共享设置已被其他用户修改，请重新打开后再保存。'
            WHEN 'shareright' THEN '您没有共享的权限，共享设置未保存。'
            WHEN 'sharegrant' THEN '您不能共享自己没有的权限，共享设置未保存。'
            ELSE '数据已被其他用户修改，请重新打开后再保存。' END;
    END IF;
    RETURN NULL;
END;
$$;

DROP TRIGGER IF EXISTS trg_s_set_write_check ON s_set_write_check;
CREATE TRIGGER trg_s_set_write_check BEFORE INSERT ON s_set_write_check
    FOR EACH ROW EXECUTE FUNCTION pelk_set_write_check();
