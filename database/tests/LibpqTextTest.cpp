// SPDX-License-Identifier: GPL-3.0-or-later
// The libpq connection texts pelkdb takes besides the system's own strings.
#include "tool/LibpqText.h"

#include "DbConnectionString.h"
#include "PelkError.h"

#include <gtest/gtest.h>

TEST(LibpqText, LibpqUrisAndKeywordStringsBecomeTheSystemsString)
{
    struct Case
    {
        const char *name;
        QString given;
        QString expected;
    };
    const Case cases[] = {
        {"full URI", "postgresql://pelk@db.example:5433/firm", "Provider=SQLOLEDB.1;Data Source=db.example,5433;Initial Catalog=firm;User ID=pelk"},
        {"short scheme, password and escapes", "postgres://p%40lk:se%3Bcret@host/%E5%BE%8B%E6%89%80",
         "Provider=SQLOLEDB.1;Data Source=host;Initial Catalog=律所;User ID=p@lk;Password=\"se;cret\""},
        {"IPv6 host", "postgresql://[::1]:5432/firm", "Provider=SQLOLEDB.1;Data Source=::1,5432;Initial Catalog=firm"},
        {"socket folder, no host", "postgresql:///firm?host=/run/postgresql", "Provider=SQLOLEDB.1;Data Source=/run/postgresql;Initial Catalog=firm"},
        {"port alone", "postgresql://:6543/firm", "Provider=SQLOLEDB.1;Data Source=,6543;Initial Catalog=firm"},
        {"keyword string with quoted values", "host=127.0.0.1 port=5432 dbname=firm user=pelk password='a b;c=\\'d'",
         "Provider=SQLOLEDB.1;Data Source=127.0.0.1,5432;Initial Catalog=firm;User ID=pelk;Password=\"a b;c='d\""},
        {"system string", "Provider=SQLOLEDB.1;Data Source=h;Initial Catalog=firm", "Provider=SQLOLEDB.1;Data Source=h;Initial Catalog=firm"},
        {"embedded string", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/host=x.db", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/host=x.db"},
        {"system string without provider", "Data Source=firm.db", "Data Source=firm.db"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pelkdb::LibpqText::toSystemString(c.given), c.expected);
    }
    // Values with the separators of either syntax read back as libpq read them.
    const auto pairs = pelk::db::ConnectionString::parse(
        pelkdb::LibpqText::toSystemString(QStringLiteral("dbname='律所;x=1' password='a b;c=\\'d\\\\'")));
    EXPECT_EQ(pelk::db::ConnectionString::value(pairs, QStringLiteral("Initial Catalog")), QStringLiteral("律所;x=1"));
    EXPECT_EQ(pelk::db::ConnectionString::value(pairs, QStringLiteral("Password")), QStringLiteral("a b;c='d\\"));
}

TEST(LibpqText, LibpqSettingsTheSystemsStringCannotKeepAreRefused)
{
    struct Case
    {
        const char *name;
        QString given;
        const char *reason;
    };
    const Case cases[] = {
        {"TLS mode in a URI", "postgresql://host/firm?sslmode=require", "不能保存“sslmode”"},
        {"host address in keywords", "hostaddr=10.0.0.1 dbname=firm", "不能保存“hostaddr”"},
        {"two servers", "postgresql://a,b/firm", "只能指定一台服务器"},
        {"misspelt keyword", "hots=a dbname=firm", "invalid connection option \"hots\""},
        {"broken URI", "postgresql://[::1/firm", "IPv6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            pelkdb::LibpqText::toSystemString(c.given);
            ADD_FAILURE() << "accepted";
        } catch (const pelk::Error &e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("连接字符串无效 - "))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.reason))) << e.description().toStdString();
        }
    }
}

// The client's failure to connect is said by its cause, its own text kept as the detail.
TEST(LibpqText, AFailureToConnectNamesItsCauseWithTheClientsTextAsTheDetail)
{
    const QString noServer = QStringLiteral("服务器没有响应。请检查服务器名称和端口，以及 PostgreSQL 是否在运行。");
    const struct
    {
        const char *name;
        QString client;
        QString sentence;
    } cases[] = {
        {"no password", QStringLiteral("connection to server at \"127.0.0.1\", port 54372 failed: fe_sendauth: no password supplied"),
         QStringLiteral("服务器要求输入密码，但没有给出密码。请输入密码。")},
        {"wrong password",
         QStringLiteral("connection to server at \"h\", port 5432 failed: FATAL:  password authentication failed for user \"pelk\""),
         QStringLiteral("用户名或密码不正确。请检查后重新输入。")},
        {"no server", QStringLiteral("connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running"),
         noServer},
        {"unknown host", QStringLiteral("could not translate host name \"nohost\" to address: Name or service not known"),
         QStringLiteral("找不到该服务器。请检查服务器名称。")},
        {"no pg_hba entry", QStringLiteral("FATAL:  no pg_hba.conf entry for host \"10.0.0.1\", user \"pelk\", database \"firm\""),
         QStringLiteral("服务器不允许从本机以该用户登录。请数据库管理员在服务器的 pg_hba.conf 中允许本机登录。")},
        {"no CONNECT right", QStringLiteral("FATAL:  permission denied for database \"firm\"\nDETAIL:  User does not have CONNECT privilege."),
         QStringLiteral("该用户没有连接这个数据库的权限。请数据库管理员授予该用户连接权限（GRANT CONNECT ON DATABASE）。")},
        {"not a database file", QStringLiteral("file is not a database"),
         QStringLiteral("该文件不是数据库文件，或已经损坏。请检查选择的是否是本所的数据库文件。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pelkdb::LibpqText::connectionFailure(c.client, QStringLiteral("请输入密码。")),
                  c.sentence + QStringLiteral("（详细信息：") + c.client.trimmed() + QStringLiteral("）"));
    }
    // Any other text is left as it is.
    EXPECT_EQ(pelkdb::LibpqText::connectionFailure(QStringLiteral("本所数据库还没有创建。"), QString()),
              QStringLiteral("本所数据库还没有创建。"));
}
