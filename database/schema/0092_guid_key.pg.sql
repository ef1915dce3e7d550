-- SPDX-License-Identifier: GPL-3.0-or-later
-- A GUID text in its stored form (upper case), '' for none. Stable rather than immutable, so that the
-- planner works it out when a statement runs, not when it is planned for one value: a reader that
-- compares with it (the contact searches' viewer) is then planned alike for every value, and
-- PostgreSQL keeps one plan for the prepared statement. SQLite registers the function on open.
CREATE FUNCTION pelk_guid_key(value text) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT upper(COALESCE(value, '')) $$;
