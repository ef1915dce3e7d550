// SPDX-License-Identifier: GPL-3.0-or-later
#include "PgBackend.h"

#include "DbConnectionString.h"
#include "DbErrorCode.h"
#include "DbTypes.h"
#include "MemoryRecordset.h"
#include "SqlTokenizer.h"
#include "StoredRows.h"

#include "PelkError.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QtCore/QDateTime>
#include <QtCore/QtEndian>
#include <QtCore/QMap>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace pelk::db::detail {

namespace {

const QString source = QStringLiteral("PostgreSQL");

// How long a look at the socket, or an answer read from it, tells the connection's state (in
// nanoseconds): far below the time between a user's actions, far above that between the checks of one
// call.
constexpr qint64 lookHolds = 1000 * 1000;

// Type numbers of the built-in types (fixed in every server).
enum TypeOid : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
    UuidOid = 2950,
};

// The domain by which the schema marks long text (a domain over text).
const char longTextDomain[] = "longtext";

// Seconds a statement may run when neither the connection string nor the caller sets a limit: a
// statement stuck behind another client's locks gives up instead of blocking its own client forever.
constexpr qint32 defaultStatementTimeout = 30;

struct ResultGuard
{
    PGresult *result = nullptr;
    explicit ResultGuard(PGresult *r = nullptr) : result(r) {}
    ~ResultGuard() { PQclear(result); }
    ResultGuard(const ResultGuard &) = delete;
    ResultGuard &operator=(const ResultGuard &) = delete;
};

QString trimmedMessage(const char *message)
{
    return QString::fromUtf8(message).trimmed();
}

MemoryRecordset::Column describe(Oid type, int modifier)
{
    MemoryRecordset::Column c;
    auto fixed = [&c](FieldType t) {
        c.type = t;
        c.definedSize = fixedSize(t);
    };
    switch (type) {
    case BoolOid:
        fixed(FieldType::Boolean);
        break;
    case Int2Oid:
        fixed(FieldType::SmallInt);
        break;
    case Int4Oid:
        fixed(FieldType::Integer);
        break;
    case Int8Oid:
    case OidOid:
        fixed(FieldType::BigInt);
        break;
    case Float4Oid:
        fixed(FieldType::Single);
        break;
    case Float8Oid:
        fixed(FieldType::Double);
        break;
    case NumericOid:
        fixed(FieldType::Numeric);
        break;
    case ByteaOid:
        c.type = FieldType::LongVarBinary;
        c.isLong = true;
        break;
    case DateOid:
        fixed(FieldType::DBDate);
        break;
    case TimeOid:
        fixed(FieldType::DBTime);
        break;
    case TimestampOid:
    case TimestamptzOid:
        fixed(FieldType::DBTimeStamp);
        break;
    case BpcharOid:
    case CharOid:
        c.type = FieldType::WChar;
        c.definedSize = type == CharOid ? 1 : (modifier >= 4 ? modifier - 4 : -1);
        break;
    case VarcharOid:
        c.type = FieldType::VarWChar;
        c.definedSize = modifier >= 4 ? modifier - 4 : -1;
        break;
    case UuidOid:
        c.type = FieldType::VarWChar;
        c.definedSize = 36;
        break;
    default: // text, name and every other type travel as text
        c.type = FieldType::VarWChar;
        break;
    }
    return c;
}

// "yyyy-MM-dd HH:mm:ss[.ffffff]+hh[:mm]" in the session's zone, shown in local time.
QVariant zonedValue(const char *raw, int length)
{
    QString text = QString::fromUtf8(raw, length);
    const qsizetype sign = std::max(text.lastIndexOf(u'+'), text.lastIndexOf(u'-'));
    if (sign > 10) {
        QString zone = text.mid(sign);
        if (zone.size() == 3)
            zone += QStringLiteral(":00");
        const QVariant local = dateValue(text.left(sign));
        if (local.typeId() == QMetaType::QDateTime) {
            QDateTime dt = local.toDateTime();
            const int sgn = zone.front() == u'-' ? -1 : 1;
            const int offset = sgn * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
            dt.setOffsetFromUtc(offset);
            return dt.toLocalTime();
        }
    }
    return text;
}

// The server's texts of numbers: plain decimal forms the quick reader takes whole; anything else
// ("NaN", "Infinity", a value out of range) as Qt's reader answered it.
qint64 wholeNumber(const char *raw, int length)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(raw, raw + length, value);
    return error == std::errc() && end == raw + length ? value : QByteArray(raw, length).toLongLong();
}

double fractionalNumber(const char *raw, int length)
{
    const auto digit = [&](int i) { return i < length && raw[i] >= '0' && raw[i] <= '9'; };
    const bool plain = digit(0) || (length > 0 && raw[0] == '-' && digit(1));
    double value = 0;
    if (plain) {
        const auto [end, error] = std::from_chars(raw, raw + length, value);
        if (error == std::errc() && end == raw + length)
            return value;
    }
    return QByteArray(raw, length).toDouble();
}

// bytea in the server's hex form: "\\x" and two digits a byte.
bool isHexBytea(const char *raw, int length)
{
    return length >= 2 && raw[0] == '\\' && raw[1] == 'x';
}

// The digits' values, 0xFF for anything else: a table, because a stored file of many megabytes
// passes through here digit by digit.
struct HexDigits
{
    unsigned char value[256];
    constexpr HexDigits() : value()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = 0xFF;
        for (int d = 0; d < 10; ++d)
            value['0' + d] = static_cast<unsigned char>(d);
        for (int d = 0; d < 6; ++d) {
            value['a' + d] = static_cast<unsigned char>(10 + d);
            value['A' + d] = static_cast<unsigned char>(10 + d);
        }
    }
};
constexpr HexDigits hexDigits;

// count bytes from 2 * count digits; false at a character that is no digit.
bool decodeHex(const char *digits, qint64 count, char *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(digits);
    for (qint64 i = 0; i < count; ++i) {
        const unsigned char high = hexDigits.value[in[2 * i]];
        const unsigned char low = hexDigits.value[in[2 * i + 1]];
        if ((high | low) == 0xFF)
            return false;
        out[i] = char((high << 4) | low);
    }
    return true;
}

QByteArray byteaValue(const char *raw, int length)
{
    if (!isHexBytea(raw, length))
        return QByteArray(raw, length);
    QByteArray bytes((length - 2) / 2, Qt::Uninitialized);
    // The server writes no other character; should one come all the same, the lenient reader.
    if (!decodeHex(raw + 2, bytes.size(), bytes.data()))
        return QByteArray::fromHex(QByteArray::fromRawData(raw + 2, length - 2));
    return bytes;
}

// A whole number in the binary form: big-endian, of its type's width.
template<typename T>
T bigEndian(const char *raw)
{
    T value;
    std::memcpy(&value, raw, sizeof value);
    return qFromBigEndian(value);
}

// The rows of one result where libpq received them: a large answer is read in place, never copied.
class PgRows final : public StoredRows
{
public:
    explicit PgRows(PGresult *result) : m_result(result), m_rows(PQntuples(result))
    {
        for (int c = 0; c < PQnfields(result); ++c) {
            m_types.push_back(PQftype(result, c));
            m_binary.push_back(PQfformat(result, c) == 1);
        }
    }
    ~PgRows() override { PQclear(m_result); }
    PgRows(const PgRows &) = delete;
    PgRows &operator=(const PgRows &) = delete;

    qint32 columnCount() const override { return qint32(m_types.size()); }
    qsizetype rowCount() const override { return m_rows; }

    QVariant value(qsizetype row, qint32 column) const override
    {
        Cell stored;
        if (cell(row, column, stored))
            return cellValue(stored);
        if (m_binary[std::size_t(column)])
            throw Error(ErrorNumber::Internal,
                        QStringLiteral("数据库返回了二进制形式的 %1 类型的值，程序无法读取。").arg(m_types[std::size_t(column)]),
                        source);
        // What cell() leaves here: a zoned time, or bytea in the text form "\x" and hexadecimal digits.
        const char *raw = PQgetvalue(m_result, int(row), column);
        const int length = PQgetlength(m_result, int(row), column);
        if (m_types[std::size_t(column)] == TimestamptzOid)
            return zonedValue(raw, length);
        return byteaValue(raw, length);
    }

    // A stored file read in pieces is decoded piece by piece from the answer libpq holds.
    qint64 pieceSize(qsizetype row, qint32 column) const override
    {
        if (m_types[std::size_t(column)] != ByteaOid || m_binary[std::size_t(column)])
            return -1;
        const char *raw = PQgetvalue(m_result, int(row), column);
        const int length = PQgetlength(m_result, int(row), column);
        return isHexBytea(raw, length) ? (length - 2) / 2 : -1;
    }

    qint64 readPiece(qsizetype row, qint32 column, qint64 offset, char *out, qint64 size) const override
    {
        const qint64 total = pieceSize(row, column);
        if (total < 0)
            return -1;
        const qint64 count = std::clamp<qint64>(total - offset, 0, size);
        const char *digits = PQgetvalue(m_result, int(row), column) + 2 + 2 * offset;
        if (count > 0 && !decodeHex(digits, count, out))
            return -1;
        return count;
    }

    bool cell(qsizetype row, qint32 column, Cell &out) const override
    {
        out = Cell();
        const int length = PQgetlength(m_result, int(row), column);
        // A NULL holds no bytes: only an empty value is asked whether it is one.
        if (length == 0 && PQgetisnull(m_result, int(row), column))
            return true;
        const char *raw = PQgetvalue(m_result, int(row), column);
        if (m_binary[std::size_t(column)])
            return binaryCell(column, raw, length, out);
        switch (m_types[std::size_t(column)]) {
        case BoolOid:
            out.kind = Kind::Boolean;
            out.integer = raw[0] == 't' ? 1 : 0;
            return true;
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            out.kind = Kind::Integer;
            out.integer = wholeNumber(raw, length);
            return true;
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            out.kind = Kind::Double;
            out.real = fractionalNumber(raw, length);
            return true;
        case ByteaOid:
        case TimestamptzOid:
            return false;
        case DateOid:
        case TimeOid:
        case TimestampOid:
            out.kind = Kind::Date;
            break;
        default:
            out.kind = Kind::Text;
            break;
        }
        out.bytes = QByteArrayView(raw, length);
        return true;
    }

    // The base's walk, with each cell read by this class's own reader rather than through the table
    // of virtual functions.
    bool cells(qsizetype row, std::span<Cell> out) const override
    {
        for (std::size_t c = 0; c < out.size(); ++c) {
            if (!PgRows::cell(row, qint32(c), out[c]))
                return false;
        }
        return true;
    }

private:
    // A value in libpq's binary form (executeWhole): bytes and text as they are, numbers by their
    // widths; false for any other type, which such a read does not read.
    bool binaryCell(qint32 column, const char *raw, int length, Cell &out) const
    {
        switch (m_types[std::size_t(column)]) {
        case ByteaOid:
            out.kind = Kind::Bytes;
            break;
        case TextOid:
        case VarcharOid:
        case BpcharOid:
        case NameOid:
        case CharOid:
            out.kind = Kind::Text;
            break;
        case BoolOid:
            out.kind = Kind::Boolean;
            out.integer = length > 0 && raw[0] != 0;
            return true;
        case Int2Oid:
            out.kind = Kind::Integer;
            out.integer = bigEndian<qint16>(raw);
            return true;
        case Int4Oid:
            out.kind = Kind::Integer;
            out.integer = bigEndian<qint32>(raw);
            return true;
        case OidOid:
            out.kind = Kind::Integer;
            out.integer = bigEndian<quint32>(raw);
            return true;
        case Int8Oid:
            out.kind = Kind::Integer;
            out.integer = bigEndian<qint64>(raw);
            return true;
        case Float8Oid:
            out.kind = Kind::Double;
            out.real = std::bit_cast<double>(bigEndian<quint64>(raw));
            return true;
        case Float4Oid:
            out.kind = Kind::Double;
            out.real = std::bit_cast<float>(bigEndian<quint32>(raw));
            return true;
        default:
            return false;
        }
        out.bytes = QByteArrayView(raw, length);
        return true;
    }

    PGresult *m_result;
    qsizetype m_rows;
    std::vector<Oid> m_types;
    std::vector<bool> m_binary;
};

void ignoreNotice(void *, const char *)
{
}

// Why a kept server statement failed without having run: its result columns changed with its tables,
// which the server's plan cache refuses, or the session's statements were dropped (DEALLOCATE ALL,
// DISCARD ALL). The plan cache is told by the server's function, as the message may come in the
// server's language.
enum class Stale { No, Plan, Gone };

Stale staleness(const PGresult *result)
{
    if (PQresultStatus(result) != PGRES_FATAL_ERROR)
        return Stale::No;
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char *function = PQresultErrorField(result, PG_DIAG_SOURCE_FUNCTION);
    if (qstrcmp(state, "26000") == 0)
        return Stale::Gone;
    if (qstrcmp(state, "0A000") == 0 && qstrcmp(function, "RevalidateCachedQuery") == 0)
        return Stale::Plan;
    return Stale::No;
}

// The statements of a batch with their own markers renumbered from $1, and the values those take.
} // namespace

// How a bound batch splits into its statements, each with its markers numbered from $1 in the order
// they first appear; what the batch's values are checked against and bound by. The same for every
// run of the text, so it is made once per text.
struct SplitPlan
{
    struct Piece
    {
        QString text;
        QList<qint32> sources; // the batch's marker behind each of the piece's, in order
    };
    QList<Piece> pieces;
    QList<qint32> markers; // every marker of the text, in order
};

namespace {

SplitPlan splitPlan(const QString &text)
{
    SplitPlan plan;
    SplitPlan::Piece current;
    QMap<qint32, qint32> renumbered;
    bool blank = true;
    auto finish = [&]() {
        if (!blank)
            plan.pieces.append(current);
        current = {};
        renumbered.clear();
        blank = true;
    };
    for (const SqlToken &t : tokenizeSql(text)) {
        if (t.kind == SqlToken::Semicolon) {
            finish();
            continue;
        }
        if (!t.isBlank())
            blank = false;
        if (t.kind != SqlToken::Marker) {
            current.text += t.text;
            continue;
        }
        plan.markers.append(t.marker);
        if (!renumbered.contains(t.marker)) {
            renumbered.insert(t.marker, qint32(current.sources.size()) + 1);
            current.sources.append(t.marker);
        }
        current.text += u'$' + QString::number(renumbered.value(t.marker));
    }
    finish();
    return plan;
}

QList<Statement> splitBound(const Statement &statement, const SplitPlan &plan)
{
    for (const qint32 marker : plan.markers) {
        if (marker < 1 || marker > statement.values.size())
            throw Error(ErrorNumber::Internal, QStringLiteral("SQL 语句无效 - 参数 $%1 没有值").arg(marker), source);
    }
    QList<Statement> pieces;
    pieces.reserve(plan.pieces.size());
    for (const SplitPlan::Piece &piece : plan.pieces) {
        Statement bound{piece.text, {}, statement.genericPlan};
        bound.values.reserve(piece.sources.size());
        for (const qint32 marker : piece.sources)
            bound.values.append(statement.values[marker - 1]);
        pieces.append(std::move(bound));
    }
    return pieces;
}

} // namespace

struct PgBackend::Results
{
    std::vector<std::unique_ptr<ResultGuard>> list;
};

// The values of a statement as libpq takes them: bytes in binary form, unescaped; the rest as text.
struct PgBackend::Bound
{
    explicit Bound(const QVariantList &values)
    {
        texts.reserve(values.size());
        for (const QVariant &v : values) {
            if (v.isNull()) {
                texts.append(QByteArray());
                pointers.push_back(nullptr);
                lengths.push_back(0);
                formats.push_back(0);
                continue;
            }
            const bool binary = v.typeId() == QMetaType::QByteArray;
            texts.append(binary ? v.toByteArray() : boundText(v).toUtf8());
            pointers.push_back(texts.back().constData());
            lengths.push_back(int(texts.back().size()));
            formats.push_back(binary ? 1 : 0);
        }
    }

    int count() const { return int(pointers.size()); }

    QList<QByteArray> texts;
    std::vector<const char *> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
};

struct PgBackend::ResultShape
{
    struct Key
    {
        Oid type;
        int modifier;
        Oid table;
        int tableColumn;
        bool operator==(const Key &) const = default;
    };
    std::vector<Key> keys;
    std::vector<QByteArray> names; // as the server named them
    QList<MemoryRecordset::Column> columns;

    bool describes(const PGresult *r) const
    {
        const int count = PQnfields(r);
        if (std::size_t(count) != keys.size())
            return false;
        for (int c = 0; c < count; ++c) {
            if (!(keys[std::size_t(c)] == Key{PQftype(r, c), PQfmod(r, c), PQftable(r, c), PQftablecol(r, c)})
                || std::strcmp(PQfname(r, c), names[std::size_t(c)].constData()) != 0)
                return false;
        }
        return true;
    }
};

PgBackend::PgBackend() = default;

PgBackend::~PgBackend()
{
    close();
}

void PgBackend::open(const ConnectionPairs &pairs, qint32 connectTimeout, qint32 commandTimeout)
{
    close();
    clearLastError();
    using ConnectionString::value;
    QList<QByteArray> keys;
    QList<QByteArray> values;
    auto add = [&](const char *key, const QString &v) {
        if (!v.isEmpty()) {
            keys.append(key);
            values.append(v.toUtf8());
        }
    };
    // "host" or "host,port"
    const QString dataSource = value(pairs, QStringLiteral("Data Source"));
    const qsizetype comma = dataSource.indexOf(u',');
    add("host", (comma < 0 ? dataSource : dataSource.left(comma)).trimmed());
    if (comma >= 0)
        add("port", dataSource.mid(comma + 1).trimmed());
    add("dbname", value(pairs, QStringLiteral("Initial Catalog")));
    // Integrated security logs in as the operating-system user, with the server's peer or Kerberos
    // authentication and no password.
    const QString integrated = value(pairs, QStringLiteral("Integrated Security")).toLower();
    if (integrated != u"sspi" && integrated != u"true" && integrated != u"yes") {
        add("user", value(pairs, QStringLiteral("User ID")));
        add("password", value(pairs, QStringLiteral("Password")));
    }
    if (connectTimeout > 0)
        add("connect_timeout", QString::number(connectTimeout));
    // The installation's own limit, when its connection string sets one ("Command Timeout", seconds,
    // 0 for none), holds over the program's.
    const QString statementTimeout = value(pairs, QStringLiteral("Command Timeout")).trimmed();
    m_configuredTimeout.reset();
    if (!statementTimeout.isEmpty()) {
        bool ok = false;
        const qint32 seconds = statementTimeout.toInt(&ok);
        if (!ok || seconds < 0 || seconds > 24 * 3600)
            fail(ErrorNumber::Internal,
                 QStringLiteral("连接字符串中的命令超时时间不是秒数，请在数据库设置中改正：")
                     + statementTimeout,
                 {}, false, source);
        m_configuredTimeout = seconds;
    }
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("pelk"));
    // The firm's statements are short reads by index: compiling them costs more than it saves (the
    // view-expanded ones took seconds to compile), so the session never compiles, whatever the server's
    // setting. Sent with the start-up packet: no round trip of its own.
    // Plans follow the session's own rule, whatever the server's setting: a statement marked generic
    // is planned once for any values (runKept), every other one as the server's default rule plans it.
    add("options", QStringLiteral("-c jit=off -c plan_cache_mode=auto"));

    std::vector<const char *> keyPointers;
    std::vector<const char *> valuePointers;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        keyPointers.push_back(keys[i].constData());
        valuePointers.push_back(values[i].constData());
    }
    keyPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);
    // expand_dbname 0: a database name is only a name, never read as a further connection string.
    m_conn = PQconnectdbParams(keyPointers.data(), valuePointers.data(), 0);
    if (!m_conn)
        fail(ErrorCode::ConnectionFailed, QStringLiteral("内存不足，无法连接数据库，请关闭其他程序后重试。"), {}, false, source);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString text = trimmedMessage(PQerrorMessage(m_conn));
        close();
        fail(ErrorCode::ConnectionFailed, text, {}, false, source);
    }
    PQsetNoticeProcessor(m_conn, &ignoreNotice, nullptr);
    try {
        setCommandTimeout(commandTimeout);
    } catch (...) {
        close();
        throw;
    }
}

void PgBackend::close()
{
    dropAhead();
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_broken = false;
    m_sinceLook.invalidate();
    m_longText.clear();
    m_shapes.clear(); // the long-text columns are asked again in the next session
    m_prepared.takeAll(); // the server statements ended with the session
}

bool PgBackend::isBroken() const
{
    if (m_broken || !m_conn)
        return m_broken;
    // A server that ended the connection while it sat idle (a restart, an administrator) has said so
    // on the socket: reading what waits there tells it now, so that the connection is opened again
    // before a statement is sent to nobody. No round trip: only what has arrived is read. The engine
    // asks before each call and the connection again for each statement, microseconds apart: a look
    // (or an answer read) less than a moment ago still holds, and each look is a system call.
    if (m_sinceLook.isValid() && m_sinceLook.nsecsElapsed() < lookHolds)
        return PQstatus(m_conn) == CONNECTION_BAD;
    m_sinceLook.start();
    for (int reads = 0; reads < 4 && PQstatus(m_conn) == CONNECTION_OK
                        && PQtransactionStatus(m_conn) != PQTRANS_ACTIVE; ++reads) {
        pollfd waiting{PQsocket(m_conn), POLLIN, 0};
        if (::poll(&waiting, 1, 0) <= 0 || PQconsumeInput(m_conn) == 0)
            break;
    }
    return PQstatus(m_conn) == CONNECTION_BAD;
}

void PgBackend::requireUsable()
{
    // Whatever runs now comes between the reads sent ahead and their runs.
    dropAhead();
    clearLastError();
    if (isBroken()) {
        m_broken = true;
        fail(ErrorCode::ConnectionFailed, QStringLiteral("与数据库服务器的连接已断开。"), {}, false,
             source);
    }
}

void PgBackend::failConnection()
{
    m_broken = PQstatus(m_conn) == CONNECTION_BAD;
    fail(ErrorCode::ConnectionFailed, trimmedMessage(PQerrorMessage(m_conn)), {}, false, source);
}

void PgBackend::failResult(PGresult *result)
{
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const QString code = state ? QString::fromLatin1(state) : QString();
    QString text = trimmedMessage(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    if (text.isEmpty())
        text = trimmedMessage(PQresultErrorMessage(result));
    if (text.isEmpty())
        text = trimmedMessage(PQerrorMessage(m_conn));
    if (const char *detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
        text += u'\n' + trimmedMessage(detail);
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        m_broken = true;
        fail(ErrorCode::ConnectionFailed, text, code, false, source);
    }
    // Class 23: integrity constraint violations; 23505 is the unique violation.
    const bool integrity = code.startsWith(QStringLiteral("23"));
    fail(integrity ? ErrorCode::IntegrityViolation : ErrorCode::CommandFailed, text, code,
         code == QStringLiteral("23505"), source);
}

void PgBackend::setCommandTimeout(qint32 seconds)
{
    const qint32 limit = m_configuredTimeout ? *m_configuredTimeout
                                             : (seconds > 0 ? seconds : defaultStatementTimeout);
    // In milliseconds, for this session; 0 switches the limit off.
    const qint64 ms = qint64(limit) * 1000;
    Results ignored;
    runGuarded({QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', $1, false)"), {QString::number(ms)}},
               ignored);
}

void PgBackend::release(const QByteArray &name)
{
    if (name.isEmpty() || !m_conn || isBroken() || inTransaction())
        return;
    // A statement that is gone already needs nothing more.
    ResultGuard ignored(PQexec(m_conn, QByteArray("DEALLOCATE " + name).constData()));
}

namespace {

const char genericPlanOn[] = "SELECT pg_catalog.set_config('plan_cache_mode', 'force_generic_plan', true)";
const char genericPlanOff[] = "SELECT pg_catalog.set_config('plan_cache_mode', 'auto', true)";

} // namespace

PGresult *PgBackend::runKept(const QByteArray &name, const QByteArray *text, const Bound &bound, int resultFormat,
                             bool generic, bool &prepareFailed)
{
    prepareFailed = false;
    if (!text && !generic)
        return PQexecPrepared(m_conn, name.constData(), bound.count(), bound.pointers.data(), bound.lengths.data(),
                              bound.formats.data(), resultFormat);
    // One round trip: prepared and run together, and a generic statement with the plan rule for it
    // alone. Outside a transaction the rule ends with the run's own transaction at the sync; inside
    // one it is set back after the run (a failed run's savepoint takes it back with the rest).
    const bool setBack = generic && inTransaction();
    enum Command { Rule, Prepare, Run };
    std::vector<Command> commands;
    if (PQenterPipelineMode(m_conn) != 1)
        return nullptr;
    bool sent = true;
    if (generic) {
        sent = sent && PQsendQueryParams(m_conn, genericPlanOn, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        commands.push_back(Rule);
    }
    if (text) {
        sent = sent && PQsendPrepare(m_conn, name.constData(), text->constData(), 0, nullptr) == 1;
        commands.push_back(Prepare);
    }
    sent = sent && PQsendQueryPrepared(m_conn, name.constData(), bound.count(), bound.pointers.data(),
                                       bound.lengths.data(), bound.formats.data(), resultFormat) == 1;
    commands.push_back(Run);
    if (setBack) {
        sent = sent && PQsendQueryParams(m_conn, genericPlanOff, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        commands.push_back(Rule);
    }
    sent = sent && PQpipelineSync(m_conn) == 1;
    PGresult *prepared = nullptr;
    PGresult *ran = nullptr;
    bool lost = !sent;
    if (!lost) {
        for (const Command command : commands) {
            // Each command's first result, then the end of its results.
            PGresult *first = PQgetResult(m_conn);
            if (!first) {
                lost = true;
                break;
            }
            for (PGresult *more = PQgetResult(m_conn); more; more = PQgetResult(m_conn))
                PQclear(more);
            PGresult *&slot = command == Prepare ? prepared : ran;
            if (command == Rule)
                PQclear(first);
            else
                slot = first;
        }
    }
    if (!lost) {
        ResultGuard sync(PQgetResult(m_conn));
        lost = PQresultStatus(sync.result) != PGRES_PIPELINE_SYNC;
    }
    if (lost || PQexitPipelineMode(m_conn) != 1) {
        PQclear(prepared);
        PQclear(ran);
        if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
            m_broken = true;
        return nullptr;
    }
    if (prepared && PQresultStatus(prepared) != PGRES_COMMAND_OK) {
        // The statement's own failure, as running it unprepared would give.
        prepareFailed = true;
        PQclear(ran);
        return prepared;
    }
    PQclear(prepared);
    return ran;
}

PGresult *PgBackend::runBound(const Statement &piece, const Bound &bound, bool underSavepoint, int resultFormat)
{
    std::optional<QByteArray> kept = m_prepared.take(piece.text);
    // Inside a transaction a full cache takes nothing new, as its oldest statement cannot be dropped there.
    if (!kept && m_prepared.isFull() && inTransaction()) {
        return PQexecParams(m_conn, piece.text.toUtf8().constData(), bound.count(), nullptr, bound.pointers.data(),
                            bound.lengths.data(), bound.formats.data(), resultFormat);
    }
    QByteArray name = kept ? *kept : QByteArray();
    auto keep = [&]() {
        if (const std::optional<QByteArray> displaced = m_prepared.put(piece.text, name))
            release(*displaced);
    };
    for (bool retried = false;; retried = true) {
        std::optional<QByteArray> text;
        if (name.isEmpty()) {
            name = "pelk_statement_" + QByteArray::number(++m_preparedCount);
            text = piece.text.toUtf8();
        }
        bool prepareFailed = false;
        // Without values the server plans a kept statement once in any case.
        PGresult *result = runKept(name, text ? &*text : nullptr, bound, resultFormat,
                                   piece.genericPlan && bound.count() > 0, prepareFailed);
        if (prepareFailed) {
            name.clear(); // prepared again at its next run
            keep();
            return result;
        }
        const Stale stale = retried ? Stale::No : staleness(result);
        // Prepared again once, after the failed run is undone: outside a transaction it undid itself,
        // inside one the statement's own savepoint is gone back to.
        const auto undo = [&]() {
            const PGTransactionStatusType status = PQtransactionStatus(m_conn);
            if (status == PQTRANS_IDLE)
                return true;
            if (status != PQTRANS_INERROR || !underSavepoint)
                return false;
            ResultGuard undone(PQexec(m_conn, "ROLLBACK TO SAVEPOINT pelk_statement"));
            return PQresultStatus(undone.result) == PGRES_COMMAND_OK;
        };
        if (stale == Stale::No || !undo()) {
            if (!result)
                name.clear(); // the connection failed: whether the server kept it is not known
            keep();
            return result;
        }
        PQclear(result);
        if (stale == Stale::Gone)
            m_prepared.forEach([](QByteArray &other) { other.clear(); }); // every name of the session
        else
            release(name);
        name.clear();
    }
}

void PgBackend::run(const Statement &statement, Results &results, bool underSavepoint, int resultFormat)
{
    // Only the extended protocol has a binary form: a statement without values goes that way too then,
    // and so does a generic one, to be kept as a statement with values is.
    if (statement.values.isEmpty() && resultFormat == 0 && !statement.genericPlan) {
        if (!PQsendQuery(m_conn, statement.text.toUtf8().constData()))
            failConnection();
        // Every result is taken, also after a failure, so the connection is ready for the next query.
        std::unique_ptr<ResultGuard> failed;
        while (PGresult *r = PQgetResult(m_conn)) {
            auto guard = std::make_unique<ResultGuard>(r);
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR) {
                if (!failed)
                    failed = std::move(guard);
            } else if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
                // COPY is not part of what the system sends; end it so the connection stays usable.
                if (status == PGRES_COPY_IN)
                    PQputCopyEnd(m_conn, "COPY is not supported");
                if (!failed)
                    failed = std::move(guard);
            } else if (!failed && status != PGRES_EMPTY_QUERY) {
                results.list.push_back(std::move(guard));
            }
        }
        if (failed)
            failResult(failed->result);
        if (PQstatus(m_conn) == CONNECTION_BAD)
            failConnection();
        m_sinceLook.start();
        return;
    }
    std::optional<std::shared_ptr<const SplitPlan>> plan = m_splits.take(statement.text);
    if (!plan)
        plan = std::make_shared<const SplitPlan>(splitPlan(statement.text));
    const std::shared_ptr<const SplitPlan> kept = *plan;
    m_splits.put(statement.text, kept);
    const QList<Statement> pieces = splitBound(statement, *kept);
    for (const Statement &piece : pieces) {
        const Bound bound(piece.values);
        // Only a statement alone is kept: a stale one runs again, which a later statement of a batch
        // could not without the earlier ones.
        auto guard = std::make_unique<ResultGuard>(
            pieces.size() == 1 ? runBound(piece, bound, underSavepoint, resultFormat)
                               : PQexecParams(m_conn, piece.text.toUtf8().constData(), bound.count(), nullptr,
                                              bound.pointers.data(), bound.lengths.data(), bound.formats.data(),
                                              resultFormat));
        if (!guard->result)
            failConnection();
        const ExecStatusType status = PQresultStatus(guard->result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY)
            failResult(guard->result);
        if (status != PGRES_EMPTY_QUERY)
            results.list.push_back(std::move(guard));
    }
    m_sinceLook.start(); // everything the server sent up to its answer is read
}

void PgBackend::runGuarded(const Statement &statement, Results &results, int resultFormat)
{
    requireUsable();
    if (PQtransactionStatus(m_conn) != PQTRANS_INTRANS) {
        run(statement, results, false, resultFormat);
        return;
    }
    static const Statement savepoint{QStringLiteral("SAVEPOINT pelk_statement"), {}};
    static const Statement release{QStringLiteral("RELEASE SAVEPOINT pelk_statement"), {}};
    Results ignored;
    run(savepoint, ignored);
    try {
        run(statement, results, true, resultFormat);
    } catch (...) {
        if (!isBroken() && PQtransactionStatus(m_conn) != PQTRANS_IDLE) {
            Results undone;
            try {
                run({QStringLiteral("ROLLBACK TO SAVEPOINT pelk_statement"), {}}, undone);
                run(release, undone);
            } catch (...) {
            }
        }
        throw;
    }
    // A batch that ended the transaction itself took the savepoint with it.
    if (PQtransactionStatus(m_conn) == PQTRANS_INTRANS)
        run(release, ignored);
}

bool PgBackend::isLongTextColumn(unsigned int table, int column)
{
    auto it = m_longText.find(table);
    if (it == m_longText.end()) {
        QHash<int, bool> columns;
        const QByteArray oid = QByteArray::number(table);
        const char *const values[] = {oid.constData(), longTextDomain};
        ResultGuard r(PQexecParams(m_conn,
                                   "SELECT a.attnum, t.typname = $2 FROM pg_catalog.pg_attribute a "
                                   "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
                                   "WHERE a.attrelid = $1::oid AND a.attnum > 0",
                                   2, nullptr, values, nullptr, nullptr, 0));
        if (PQresultStatus(r.result) != PGRES_TUPLES_OK)
            failResult(r.result);
        for (int row = 0; row < PQntuples(r.result); ++row)
            columns.insert(QByteArray(PQgetvalue(r.result, row, 0)).toInt(), PQgetvalue(r.result, row, 1)[0] == 't');
        it = m_longText.insert(table, columns);
    }
    return it->value(column);
}

const PgBackend::ResultShape &PgBackend::describeResult(const PGresult *r)
{
    constexpr std::size_t kept = 32;
    for (std::size_t i = 0; i < m_shapes.size(); ++i) {
        if (!m_shapes[i].describes(r))
            continue;
        if (i > 0)
            std::rotate(m_shapes.begin(), m_shapes.begin() + qsizetype(i), m_shapes.begin() + qsizetype(i) + 1);
        return m_shapes.front();
    }
    ResultShape shape;
    const int count = PQnfields(r);
    for (int c = 0; c < count; ++c) {
        MemoryRecordset::Column column = describe(PQftype(r, c), PQfmod(r, c));
        column.name = QString::fromUtf8(PQfname(r, c));
        // Results show a domain as its base type; the table's catalogue tells long text.
        const Oid table = PQftable(r, c);
        if (PQftype(r, c) == TextOid && table != InvalidOid && isLongTextColumn(table, PQftablecol(r, c))) {
            column.type = FieldType::LongVarWChar;
            column.isLong = true;
        }
        shape.columns.append(column);
        shape.keys.push_back({PQftype(r, c), PQfmod(r, c), table, PQftablecol(r, c)});
        shape.names.emplace_back(PQfname(r, c));
    }
    if (m_shapes.size() >= kept)
        m_shapes.pop_back();
    m_shapes.insert(m_shapes.begin(), std::move(shape));
    return m_shapes.front();
}

void PgBackend::readAhead(const QList<Statement> &reads)
{
    dropAhead();
    if (!m_conn || reads.isEmpty() || isBroken() || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return;
    // Only statements alone whose server statement is kept: their runs through runBound would send
    // just the same message, and nothing needs preparing or remembering when they are taken.
    struct Send
    {
        QByteArray name;
        Bound bound;
        bool generic;
    };
    std::vector<Send> sends;
    for (const Statement &read : reads) {
        if (read.values.isEmpty())
            return;
        std::optional<std::shared_ptr<const SplitPlan>> plan = m_splits.take(read.text);
        if (!plan)
            return;
        m_splits.put(read.text, *plan);
        if ((*plan)->pieces.size() != 1)
            return;
        // The values checked and bound as the run would: a read whose values do not fit is not sent.
        QList<Statement> pieces;
        try {
            pieces = splitBound(read, **plan);
        } catch (...) {
            clearLastError();
            return;
        }
        const std::optional<QByteArray> name = m_prepared.take(pieces.front().text);
        if (name)
            m_prepared.put(pieces.front().text, *name);
        if (!name || name->isEmpty())
            return;
        sends.push_back({*name, Bound(pieces.front().values), read.genericPlan && !pieces.front().values.isEmpty()});
    }
    if (PQenterPipelineMode(m_conn) != 1)
        return;
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const Send &send = sends[std::size_t(i)];
        // A sync after each: every read is a transaction of its own, as when it runs alone, a generic
        // one with its plan rule as runKept sends it.
        if ((send.generic
             && PQsendQueryParams(m_conn, genericPlanOn, 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
            || PQsendQueryPrepared(m_conn, send.name.constData(), send.bound.count(), send.bound.pointers.data(),
                                send.bound.lengths.data(), send.bound.formats.data(), 0) != 1
            || PQpipelineSync(m_conn) != 1)
            break;
        m_ahead.push_back({reads[i], nullptr, send.generic});
        m_aheadPending = true;
    }
    if (m_ahead.empty())
        PQexitPipelineMode(m_conn);
    else if (PQflush(m_conn) != 0)
        dropAhead();
}

void PgBackend::settleAhead()
{
    if (!m_aheadPending)
        return;
    m_aheadPending = false;
    bool lost = false;
    for (Ahead &ahead : m_ahead) {
        // The plan rule's result and its end first, for a generic read.
        if (ahead.generic) {
            while (PGresult *r = PQgetResult(m_conn))
                PQclear(r);
        }
        // The read's own result, then the end of its result, then its sync point.
        while (PGresult *r = PQgetResult(m_conn)) {
            if (!ahead.result)
                ahead.result = r;
            else
                PQclear(r);
        }
        ResultGuard sync(PQgetResult(m_conn));
        if (PQresultStatus(sync.result) != PGRES_PIPELINE_SYNC) {
            lost = true;
            break;
        }
    }
    if (lost || PQexitPipelineMode(m_conn) != 1) {
        // The answers cannot be trusted: each read runs again when its turn comes, or fails there. A
        // connection that cannot leave its pipeline is given up, so that it is opened again.
        for (Ahead &ahead : m_ahead) {
            PQclear(ahead.result);
            ahead.result = nullptr;
        }
        if (PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF)
            m_broken = true;
    }
    m_sinceLook.start();
}

void PgBackend::dropAhead()
{
    settleAhead();
    for (Ahead &ahead : m_ahead)
        PQclear(ahead.result);
    m_ahead.clear();
}

PGresult *PgBackend::takeAhead(const Statement &statement)
{
    if (m_ahead.empty())
        return nullptr;
    settleAhead();
    Ahead &next = m_ahead.front();
    const ExecStatusType status = next.result ? PQresultStatus(next.result) : PGRES_FATAL_ERROR;
    // A read that failed, or another statement first, runs as if nothing had been read ahead: the
    // failure is then told (or mended, for a stale plan) as the run gives it.
    if (next.statement.text != statement.text || next.statement.values != statement.values
        || (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)) {
        dropAhead();
        return nullptr;
    }
    PGresult *result = std::exchange(next.result, nullptr);
    m_ahead.erase(m_ahead.begin());
    return result;
}

std::unique_ptr<MemoryRecordset> PgBackend::execute(const Statement &statement)
{
    Results results;
    if (PGresult *ahead = takeAhead(statement)) {
        clearLastError();
        results.list.push_back(std::make_unique<ResultGuard>(ahead));
    } else {
        runGuarded(statement, results);
    }
    return recordsetOf(results);
}

std::unique_ptr<MemoryRecordset> PgBackend::executeWhole(const Statement &statement)
{
    // What was read ahead came in text; it goes, as for any other statement run first.
    if (!m_ahead.empty()) {
        settleAhead();
        dropAhead();
    }
    Results results;
    runGuarded(statement, results, 1);
    return recordsetOf(results);
}

std::unique_ptr<MemoryRecordset> PgBackend::recordsetOf(Results &results)
{
    std::unique_ptr<MemoryRecordset> owner;
    for (auto &guard : results.list) {
        const PGresult *r = guard->result;
        QList<MemoryRecordset::Column> columns;
        std::unique_ptr<StoredRows> rows;
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            columns = describeResult(r).columns;
            // The record set reads the rows where libpq keeps them.
            rows = std::make_unique<PgRows>(std::exchange(guard->result, nullptr));
        }
        // A statement that returns no rows gives neither columns nor rows: a closed result set.
        if (!owner)
            owner = std::make_unique<MemoryRecordset>(columns, std::move(rows));
        else
            owner->appendResultSet(columns, std::move(rows));
    }
    if (!owner)
        owner = std::make_unique<MemoryRecordset>(QList<MemoryRecordset::Column>());
    return owner;
}

qint64 PgBackend::executeChange(const Statement &statement)
{
    Results results;
    runGuarded(statement, results);
    return results.list.empty() ? 0 : QByteArray(PQcmdTuples(results.list.back()->result)).toLongLong();
}

void PgBackend::begin()
{
    control(QStringLiteral("BEGIN"));
}

void PgBackend::control(const QString &sql)
{
    requireUsable();
    Results ignored;
    run({sql, {}}, ignored);
}

bool PgBackend::inTransaction() const
{
    // Reads sent ahead are transactions of their own, each ended by its sync: none is open for the caller.
    if (!m_conn || m_aheadPending)
        return false;
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool PgBackend::isTransactionAborted() const
{
    return m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

} // namespace pelk::db::detail
