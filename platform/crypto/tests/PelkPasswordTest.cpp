// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkPassword.h"

#include <gtest/gtest.h>

using namespace pelk::crypto;

// Runs the password functions with real hashing and checks their results by property, since a
// random salt rules out comparing with a fixed hash. The tests share no state and need no order.
TEST(PelkPassword, HashVerifiesTheSamePasswordOnly)
{
    const QString hash = hashPassword(QStringLiteral("Geheim-密码-1"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("Geheim-密码-1")));

    struct Case
    {
        const char *name;
        QString password;
    };
    // Near misses that would slip through a comparison that ignores case or stops at the shorter
    // text.
    const Case others[] = {
        {"other case", QStringLiteral("geheim-密码-1")},
        {"prefix", QStringLiteral("Geheim-密码-")},
        {"longer", QStringLiteral("Geheim-密码-12")},
        {"empty", QString()},
    };
    for (const Case &c : others)
        EXPECT_FALSE(verifyPassword(hash, c.password)) << c.name;
}

TEST(PelkPassword, TwoHashesOfOnePasswordDifferBySalt)
{
    const QString a = hashPassword(QStringLiteral("same"));
    const QString b = hashPassword(QStringLiteral("same"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(verifyPassword(a, QStringLiteral("same")));
    EXPECT_TRUE(verifyPassword(b, QStringLiteral("same")));
}

TEST(PelkPassword, StoredTextThatIsNoHashLetsNobodyIn)
{
    struct Case
    {
        const char *name;
        QString stored;
        QString typed;
    };
    // The first three rows are stopped by isPasswordHash(). The truncated hash has the right
    // prefix and passes that check, so its refusal comes from libsodium.
    const Case cases[] = {
        {"empty stored, empty typed", QString(), QString()},
        {"clear text stored", QStringLiteral("secret"), QStringLiteral("secret")},
        {"other algorithm", QStringLiteral("$argon2i$v=19$m=4096,t=3,p=1$c2FsdA$aGFzaA"), QStringLiteral("x")},
        {"truncated hash", QStringLiteral("$argon2id$v=19$m=65536"), QStringLiteral("x")},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(verifyPassword(c.stored, c.typed)) << c.name;
}

TEST(PelkPassword, RandomPasswordsHaveTheLengthAndDiffer)
{
    const QString a = randomPassword(20);
    const QString b = randomPassword(20);
    EXPECT_EQ(a.size(), 20);
    EXPECT_NE(a, b);
    // A request below the minimum is raised to 8.
    EXPECT_EQ(randomPassword(3).size(), 8);
    // The code limit matters because isLetterOrNumber() also accepts letters of other scripts.
    for (QChar c : a)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << a.toStdString();
}
