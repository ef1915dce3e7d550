-- SPDX-License-Identifier: GPL-3.0-or-later
-- The message of a set change that did not find the set as read, for the sets without a message of
-- their own (the triggers of s_set_write_check beside it name theirs).
DROP TRIGGER IF EXISTS trg_s_set_write_check_other;
CREATE TRIGGER trg_s_set_write_check_other BEFORE INSERT ON s_set_write_check
WHEN NEW.written = 0 AND NEW.set_name NOT IN ('commission', 'charge', 'hourrate', 'rolemember', 'roleright', 'docfile',
    'share', 'shareright', 'sharegrant')
BEGIN
    SELECT RAISE(ABORT, '数据已被其他用户修改，请重新打开后再保存。');
END;
