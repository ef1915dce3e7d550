// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Finds the placeholders (%name%) of one statement of a function definition that the compile step turns
// into bound markers, and refuses every placement where a value could not stand as a bound value.
//
// A placeholder binds when it stands as a whole plain string literal ('%name%') or, unless it names a
// text value, bare between tokens (%name%). Anywhere else — inside a longer literal, a prefixed or
// dollar-quoted string, a quoted identifier or a comment, or joined to a name or number — it is
// refused. String literals, quoted identifiers and comments are skipped as the SQL both backends
// share reads them; placeholders of names not listed are ordinary text (a LIKE pattern '%abc%').
class PdaeStatementScanner
{
public:
    enum Role : qint32 {
        ValueRole,   // a number or date: quoted or bare
        TextRole,    // text: quoted only
        ParentRole,  // a reference to the parent record of a complex read
    };

    struct Placeholder
    {
        qsizetype Start = 0;
        qsizetype Length = 0;
        qint32 NameIndex = -1; // position in the names given to the scanner, from 0
        bool Quoted = false;
    };

    // Names in priority order: when two would match at one place, the earlier wins.
    void AddName(const QString &sName, Role eRole);

    // The placeholders of sText in text order. Throws pelk::Error (-1) naming sParamName and the
    // reason for a refused placement or a statement that cannot be scanned (an unterminated literal,
    // a marker $n of its own). Parent references are refused unless bParentRefs.
    QList<Placeholder> Scan(const QString &sParamName, const QString &sText, bool bParentRefs) const;

    // The clauses of a statement as a definition is read, given the placeholders Scan found in it.
    // No placeholder stands in an ORDER BY (a bound value sorts by a constant). A placeholder in a
    // LIKE pattern passes through pelk_like_escape or pelk_like_wild, and that LIKE ends with
    // ESCAPE '\', so the value's own "%" and "_" match themselves. With bRunsAsWritten, every DELETE
    // and UPDATE has a WHERE clause. Throws as Scan does.
    void CheckClauses(const QString &sParamName, const QString &sText, const QList<Placeholder> &found,
                      bool bRunsAsWritten) const;

    QString Name(qint32 nNameIndex) const;
    Role NameRole(qint32 nNameIndex) const;

private:
    struct Entry
    {
        QString name;
        Role role;
        QString placeholder; // "%name%", made once: every literal and comment is matched against it
    };
    qint32 MatchAt(const QString &sText, qsizetype nPos) const;
    qint32 WholeMatch(const QString &sText) const;
    qint32 FirstContained(const QString &sText) const;

    QList<Entry> m_names;
};
