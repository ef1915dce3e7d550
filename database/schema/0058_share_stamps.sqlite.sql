-- SPDX-License-Identifier: GPL-3.0-or-later
-- The sharing entries of one case or contact (d_access_res) are a set stored only as the sharing dialog
-- read it: every change of an entry gives the set "share" of its resource (upper-case GUID, since
-- callers send GUIDs in either case) a new stamp (the backends' triggers), and a save compares the
-- stamp it read. The same save reports whether the sharer still holds the share right ("shareright")
-- and whether each right he grants is one he holds himself ("sharegrant"); the triggers of
-- s_set_write_check refuse each with its own message.
-- SQLite takes the message of RAISE as a literal only: one refusing trigger per set; the catch-all in
-- functions/ leaves the new sets to their own.

CREATE TRIGGER trg_s_set_write_check_share BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'share'
BEGIN
    SELECT RAISE(ABORT, '共享设置已被其他用户修改，请重新打开后再保存。');
END;

CREATE TRIGGER trg_s_set_write_check_shareright BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'shareright'
BEGIN
    SELECT RAISE(ABORT, '您没有共享的权限，共享设置未保存。');
END;

CREATE TRIGGER trg_s_set_write_check_sharegrant BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name = 'sharegrant'
BEGIN
    SELECT RAISE(ABORT, '您不能共享自己没有的权限，共享设置未保存。');
END;

-- The stamps follow every writer of the entries, not only the sharing dialog.
CREATE TRIGGER trg_d_access_res_stamp_ins AFTER INSERT ON d_access_res
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('share', upper(NEW.res_guid), pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;

CREATE TRIGGER trg_d_access_res_stamp_upd AFTER UPDATE ON d_access_res
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('share', upper(NEW.res_guid), pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('share', upper(OLD.res_guid), pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;

CREATE TRIGGER trg_d_access_res_stamp_del AFTER DELETE ON d_access_res
BEGIN
    INSERT INTO s_set_stamp (set_name, owner_guid, stamp) VALUES ('share', upper(OLD.res_guid), pelk_newguid())
    ON CONFLICT (set_name, owner_guid) DO UPDATE SET stamp = excluded.stamp;
END;
