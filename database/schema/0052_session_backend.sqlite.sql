-- SPDX-License-Identifier: GPL-3.0-or-later
-- No server connections: the views keep the shape the log-on reads, with no connection in them.
ALTER TABLE s_logon_session ADD COLUMN backend_start DATETIME;

CREATE VIEW v_own_backend AS
SELECT CAST(NULL AS INTEGER) AS pid, CAST(NULL AS DATETIME) AS backend_start;

CREATE VIEW v_live_backend AS
SELECT CAST(NULL AS INTEGER) AS pid, CAST(NULL AS DATETIME) AS backend_start WHERE 0;
