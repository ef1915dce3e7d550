-- SPDX-License-Identifier: GPL-3.0-or-later
-- The answer of a function that writes and must answer one row whatever it did: its first statement
-- stores the answer while the facts it rests on still stand, its last statement takes the row out
-- again and returns it, so no row outlives the call's transaction ("case.delete").
CREATE TABLE s_call_answer (
    call_name VARCHAR(64) NOT NULL,
    call_key VARCHAR(64) NOT NULL,
    result_code INTEGER NOT NULL,
    result_str VARCHAR(255)
);
CREATE INDEX ix_s_call_answer_key ON s_call_answer (call_name, call_key);
