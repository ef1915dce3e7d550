-- SPDX-License-Identifier: GPL-3.0-or-later
-- The keys a caller names in one text, ";GUID:version;" each, as rows of key_guid and key_version, so
-- that a statement joins them by key instead of searching the text for every candidate row; SQLite
-- has the same table from the database layer. An entry that is not a key and a whole version (at
-- most nine digits) names nothing. A plain SELECT, so that PostgreSQL plans it inside the statement.
CREATE OR REPLACE FUNCTION pelk_listed_keys(list text) RETURNS TABLE (key_guid varchar, key_version integer)
LANGUAGE sql IMMUTABLE ROWS 100
AS $$
    SELECT split_part(e, ':', 1)::varchar,
        CASE WHEN e ~ '^[^:]+:[0-9]{1,9}$' THEN split_part(e, ':', 2)::integer END
    FROM string_to_table(list, ';') e
    WHERE e ~ '^[^:]+:[0-9]{1,9}$'
$$;
