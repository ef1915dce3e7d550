-- SPDX-License-Identifier: GPL-3.0-or-later
-- No server connections: the column keeps the shape the log-on reads, and the views of the
-- connections (views/) show none.
ALTER TABLE s_logon_session ADD COLUMN backend_start DATETIME;
