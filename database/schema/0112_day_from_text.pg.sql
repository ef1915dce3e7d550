-- SPDX-License-Identifier: GPL-3.0-or-later
-- The start of the day a "yyyy-MM-dd" text names, moved by whole days; NULL for NULL or an empty
-- text (an open end of a range the caller leaves empty). Ranges of days given as texts compare the
-- column itself with it: a function over the column hides its index and its statistics from the
-- planner. The SQLite backend registers the same function.
CREATE FUNCTION pelk_dayfromtext(value text, days integer) RETURNS datetime LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN value IS NULL OR value = '' THEN NULL ELSE (value::date + days)::timestamp::datetime END $$;
