-- SPDX-License-Identifier: GPL-3.0-or-later
-- A session records the server connection its program logged on through, so that a session whose
-- program is gone (killed, crashed, logged off during an outage) no longer counts as open at another
-- station. backend_pid and backend_start identify the connection (a process number alone is reused);
-- both stay NULL on the embedded database, where no connection outlives its program and the
-- station's own next log-on closes its earlier sessions instead. v_own_backend is the connection a
-- statement runs on, v_live_backend the server's living connections (each backend's file).
ALTER TABLE s_logon_session ADD COLUMN backend_pid INTEGER;

-- A station's next log-on looks up its unclosed sessions.
CREATE INDEX ix_s_logon_session_station ON s_logon_session (station_guid);
