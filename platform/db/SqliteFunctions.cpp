// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteFunctions.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuid.h"

#include <QtCore/QDateTime>

#include <sqlite3.h>

namespace pelk::db::detail {

namespace {

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// pelk_now(): the current local date and time, "yyyy-MM-dd HH:mm:ss".
void pelkNow(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, conv::dateTimeText(QDateTime::currentDateTime()));
}

// pelk_newguid(): a new identifier, "{8-4-4-4-12}" upper case.
void pelkNewGuid(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, newGuidText(true));
}

struct Function
{
    const char *name;
    int argumentCount;
    void (*body)(sqlite3_context *, int, sqlite3_value **);
};

// Neither is deterministic, so SQLite calls them once per use and never folds them into an index.
const Function functions[] = {
    {"pelk_now", 0, &pelkNow},
    {"pelk_newguid", 0, &pelkNewGuid},
};

} // namespace

void registerSqlFunctions(sqlite3 *db)
{
    for (const Function &f : functions) {
        const int rc = sqlite3_create_function_v2(db, f.name, f.argumentCount, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                                  nullptr, f.body, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw Error(rc, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("SQLite"));
    }
}

} // namespace pelk::db::detail
