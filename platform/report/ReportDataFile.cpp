// SPDX-License-Identifier: GPL-3.0-or-later
// The report layer's only SQL: reading the tables of a report data file, a file of the report's own
// (not the firm database). Names are checked against the file's own columns and quoted.
#include "ReportDataFile.h"

#include "PelkError.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <sqlite3.h>

namespace pelk::report::detail {

namespace {

// Opens an SQLite file read-only and copies chosen columns into typed vectors, so that a DataTable
// needs neither the statement nor the connection once it is filled. The DataFile constructor vets
// the path and makes a first query; columns() turns declared types into kinds, and read() picks by
// kind the vector a value goes to, the same choice DataTable::at() makes when it hands the value
// back. A bad path, an SQLite error or a missing name leaves through fail() as pelk::Error.
[[noreturn]] void fail(const QString &what)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("报表数据文件：") + what);
}

// SQLite keeps the message on the connection and replaces it with later calls: read it right after
// the call that failed.
QString sqliteError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The order of the tests decides where a type matches several: "DATETIME" is a Date, but "POINT"
// is an Integer because it contains INT. "decimal(10,2)" becomes a Number through DEC, and a
// column declared without a type ends as Text.
ValueKind kindOf(const QString &declared)
{
    const QString t = declared.toUpper();
    // SQLite's own affinity rules first (INT anywhere is integer), then the types the blank files use.
    if (t.contains(u"INT"))
        return ValueKind::Integer;
    if (t.contains(u"BOOL") || t == u"BIT" || t == u"YESNO")
        return ValueKind::Boolean;
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        return ValueKind::Date;
    if (t.contains(u"NUM") || t.contains(u"DEC") || t.contains(u"REAL") || t.contains(u"FLOA") ||
        t.contains(u"DOUB") || t.contains(u"MONEY") || t.contains(u"CURRENCY"))
        return ValueKind::Number;
    return ValueKind::Text;
}

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql)
    {
        // On an error SQLite leaves m_stmt null, so the throw from this constructor, after which
        // the destructor does not run, leaks no statement.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            fail(sqliteError(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

QString columnText(sqlite3_stmt *stmt, int i)
{
    // The text is fetched before its length: the fetch may convert the value, and the length must
    // be that of the converted text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
}

} // namespace

// Neither index is checked: row must be below rowCount and column a position in columns. The null
// flag is looked at first because a null cell holds a filler (0, 0.0 or an empty string) in its
// vector.
QVariant DataTable::at(qsizetype row, qsizetype column) const
{
    const Values &v = values[size_t(column)];
    if (v.nulls[size_t(row)])
        return {};
    switch (columns[size_t(column)].kind) {
    case ValueKind::Integer:
        return v.integers[size_t(row)];
    case ValueKind::Boolean:
        return v.integers[size_t(row)] != 0;
    case ValueKind::Number:
        return v.numbers[size_t(row)];
    case ValueKind::Date:
    case ValueKind::Text:
        return v.texts[size_t(row)];
    }
    return {};
}

qsizetype DataTable::columnIndex(const QString &name) const
{
    for (qsizetype i = 0; i < qsizetype(columns.size()); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DataFile::DataFile(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    // A caller names the file: a link could point at any file of the user, so only a regular file is read.
    if (info.isSymLink())
        fail(QStringLiteral("不打开链接文件：") + path);
    if (!info.exists())
        fail(QStringLiteral("文件不存在：") + path);
    if (!info.isFile())
        fail(QStringLiteral("不是普通文件：") + path);
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("mode=ro"));
    // Full encoding keeps a ? or # in a file name part of the path: "a?b.db" goes out as
    // "a%3Fb.db", not as a query.
    const QByteArray uri = url.toString(QUrl::FullyEncoded).toUtf8();
    const int rc = sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and has to be
        // closed; the text is copied first because closing frees it.
        const QString why = m_db ? sqliteError(m_db) : QStringLiteral("内存不足");
        sqlite3_close(m_db);
        m_db = nullptr;
        fail(why + QStringLiteral(": ") + path);
    }
    // A file that is no database fails here, not in the middle of a report.
    Statement check(m_db, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    // The count gives one row even for an empty schema, so any other result is an error.
    if (sqlite3_step(check.get()) != SQLITE_ROW)
        fail(sqliteError(m_db) + QStringLiteral(": ") + path);
}

DataFile::~DataFile()
{
    sqlite3_close(m_db);
}

std::optional<std::vector<DataColumn>> DataFile::columns(const QString &table)
{
    // Here the table name is a value, not an identifier, so it is bound rather than quoted.
    Statement stmt(m_db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    std::vector<DataColumn> columns;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        columns.push_back({columnText(stmt.get(), 0), kindOf(columnText(stmt.get(), 1))});
    if (rc != SQLITE_DONE)
        fail(sqliteError(m_db));
    if (columns.empty())
        return std::nullopt;
    return columns;
}

DataTable DataFile::read(const QString &table, const QStringList &columnNames)
{
    const auto present = columns(table);
    if (!present)
        fail(QStringLiteral("文件中没有数据表 ") + table);
    DataTable result;
    QStringList selected;
    for (const QString &wanted : columnNames) {
        const DataColumn *found = nullptr;
        for (const DataColumn &c : *present)
            if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
                found = &c;
        if (!found)
            fail(QStringLiteral("数据表 %1 没有列 %2").arg(table, wanted));
        result.columns.push_back(*found);
        selected.append(quoted(found->name));
    }
    // With no columns asked for, a constant is selected so that the rows are still counted: three
    // rows give rowCount 3 and no values.
    if (selected.isEmpty())
        selected.append(QStringLiteral("1"));
    Statement stmt(m_db, QStringLiteral("SELECT ") + selected.join(u',') + QStringLiteral(" FROM ") + quoted(table) +
                             QStringLiteral(" ORDER BY rowid"));
    const int n = int(result.columns.size());
    result.values.resize(size_t(n));
    // A value equal to the one above it shares its text: grouped and repeated columns cost one copy.
    std::vector<QByteArray> previous;
    previous.resize(size_t(n));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            DataTable::Values &v = result.values[size_t(i)];
            // The type is asked before any value is fetched, since a fetch may convert the value
            // and leave its type undefined.
            const bool null = sqlite3_column_type(stmt.get(), i) == SQLITE_NULL;
            v.nulls.push_back(null);
            switch (result.columns[size_t(i)].kind) {
            case ValueKind::Integer:
            case ValueKind::Boolean:
                // A null also takes a place, so that the row number indexes this vector and nulls
                // alike.
                v.integers.push_back(null ? 0 : qint64(sqlite3_column_int64(stmt.get(), i)));
                break;
            case ValueKind::Number:
                v.numbers.push_back(null ? 0.0 : sqlite3_column_double(stmt.get(), i));
                break;
            case ValueKind::Date:
            case ValueKind::Text: {
                if (null) {
                    v.texts.emplace_back();
                    break;
                }
                const QByteArrayView bytes(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), i)),
                                           sqlite3_column_bytes(stmt.get(), i));
                // rowCount is still the index of the current row here, so rowCount - 1 is the row
                // above. For A, A, null, A the second shares the first's text, while the fourth is
                // decoded anew because a null stands above it.
                if (!v.texts.empty() && result.rowCount > 0 && !v.nulls[size_t(result.rowCount - 1)] &&
                    bytes == previous[size_t(i)]) {
                    v.texts.push_back(v.texts.back());
                } else {
                    // The bytes are copied because SQLite's buffer does not outlast the next step.
                    previous[size_t(i)] = bytes.toByteArray();
                    v.texts.push_back(QString::fromUtf8(bytes));
                }
                break;
            }
            }
        }
        ++result.rowCount;
    }
    // An error midway throws instead of passing off the rows read so far as the whole table.
    if (rc != SQLITE_DONE)
        fail(sqliteError(m_db));
    return result;
}

} // namespace pelk::report::detail
