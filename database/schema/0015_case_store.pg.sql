-- SPDX-License-Identifier: GPL-3.0-or-later
-- The case-number rule, shared by "case.generatecaseid" and the rule test of the system options
-- (SQLite registers the same functions in the database layer).

-- A whole-number option text (digits only, at most four) or NULL.
CREATE FUNCTION pelk_optionnumber(value text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN btrim(value) ~ '^[0-9]{1,4}$' THEN btrim(value)::integer END $$;

-- A running number padded with zeros to the minimum digits of its option (1 to 9, 1 when the option
-- is no number); empty when there is no number.
CREATE FUNCTION pelk_paddednumber(value bigint, digits text) RETURNS text LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    minimum integer := least(9, greatest(1, COALESCE(pelk_optionnumber(digits), 1)));
    t text;
BEGIN
    IF value IS NULL THEN
        RETURN '';
    END IF;
    t := value::text;
    IF length(t) >= minimum THEN
        RETURN t;
    END IF;
    RETURN repeat('0', minimum - length(t)) || t;
END $$;

-- The rule with its bracketed variables ([YY] [Y] [MM] [M] [DD] [D] [CC] [N] [YSN] [CSN], any case)
-- filled in; other text stays as it is. An empty rule or no day is an error: a case must never be
-- numbered with an empty text.
CREATE FUNCTION pelk_caseid(rule text, at_day timestamp, catcode text, empabbr text, ysn bigint, csn bigint,
                            ysndigits text, csndigits text) RETURNS text LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    result text := '';
    i integer := 1;
    n integer := length(COALESCE(rule, ''));
    closing integer;
    token text;
    val text;
BEGIN
    IF btrim(COALESCE(rule, '')) = '' THEN
        RAISE EXCEPTION '卷宗编号规则未设置。';
    END IF;
    IF at_day IS NULL THEN
        RAISE EXCEPTION '卷宗编号的日期无效。';
    END IF;
    WHILE i <= n LOOP
        val := NULL;
        IF substr(rule, i, 1) = '[' THEN
            closing := strpos(substr(rule, i + 1), ']');
            IF closing > 0 THEN
                token := upper(substr(rule, i, closing + 1));
                val := CASE token
                    WHEN '[YY]' THEN to_char(at_day, 'YYYY')
                    WHEN '[Y]' THEN to_char(at_day, 'YY')
                    WHEN '[MM]' THEN to_char(at_day, 'MM')
                    WHEN '[M]' THEN extract(month FROM at_day)::integer::text
                    WHEN '[DD]' THEN to_char(at_day, 'DD')
                    WHEN '[D]' THEN extract(day FROM at_day)::integer::text
                    WHEN '[CC]' THEN COALESCE(catcode, '')
                    WHEN '[N]' THEN COALESCE(empabbr, '')
                    WHEN '[YSN]' THEN pelk_paddednumber(ysn, ysndigits)
                    WHEN '[CSN]' THEN pelk_paddednumber(csn, csndigits)
                END;
                IF val IS NOT NULL THEN
                    result := result || val;
                    i := i + closing + 1;
                    CONTINUE;
                END IF;
            END IF;
        END IF;
        result := result || substr(rule, i, 1);
        i := i + 1;
    END LOOP;
    RETURN result;
END $$;

-- The next running number after value (NULL counts as 0) whose last digit is none of the skip list's
-- (comma-separated; a piece counts when it is one of 0 to 9, so "04" skips 4 and "14" nothing). An
-- error when the list skips every digit.
CREATE FUNCTION pelk_seqnext(value bigint, skip text) RETURNS bigint LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    skipped integer[] := ARRAY(SELECT DISTINCT pelk_optionnumber(p)
                               FROM unnest(string_to_array(COALESCE(skip, ''), ',')) AS p
                               WHERE pelk_optionnumber(p) BETWEEN 0 AND 9);
    candidate bigint := COALESCE(value, 0) + 1;
BEGIN
    IF cardinality(skipped) = 10 THEN
        RAISE EXCEPTION '跳过数字过多，无法生成流水号。';
    END IF;
    WHILE (candidate % 10) = ANY (skipped) LOOP
        candidate := candidate + 1;
    END LOOP;
    RETURN candidate;
END $$;
