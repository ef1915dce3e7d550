-- SPDX-License-Identifier: GPL-3.0-or-later
-- The name search matches a part of the name or short name, case folded (lower(...) LIKE '%...%'),
-- which no ordinary index serves: it read every contact twice. Trigram indexes of the folded names
-- serve such a match for three characters or more. They need the server's extension pg_trgm, which
-- the database's owner may create (a trusted extension); where it is missing or may not be created
-- here, the search keeps reading the contacts and the upgrade says so (the setup notes tell how to
-- add it later).
DO $$
DECLARE
    ops text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
        BEGIN
            CREATE EXTENSION pg_trgm;
        EXCEPTION WHEN OTHERS THEN
            NULL;
        END;
    END IF;
    -- The extension may stand in a schema of its own.
    SELECT quote_ident(n.nspname) || '.gin_trgm_ops' INTO ops
    FROM pg_opclass c JOIN pg_namespace n ON n.oid = c.opcnamespace JOIN pg_am a ON a.oid = c.opcmethod
    WHERE c.opcname = 'gin_trgm_ops' AND a.amname = 'gin'
    LIMIT 1;
    IF ops IS NULL THEN
        INSERT INTO s_schema_note (version, note_text)
        VALUES (148, '数据库服务器没有扩展 pg_trgm（或本登录无权创建），未建立联系人名称的查找索引；按名称查找联系人照常可用，联系人多时较慢。');
    ELSE
        EXECUTE 'CREATE INDEX ix_d_contact_name_trgm ON d_contact USING gin (lower(display_name) ' || ops || ')';
        EXECUTE 'CREATE INDEX ix_d_contact_initials_trgm ON d_contact USING gin (lower(initials_name) ' || ops || ')';
    END IF;
END
$$;
