// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteFunctions.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuid.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <new>
#include <string>
#include <string_view>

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

// Cleared when a statement of this thread starts to run: the TZ setting is then read again.
thread_local bool zoneRead = false;

// Whether every wall time of the day stands unchanged as a local time (no daylight-saving gap, no
// change of offset), asked of the local time itself at each hour and at the day's last millisecond.
// Statements ask the date functions of every row, and building a local date-time reads the time-zone
// settings each time; the answer is kept per day and per TZ setting, which is read once a statement run.
bool plainLocalDay(QDate day)
{
    thread_local QByteArray zone;
    thread_local QHash<qint64, bool> known;
    if (!zoneRead) {
        const char *tz = std::getenv("TZ");
        const QByteArrayView now = tz ? QByteArrayView(tz) : QByteArrayView("\n"); // unset differs from every value
        if (zone != now) {
            zone = now.toByteArray();
            known.clear();
        }
        zoneRead = true;
    }
    const qint64 jd = day.toJulianDay();
    if (const auto it = known.constFind(jd); it != known.cend())
        return *it;
    bool plain = true;
    int offset = 0;
    for (int hour = 0; hour <= 24 && plain; ++hour) {
        const QTime time = hour < 24 ? QTime(hour, 0) : QTime(23, 59, 59, 999);
        const QDateTime local(day, time);
        plain = local.isValid() && local.date() == day && local.time() == time
            && (hour == 0 || local.offsetFromUtc() == offset);
        offset = local.offsetFromUtc();
    }
    if (known.size() >= 4096)
        known.clear();
    known.insert(jd, plain);
    return plain;
}

// The wall clock of an argument: the date and time that the local date-time of a stored text
// ("yyyy-MM-dd[ HH:mm:ss]") or of a legacy form the reader takes shows; nothing for NULL, numbers,
// blobs and texts that are no date.
struct WallTime
{
    QDate date;
    QTime time;
};

std::optional<WallTime> dateArgument(sqlite3_value *value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    // A stored text on a day without a shift shows its own fields; only the rest needs the local time.
    conv::DateTimeFields f;
    switch (conv::readStoredDate(QByteArrayView(text, bytes), f)) {
    case conv::StoredDate::Date:
        if (const QDate day(f.year, f.month, f.day); plainLocalDay(day))
            return WallTime{day, QTime(f.hour, f.minute, f.second, f.msec)};
        break;
    case conv::StoredDate::NoDate:
        return std::nullopt;
    case conv::StoredDate::Other:
        break;
    }
    const auto local = conv::toDateTime(QString::fromUtf8(text, bytes));
    if (!local)
        return std::nullopt;
    return WallTime{local->date(), local->time()};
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
QDateTime wallClock(const WallTime &value)
{
    return QDateTime(value.date, value.time, Qt::UTC);
}

// "yyyy-MM-dd HH:mm:ss" of a wall clock as the result.
void resultWallClock(sqlite3_context *context, const QDateTime &wall)
{
    conv::DateTimeFields f;
    wall.date().getDate(&f.year, &f.month, &f.day);
    const QTime time = wall.time();
    f.hour = time.hour();
    f.minute = time.minute();
    f.second = time.second();
    char text[conv::textCapacity];
    if (const qsizetype n = conv::writeDateTimeText(text, f); n > 0 && wall.isValid()) {
        sqlite3_result_text(context, text, int(n), SQLITE_TRANSIENT);
        return;
    }
    // Years the fixed writer does not take, and what Qt makes of a date-time out of its range.
    resultText(context, conv::dateText(wall.date()) + u' ' + time.toString(QStringLiteral("HH:mm:ss")));
}

// pelk_today(): today's local date, "yyyy-MM-dd".
void pelkToday(sqlite3_context *context, int, sqlite3_value **)
{
    // The C library's local day: Qt's current date reads the time-zone settings again on every call,
    // and statements ask this of every row they filter.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        resultText(context, conv::dateText(QDate::currentDate()));
        return;
    }
    resultText(context, conv::dateText(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)));
}

// pelk_date(value): the date part, "yyyy-MM-dd"; NULL for NULL or no date.
void pelkDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    // The stored forms are read as they stand: the day of a stored text needs no local time, and
    // lists filter every row through here.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QByteArrayView text(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
                                  sqlite3_value_bytes(argv[0]));
        conv::DateTimeFields fields;
        switch (conv::readStoredDate(text, fields)) {
        case conv::StoredDate::Date:
            resultText(context, conv::dateText(QDate(fields.year, fields.month, fields.day)));
            return;
        case conv::StoredDate::NoDate:
            sqlite3_result_null(context);
            return;
        case conv::StoredDate::Other:
            break;
        }
    }
    if (const auto dt = dateArgument(argv[0]))
        resultText(context, conv::dateText(dt->date));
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
        resultWallClock(context, wallClock(*dt).addDays(*days));
    else
        sqlite3_result_null(context);
}

void pelkAddMinutes(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto dt = dateArgument(argv[0]);
    const auto minutes = integerArgument(argv[1]);
    if (dt && minutes)
        resultWallClock(context, wallClock(*dt).addSecs(*minutes * 60));
    else
        sqlite3_result_null(context);
}

// pelk_dayfromtext(value, days): the start of the day of a date text moved by days, "yyyy-MM-dd
// 00:00:00"; NULL when either is NULL or unreadable, and for an empty text.
void pelkDayFromText(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto dt = dateArgument(argv[0]);
    const auto days = integerArgument(argv[1]);
    if (dt && days)
        resultWallClock(context, QDateTime(dt->date.addDays(*days), QTime(0, 0), Qt::UTC));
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
        resultText(context, conv::dateText(dt->date));
    else
        sqlite3_result_null(context);
}

void pelkDateTimeText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (const auto dt = dateArgument(argv[0]))
        resultWallClock(context, wallClock(*dt));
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

// pelk_guid_key(value): a GUID text in its stored form, upper case; '' for NULL. Deterministic, so
// that a statement comparing with it works the key out once.
void pelkGuidKey(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        return;
    }
    QByteArray text(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// A whole-number option text: digits only, at most four of them; nothing otherwise.
std::optional<int> optionNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return t.toInt();
}

QString textArgument(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// A running number padded with zeros to the minimum digits of its option (1 to 9, 1 when the option
// is no number); empty when there is no number.
QString paddedNumber(sqlite3_value *value, sqlite3_value *digits)
{
    const auto number = integerArgument(value);
    if (!number)
        return {};
    const int minimum = std::clamp(optionNumber(textArgument(digits)).value_or(1), 1, 9);
    const QString text = QString::number(*number);
    return text.size() >= minimum ? text : QString(minimum - text.size(), u'0') + text;
}

// pelk_caseid(rule, day, category code, lead lawyer's initials, yearly number, number within year and
// category, digits of the yearly number, digits of the other): the rule with its bracketed variables
// ([YY] [Y] [MM] [M] [DD] [D] [CC] [N] [YSN] [CSN], any case) filled in; other text stays as it is. An
// empty rule or an unreadable day is an error: a case must never be numbered with an empty text.
void pelkCaseId(sqlite3_context *context, int, sqlite3_value **argv)
{
    const QString rule = textArgument(argv[0]);
    const auto day = dateArgument(argv[1]);
    if (rule.trimmed().isEmpty()) {
        sqlite3_result_error(context, "卷宗编号规则未设置。", -1);
        return;
    }
    if (!day) {
        sqlite3_result_error(context, "卷宗编号的日期无效。", -1);
        return;
    }
    const QDate date = day->date;
    QString out;
    for (qsizetype i = 0; i < rule.size();) {
        const qsizetype close = rule.at(i) == u'[' ? rule.indexOf(u']', i) : -1;
        if (close > i) {
            const QString token = rule.mid(i, close - i + 1).toUpper();
            std::optional<QString> value;
            if (token == u"[YY]")
                value = QString::number(date.year()).rightJustified(4, u'0');
            else if (token == u"[Y]")
                value = QString::number(date.year() % 100).rightJustified(2, u'0');
            else if (token == u"[MM]")
                value = QString::number(date.month()).rightJustified(2, u'0');
            else if (token == u"[M]")
                value = QString::number(date.month());
            else if (token == u"[DD]")
                value = QString::number(date.day()).rightJustified(2, u'0');
            else if (token == u"[D]")
                value = QString::number(date.day());
            else if (token == u"[CC]")
                value = textArgument(argv[2]);
            else if (token == u"[N]")
                value = textArgument(argv[3]);
            else if (token == u"[YSN]")
                value = paddedNumber(argv[4], argv[6]);
            else if (token == u"[CSN]")
                value = paddedNumber(argv[5], argv[7]);
            if (value) {
                out += *value;
                i = close + 1;
                continue;
            }
        }
        out += rule.at(i);
        ++i;
    }
    resultText(context, out);
}

// pelk_seqnext(value, skip list): the next running number after value (NULL counts as 0) whose last
// digit is none of the list's digits (comma-separated; a piece counts when it is one of 0 to 9, so
// "04" skips 4 and "14" skips nothing). An error when the list skips every digit.
void pelkSeqNext(sqlite3_context *context, int, sqlite3_value **argv)
{
    bool skipped[10] = {};
    for (const QString &piece : textArgument(argv[1]).split(u',')) {
        const auto digit = optionNumber(piece);
        if (digit && *digit <= 9)
            skipped[*digit] = true;
    }
    if (std::all_of(std::begin(skipped), std::end(skipped), [](bool b) { return b; })) {
        sqlite3_result_error(context, "跳过数字过多，无法生成流水号。", -1);
        return;
    }
    qint64 next = integerArgument(argv[0]).value_or(0) + 1;
    while (skipped[((next % 10) + 10) % 10])
        ++next;
    sqlite3_result_int64(context, next);
}

// pelk_listed_keys(list): the keys a caller names in one text, ";GUID:version;" each, as rows of
// key_guid and key_version, so that a statement joins them by key instead of searching the text for
// every candidate row. An entry that is not a key and a whole version (at most nine digits) names
// nothing. SQLite has no set-returning functions: an eponymous virtual table takes the text as its
// hidden column.
namespace listedkeys {

struct Cursor
{
    sqlite3_vtab_cursor base;
    std::string list;
    std::size_t next = 0; // where the entry after the current one starts
    std::string guid;
    sqlite3_int64 version = 0;
    sqlite3_int64 row = 0;
    bool eof = true;
};

enum Column { KeyGuid, KeyVersion, List };

// Moves to the next well-formed entry of the list.
void advance(Cursor &c)
{
    while (c.next <= c.list.size()) {
        const std::size_t end = std::min(c.list.find(';', c.next), c.list.size());
        const std::string_view entry(c.list.data() + c.next, end - c.next);
        c.next = end + 1;
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos || colon == 0 || entry.find(':', colon + 1) != std::string_view::npos)
            continue;
        const std::string_view digits = entry.substr(colon + 1);
        if (digits.empty() || digits.size() > 9
            || !std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
            continue;
        c.guid.assign(entry.substr(0, colon));
        c.version = 0;
        for (const char d : digits)
            c.version = c.version * 10 + (d - '0');
        ++c.row;
        c.eof = false;
        return;
    }
    c.eof = true;
}

int connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(key_guid TEXT, key_version INTEGER, list HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
    *table = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*table)
        return SQLITE_NOMEM;
    **table = sqlite3_vtab{};
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only a plan that hands the list over: the table has no rows of its own.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &constraint = info->aConstraint[i];
        if (constraint.iColumn != List || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        if (!constraint.usable)
            return SQLITE_CONSTRAINT;
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 1;
        info->idxNum = 1;
        info->estimatedCost = 100;
        info->estimatedRows = 100;
        return SQLITE_OK;
    }
    return SQLITE_CONSTRAINT;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    *cursor = &(new (std::nothrow) Cursor)->base;
    return *cursor ? SQLITE_OK : SQLITE_NOMEM;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *cursor, int idxNum, const char *, int argc, sqlite3_value **argv)
{
    Cursor &c = *reinterpret_cast<Cursor *>(cursor);
    c.list.clear();
    if (idxNum == 1 && argc == 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        c.list.assign(text, std::size_t(sqlite3_value_bytes(argv[0])));
    }
    c.next = 0;
    c.row = 0;
    advance(c);
    return SQLITE_OK;
}

int nextRow(sqlite3_vtab_cursor *cursor)
{
    advance(*reinterpret_cast<Cursor *>(cursor));
    return SQLITE_OK;
}

int atEnd(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<Cursor *>(cursor)->eof ? 1 : 0;
}

int column(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int n)
{
    const Cursor &c = *reinterpret_cast<Cursor *>(cursor);
    if (n == KeyGuid)
        sqlite3_result_text(context, c.guid.data(), int(c.guid.size()), SQLITE_TRANSIENT);
    else if (n == KeyVersion)
        sqlite3_result_int64(context, c.version);
    else
        sqlite3_result_text(context, c.list.data(), int(c.list.size()), SQLITE_TRANSIENT);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = reinterpret_cast<Cursor *>(cursor)->row;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    // No xCreate: the table exists only under its own name, as a function does.
    m.xConnect = &connect;
    m.xBestIndex = &bestIndex;
    m.xDisconnect = &disconnect;
    m.xOpen = &openCursor;
    m.xClose = &closeCursor;
    m.xFilter = &filter;
    m.xNext = &nextRow;
    m.xEof = &atEnd;
    m.xColumn = &column;
    m.xRowid = &rowid;
    return m;
}

const sqlite3_module module = makeModule();

} // namespace listedkeys

struct Function
{
    const char *name;
    int argumentCount;
    void (*body)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic = false;
};

// The clock functions are not deterministic, and SQLite calls each once per use. The pattern builders
// are: SQLite then works a statement's pattern out once, not once for every row it compares.
const Function functions[] = {
    {"pelk_now", 0, &pelkNow},
    {"pelk_newguid", 0, &pelkNewGuid},
    {"pelk_changetime", 0, &pelkChangeTime},
    {"pelk_today", 0, &pelkToday},
    {"pelk_date", 1, &pelkDate},
    {"pelk_adddays", 2, &pelkAddDays},
    {"pelk_addminutes", 2, &pelkAddMinutes},
    {"pelk_dayfromtext", 2, &pelkDayFromText, true},
    {"pelk_minutesbetween", 2, &pelkMinutesBetween},
    {"pelk_datetext", 1, &pelkDateText},
    {"pelk_datetimetext", 1, &pelkDateTimeText},
    {"pelk_like_escape", 1, &pelkLikeEscape, true},
    {"pelk_like_wild", 1, &pelkLikeWild, true},
    {"pelk_guid_key", 1, &pelkGuidKey, true},
    {"pelk_caseid", 8, &pelkCaseId},
    {"pelk_seqnext", 2, &pelkSeqNext},
};

} // namespace

void startStatementRun()
{
    zoneRead = false;
}

void registerSqlFunctions(sqlite3 *db)
{
    for (const Function &f : functions) {
        const int rc = sqlite3_create_function_v2(db, f.name, f.argumentCount,
                                                  SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                                  nullptr, f.body, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw Error(rc, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("SQLite"));
    }
    const int rc = sqlite3_create_module_v2(db, "pelk_listed_keys", &listedkeys::module, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw Error(rc, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("SQLite"));
}

} // namespace pelk::db::detail
