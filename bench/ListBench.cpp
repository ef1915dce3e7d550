// SPDX-License-Identifier: GPL-3.0-or-later
// The data list loading result XML, against the least a Qt list does with the same rows: filling a bare
// QStandardItemModel with their strings, already read.
#include "BenchCases.h"

#include "PucDataList.h"

#include "XmlDocument.h"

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
}

} // namespace pelk::bench
