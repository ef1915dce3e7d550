-- SPDX-License-Identifier: GPL-3.0-or-later
-- The start time as the server gives it (with its zone), so that it compares equal whatever a
-- client's time zone.
ALTER TABLE s_logon_session ADD COLUMN backend_start TIMESTAMPTZ;

CREATE VIEW v_own_backend AS
SELECT a.pid, a.backend_start FROM pg_stat_activity a WHERE a.pid = pg_backend_pid();

-- The server shows another login's connections without their start time (NULL) unless the login may
-- read all statistics: such a connection is then known by its process number alone.
CREATE VIEW v_live_backend AS
SELECT a.pid, a.backend_start FROM pg_stat_activity a WHERE a.pid IS NOT NULL;
