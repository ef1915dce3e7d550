-- SPDX-License-Identifier: GPL-3.0-or-later
-- The server's living connections, by which a session whose program is gone no longer counts as
-- open. The server shows another login's connections without their start time (NULL) unless the
-- login may read all statistics: such a connection is then known by its process number alone.
CREATE VIEW v_live_backend AS
SELECT a.pid, a.backend_start FROM pg_stat_activity a WHERE a.pid IS NOT NULL;
