// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmDbOpenFailure.h"

#include <QtCore/QRegularExpression>

namespace pelk::firmdb::OpenFailure {

namespace {

// Turns the English reason of a failed open into a Chinese explanation by trying a table of
// regular expressions from top to bottom; the first one found in the reason supplies the text. The
// check for a missing database uses the same matcher directly, without going through the table.
struct Cause
{
    const char *pattern; // matched case-insensitively against the whole reason
    const char16_t *text;
};

// Most specific first: libpq words several causes around the same nouns ("role", "database").
const Cause kCauses[] = {
    // SQLite
    {"file is not a database", u"该文件不是数据库文件，或已经损坏。请检查选择的是否是本所的数据库文件。"},
    {"unable to open database file",
     u"无法打开数据库文件：文件不存在，或没有读写该文件及其文件夹的权限。请检查文件的路径和权限。"},
    // PostgreSQL
    {"permission denied for database",
     u"该用户没有连接这个数据库的权限。请数据库管理员授予该用户连接权限（GRANT CONNECT ON DATABASE）。"},
    {"role \"[^\"]*\" is not permitted to log in",
     u"该用户不允许登录服务器。请数据库管理员允许其登录（ALTER ROLE … LOGIN），或换一个用户。"},
    {"role \"[^\"]*\" does not exist", u"服务器上没有这个用户。请检查用户名。"},
    {"password authentication failed", u"用户名或密码不正确。请检查后重新输入。"},
    {"no password supplied", u"服务器要求输入密码，但没有填写密码。请填写密码。"},
    {"(peer|ident) authentication failed",
     u"服务器不接受以桌面用户的身份登录。请填写用户名和密码，或请数据库管理员修改服务器的登录设置。"},
    {"no pg_hba\\.conf entry", u"服务器不允许从本机以该用户登录。请数据库管理员在服务器的 pg_hba.conf 中允许本机登录。"},
    {"database \"[^\"]*\" does not exist", u"服务器上没有这个数据库。请检查数据库名称，或先创建数据库。"},
    {"could not translate host name", u"找不到该服务器。请检查服务器名称。"},
    {"timeout expired", u"连接服务器超时。请检查服务器名称、网络，以及 PostgreSQL 是否在运行。"},
    {"connection refused|is the server running",
     u"服务器没有响应。请检查服务器名称和端口，以及 PostgreSQL 是否在运行。"},
};

bool matches(const QString &reason, const char *pattern)
{
    const QRegularExpression expression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
    return expression.match(reason).hasMatch();
}

} // namespace

QString text(const QString &reason)
{
    // The first match wins, so a reason holding both "timeout expired" and "Connection refused"
    // gets the timeout text, whose row comes earlier. A new row must stand before any broader one
    // that would also match.
    for (const Cause &cause : kCauses) {
        if (matches(reason, cause.pattern))
            return QString::fromUtf16(cause.text);
    }
    return {};
}

bool isMissingDatabase(const QString &reason)
{
    // The same pattern stands in kCauses; change both together, or text() and this check will
    // disagree about one reason.
    return matches(reason, "database \"[^\"]*\" does not exist");
}

} // namespace pelk::firmdb::OpenFailure
