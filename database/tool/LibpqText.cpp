// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibpqText.h"

#include "FirmDbOpenFailure.h"

#include "DbConnectionString.h"
#include "PelkError.h"

#include <libpq-fe.h>

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>

#include <memory>
#include <utility>

namespace pelkdb::LibpqText {

namespace {

namespace cs = pelk::db::ConnectionString;

// A text that the system's parser rejects with an error counts as having no provider, so
// toSystemString can still offer it to libpq instead of failing here.
bool hasProvider(const QString &text)
{
    try {
        return !cs::value(cs::parse(text), QStringLiteral("Provider")).isEmpty();
    } catch (const pelk::Error &) {
        return false;
    }
}

// libpq's keywords are lower case ("host=", "dbname="); the system's keys are not ("Data Source=").
bool looksLikeKeywords(const QString &text)
{
    // The match is case-sensitive and allows no space inside the key: "host=db" matches, while
    // "Data Source=x" and "data source=x" do not.
    static const QRegularExpression firstKey(QStringLiteral("^\\s*[a-z_]+\\s*="));
    return firstKey.match(text).hasMatch();
}

[[noreturn]] void refuse(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("连接字符串无效 - ") + text);
}

} // namespace

QString toSystemString(const QString &connection)
{
    const QString trimmed = connection.trimmed();
    const bool uri = trimmed.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
    // A provider outranks the look of the first key, so a system string that starts with a
    // lower-case key still passes through, untrimmed. A URI skips both tests.
    if (!uri && (hasProvider(connection) || !looksLikeKeywords(connection)))
        return connection;

    char *message = nullptr;
    // PQconninfoParse fills in only what the text itself sets, with no defaults or environment
    // values, so a password from PGPASSWORD does not end up in the result.
    const std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption *)> options(
        PQconninfoParse(trimmed.toUtf8().constData(), &message), &PQconninfoFree);
    if (!options) {
        const QString why = message ? QString::fromUtf8(message).trimmed() : QStringLiteral("内存不足");
        // refuse throws, so libpq's message must be copied into why and freed before the call.
        PQfreemem(message);
        refuse(why);
    }
    QString host, port, dbname, user, password;
    const std::pair<const char *, QString *> kept[] = {
        {"host", &host}, {"port", &port}, {"dbname", &dbname}, {"user", &user}, {"password", &password}};
    for (const PQconninfoOption *option = options.get(); option->keyword; ++option) {
        // The array lists every keyword libpq knows; a null value marks one the text did not set.
        // An empty value is not null, so "sslmode=" is refused too.
        if (!option->val)
            continue;
        QString *target = nullptr;
        for (const auto &[keyword, field] : kept) {
            if (qstrcmp(option->keyword, keyword) == 0)
                target = field;
        }
        // Dropping a setting such as sslmode would weaken the connection without a word.
        if (!target)
            refuse(QStringLiteral("不能保存“%1”，只能保存 host、port、dbname、user 和 password；"
                                  "其他设置请用 libpq 的环境变量（PGSSLMODE 等）指定。")
                       .arg(QString::fromUtf8(option->keyword)));
        *target = QString::fromUtf8(option->val);
    }
    // "host,port" names one server: the system's string has no place for a second.
    if (host.contains(u',') || port.contains(u','))
        refuse(QStringLiteral("只能指定一台服务器。"));

    QList<QPair<QString, QString>> pairs{{QStringLiteral("Provider"), QStringLiteral("SQLOLEDB.1")}};
    // "host=db port=5433" gives "db,5433"; a port alone gives ",5433".
    if (!host.isEmpty() || !port.isEmpty())
        pairs.append({QStringLiteral("Data Source"), port.isEmpty() ? host : host + u',' + port});
    const std::pair<const char *, const QString *> named[] = {
        {"Initial Catalog", &dbname}, {"User ID", &user}, {"Password", &password}};
    for (const auto &[key, field] : named) {
        if (!field->isEmpty())
            pairs.append({QString::fromLatin1(key), *field});
    }
    return cs::join(pairs);
}

QString connectionFailure(const QString &clientText, const QString &sGivePassword)
{
    // One list of causes for every tool: the set-up tools' own.
    QString cause = pelk::firmdb::OpenFailure::text(clientText);
    // The text must come back exactly as given: main compares it with the original to decide
    // whether to put its "cannot open" words in front.
    if (cause.isEmpty())
        return clientText;
    // This matches libpq's English wording; a message in another language keeps the general cause
    // found above.
    if (!sGivePassword.isEmpty() && clientText.contains(QLatin1String("no password supplied"), Qt::CaseInsensitive))
        cause = QStringLiteral("服务器要求输入密码，但没有给出密码。") + sGivePassword;
    return cause + QStringLiteral("（详细信息：") + clientText.trimmed() + QStringLiteral("）");
}

} // namespace pelkdb::LibpqText
