// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkError.h"
#include "XmlNode.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the helper's control operations share: the data rows, field names, cell values and row
// filters of a data document, and the errors the controls give. Rows are always compared in code:
// no value of a caller or of the data goes into an XPath expression.
namespace pcu::datactrl {

using pelk::xml::Node;

// An error of the helper itself (number -1).
pelk::Error internalError(const QString &description);
// The errors of the controls' item collections.
pelk::Error duplicateKeyError();
pelk::Error elementNotFoundError();
pelk::Error indexOutOfBoundsError();

// The rows of every "data" element that is the first "data" child of its parent, in document order;
// header rows (index "0") left out.
QList<Node> dataRows(const Node &doc);
// The first row of the first such "data" element, a header row too; null when there is none.
Node sampleRow(const Node &doc);

// Which column a field name means: the trimmed name compared without regard to ASCII case with the
// trimmed names of the sample row's columns (empty names never match). The first or the last match
// gives its trimmed name; nothing when none matches.
enum class FieldMatch { First, Last };
std::optional<QString> resolveField(const Node &sample, const QString &fieldName, FieldMatch match);

// The first "col" child of the row whose "name" equals the name exactly; null for an empty name.
Node findCol(const Node &row, const QString &name);
// A column's "value", else its first text; empty for a null column.
QString valueOrText(const Node &col);

// A row filter's comparison, with XPath 1.0's meaning: "=" and "!=" compare texts, the others
// numbers (a text that is no XPath number compares false).
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
// The operator written with blanks around it or not; throws for any other text.
CompareOp parseOperator(const QString &op);
bool compareValue(const QString &value, CompareOp op, const QString &operand);
// The row has a "col" named colName (exactly) carrying a "value" that compares true.
bool rowMatches(const Node &row, const QString &colName, CompareOp op, const QString &operand);

// The data rows a load reads: all of them, or those passing the filter when its field resolved.
QList<Node> filteredRows(const Node &doc, const std::optional<QString> &filterField, const QString &filterValue,
                         const QString &filterOperator);

// The position from 1 that a variant names when it holds a number; nothing for text and for none.
std::optional<qint32> variantPosition(const QVariant &value);
// Item keys compare without regard to ASCII case; the form a key is indexed under.
QString keyIndex(const QString &key);
bool sameKey(const QString &a, const QString &b);
// The item a list or tree holds as its selected one: the current item when selected, else the first
// selected one; nullptr for none.
QTreeWidgetItem *selectedTreeItem(const QTreeWidget *tree);
// The control's image of that key (dynamic property "ImageList"); a null icon when it has none.
QIcon controlImage(const QWidget *control, const QString &imageKey);

} // namespace pcu::datactrl
