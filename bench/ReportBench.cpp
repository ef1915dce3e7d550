// SPDX-License-Identifier: GPL-3.0-or-later
// The report runtime's memory: the rise of the peak resident size while a report of many rows is laid
// out and exported to PDF, in a fresh child process each time, against the bytes of the same rows' text
// held as QString; and how that rise grows from 10,000 to 20,000 rows.
#include "BenchCases.h"

#include "ReportDocument.h"
#include "ReportPainter.h"

#include "PcuDataset.h"
#include "XmlDocument.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QPicture>
#include <QtGui/QPen>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace pelk::bench {

namespace {

// The hourly-fee list of a case: the columns of its blank file, one line a row, a wrapped description.
const char *const kLayout =
    "<report name=\"bench\" orientation=\"landscape\">"
    "<page-header height=\"10\"><text x=\"0\" y=\"0\" width=\"267\" height=\"8\" align=\"center\">律师工作小时费用清单</text>"
    "</page-header>"
    "<group field=\"emp_name\"><group-header height=\"6\" keep-with-next=\"1\"><text field=\"emp_name\" x=\"0\" y=\"0\" "
    "width=\"60\" height=\"6\"/></group-header><group-footer height=\"6\"><text x=\"150\" y=\"0\" width=\"40\" height=\"6\">"
    "小计：</text><text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"207\" y=\"0\" width=\"30\" height=\"6\" align=\"right\"/>"
    "</group-footer></group>"
    "<detail height=\"5\"><text field=\"case_id\" x=\"0\" y=\"0\" width=\"25\" height=\"5\"/>"
    "<text field=\"charge_desc\" x=\"25\" y=\"0\" width=\"90\" height=\"5\" wrap=\"1\" grow=\"1\"/>"
    "<text field=\"s_start_time\" x=\"115\" y=\"0\" width=\"35\" height=\"5\"/>"
    "<text field=\"s_end_time\" x=\"150\" y=\"0\" width=\"35\" height=\"5\"/>"
    "<text field=\"charge_minutes\" x=\"185\" y=\"0\" width=\"12\" height=\"5\" align=\"right\"/>"
    "<text field=\"s_hour_rate\" format=\"#,##0.00\" x=\"197\" y=\"0\" width=\"20\" height=\"5\" align=\"right\"/>"
    "<text field=\"s_charge_fee\" format=\"#,##0.00\" x=\"217\" y=\"0\" width=\"20\" height=\"5\" align=\"right\"/>"
    "<text field=\"remark\" x=\"237\" y=\"0\" width=\"30\" height=\"5\"/></detail>"
    "<report-footer height=\"6\"><text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"207\" y=\"0\" width=\"30\" height=\"6\" "
    "align=\"right\"/></report-footer>"
    "<page-footer height=\"8\"><text x=\"0\" y=\"2\" width=\"267\" height=\"6\" align=\"center\">第 {page} 页，共 {pages} 页"
    "</text></page-footer></report>";

// A report data file made by the SQL, which fills its table D_DATA; answers the bytes of the rows' text
// as QString (2 per character).
qint64 fillData(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        throw Error(-1, QStringLiteral("cannot make ") + path);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    qint64 bytes = 0;
    sqlite3_stmt *stmt = nullptr;
    if (rc == SQLITE_OK && sqlite3_prepare_v2(db, "SELECT * FROM D_DATA", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                bytes += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))).size() * 2;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw Error(-1, QStringLiteral("cannot fill ") + path);
    return bytes;
}

// The report data file of that many rows.
qint64 makeData(const QString &path, qint64 rows)
{
    const QByteArray sql = QStringLiteral(
        "CREATE TABLE D_DATA (case_id VARCHAR(50), emp_name VARCHAR(50), charge_desc VARCHAR(255), s_start_time VARCHAR(30),"
        " s_end_time VARCHAR(30), charge_minutes NUMERIC, s_hour_rate NUMERIC, s_charge_fee NUMERIC, remark VARCHAR(255));"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO D_DATA SELECT '(2026)京民字第' || (i % 97) || '号', '律师' || (i / 500), "
        "'第' || i || '项：审阅合同并出具法律意见书，与委托人电话沟通', '2026-03-' || (10 + i % 18) || ' 09:00:00', "
        "'2026-03-' || (10 + i % 18) || ' 10:30:00', 90, 1500, ((i * 7919) % 100000) / 100.0, '已确认' FROM n;")
        .arg(rows).toUtf8();
    return fillData(path, sql);
}

// The transactions record of a case: the columns its layout reads, one movement a row with its
// Chinese description, both sides' amounts of a fee or a payment.
qint64 makeFinanceData(const QString &path, qint64 rows)
{
    const QByteArray sql = QStringLiteral(
        "CREATE TABLE D_DATA (_guid_ VARCHAR(38), trans_date VARCHAR(10), trans_type_name VARCHAR(100),"
        " trans_desc VARCHAR(255), recvable_amt NUMERIC, recv_amt NUMERIC, payable_amt NUMERIC, pay_amt NUMERIC,"
        " emp_name VARCHAR(64));"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO D_DATA SELECT printf('{%08d-0000-0000-0000-000000000000}', i), "
        "printf('2026-%02d-%02d', 1 + i % 12, 1 + i % 28), CASE WHEN i % 2 = 0 THEN '律师服务费' ELSE '交费记录' END, "
        "'第' || i || '笔：委托人支付代理费用及差旅费', CASE WHEN i % 2 = 0 THEN ((i * 7919) % 100000) / 100.0 END, "
        "CASE WHEN i % 2 = 1 THEN ((i * 104729) % 100000) / 100.0 END, NULL, NULL, '王律师' FROM n;")
        .arg(rows).toUtf8();
    return fillData(path, sql);
}

QString financeLayout()
{
    QFile file(QStringLiteral(PELK_BENCH_FINANCE_LAYOUT));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(-1, QStringLiteral("cannot read ") + file.fileName());
    return QString::fromUtf8(file.readAll());
}

struct Run
{
    double rise = 0;
    double text = 0;
    std::string failure;
};

Run runChild(qint64 rows, bool finance = false)
{
    Run run;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--peak-report"), QString::number(rows)};
    if (finance)
        arguments << QStringLiteral("finance");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        run.failure = "the child process failed";
        return run;
    }
    long long rise = -1;
    long long text = -1;
    const QByteArray out = child.readAllStandardOutput();
    if (std::sscanf(out.constData(), "peak-report rise-bytes=%lld text-bytes=%lld", &rise, &text) != 2 || text <= 0) {
        run.failure = "the child answered: " + out.trimmed().toStdString();
        return run;
    }
    run.rise = double(rise);
    run.text = double(text);
    return run;
}

// The rise over the rows' text that a report may reach; a failed run is held against it.
constexpr double kRiseTarget = 6.0;

// The rise against the text over the children's runs, as one line of the table; nothing, and a line
// saying why, when a child fails.
std::optional<PairResult> measureChildren(const char *name, qint64 rows, bool finance, double target,
                                          const Options &options, Table &table)
{
    std::vector<std::pair<double, double>> runs;
    for (int i = 0; i < options.memoryRuns; ++i) {
        const Run run = runChild(rows, finance);
        if (!run.failure.empty()) {
            table.add({name, "sqlite", rowsText(rows), "", "", 0, kRiseTarget, run.failure});
            return std::nullopt;
        }
        runs.emplace_back(run.rise, run.text);
    }
    const PairResult r = summarise(runs);
    table.add({name, "sqlite", rowsText(rows), mebibytes(r.system) + " rise", mebibytes(r.baseline) + " text", r.ratio,
               target, ""});
    return r;
}

// The hourly-fee list's data file written from a data set of that many rows, as every report writes
// its data (PcuDataset::SaveDataToMDBTable into a copy of the blank file), against one insert prepared
// once with the bare sqlite3 API, the same strings bound, in one transaction; both into a fresh blank.
void measureDataFileWrite(qint64 rows, const Options &options, Table &table)
{
    const char *name = "report data file write";
    try {
        QTemporaryDir dir;
        QFile script(QStringLiteral(PELK_SOURCE_DIR "/runtime/reportdata/blk_casehourcharge.sql"));
        if (!script.open(QIODevice::ReadOnly))
            throw Error(-1, QStringLiteral("cannot read ") + script.fileName());
        const QByteArray blankSql = script.readAll();
        const QStringList columns{"_guid_", "case_guid", "emp_guid", "calc_flag", "start_time", "end_time",
                                  "item_status", "case_id", "emp_name", "charge_desc", "s_start_time",
                                  "s_end_time", "charge_minutes", "s_hour_rate", "s_charge_fee", "remark"};
        std::vector<QStringList> values;
        xml::Document doc;
        doc.loadXml(QStringLiteral("<data guid=\"D\"/>"));
        xml::Node data = doc.documentElement();
        for (qint64 i = 0; i < rows; ++i) {
            const QString day = QStringLiteral("2026-03-%1").arg(10 + i % 18);
            const QStringList row{QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QChar(u'0')),
                                  QStringLiteral("{00000001-0000-0000-0000-000000000000}"),
                                  QStringLiteral("{00000002-0000-0000-0000-000000000000}"), QStringLiteral("1"),
                                  day + QStringLiteral(" 09:00:00"), day + QStringLiteral(" 10:30:00"),
                                  QStringLiteral("0"), QStringLiteral("(2026)京民字第%1号").arg(i % 97),
                                  QStringLiteral("律师%1").arg(i / 50),
                                  QStringLiteral("第%1项：审阅合同并出具法律意见书，与委托人电话沟通").arg(i),
                                  day + QStringLiteral(" 09:00"), day + QStringLiteral(" 10:30"),
                                  QStringLiteral("90"), QStringLiteral("1500"),
                                  QString::number(double((i * 7919) % 100000) / 100.0), QStringLiteral("已确认")};
            values.push_back(row);
            xml::Node r = doc.createElement(QStringLiteral("row"));
            r.setAttribute(QStringLiteral("index"), QString::number(i + 1));
            for (qsizetype c = 0; c < columns.size(); ++c) {
                xml::Node col = doc.createElement(QStringLiteral("col"));
                col.setAttribute(QStringLiteral("name"), columns[c]);
                col.setAttribute(QStringLiteral("value"), row[c]);
                r.appendChild(col);
            }
            data.appendChild(r);
        }
        PcuDataset dataset;
        if (!dataset.AddData(QStringLiteral("D"), data.xml()))
            throw Error(-1, dataset.GetLastError());
        int n = 0;
        const auto blank = [&] {
            const QString path = dir.filePath(QStringLiteral("w%1.rdb").arg(++n));
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &db);
            const int rc = sqlite3_exec(db, blankSql.constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
            if (rc != SQLITE_OK)
                throw Error(-1, QStringLiteral("cannot make ") + path);
            return path;
        };
        const auto check = [&](const QString &path) {
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &db);
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM D_DATA", -1, &stmt, nullptr);
            const qint64 found = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
            sqlite3_finalize(stmt);
            sqlite3_close(db);
            QFile::remove(path);
            if (found != rows)
                throw Error(-1, QStringLiteral("%1 rows written, not %2").arg(found).arg(rows));
        };
        QString systemFile;
        QString bareFile;
        const PairResult r = runPairs(
            options.pairs, 1,
            [&] {
                systemFile = blank();
                if (!dataset.SaveDataToMDBTable(QStringLiteral("D"), systemFile, QStringLiteral("D_DATA")))
                    throw Error(-1, dataset.GetLastError());
                check(systemFile);
            },
            [&] {
                bareFile = blank();
                sqlite3 *db = nullptr;
                sqlite3_open(QFile::encodeName(bareFile).constData(), &db);
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_stmt *stmt = nullptr;
                QString text = QStringLiteral("INSERT INTO D_DATA (") + columns.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (?");
                text += QStringLiteral(", ?").repeated(columns.size() - 1) + u')';
                sqlite3_prepare_v3(db, text.toUtf8().constData(), -1, 0, &stmt, nullptr);
                for (const QStringList &row : values) {
                    for (qsizetype c = 0; c < row.size(); ++c) {
                        const QByteArray bytes = row[c].toUtf8();
                        sqlite3_bind_text(stmt, int(c + 1), bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                    }
                    sqlite3_step(stmt);
                    sqlite3_reset(stmt);
                }
                sqlite3_finalize(stmt);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_close(db);
                check(bareFile);
            });
        table.add({name, "sqlite", rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio, 0, ""});
    } catch (const Error &e) {
        table.add({name, "sqlite", rowsText(rows), "", "", 0, 0, e.description().toStdString()});
    }
}

// A blank report data file of the installed kind with every column of its tables filled: numbers,
// dates, GUIDs and the Chinese text (an SQL expression of the row number %1), so that rows differ.
QString filledDataFile(const QString &path, const QString &blankName, const std::vector<std::pair<const char *, int>> &tables,
                       const QString &text = QStringLiteral("'北京市朝阳区建国路八十八号' || %1 || '号楼审阅合同'"))
{
    QFile script(QStringLiteral(PELK_SOURCE_DIR "/runtime/reportdata/") + blankName);
    if (!script.open(QIODevice::ReadOnly))
        throw Error(-1, QStringLiteral("cannot read ") + script.fileName());
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    int rc = sqlite3_exec(db, script.readAll().constData(), nullptr, nullptr, nullptr);
    rc = rc == SQLITE_OK ? sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) : rc;
    for (const auto &[tableName, rows] : tables) {
        QStringList names;
        QStringList values;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray columns = QByteArray("SELECT name, type FROM pragma_table_info('") + tableName + "')";
        sqlite3_prepare_v2(db, columns.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
            names << column;
            if (type.contains(u"INT") || type.contains(u"NUM"))
                values << (column.endsWith(u"type") ? QStringLiteral("1") : QStringLiteral("(90 + %1 % 7)"));
            else if (type.contains(u"DATE"))
                values << QStringLiteral("'2026-03-10 09:30:00'");
            else if (column.endsWith(u"guid"))
                values << QStringLiteral("'{00000001-0000-0000-0000-000000000000}'");
            else if (column.startsWith(u"s_"))
                values << QStringLiteral("'2026-03-10 09:30'");
            else
                values << text;
        }
        sqlite3_finalize(stmt);
        for (int i = 1; i <= rows && rc == SQLITE_OK; ++i)
            rc = sqlite3_exec(db,
                              (QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QString::fromUtf8(tableName), names.join(u','), values.join(u',').arg(i)))
                                  .toUtf8()
                                  .constData(),
                              nullptr, nullptr, nullptr);
    }
    rc = rc == SQLITE_OK ? sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) : rc;
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw Error(-1, QStringLiteral("cannot fill ") + path);
    return path;
}

report::ReportLayout installedLayout(const QString &fileName)
{
    QFile file(QStringLiteral(PELK_SOURCE_DIR "/reports/rpt/layouts/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(-1, QStringLiteral("cannot read ") + file.fileName());
    return report::ReportLayout::fromXml(QString::fromUtf8(file.readAll()));
}

// What a bare program paints for the same page: the items' lines, frames and texts at their places in
// their fonts, straight onto the device (millimetres from the page's corner).
void paintBare(QPainter &painter, const std::vector<report::ReportItem> &items, double dpi)
{
    painter.save();
    painter.scale(dpi / 25.4, dpi / 25.4);
    for (const report::ReportItem &item : items) {
        painter.setPen(QPen(Qt::black, item.penWidth));
        if (item.kind == report::ObjectKind::Line) {
            painter.drawLine(item.line());
            continue;
        }
        if (item.kind == report::ObjectKind::Rect)
            painter.drawRect(item.box);
        if (item.kind != report::ObjectKind::Text)
            continue;
        if (item.border)
            painter.drawRect(item.box);
        painter.save();
        painter.translate(item.box.left() + item.padding, item.box.top());
        painter.scale(25.4 / dpi, 25.4 / dpi);
        QFont font(item.fontFamily());
        font.setPixelSize(std::max(1, int(std::lround(item.fontSize * dpi / 72.0))));
        font.setBold(item.bold);
        painter.setFont(font);
        for (qsizetype i = 0; i < item.lineCount(); ++i)
            painter.drawText(QPointF(0, (i * item.lineHeight + item.ascent) * dpi / 25.4), item.lineText(i));
        painter.restore();
    }
    painter.restore();
}

// The pages as a bare program writes them to PDF: the items made beforehand, each page painted once.
void writeBarePdf(const QString &path, const QPageLayout &page, const std::vector<std::vector<report::ReportItem>> &pages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(-1, QStringLiteral("cannot write ") + path);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageLayout(page);
    QPainter painter(&writer);
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        paintBare(painter, pages[p], 1200);
    }
}

// The items of every page of a laid-out document.
std::vector<std::vector<report::ReportItem>> itemsOfPages(report::ReportDocument &doc)
{
    const report::ReportPages pages = doc.layOut();
    if (pages.isNull())
        throw Error(-1, doc.lastError());
    std::vector<std::vector<report::ReportItem>> items;
    for (qsizetype p = 0; p < pages.pageCount(); ++p)
        items.push_back(pages.items(p));
    return items;
}

// The intake sheet of one case (its installed layout and blank file, one A4 page, every field filled)
// bound, laid out and exported to PDF, against a bare QPdfWriter page painting the same texts and
// lines at the same places in the same fonts, so that both embed the same glyphs of the same faces.
// Both run after a first export of the sheet: the fonts are loaded as every export after a process's
// first finds them.
void measureIntakeSheetPdf(const Options &options, Table &table)
{
    const char *name = "intake sheet to PDF";
    try {
        QTemporaryDir dir;
        const report::ReportLayout layout = installedLayout(QStringLiteral("crCaseInfoForm.xml"));
        const QString data = filledDataFile(dir.filePath(QStringLiteral("caseinfo.rdb")), QStringLiteral("blk_caseinfo.sql"),
                                            {{"D_CASEINFO", 1}, {"D_CASEINFO_CONTACT", 8}},
                                            QStringLiteral("'张律师' || %1 || '号'"));
        const QString systemPdf = dir.filePath(QStringLiteral("system.pdf"));
        const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));
        const auto exportSheet = [&] {
            report::ReportDocument doc(layout);
            if (!doc.setDataFile(data) || !doc.exportPdf(systemPdf))
                throw Error(-1, doc.lastError());
        };
        exportSheet();
        report::ReportDocument laidOut(layout);
        if (!laidOut.setDataFile(data))
            throw Error(-1, laidOut.lastError());
        const auto pages = itemsOfPages(laidOut);
        if (pages.size() != 1)
            throw Error(-1, QStringLiteral("the sheet has %1 pages, not one").arg(pages.size()));
        const QPageLayout page = report::ReportDocument::pageLayout(laidOut.layOut());
        const PairResult r = runPairs(options.pairs, 1, exportSheet, [&] { writeBarePdf(barePdf, page, pages); });
        if (QFileInfo(systemPdf).size() <= 0 || QFileInfo(barePdf).size() <= 0)
            throw Error(-1, QStringLiteral("no PDF written"));
        table.add({name, "sqlite", "1 page", milliseconds(r.system), milliseconds(r.baseline), r.ratio, 3.0, ""});
    } catch (const Error &e) {
        table.add({name, "sqlite", "1 page", "", "", 0, 3.0, e.description().toStdString()});
    }
}

// The hourly-fee list of a statistics run (its installed layout and blank file, 205 items) exported to
// PDF and then previewed, as the run does: a new document bound and exported, the same document's pages
// painted again into pictures as the preview's widget paints them. Against a bare program writing the
// same items to PDF and painting them into pictures once more, the items made beforehand.
void measureHourListExportAndPreview(const Options &options, Table &table)
{
    const char *name = "hour-charge list PDF and preview";
    constexpr int kItems = 205;
    try {
        QTemporaryDir dir;
        const report::ReportLayout layout = installedLayout(QStringLiteral("crCaseHourChargeList.xml"));
        const QString data = filledDataFile(dir.filePath(QStringLiteral("list.rdb")), QStringLiteral("blk_casehourcharge.sql"),
                                            {{"D_DATA", kItems}, {"D_CHARGELIST", 1}, {"D_CASEINFO_CONTACT", 2}});
        const QString systemPdf = dir.filePath(QStringLiteral("system.pdf"));
        const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));
        const auto preview = [](qsizetype count, const std::function<void(qsizetype, QPainter &)> &paint) {
            for (qsizetype p = 0; p < count; ++p) {
                QPicture picture;
                QPainter painter(&picture);
                paint(p, painter);
            }
        };
        const auto system = [&] {
            report::ReportDocument doc(layout);
            if (!doc.setDataFile(data) || !doc.exportPdf(systemPdf))
                throw Error(-1, doc.lastError());
            const report::ReportPages pages = doc.layOut();
            const report::ReportPainter painter(pages);
            preview(pages.pageCount(), [&](qsizetype p, QPainter &on) { painter.paint(p, on); });
        };
        system();
        report::ReportDocument laidOut(layout);
        if (!laidOut.setDataFile(data))
            throw Error(-1, laidOut.lastError());
        const auto pages = itemsOfPages(laidOut);
        const QPageLayout page = report::ReportDocument::pageLayout(laidOut.layOut());
        const PairResult r = runPairs(options.pairs, 1, system, [&] {
            writeBarePdf(barePdf, page, pages);
            preview(qsizetype(pages.size()),
                    [&](qsizetype p, QPainter &on) { paintBare(on, pages[size_t(p)], on.device()->logicalDpiX()); });
        });
        if (QFileInfo(systemPdf).size() <= 0 || QFileInfo(barePdf).size() <= 0)
            throw Error(-1, QStringLiteral("no PDF written"));
        table.add({name, "sqlite", QStringLiteral("%1 items, %2 pages").arg(kItems).arg(pages.size()).toStdString(),
                   milliseconds(r.system), milliseconds(r.baseline), r.ratio, 3.0, ""});
    } catch (const Error &e) {
        table.add({name, "sqlite", "205 items", "", "", 0, 3.0, e.description().toStdString()});
    }
}

} // namespace

void runReportCases(const Options &options, Table &table)
{
    measureIntakeSheetPdf(options, table);
    measureHourListExportAndPreview(options, table);
    measureDataFileWrite(205, options, table);
    std::map<qint64, PairResult> results;
    for (const qint64 rows : {qint64(10000), qint64(20000)}) {
        const std::optional<PairResult> r =
            measureChildren("report peak memory", rows, false, rows == 10000 ? kRiseTarget : 0.0, options, table);
        if (!r)
            return;
        results[rows] = *r;
    }
    const double small = results[10000].system;
    const double big = results[20000].system;
    table.add({"report rise 20k/10k", "sqlite", "20k/10k", mebibytes(big), mebibytes(small), small > 0 ? big / small : 0,
               2.2, ""});
    // The transactions record of a case with 10,000 movements, on its own layout.
    measureChildren("report peak memory finance", 10000, true, kRiseTarget, options, table);
}

int peakReportChild(const QStringList &arguments)
{
    const bool finance = arguments.size() == 2 && arguments[1] == u"finance";
    if (arguments.size() != 1 && !finance) {
        std::fprintf(stderr, "usage: pelk_bench --peak-report <rows> [finance]\n");
        return 2;
    }
    try {
        const qint64 rows = arguments[0].toLongLong();
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("bench.rdb"));
        const qint64 text = finance ? makeFinanceData(data, rows) : makeData(data, rows);
        report::ReportDocument doc(report::ReportLayout::fromXml(finance ? financeLayout() : QString::fromUtf8(kLayout)));
        // The fonts are loaded, and their tables read for embedding by a first small PDF, before the
        // start, as every report after the first finds them (a one-off cost of the process, about 7 MiB,
        // that stays whatever the rows).
        {
            report::ReportDocument warm(report::ReportLayout::fromXml(QStringLiteral(
                "<report><page-header height=\"10\"><text x=\"0\" y=\"0\" width=\"180\" height=\"8\">律师 1,234.56</text>"
                "</page-header></report>")));
            if (warm.layOut().isNull())
                throw Error(-1, warm.lastError());
            if (!warm.exportPdf(dir.filePath(QStringLiteral("warm.pdf"))))
                throw Error(-1, warm.lastError());
        }
        if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
            clear.write("5");
        const qint64 before = statusBytes("VmHWM");
        if (!doc.setDataFile(data) || doc.layOut().isNull() || !doc.exportPdf(dir.filePath(QStringLiteral("bench.pdf")))) {
            std::fprintf(stderr, "report failed: %s\n", doc.lastError().toUtf8().constData());
            return 1;
        }
        const qint64 after = statusBytes("VmHWM");
        std::printf("peak-report rise-bytes=%lld text-bytes=%lld\n", static_cast<long long>(after - before),
                    static_cast<long long>(text));
        return 0;
    } catch (const Error &e) {
        std::fprintf(stderr, "report failed: %s\n", e.description().toUtf8().constData());
        return 1;
    }
}

} // namespace pelk::bench
