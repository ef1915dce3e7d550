-- SPDX-License-Identifier: GPL-3.0-or-later
-- The start time as the server gives it (with its zone), so that it compares equal whatever a
-- client's time zone.
ALTER TABLE s_logon_session ADD COLUMN backend_start TIMESTAMPTZ;

