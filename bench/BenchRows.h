// SPDX-License-Identifier: GPL-3.0-or-later
// The rows the list cases load: their texts, the XML they arrive in, and the baseline that fills a bare
// QStandardItemModel with the same strings, already read.
#pragma once

#include "BenchCases.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QStandardItemModel;

namespace pelk::bench {

// How the rows arrive: as the engine answers a query (a header row, index 0, whose columns carry the
// type "text"), with a header row of no columns, numbered without a header, or without numbers.
enum class RowForm { Result, EmptyHeader, Numbered, Plain };

QStringList fieldList(std::initializer_list<const char *> cFields);

// The texts of rows 1 to nRows, row r as fnRow(r) gives it.
std::vector<QStringList> rowTexts(qint64 nRows, const std::function<QStringList(qint64)> &fnRow);

// The rows as data XML written by the XML layer, one "col" a field, in order.
QString rowsXml(const QStringList &cFields, const std::vector<QStringList> &cRows, RowForm eForm);

// The rows' strings appended to the model as items, one row each.
void appendRows(QStandardItemModel &model, const std::vector<QStringList> &cRows);
// The baseline: a bare model of nColumns columns filled with the rows' strings.
void fillBareModel(const std::vector<QStringList> &cRows, int nColumns);

// The system's load against the baseline over the same rows, as one line of the table.
void addLoadLine(Table &table, const std::string &sName, int nPairs, const std::function<void()> &fnLoad,
                 const std::vector<QStringList> &cRows, int nColumns);

} // namespace pelk::bench
