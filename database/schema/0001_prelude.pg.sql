-- SPDX-License-Identifier: GPL-3.0-or-later
-- PostgreSQL only: the type names and functions that the shared scripts and the function definitions
-- use where the two backends differ (the date texts stand in functions/). SQLite reads the type names
-- by its affinity rules, and the database layer registers the same functions on every SQLite
-- connection it opens.

-- Date-times to the second, as SQLite keeps them ("yyyy-MM-dd HH:mm:ss").
CREATE DOMAIN datetime AS timestamp(0) without time zone;
-- Long text that travels as a field file; the database layer recognises the domain by its name.
CREATE DOMAIN longtext AS text;
CREATE DOMAIN blob AS bytea;

-- The current local date-time, to the second, at the moment of the call (not the transaction's start,
-- so that change times of a long transaction stay in order with SQLite's).
CREATE FUNCTION pelk_now() RETURNS datetime LANGUAGE sql VOLATILE
AS $$ SELECT date_trunc('second', clock_timestamp()::timestamp)::datetime $$;

-- Change times of lookup sources: text to the microsecond, which orders as the times do.
CREATE FUNCTION pelk_changetime() RETURNS varchar LANGUAGE sql VOLATILE
AS $$ SELECT to_char(clock_timestamp()::timestamp, 'YYYY-MM-DD HH24:MI:SS.US') $$;

-- A new record identifier: braced, upper-case GUID text of 38 characters.
CREATE FUNCTION pelk_newguid() RETURNS varchar LANGUAGE sql VOLATILE
AS $$ SELECT '{' || upper(gen_random_uuid()::text) || '}' $$;

-- Today's local date.
CREATE FUNCTION pelk_today() RETURNS date LANGUAGE sql VOLATILE
AS $$ SELECT clock_timestamp()::date $$;

-- The date part of a date-time (NULL stays NULL).
CREATE FUNCTION pelk_date(value timestamp) RETURNS date LANGUAGE sql IMMUTABLE
AS $$ SELECT value::date $$;

CREATE FUNCTION pelk_adddays(value timestamp, days integer) RETURNS datetime LANGUAGE sql IMMUTABLE
AS $$ SELECT (value + days * interval '1 day')::datetime $$;

CREATE FUNCTION pelk_addminutes(value timestamp, minutes integer) RETURNS datetime LANGUAGE sql IMMUTABLE
AS $$ SELECT (value + minutes * interval '1 minute')::datetime $$;

-- Whole minutes from the first date-time to the second, rounded down (negative when the second is
-- earlier).
CREATE FUNCTION pelk_minutesbetween(from_time timestamp, to_time timestamp) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT floor(extract(epoch FROM (to_time - from_time)) / 60)::integer $$;

-- A value as a LIKE pattern that matches only itself: its backslash, "%" and "_" escaped with a
-- backslash; definitions write x LIKE '%' || pelk_like_escape('%name%') || '%' ESCAPE '\'.
CREATE FUNCTION pelk_like_escape(value text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT replace(replace(replace(value, '\', '\\'), '%', '\%'), '_', '\_') $$;

-- The same, then the user's wildcards: "*" matches any text, "?" one character.
CREATE FUNCTION pelk_like_wild(value text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT replace(replace(pelk_like_escape(value), '*', '%'), '?', '_') $$;

-- Change times of the tables behind lookup lists: one statement-level trigger per table (see the
-- change-time scripts) records the time of its last change under the table's name.
CREATE FUNCTION pelk_touch_table() RETURNS trigger LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO s_table_update_info (table_name, update_time) VALUES (TG_TABLE_NAME, pelk_changetime())
    ON CONFLICT (table_name) DO UPDATE SET update_time = EXCLUDED.update_time;
    RETURN NULL;
END
$$;

-- Gives every table listed in s_table_update_info its change-time trigger, where it has none yet; a
-- later script that adds a lookup table lists it there and calls this again.
CREATE FUNCTION pelk_track_tables() RETURNS integer LANGUAGE plpgsql
AS $$
DECLARE
    t text;
    added integer := 0;
BEGIN
    FOR t IN SELECT table_name FROM s_table_update_info ORDER BY table_name LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_trigger
                       WHERE tgrelid = t::regclass AND tgname = 'trg_' || t || '_touch') THEN
            EXECUTE format('CREATE TRIGGER %I AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I '
                           'FOR EACH STATEMENT EXECUTE FUNCTION pelk_touch_table()', 'trg_' || t || '_touch', t);
            added := added + 1;
        END IF;
    END LOOP;
    RETURN added;
END
$$;
