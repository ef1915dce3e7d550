-- SPDX-License-Identifier: GPL-3.0-or-later
-- The invariant date-time text ("yyyy-MM-dd HH:mm:ss"), stable for the reason pelk_datetext is.
CREATE OR REPLACE FUNCTION pelk_datetimetext(value timestamp) RETURNS varchar LANGUAGE sql STABLE
AS $$ SELECT to_char(value, 'YYYY-MM-DD HH24:MI:SS') $$;
