-- SPDX-License-Identifier: GPL-3.0-or-later
-- One row per user that logs on, which every log-on of that user writes first in its transaction: on
-- the server two stations logging the same user on at once would otherwise each find no other session
-- open and both get in; the row makes the second wait until the first has committed, and its check
-- then sees the first's session. The embedded database takes its writers one at a time already.
CREATE TABLE s_logon_lock (
    user_guid VARCHAR(38) NOT NULL PRIMARY KEY,
    lock_time DATETIME,
    _create_time_ DATETIME DEFAULT (pelk_now())
);
