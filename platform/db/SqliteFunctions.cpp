// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteFunctions.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuid.h"

#include <QtCore/QDateTime>

#include <chrono>
#include <optional>
#include <string>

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

// pelk_changetime(): the current local time to the microsecond, "yyyy-MM-dd HH:mm:ss.ffffff", for the
// change times of lookup sources (text, so that it orders as the times do).
void pelkChangeTime(sqlite3_context *context, int, sqlite3_value **)
{
    const qint64 micro = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(micro / 1000);
    resultText(context, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                            + QString::number(micro % 1000).rightJustified(3, u'0'));
}

// pelk_newguid(): a new identifier, "{8-4-4-4-12}" upper case.
void pelkNewGuid(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, newGuidText(true));
}

// The date-time of an argument: stored texts ("yyyy-MM-dd[ HH:mm:ss]") and the legacy forms the
// reader takes; nothing for NULL, numbers, blobs and texts that are no date.
std::optional<QDateTime> dateArgument(sqlite3_value *value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return conv::toDateTime(QString::fromUtf8(text, sqlite3_value_bytes(value)));
}

// A whole-number argument; nothing for NULL and for texts that are no number.
std::optional<qint64> integerArgument(sqlite3_value *value)
{
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        return qint64(sqlite3_value_double(value));
    default:
        return std::nullopt;
    }
}

// Wall-clock arithmetic, as PostgreSQL does it on "timestamp without time zone": no daylight saving
// shifts in between.
QDateTime wallClock(const QDateTime &value)
{
    return QDateTime(value.date(), value.time(), Qt::UTC);
}

QString wallClockText(const QDateTime &wall)
{
    return conv::dateText(wall.date()) + u' ' + wall.time().toString(QStringLiteral("HH:mm:ss"));
}

// pelk_today(): today's local date, "yyyy-MM-dd".
void pelkToday(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, conv::dateText(QDate::currentDate()));
}

// pelk_date(value): the date part, "yyyy-MM-dd"; NULL for NULL or no date.
void pelkDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (const auto dt = dateArgument(argv[0]))
        resultText(context, conv::dateText(dt->date()));
    else
        sqlite3_result_null(context);
}

// pelk_adddays(value, days) and pelk_addminutes(value, minutes): "yyyy-MM-dd HH:mm:ss"; NULL when
// either argument is NULL or unreadable.
void pelkAddDays(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto dt = dateArgument(argv[0]);
    const auto days = integerArgument(argv[1]);
    if (dt && days)
        resultText(context, wallClockText(wallClock(*dt).addDays(*days)));
    else
        sqlite3_result_null(context);
}

void pelkAddMinutes(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto dt = dateArgument(argv[0]);
    const auto minutes = integerArgument(argv[1]);
    if (dt && minutes)
        resultText(context, wallClockText(wallClock(*dt).addSecs(*minutes * 60)));
    else
        sqlite3_result_null(context);
}

// pelk_minutesbetween(from, to): whole minutes from the first to the second, rounded down.
void pelkMinutesBetween(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto from = dateArgument(argv[0]);
    const auto to = dateArgument(argv[1]);
    if (!from || !to) {
        sqlite3_result_null(context);
        return;
    }
    const qint64 seconds = wallClock(*from).secsTo(wallClock(*to));
    sqlite3_result_int64(context, seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60));
}

// pelk_datetext(value) and pelk_datetimetext(value): the invariant text forms.
void pelkDateText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (const auto dt = dateArgument(argv[0]))
        resultText(context, conv::dateText(dt->date()));
    else
        sqlite3_result_null(context);
}

void pelkDateTimeText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (const auto dt = dateArgument(argv[0]))
        resultText(context, wallClockText(wallClock(*dt)));
    else
        sqlite3_result_null(context);
}

// The value's backslash, "%" and "_" each get a backslash before them (for LIKE ... ESCAPE), and with
// wildcards the user's "*" and "?" then become "%" and "_". All five are ASCII, so the UTF-8 bytes are
// edited as they are; NULL stays NULL, and numbers are escaped as their text.
void likePattern(sqlite3_context *context, sqlite3_value *value, bool wildcards)
{
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    std::string out;
    out.reserve(std::size_t(size) + 8);
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        if (wildcards && c == '*')
            out += '%';
        else if (wildcards && c == '?')
            out += '_';
        else
            out += c;
    }
    sqlite3_result_text64(context, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// pelk_like_escape(value): the value as a LIKE pattern that matches only itself.
void pelkLikeEscape(sqlite3_context *context, int, sqlite3_value **argv)
{
    likePattern(context, argv[0], false);
}

// pelk_like_wild(value): the same, with the user's wildcards "*" and "?".
void pelkLikeWild(sqlite3_context *context, int, sqlite3_value **argv)
{
    likePattern(context, argv[0], true);
}

struct Function
{
    const char *name;
    int argumentCount;
    void (*body)(sqlite3_context *, int, sqlite3_value **);
};

// None is declared deterministic: the clock functions are not, and SQLite then calls each once per use
// and never folds one into an index.
const Function functions[] = {
    {"pelk_now", 0, &pelkNow},
    {"pelk_newguid", 0, &pelkNewGuid},
    {"pelk_changetime", 0, &pelkChangeTime},
    {"pelk_today", 0, &pelkToday},
    {"pelk_date", 1, &pelkDate},
    {"pelk_adddays", 2, &pelkAddDays},
    {"pelk_addminutes", 2, &pelkAddMinutes},
    {"pelk_minutesbetween", 2, &pelkMinutesBetween},
    {"pelk_datetext", 1, &pelkDateText},
    {"pelk_datetimetext", 1, &pelkDateTimeText},
    {"pelk_like_escape", 1, &pelkLikeEscape},
    {"pelk_like_wild", 1, &pelkLikeWild},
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
