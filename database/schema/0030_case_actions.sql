-- SPDX-License-Identifier: GPL-3.0-or-later
-- A case moves between the states of its actions only along the allowed ways (closing, filing,
-- restoring, a close request and its decision). "case.setcasestatus" first records here whether the
-- move it asks for is allowed; a refused move raises an error (the backends' triggers), so the
-- caller's whole transaction rolls back and nothing of the action is stored. No row outlives the call.
CREATE TABLE s_case_status_move (
    case_guid VARCHAR(38),
    to_status INTEGER NOT NULL,
    allowed INTEGER NOT NULL
);
