-- SPDX-License-Identifier: GPL-3.0-or-later
-- No server connections: the view keeps the shape the log-on reads, with no connection in it.
CREATE VIEW v_live_backend AS
SELECT CAST(NULL AS INTEGER) AS pid, CAST(NULL AS DATETIME) AS backend_start WHERE 0;
