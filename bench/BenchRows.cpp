// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchRows.h"

#include "XmlDocument.h"

#include <QtGui/QStandardItemModel>

namespace pelk::bench {

QStringList fieldList(std::initializer_list<const char *> cFields)
{
    QStringList fields;
    fields.reserve(qsizetype(cFields.size()));
    for (const char *field : cFields)
        fields.append(QString::fromLatin1(field));
    return fields;
}

// Row numbers passed to fnRow start at 1, so row r lands at position r - 1. nRows must not be
// negative: the cast would turn it into a huge size to reserve.
std::vector<QStringList> rowTexts(qint64 nRows, const std::function<QStringList(qint64)> &fnRow)
{
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(nRows));
    for (qint64 r = 1; r <= nRows; ++r)
        rows.push_back(fnRow(r));
    return rows;
}

// Result writes a guid and a header row with a "text" column per field, EmptyHeader a header
// without columns, and Plain neither header nor indexes. Each row needs at least as many texts as
// there are fields; further texts are left out.
QString rowsXml(const QStringList &cFields, const std::vector<QStringList> &cRows, RowForm eForm)
{
    xml::Document doc;
    xml::Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    const auto addCols = [&](xml::Node &row, const auto &valueOf) {
        for (qsizetype c = 0; c < cFields.size(); ++c) {
            xml::Node col = row.appendChild(doc.createElement(QStringLiteral("col")));
            col.setAttribute(QStringLiteral("name"), cFields.at(c));
            col.setAttribute(QStringLiteral("value"), valueOf(c));
        }
    };
    if (eForm == RowForm::Result)
        data.setAttribute(QStringLiteral("guid"), QStringLiteral("bench"));
    if (eForm == RowForm::Result || eForm == RowForm::EmptyHeader) {
        xml::Node header = data.appendChild(doc.createElement(QStringLiteral("row")));
        header.setAttribute(QStringLiteral("index"), QStringLiteral("0"));
        if (eForm == RowForm::Result)
            addCols(header, [](qsizetype) { return QStringLiteral("text"); });
    }
    // The header has index 0, so data rows are numbered from 1, as checkResult expects.
    qint64 index = 0;
    for (const QStringList &texts : cRows) {
        xml::Node row = data.appendChild(doc.createElement(QStringLiteral("row")));
        ++index;
        if (eForm != RowForm::Plain)
            row.setAttribute(QStringLiteral("index"), QString::number(index));
        addCols(row, [&](qsizetype c) { return texts.at(c); });
    }
    return doc.xml();
}

void appendRows(QStandardItemModel &model, const std::vector<QStringList> &cRows)
{
    for (const QStringList &row : cRows) {
        QList<QStandardItem *> items;
        items.reserve(row.size());
        for (const QString &text : row)
            items.append(new QStandardItem(text));
        // The model takes ownership of the items and deletes them with itself.
        model.appendRow(items);
    }
}

// The model is local, so a timed call covers building it, filling it and destroying all its items.
void fillBareModel(const std::vector<QStringList> &cRows, int nColumns)
{
    QStandardItemModel model;
    model.setColumnCount(nColumns);
    appendRows(model, cRows);
}

// fnLoad runs once per sample, after one warm-up, and should load the same cRows for the ratio to
// mean anything. The target of 0 leaves the line out of the pass or fail result.
void addLoadLine(Table &table, const std::string &sName, int nPairs, const std::function<void()> &fnLoad,
                 const std::vector<QStringList> &cRows, int nColumns)
{
    const PairResult r = runPairs(nPairs, 1, fnLoad, [&] { fillBareModel(cRows, nColumns); });
    table.add({sName, "-", rowsText(qint64(cRows.size())), milliseconds(r.system), milliseconds(r.baseline), r.ratio,
               0, ""});
}

} // namespace pelk::bench
