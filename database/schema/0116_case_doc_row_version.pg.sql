-- SPDX-License-Identifier: GPL-3.0-or-later
-- As the row versions of 0051: raised before the row is written, whatever the UPDATE set it to.
CREATE TRIGGER trg_d_case_doc_row_version BEFORE UPDATE ON d_case_doc
    FOR EACH ROW EXECUTE FUNCTION pelk_raise_row_version();
