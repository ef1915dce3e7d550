-- SPDX-License-Identifier: GPL-3.0-or-later
-- The invariant date text ("yyyy-MM-dd") of columns that callers read as text; SQLite has the same
-- function from the database layer. Stable, as to_char is: PostgreSQL puts a SQL function's body into
-- the statement only when the body is no more volatile than the function says, and a call of its own
-- for each date shown cost a reader tens of microseconds. The pattern reads no setting.
CREATE OR REPLACE FUNCTION pelk_datetext(value timestamp) RETURNS varchar LANGUAGE sql STABLE
AS $$ SELECT to_char(value, 'YYYY-MM-DD') $$;
