// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbConnectionString.h"

#include "PelkError.h"

#include <gtest/gtest.h>

using namespace pelk::db;

// Checks how connection strings are read and written: values survive quoting, parsing and joining,
// malformed text throws, and the provider's name decides the database. The tests work on text
// alone, open no connection and share no state, so they can run in any order.
TEST(DbConnectionString, QuotedValuesComeBackUnchanged)
{
    // The values contain what the syntax itself uses: the ; between pairs, the = inside them, both
    // quote marks alone and together, outer blanks, and no character at all.
    const QStringList values = {"plain",      "a;b",       "x=y",          "say \"hi\"", "it's",
                                "both ' and \"", " padded ", "",           "中文;密码", "\"\""};
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        const QString text = QStringLiteral("Provider=SQLOLEDB.1;Password=") + ConnectionString::quoteValue(v)
            + QStringLiteral(";Data Source=host");
        const auto pairs = ConnectionString::parse(text);
        ASSERT_EQ(pairs.size(), 3);
        EXPECT_EQ(ConnectionString::value(pairs, QStringLiteral("password")), v);
        EXPECT_EQ(ConnectionString::value(pairs, QStringLiteral("DATA SOURCE")), "host");
        // join() may write the text differently, but reading it again has to give the same pairs.
        EXPECT_EQ(ConnectionString::parse(ConnectionString::join(pairs)), pairs);
    }
}

TEST(DbConnectionString, ParsesTheTemplatesAndRefusesBrokenText)
{
    const auto pairs = ConnectionString::parse(QStringLiteral(
        "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/a b.db;User ID=;Password="));
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[1].second, "/tmp/a b.db");
    // A key that is there with an empty value gives that empty value; the default is for a key
    // that is absent, as in the next check.
    EXPECT_EQ(ConnectionString::value(pairs, QStringLiteral("user id"), QStringLiteral("d")), "");
    EXPECT_EQ(ConnectionString::value(pairs, QStringLiteral("Initial Catalog"), QStringLiteral("d")), "d");
    // Blank stretches between semicolons are no pairs, which leaves a=1.
    EXPECT_EQ(ConnectionString::parse(QStringLiteral(" ; ;a=1;")).size(), 1);
    // Three kinds of broken text: a quote never closed, a key without =, and characters behind a
    // closing quote.
    EXPECT_THROW(ConnectionString::parse(QStringLiteral("a=\"open")), pelk::Error);
    EXPECT_THROW(ConnectionString::parse(QStringLiteral("novalue;b=1")), pelk::Error);
    EXPECT_THROW(ConnectionString::parse(QStringLiteral("a=\"x\"y")), pelk::Error);
}

TEST(DbConnectionString, TheProviderNamesTheDatabase)
{
    using P = ConnectionString::Provider;
    // Case does not matter and the .1 of SQLOLEDB may be missing, but another version is a
    // provider of its own and stays unknown.
    const struct
    {
        const char *text;
        P provider;
    } cases[] = {
        {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=a.db", P::Sqlite},
        {"provider=microsoft.jet.oledb.4.0", P::Sqlite},
        {"Provider=SQLOLEDB.1;Data Source=host", P::Postgres},
        {"Provider=sqloledb", P::Postgres},
        {"Provider=SQLOLEDB.2", P::Unknown},
        {"Provider=Microsoft.Jet.OLEDB.3.51", P::Unknown},
        {"Provider=", P::Unknown},
        {"Data Source=a.db", P::Unknown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConnectionString::providerOf(ConnectionString::parse(QString::fromLatin1(c.text))), c.provider);
    }
}
