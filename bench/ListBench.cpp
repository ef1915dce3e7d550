// SPDX-License-Identifier: GPL-3.0-or-later
// The data list loading result XML, against the least a Qt list does with the same rows: filling a bare
// QStandardItemModel with their strings, already read.
#include "BenchCases.h"

#include "frmCHLLogListMgmt.h"
#include "frmCHLTplMgmt.h"
#include "frmMatFind.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucSkinUtils.h"

#include "XmlDocument.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>

#include <vector>

namespace pelk::bench {

namespace {

constexpr int kListColumns = 8;

const char *const kFields[kListColumns] = {"_guid_", "case_id", "case_name", "case_status", "case_type",
                                           "create_date", "charge_emp_name", "remark"};

// The texts of row r, as a query answers them: a GUID, a number, names and a date.
QStringList rowTexts(qint64 r)
{
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("2024民字第%1号").arg(r), QStringLiteral("张三诉李四买卖合同纠纷案之%1").arg(r),
            QString::number(r % 7 * 10), QString::number(r % 3), QStringLiteral("2024-05-%1 09:30:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("王律师"), QStringLiteral("备注%1").arg(r % 100)};
}

// Result XML written by the XML layer: the header row, then the rows.
QString resultXml(qint64 rows)
{
    xml::Document doc;
    xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    data.setAttribute(QStringLiteral("guid"), QStringLiteral("bench"));
    for (qint64 r = 0; r <= rows; ++r) {
        xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        row.setAttribute(QStringLiteral("index"), QString::number(r));
        const QStringList texts = r == 0 ? QStringList() : rowTexts(r);
        for (int c = 0; c < kListColumns; ++c) {
            xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), QString::fromLatin1(kFields[c]));
            col.setAttribute(QStringLiteral("value"), r == 0 ? QStringLiteral("text") : texts.at(c));
        }
    }
    return doc.xml();
}

QString columnDefinition()
{
    xml::Document doc;
    xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (int c = 0; c < kListColumns; ++c) {
        xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), QString::fromLatin1(kFields[c]));
        col.setAttribute(QStringLiteral("caption"), c == 0 ? QString() : QString::fromLatin1(kFields[c]));
        col.setAttribute(QStringLiteral("width"), QStringLiteral("90"));
        col.setAttribute(QStringLiteral("visible"), c == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    }
    return doc.xml();
}

// The SMS log's rows: the fields the outbox list shows, with the message text as its preview line.
const char *const kSmsFields[] = {"_guid_", "emp_guid", "priority", "categories", "s_create_time",
                                  "s_FormatRec", "s_plantime", "s_sendtime", "SmsStatus", "content"};
constexpr int kSmsColumns = int(std::size(kSmsFields));

QStringList smsTexts(qint64 r)
{
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}"), QStringLiteral("0"), QString::number(r % 2),
            QStringLiteral("2024-05-%1 09:30").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("张三;李四;"), QString(), QStringLiteral("2024-05-%1 09:31").arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
            QString::number(r % 4 + 1), QStringLiteral("您好，您的案件%1明天上午九点开庭，请准时到达。").arg(r)};
}

QString smsXml(qint64 rows)
{
    xml::Document doc;
    xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    for (qint64 r = 1; r <= rows; ++r) {
        xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        row.setAttribute(QStringLiteral("index"), QString::number(r));
        const QStringList texts = smsTexts(r);
        for (int c = 0; c < kSmsColumns; ++c) {
            xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), QString::fromLatin1(kSmsFields[c]));
            col.setAttribute(QStringLiteral("value"), texts.at(c));
        }
    }
    return doc.xml();
}

// A lookup list of n rows named as the status and category lists are.
QString lookupXml(int n)
{
    QString xml = QStringLiteral("<data>");
    for (int i = 1; i <= n; ++i)
        xml += QStringLiteral("<row index='%1'><col name='_type_' value='%1'/><col name='_name_' value='状态%1'/></row>").arg(i);
    return xml + QStringLiteral("</data>");
}

// The SMS log's list as its window sets it up: preview lines, two constrained columns, status icons.
void runSmsListCase(const Options &options, Table &table)
{
    PucDataList list;
    list.resize(800, 600);
    if (!list.InitializeList(frmCHLLogListMgmt::ColumnDefinition(frmCHLLogListMgmt::Kind::SmsLog),
                             QStringLiteral("_guid_"), QStringLiteral("content")) ||
        !list.LoadColumnConstraintsData(QStringLiteral("SmsStatus"), lookupXml(4), QStringLiteral("_type_"),
                                        QStringLiteral("_name_")) ||
        !list.LoadColumnConstraintsData(QStringLiteral("categories"), lookupXml(2), QStringLiteral("_type_"),
                                        QStringLiteral("_name_"))) {
        table.add({"sms log load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    list.SetUseOddRowColor(false);
    PucListView *grid = list.DataListControl();
    grid->SetPreviewMode(true);
    grid->SetPreviewIndent(210, 3, 0, 8);
    for (qint32 id = 1; id <= 4; ++id) {
        QPixmap icon(16, 16);
        icon.fill(QColor::fromHsv(id * 60, 200, 220));
        grid->AddPicture(id, icon);
    }
    const qint64 rows = 10000;
    const QString xml = smsXml(rows);
    std::vector<QStringList> texts;
    texts.reserve(std::size_t(rows));
    for (qint64 r = 1; r <= rows; ++r)
        texts.push_back(smsTexts(r));
    const auto load = [&] {
        list.LoadWellFormatData(xml);
        list.UpdateDataListIcon(QStringLiteral("SmsStatus_icon"), QStringLiteral("SmsStatus"), 0);
    };
    load();
    if (list.DataCount() != rows) {
        table.add({"sms log load", "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
        return;
    }
    const auto bare = [&] {
        QStandardItemModel model;
        model.setColumnCount(kSmsColumns);
        for (const QStringList &row : texts) {
            QList<QStandardItem *> items;
            items.reserve(kSmsColumns);
            for (const QString &text : row)
                items.append(new QStandardItem(text));
            model.appendRow(items);
        }
    };
    const PairResult r = runPairs(options.pairs, 1, load, bare);
    table.add({"sms log load", "-", rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio, 0, ""});
}

// The template window's rows: the fields of its list, the file type behind the icon column.
const char *const kTplFields[] = {"_guid_",  "emp_guid",    "share_flag", "system_flag", "tpl_file_guid",
                                  "tpl_file_type", "tpl_id",  "tpl_name",   "tpl_version", "tpl_author",
                                  "tpl_type", "file_size",   "tpl_release_date", "tpl_update_date", "tpl_desc",
                                  "remark"};
constexpr int kTplColumns = int(std::size(kTplFields));

QStringList tplTexts(qint64 r)
{
    const QString guid = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper();
    const QString date = QStringLiteral("2024-05-%1 09:30:00").arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
    return {guid, QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}"), QString::number(r % 2), QStringLiteral("0"),
            guid, QString::number(r % 4 + 1), QStringLiteral("T%1").arg(r), QStringLiteral("民事起诉状范本%1").arg(r),
            QStringLiteral("1.0"), QStringLiteral("王律师"), QString::number(r % 3 + 1), QString::number(20480 + r),
            date, date, QStringLiteral("常用文书"), QString()};
}

QString tplXml(qint64 rows)
{
    xml::Document doc;
    xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    for (qint64 r = 1; r <= rows; ++r) {
        xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        row.setAttribute(QStringLiteral("index"), QString::number(r));
        const QStringList texts = tplTexts(r);
        for (int c = 0; c < kTplColumns; ++c) {
            xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), QString::fromLatin1(kTplFields[c]));
            col.setAttribute(QStringLiteral("value"), texts.at(c));
        }
    }
    return doc.xml();
}

// A group of 10,000 templates as the template management window lists it: its columns, the kinds'
// captions and the file-type icons (65536 + the file type).
void runTplListCase(const Options &options, Table &table)
{
    PucDataList list;
    list.resize(800, 600);
    if (!list.InitializeList(frmCHLTplMgmt::ColumnDefinition(), QStringLiteral("_guid_")) ||
        !list.LoadColumnConstraintsData(QStringLiteral("tpl_type"), lookupXml(3), QStringLiteral("_type_"),
                                        QStringLiteral("_name_"))) {
        table.add({"template group load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    PucListView *grid = list.DataListControl();
    for (qint32 type = 1; type <= 4; ++type) {
        QPixmap icon(16, 16);
        icon.fill(QColor::fromHsv(type * 60, 200, 220));
        grid->SetIcon(65536 + type, QIcon(icon));
    }
    const qint64 rows = 10000;
    const QString xml = tplXml(rows);
    std::vector<QStringList> texts;
    texts.reserve(std::size_t(rows));
    for (qint64 r = 1; r <= rows; ++r)
        texts.push_back(tplTexts(r));
    const auto load = [&] {
        list.LoadWellFormatData(xml);
        list.UpdateDataListIcon(QStringLiteral("tpl_file_type_icon"), QStringLiteral("tpl_file_type"), 65536);
    };
    load();
    if (list.DataCount() != rows) {
        table.add({"template group load", "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
        return;
    }
    const auto bare = [&] {
        QStandardItemModel model;
        model.setColumnCount(kTplColumns);
        for (const QStringList &row : texts) {
            QList<QStandardItem *> items;
            items.reserve(kTplColumns);
            for (const QString &text : row)
                items.append(new QStandardItem(text));
            model.appendRow(items);
        }
    };
    const PairResult r = runPairs(options.pairs, 1, load, bare);
    table.add({"template group load", "-", rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio,
               0, ""});
}

// The material finder's found rows: the fields "mat.finditemlist" answers, the three kinds in turn.
const char *const kMatFields[] = {"_guid_", "mat_type", "mat_id", "mat_name", "mat_author", "mat_place", "mat_desc", "remark"};
constexpr int kMatColumns = int(std::size(kMatFields));

QStringList matTexts(qint64 r)
{
    static const char *const kinds[] = {"1", "2", "4"};
    return {QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(r, 8, 16, QLatin1Char('0')).toUpper(),
            QString::fromLatin1(kinds[r % 3]), QStringLiteral("B-%1").arg(r), QStringLiteral("中华人民共和国民法典释义（第%1版）").arg(r),
            QStringLiteral("王利明"), QStringLiteral("https://law.example/%1").arg(r), QStringLiteral("合同编与侵权责任编的条文解读"),
            QStringLiteral("备注%1").arg(r % 100)};
}

QString matXml(qint64 rows)
{
    xml::Document doc;
    xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    for (qint64 r = 0; r <= rows; ++r) {
        xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        row.setAttribute(QStringLiteral("index"), QString::number(r));
        const QStringList texts = r == 0 ? QStringList() : matTexts(r);
        for (int c = 0; c < kMatColumns; ++c) {
            xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), QString::fromLatin1(kMatFields[c]));
            col.setAttribute(QStringLiteral("value"), r == 0 ? QStringLiteral("text") : texts.at(c));
        }
    }
    return doc.xml();
}

// The material finder's list as its window sets it up: its columns, the kind icons cut from the
// default skin's strip, the icon column filled after each load.
void runMatFindListCase(const Options &options, Table &table)
{
    PucDataList list;
    list.resize(800, 600);
    list.SetMultipleSelection(true);
    if (!list.InitializeList(frmMatFind::ColumnDefinition(), QStringLiteral("_guid_"))) {
        table.add({"material finder load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    PucListView *grid = list.DataListControl();
    if (PucSkinUtils::AddPictureStrip(grid, QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/mgmt/matmgmticon.png"),
                                      frmMatFind::KindIconIDs()) != 4) {
        table.add({"material finder load", "-", "-", "", "", 0, 0, "the kind icons did not load"});
        return;
    }
    const qint64 rows = 10000;
    const QString xml = matXml(rows);
    std::vector<QStringList> texts;
    texts.reserve(std::size_t(rows));
    for (qint64 r = 1; r <= rows; ++r)
        texts.push_back(matTexts(r));
    const auto load = [&] {
        list.LoadWellFormatData(xml);
        list.UpdateDataListIcon(QStringLiteral("mat_type_icon"), QStringLiteral("mat_type"), 0);
    };
    load();
    if (list.DataCount() != rows) {
        table.add({"material finder load", "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
        return;
    }
    const auto bare = [&] {
        QStandardItemModel model;
        model.setColumnCount(kMatColumns);
        for (const QStringList &row : texts) {
            QList<QStandardItem *> items;
            items.reserve(kMatColumns);
            for (const QString &text : row)
                items.append(new QStandardItem(text));
            model.appendRow(items);
        }
    };
    const PairResult r = runPairs(options.pairs, 1, load, bare);
    table.add({"material finder load", "-", rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio, 0, ""});
}

} // namespace

void runListCases(const Options &options, Table &table)
{
    PucDataList list;
    list.resize(800, 600);
    if (!list.InitializeList(columnDefinition(), QStringLiteral("_guid_"))) {
        table.add({"list load", "-", "-", "", "", 0, 0, list.GetLastError().toStdString()});
        return;
    }
    for (const qint64 rows : {qint64(10000), qint64(100000)}) {
        const QString xml = resultXml(rows);
        std::vector<QStringList> texts;
        texts.reserve(std::size_t(rows));
        for (qint64 r = 1; r <= rows; ++r)
            texts.push_back(rowTexts(r));
        if (!list.LoadData(xml) || list.DataCount() != rows) {
            table.add({"list load", "-", rowsText(rows), "", "", 0, 0, "the list did not load every row"});
            continue;
        }
        const auto bare = [&] {
            QStandardItemModel model;
            model.setColumnCount(kListColumns);
            for (const QStringList &row : texts) {
                QList<QStandardItem *> items;
                items.reserve(kListColumns);
                for (const QString &text : row)
                    items.append(new QStandardItem(text));
                model.appendRow(items);
            }
        };
        const PairResult r = runPairs(rows == 100000 ? options.bigPairs : options.pairs, 1,
                                      [&] { list.LoadData(xml); }, bare);
        table.add({"list load", "-", rowsText(rows), milliseconds(r.system), milliseconds(r.baseline), r.ratio, 0, ""});
    }
    runSmsListCase(options, table);
    runMatFindListCase(options, table);
    runTplListCase(options, table);
    runResultListCases(options, table);
}

} // namespace pelk::bench
