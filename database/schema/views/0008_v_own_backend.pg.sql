-- SPDX-License-Identifier: GPL-3.0-or-later
-- The server connection a statement runs on, which a session records at its log-on: the process
-- number and the start time as the server gives it (with its zone), so that it compares equal
-- whatever a client's time zone.
CREATE VIEW v_own_backend AS
SELECT a.pid, a.backend_start FROM pg_stat_activity a WHERE a.pid = pg_backend_pid();
