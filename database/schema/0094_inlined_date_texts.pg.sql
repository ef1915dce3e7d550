-- SPDX-License-Identifier: GPL-3.0-or-later
-- The invariant date texts (schema 0001) declared stable, as to_char is: PostgreSQL puts a SQL
-- function's body into the statement only when the body is no more volatile than the function says.
-- Declared immutable, every use ran as a call of its own, which cost a reader tens of microseconds
-- for each date it showed. The texts are the same: the patterns read no setting.
CREATE OR REPLACE FUNCTION pelk_datetext(value timestamp) RETURNS varchar LANGUAGE sql STABLE
AS $$ SELECT to_char(value, 'YYYY-MM-DD') $$;

CREATE OR REPLACE FUNCTION pelk_datetimetext(value timestamp) RETURNS varchar LANGUAGE sql STABLE
AS $$ SELECT to_char(value, 'YYYY-MM-DD HH24:MI:SS') $$;
