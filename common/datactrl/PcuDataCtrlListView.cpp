// SPDX-License-Identifier: GPL-3.0-or-later
// List view binding and sorting on a QTreeWidget. The header item keeps, per column, the field name
// (KeyRole) and the type code (TagRole), so that the list carries everything a later fill or sort
// needs; items keep their key and tag in column 0, and each typed cell its sort value (SortRole),
// which is what a sort compares: the texts shown are written once, by the fill, and never rewritten.
#include "PcuDataCtrlHelper.h"

#include "PcuDataCtrlRows.h"
#include "PcuThisUtils.h"

#include "PelkConvert.h"
#include "PelkGuard.h"
#include "PelkNumberFormat.h"
#include "XmlDocument.h"

#include <QtCore/QSet>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::trimSpaces;
using namespace pcu::datactrl;
namespace conv = pelk::conv;

namespace {

const QString noColumnText = QStringLiteral("No column defined for the list view.");

// A null control and a control of another class end in the same error, because qobject_cast
// answers null for both.
QTreeWidget *listView(QWidget *control)
{
    auto *tree = qobject_cast<QTreeWidget *>(control);
    if (tree == nullptr)
        throw internalError(QStringLiteral("ListView object required."));
    return tree;
}

// A snapshot of one header column, taken at the start of an operation; its place in the list is
// the column's index in the tree. An alignment of 0 means the header sets none, and setCell then
// leaves the cell's alignment alone.
struct Column
{
    QString field;
    QString code;
    int alignment = 0;
};

// The columns as the header describes them; none when the header carries no field keys (a
// QTreeWidget's one default column).
QList<Column> columnTable(const QTreeWidget *tree)
{
    const QTreeWidgetItem *header = tree->headerItem();
    const int count = tree->columnCount();
    QList<Column> columns;
    // The test is whether the key is present, not whether it is filled: ListView_InitializeColumns
    // stores a field name for every column, even an empty one, while a default header holds
    // nothing under KeyRole.
    if (count == 0 || !header->data(0, PcuDataCtrlHelper::KeyRole).isValid())
        return columns;
    for (int i = 0; i < count; ++i) {
        columns.append({header->data(i, PcuDataCtrlHelper::KeyRole).toString(),
                        header->data(i, PcuDataCtrlHelper::TagRole).toString(),
                        header->data(i, Qt::TextAlignmentRole).toInt()});
    }
    return columns;
}

// The gate for the operations that need typed columns: they fail here until
// ListView_InitializeColumns has succeeded.
QList<Column> requireColumns(const QTreeWidget *tree)
{
    QList<Column> columns = columnTable(tree);
    if (columns.isEmpty())
        throw internalError(noColumnText);
    return columns;
}

void removeColumns(QTreeWidget *tree)
{
    // A header item without columns leaves the list none.
    tree->setHeaderItem(new QTreeWidgetItem);
}

// The item must already be in the tree. Being current and being selected are separate states in
// Qt, so both are set.
void selectItem(QTreeWidget *tree, QTreeWidgetItem *item, bool ensureVisible)
{
    tree->setCurrentItem(item);
    item->setSelected(true);
    if (ensureVisible)
        tree->scrollToItem(item);
}

// An item without a key gives an empty text, because an invalid variant converts to one.
QString itemKey(const QTreeWidgetItem *item)
{
    return item->data(0, PcuDataCtrlHelper::KeyRole).toString();
}

// The field names a fill looks for in each row, resolved on one sample row; a name that matches no
// column stays as given.
struct Fields
{
    QString key;
    QString tag;
    QStringList columns;
};

// Names are resolved once per fill instead of once per row. The resulting columns list runs
// parallel to the columns passed in, which fillItem relies on when it indexes both with the same
// i. An empty tag name stays empty and tells fillItem to leave tags alone.
Fields resolveFields(const Node &sample, const QString &keyField, const QString &tagField,
                     const QList<Column> &columns)
{
    const auto resolved = [&sample](const QString &name) {
        return resolveField(sample, name, FieldMatch::First).value_or(name);
    };
    Fields fields{resolved(keyField), tagField.isEmpty() ? QString() : resolved(tagField), {}};
    for (const Column &column : columns)
        fields.columns.append(resolved(column.field));
    return fields;
}

// A date as its fields, from the stored forms or any form the converters read.
std::optional<conv::DateTimeFields> readDate(const QString &text)
{
    conv::DateTimeFields fields;
    // A stored form that means "no date" ends the search at once; only text that is not a stored
    // form goes on to the general converter.
    switch (conv::readStoredDate(QStringView(text), fields)) {
    case conv::StoredDate::Date:
        return fields;
    case conv::StoredDate::NoDate:
        return std::nullopt;
    case conv::StoredDate::Other:
        break;
    }
    const std::optional<QDateTime> value = conv::toDateTime(text);
    if (!value)
        return std::nullopt;
    const QDate date = value->date();
    const QTime time = value->time();
    return conv::DateTimeFields{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                time.msec()};
}

QString shortDate(const conv::DateTimeFields &f)
{
    // Fixed widths with leading zeros, so the 5th of March 2024 gives "2024-03-05" whatever the
    // system's locale.
    return QString::asprintf("%04d-%02d-%02d", f.year, f.month, f.day);
}

QString longTime(const conv::DateTimeFields &f)
{
    return QString::asprintf("%02d:%02d:%02d", f.hour, f.minute, f.second);
}

// Compares the date part only. The "dt" format uses it to recognise a value that is really a bare
// time and to show no date for it.
bool isZeroDate(const conv::DateTimeFields &f)
{
    const QDate zero = conv::zeroDate();
    return f.year == zero.year() && f.month == zero.month() && f.day == zero.day();
}

// Milliseconds since midnight: 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
// The result stays below 86400000, so it can be added to a day count without spilling into the
// next day.
double msecOfDay(const conv::DateTimeFields &f)
{
    return ((f.hour * 60.0 + f.minute) * 60.0 + f.second) * 1000.0 + f.msec;
}

// What a cell sorts by: a number for dates, times and numbers, the icon key of an icon column in
// first place, nothing for a blank or for a value that does not convert (the cell then sorts by its
// text) and for text, flag and untyped columns (sorted by their texts as well).
QVariant sortValue(const QString &value, const QString &code, bool firstColumn)
{
    // Only the first column can show an icon, so a "p" column elsewhere has no sort value.
    if (code == u"p")
        return firstColumn && !value.isEmpty() ? QVariant(value) : QVariant();
    // An invalid variant is the mark for "no sort value"; cellSortKey then falls back on the
    // cell's text.
    if (trimSpaces(value).isEmpty() || code.isEmpty() || code == u"s" || code == u"b")
        return {};
    if (code == u"d" || code == u"dt" || code == u"t") {
        const std::optional<conv::DateTimeFields> f = readDate(value);
        if (!f)
            return {};
        // A time column ignores the date part, so equal times on different days sort as equal.
        if (code == u"t")
            return msecOfDay(*f);
        // Whole days weigh 86400000 each, so the date decides first and the time second. Midnight
        // of 1970-01-01, Julian day 2440588, gives 210866803200000, well inside the range in which
        // a double holds every whole number exactly.
        return double(QDate(f->year, f->month, f->day).toJulianDay()) * 86400000.0 + msecOfDay(*f);
    }
    // Reached by integer columns and by those whose code is a number format.
    const std::optional<double> number = conv::toNumber(value);
    return number ? QVariant(*number) : QVariant();
}

// Text and sort value are written together so that they cannot drift apart. When an existing item
// is updated to a blank value, the invalid variant replaces the old sort value; without that the
// cell would go on sorting by its former number.
void setCell(QTreeWidgetItem *item, int column, const QString &value, const Column &def)
{
    item->setText(column, PcuDataCtrlHelper::ListView_FormatColumnData(value, def.code));
    item->setData(column, PcuDataCtrlHelper::SortRole, sortValue(value, def.code, column == 0));
    if (def.alignment != 0)
        item->setData(column, Qt::TextAlignmentRole, def.alignment);
}

// Writes one row into one item. takeKey(key) is asked before a non-empty key is written and throws
// when another item holds it. What was written before a failure stays.
void fillItem(QTreeWidget *tree, QTreeWidgetItem *item, const Node &row, const Fields &fields,
              const QList<Column> &columns, const std::function<void(const QString &)> &takeKey)
{
    // A row without the key field leaves the item's key untouched, which matters when an existing
    // item is updated.
    const Node keyCol = findCol(row, fields.key);
    if (!keyCol.isNull()) {
        const QString key = PcuDataCtrlHelper::GenerateKeyFromIDString(
            trimSpaces(keyCol.attribute(QStringLiteral("value"))));
        // The check comes before the write, so a refused key never reaches the item. Empty keys
        // are not checked, which lets several keyless items stand in one list.
        if (!key.isEmpty())
            takeKey(key);
        item->setData(0, PcuDataCtrlHelper::KeyRole, key);
    }
    for (int i = 0; i < columns.size(); ++i) {
        // For columns after the first, a missing field counts as an empty value: the cell gets the
        // text " " and loses its sort value.
        const Node col = findCol(row, fields.columns.at(i));
        // A row without the first column's field leaves the item's text and icon as they were.
        if (i == 0 && col.isNull())
            continue;
        const QString value = trimSpaces(col.isNull() ? QString() : col.attribute(QStringLiteral("value")));
        if (i == 0 && columns.at(0).code == u"p" && !value.isEmpty()) {
            // The key is kept beside the icon because the icon alone does not tell which image it
            // came from.
            item->setData(0, PcuDataCtrlHelper::ImageKeyRole, value);
            item->setIcon(0, controlImage(tree, value));
        }
        setCell(item, i, value, columns.at(i));
    }
    // The tag is stored as written in the XML, untrimmed, unlike the key and the cell values. A
    // row without the tag field keeps the item's earlier tag.
    if (!fields.tag.isEmpty()) {
        const Node tagCol = findCol(row, fields.tag);
        if (!tagCol.isNull())
            item->setData(0, PcuDataCtrlHelper::TagRole, tagCol.attribute(QStringLiteral("value")));
    }
}

// The row of a single-item text: its first "row" element.
Node itemRow(Document &doc, const QString &sDataItemXml)
{
    // The document belongs to the caller, and both callers keep it for as long as they read the
    // returned row.
    if (!doc.loadXml(sDataItemXml))
        throw internalError(QStringLiteral("Faield to load data item xml."));
    // The search takes the first "row" at any depth, so the text needs no "data" element around
    // it; further rows are ignored.
    const Node row = doc.selectSingleNode(QStringLiteral("//row"));
    if (row.isNull())
        throw internalError(QStringLiteral("No data element found."));
    return row;
}

// Refuses a key that an item other than self holds.
std::function<void(const QString &)> keyCheck(const QTreeWidget *tree, const QTreeWidgetItem *self)
{
    // With a null self every item counts, as for an item about to be added. An update passes the
    // item itself, so that it may keep its own key. The function holds plain pointers and is meant
    // to be used up within the calling operation.
    return [tree, self](const QString &key) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *other = tree->topLevelItem(i);
            if (other != self && sameKey(itemKey(other), key))
                throw duplicateKeyError();
        }
    };
}

QTreeWidgetItem *cellItem(const QTreeWidget *tree, qint32 nRow, qint32 nCol)
{
    // Positions that are too large are tested before those below 1, so row 9 with column 0 in a
    // three-row list reports the invalid position, not the index error. Both tests must pass
    // before the position is turned into an index from 0.
    if (nRow > tree->topLevelItemCount() || nCol > tree->columnCount())
        throw internalError(QStringLiteral("Invalid Row/Col specified."));
    if (nRow < 1 || nCol < 1)
        throw indexOutOfBoundsError();
    return tree->topLevelItem(nRow - 1);
}

// The order of two cells: blanks first, then numbers by value, then texts without regard to case.
struct SortKey
{
    // 0 for a blank cell, 1 for a number, 2 for a text. Only the member that belongs to the rank
    // carries a value; the other keeps its default.
    int rank = 0;
    double number = 0;
    QString text;
};

SortKey cellSortKey(const QTreeWidgetItem *item, int column)
{
    // The type of the stored variant decides the rank: a double comes from dates, times and
    // numbers, a string from an icon column.
    const QVariant value = item->data(column, PcuDataCtrlHelper::SortRole);
    if (value.typeId() == QMetaType::Double)
        return {1, value.toDouble(), {}};
    if (value.typeId() == QMetaType::QString)
        return {2, 0, value.toString()};
    // No sort value, so the shown text counts. A number or date that did not convert is shown by
    // the fill as " " and therefore ranks with the blanks, while a text set through
    // ListView_SetRowColumnData ranks as text.
    const QString text = item->text(column);
    if (trimSpaces(text).isEmpty())
        return {};
    return {2, 0, text};
}

// A strict order, as std::stable_sort requires: two blanks have equal empty texts and neither is
// less. Ranks come first, so any number stands before any text: blank, 9, 10, "abc".
bool lessThan(const SortKey &a, const SortKey &b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.rank == 1)
        return a.number < b.number;
    return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
}

} // namespace

bool PcuDataCtrlHelper::ListView_LoadData(QWidget *cListViewCtrl, const QString &sKeyFieldName,
                                          const QVariant &vtSelectedItem, const QString &sTagFieldName)
{
    return pelk::guard(m_err, [&] {
        // Everything that can fail for the control or its header happens before the clear below,
        // so a control without columns keeps its items.
        QTreeWidget *tree = listView(cListViewCtrl);
        const QList<Column> columns = requireColumns(tree);
        const Fields fields = resolveFields(sampleRow(m_doc), sKeyFieldName, sTagFieldName, columns);
        tree->clear();
        // Unsorted again; the column and order sorted last stay for the next sort.
        tree->header()->setSortIndicatorShown(false);

        // The new items are not in the tree until the end, so a set of the keys met so far stands
        // in for the scan that keyCheck makes. It also spares comparing each row with all earlier
        // ones.
        QSet<QString> keys;
        const auto takeKey = [&keys](const QString &key) {
            const QString index = keyIndex(key);
            if (keys.contains(index))
                throw duplicateKeyError();
            keys.insert(index);
        };
        // The list owns nothing here: the finished items are handed to the tree on both ways out,
        // after the loop and in the handler, and that is also what keeps them from leaking.
        QList<QTreeWidgetItem *> items;
        try {
            for (const Node &row : dataRows(m_doc)) {
                // Owned by the smart pointer until it is complete; if fillItem throws, the
                // half-written item is destroyed and never shown.
                auto item = std::make_unique<QTreeWidgetItem>();
                fillItem(tree, item.get(), row, fields, columns, takeKey);
                items.append(item.release());
            }
        } catch (...) {
            // The rows before the failing one stay in the list.
            tree->addTopLevelItems(items);
            // Passed on so that pelk::guard records the error; nothing is selected in this case.
            throw;
        }
        tree->addTopLevelItems(items);
        if (items.isEmpty())
            return;

        QTreeWidgetItem *chosen = nullptr;
        // Positions count from 1: with three rows, 2 picks items.at(1), while 0 or 4 picks nothing
        // here and falls to the first row below.
        if (const std::optional<qint32> position = variantPosition(vtSelectedItem)) {
            if (*position >= 1 && *position <= items.size())
                chosen = items.at(*position - 1);
        } else if (vtSelectedItem.typeId() == QMetaType::QString) {
            // The text is compared as a complete item key, including its leading "K": "K12" finds
            // the record 12, "12" does not.
            const QString key = vtSelectedItem.toString();
            const auto found = std::find_if(items.cbegin(), items.cend(),
                                            [&key](const QTreeWidgetItem *item) { return sameKey(itemKey(item), key); });
            // An empty key is ruled out so that it cannot pick an item that has no key.
            if (!key.isEmpty() && found != items.cend())
                chosen = *found;
        }
        // When the wish is absent or matches nothing, the first row is selected, so a filled list
        // ends up with a selection.
        selectItem(tree, chosen != nullptr ? chosen : items.first(), true);
    });
}

bool PcuDataCtrlHelper::ListView_InitializeColumns(QWidget *cListViewCtrl, const QString &sColsSpec)
{
    m_err.Clear();
    // The cast stands outside the try block because the handler needs to know whether there is a
    // list to strip of its columns.
    auto *tree = qobject_cast<QTreeWidget *>(cListViewCtrl);
    try {
        if (tree == nullptr)
            throw internalError(QStringLiteral("ListView object required."));
        // The old columns go before the specification is read, so a bad one never leaves the list
        // with its former layout.
        removeColumns(tree);
        Document columns;
        if (!columns.loadXml(sColsSpec))
            throw internalError(QStringLiteral("Invalid column spec xml."));

        auto header = std::make_unique<QTreeWidgetItem>();
        // Widths are collected first and applied last, since the tree has no such columns until
        // the new header is installed.
        QList<int> widths;
        QSet<QString> fieldKeys;
        for (const Node &col : pelk::xml::namedItems(columns.documentElement(), QStringLiteral("col"))) {
            const QString field = trimSpaces(col.attribute(QStringLiteral("field")));
            const QString type = trimSpaces(col.attribute(QStringLiteral("type"))).toLower();
            const QString align = trimSpaces(col.attribute(QStringLiteral("align"))).toLower();
            // Stays empty for an unknown type and for a double without a format; such a column
            // shows its values unchanged and sorts by text. For a double, the format itself is the
            // code.
            QString code;
            if (type == u"icon")
                code = QStringLiteral("p");
            else if (type == u"boolean" || type == u"bool")
                code = QStringLiteral("b");
            else if (type == u"date")
                code = QStringLiteral("d");
            else if (type == u"time")
                code = QStringLiteral("t");
            else if (type == u"datetime")
                code = QStringLiteral("dt");
            else if (type == u"integer")
                code = QStringLiteral("i");
            else if (type == u"double")
                code = trimSpaces(col.attribute(QStringLiteral("format"))).toLower();
            else if (type == u"text")
                code = QStringLiteral("s");
            // Field names are the columns' keys, and the list refuses a key twice.
            if (!field.isEmpty()) {
                // Columns without a field skip this check, so a specification may hold several of
                // them.
                if (fieldKeys.contains(keyIndex(field)))
                    throw duplicateKeyError();
                fieldKeys.insert(keyIndex(field));
            }
            // One width is added per column, so the number collected so far is the index of the
            // column being built.
            const int i = int(widths.size());
            header->setText(i, col.attribute(QStringLiteral("name")));
            // Stored even when empty: its presence is what columnTable takes as the sign of an
            // initialized header.
            header->setData(i, KeyRole, field);
            header->setData(i, TagRole, code);
            // Any value other than "center" or "right", including none, means left. None of the
            // three results is 0, so cells filled under this header always receive an alignment.
            const int alignment = align == u"center" ? int(Qt::AlignHCenter | Qt::AlignVCenter)
                : align == u"right"                  ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                     : int(Qt::AlignLeft | Qt::AlignVCenter);
            header->setData(i, Qt::TextAlignmentRole, alignment);
            // A negative width counts as 0, so -20 becomes 0.
            widths.append(std::max(0, ThisUtils::StrToLong(trimSpaces(col.attribute(QStringLiteral("width"))), 15)));
        }
        // From here the tree owns the header item and has its columns.
        tree->setHeaderItem(header.release());
        for (int i = 0; i < widths.size(); ++i)
            tree->setColumnWidth(i, widths.at(i));
        // Not sorted yet: the first sort of any column is ascending.
        tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
        return true;
    } catch (...) {
        // The error goes to the message box only. m_err stays cleared, so the false result is all
        // the caller can test.
        const pelk::Error error = pelk::Error::current();
        pcu::ThisUtils::ShowErrorMsg(error.description(), pcu::ProductName());
        // Covers a failure part of the way through: the list ends without columns, and later fills
        // refuse it until a valid specification is loaded.
        if (tree != nullptr)
            removeColumns(tree);
        return false;
    }
}

qint32 PcuDataCtrlHelper::ListView_AddItem(QWidget *cListViewCtrl, const QString &sDataItemXml,
                                           const QString &sKeyFieldName, bool bSelectIt, const QString &sTagFieldName)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        QTreeWidget *tree = listView(cListViewCtrl);
        const QList<Column> columns = requireColumns(tree);
        Document doc;
        const Node row = itemRow(doc, sDataItemXml);
        // The new row serves as its own sample, so names are matched against the fields it really
        // has, not against the loaded data document.
        const Fields fields = resolveFields(row, sKeyFieldName, sTagFieldName, columns);
        // The item is filled outside the tree; if its key is already taken, it is destroyed and
        // the list is unchanged.
        auto item = std::make_unique<QTreeWidgetItem>();
        fillItem(tree, item.get(), row, fields, columns, keyCheck(tree, nullptr));
        // Ownership passes to the tree with the call that follows.
        QTreeWidgetItem *added = item.release();
        tree->addTopLevelItem(added);
        if (bSelectIt)
            selectItem(tree, added, false);
        return qint32(tree->indexOfTopLevelItem(added) + 1);
    });
}

qint32 PcuDataCtrlHelper::ListView_UpdateItem(QWidget *cListViewCtrl, const QString &sDataID,
                                              const QString &sDataItemXml, const QString &sKeyFieldName,
                                              bool bSelectIt, const QString &sTagFieldName)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        QTreeWidget *tree = listView(cListViewCtrl);
        const QList<Column> columns = requireColumns(tree);
        Document doc;
        const Node row = itemRow(doc, sDataItemXml);
        const Fields fields = resolveFields(row, sKeyFieldName, sTagFieldName, columns);
        // sDataID finds the item, while the key written comes from the row. If the two differ, the
        // item is re-keyed, provided that no other item holds the new key.
        const QString key = GenerateKeyFromIDString(sDataID);
        QTreeWidgetItem *item = nullptr;
        // An empty identifier gives an empty key and skips the search, so it ends as "not found"
        // and never hits a keyless item.
        for (int i = 0; i < tree->topLevelItemCount() && item == nullptr && !key.isEmpty(); ++i) {
            if (sameKey(itemKey(tree->topLevelItem(i)), key))
                item = tree->topLevelItem(i);
        }
        if (item == nullptr)
            throw elementNotFoundError();
        // The item is rewritten in place and keeps its position; fields for its key, tag or first
        // column that the row lacks keep their old values.
        fillItem(tree, item, row, fields, columns, keyCheck(tree, item));
        if (bSelectIt)
            selectItem(tree, item, false);
        return qint32(tree->indexOfTopLevelItem(item) + 1);
    });
}

QString PcuDataCtrlHelper::ListView_FormatColumnData(const QString &sRawData, const QString &sFmtStr)
{
    // Together with the last line this ensures that the result is never empty: a blank cell holds
    // one space.
    if (sRawData.isEmpty())
        return QStringLiteral(" ");
    QString text;
    if (sFmtStr == u"p") {
        // An icon column shows its image, no text.
    } else if (sFmtStr == u"b") {
        // A value that converts to 0 shows "N" and any other number "Y"; text that is no number is
        // shown trimmed.
        const std::optional<double> number = conv::toNumber(sRawData);
        text = number ? (*number != 0 ? QStringLiteral("Y") : QStringLiteral("N")) : trimSpaces(sRawData);
    } else if (sFmtStr == u"s") {
        text = sRawData;
    } else if (sFmtStr == u"i") {
        const std::optional<double> number = conv::toNumber(sRawData);
        // A number that toInt32 refuses leaves the text empty and so ends as " ".
        const std::optional<qint32> whole = number ? conv::toInt32(*number) : std::nullopt;
        if (whole)
            text = QString::number(*whole);
    } else if (sFmtStr == u"d" || sFmtStr == u"t" || sFmtStr == u"dt") {
        // For "dt", a zero date shows the time alone and midnight shows the date alone: 2024-03-05
        // 00:00:00 gives "2024-03-05", the same day at 14:30 gives "2024-03-05 14:30:00".
        // Milliseconds are not shown, though they count in the sort value.
        if (const std::optional<conv::DateTimeFields> f = readDate(sRawData)) {
            if (sFmtStr == u"d")
                text = shortDate(*f);
            else if (sFmtStr == u"t" || isZeroDate(*f))
                text = longTime(*f);
            else if (f->hour == 0 && f->minute == 0 && f->second == 0)
                text = shortDate(*f);
            else
                text = shortDate(*f) + u' ' + longTime(*f);
        }
    } else if (sFmtStr.isEmpty()) {
        text = sRawData;
    } else if (const std::optional<double> number = conv::toNumber(sRawData)) {
        // Any code not handled above is taken as a number format; a value that is no number gives
        // " ".
        text = pelk::NumberFormat(sFmtStr).format(*number);
    }
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

void PcuDataCtrlHelper::ListView_SortData(QWidget *cListViewCtrl, qint32 nColIndex)
{
    // Runs outside pelk::guard, so this error reaches the caller as an exception and m_err is not
    // touched.
    QTreeWidget *tree = listView(cListViewCtrl);
    // A column out of range is ignored without an error and leaves the order and the indicator as
    // they are.
    if (nColIndex < 1 || nColIndex > tree->columnCount())
        return;
    const int column = nColIndex - 1;
    QHeaderView *header = tree->header();
    Qt::SortOrder order = Qt::AscendingOrder;
    // The header's sort indicator is the only memory of the last sort. Sorting column 2 three
    // times gives ascending, descending, ascending; another column in between starts at ascending
    // again.
    if (header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    header->setSortIndicator(column, order);
    header->setSortIndicatorShown(true);

    // Current item and selection must be read before the items are taken out, which loses both.
    QTreeWidgetItem *current = tree->currentItem();
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    std::vector<std::pair<SortKey, QTreeWidgetItem *>> keyed;
    // The items now belong to no tree until addTopLevelItems below. Each sort key is built once
    // here, not anew in every comparison.
    for (QTreeWidgetItem *item : tree->invisibleRootItem()->takeChildren())
        keyed.emplace_back(cellSortKey(item, column), item);
    // Descending swaps the arguments instead of reversing the result, so equal cells keep their
    // former order both ways. Sorting by a minor column and then by a major one therefore orders
    // by both. Blanks come first in ascending order and last in descending order.
    std::stable_sort(keyed.begin(), keyed.end(), [order](const auto &a, const auto &b) {
        return order == Qt::AscendingOrder ? lessThan(a.first, b.first) : lessThan(b.first, a.first);
    });
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(keyed.size()));
    for (const auto &entry : keyed)
        items.append(entry.second);
    tree->addTopLevelItems(items);
    // Taking the items out dropped the selection; it comes back as it was.
    if (current != nullptr)
        tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
}

bool PcuDataCtrlHelper::ListView_SelectItemByIDString(QWidget *cListViewCtrl, const QString &sIDString,
                                                      bool bEnsureVisible)
{
    return pelk::guard(m_err, [&] {
        QTreeWidget *tree = listView(cListViewCtrl);
        const QString key = GenerateKeyFromIDString(sIDString);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            if (sameKey(itemKey(item), key)) {
                selectItem(tree, item, bEnsureVisible);
                return;
            }
        }
        // Reached only when no item matched, since a match returns from within the loop.
        throw internalError(QStringLiteral("Specified item can't be found."));
    });
}

bool PcuDataCtrlHelper::ListView_GetSelectedItemIDString(QWidget *cListViewCtrl, QString &sIDString)
{
    // Cleared ahead of the guarded part, so the caller gets an empty text on any failure.
    sIDString.clear();
    return pelk::guard(m_err, [&] {
        const QTreeWidgetItem *item = selectedTreeItem(listView(cListViewCtrl));
        if (item == nullptr)
            throw internalError(QStringLiteral("No item selected."));
        // A selected item without a key gives an empty identifier, yet the call succeeds; only a
        // missing selection is an error.
        sIDString = GetIDStringFromKey(itemKey(item));
    });
}

bool PcuDataCtrlHelper::ListView_GetSelectedItemTag(QWidget *cListViewCtrl, QString &sTag)
{
    sTag.clear();
    return pelk::guard(m_err, [&] {
        const QTreeWidgetItem *item = selectedTreeItem(listView(cListViewCtrl));
        if (item == nullptr)
            throw internalError(QStringLiteral("No item selected."));
        // An item that never received a tag gives an empty text without an error.
        sTag = item->data(0, TagRole).toString();
    });
}

bool PcuDataCtrlHelper::ListView_GetRowColumnData(QWidget *cListViewCtrl, qint32 nRow, qint32 nCol, QString &sData)
{
    sData.clear();
    // Returns the text as shown, not the raw value: a cell that the fill left blank gives " ", so
    // test for blanks after trimming.
    return pelk::guard(m_err, [&] { sData = cellItem(listView(cListViewCtrl), nRow, nCol)->text(nCol - 1); });
}

bool PcuDataCtrlHelper::ListView_SetRowColumnData(QWidget *cListViewCtrl, qint32 nRow, qint32 nCol,
                                                  const QVariant &sData, const QVariant &nForeColor)
{
    return pelk::guard(m_err, [&] {
        QTreeWidget *tree = listView(cListViewCtrl);
        QTreeWidgetItem *item = cellItem(tree, nRow, nCol);
        const int column = nCol - 1;
        // The text is shown exactly as given, without the formatting a fill applies; only the sort
        // value is derived from it by the column's type code.
        if (sData.isValid()) {
            const QString text = sData.toString();
            const QString code = tree->headerItem()->data(column, TagRole).toString();
            item->setText(column, text);
            // An icon column sorts by the item's image, whatever its text.
            if (!(column == 0 && code == u"p"))
                item->setData(column, SortRole, sortValue(text, code, column == 0));
        }
        if (nForeColor.isValid()) {
            bool ok = false;
            // Bytes from lowest to highest are red, green and blue: 255 is pure red and 16711680
            // (0xFF0000) pure blue. Bits above the third byte are ignored.
            const qint64 colour = nForeColor.toLongLong(&ok);
            if (!ok)
                throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"), pcu::ProductName());
            item->setForeground(column, QBrush(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF),
                                                      int((colour >> 16) & 0xFF))));
        }
    });
}

bool PcuDataCtrlHelper::ListView_SetRowColumnForeColor(QWidget *cListViewCtrl, qint32 nRow, qint32 nCol,
                                                       const QVariant &nForeColor)
{
    // The invalid variant for the text leaves both the cell's text and its sort value as they are.
    return ListView_SetRowColumnData(cListViewCtrl, nRow, nCol, QVariant(), nForeColor);
}

qint32 PcuDataCtrlHelper::ListView_GetColumnIndex(QWidget *cListViewCtrl, const QString &sColKey)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        const QList<Column> columns = requireColumns(listView(cListViewCtrl));
        // Trimmed because ListView_InitializeColumns trims the field names it stores.
        const QString wanted = trimSpaces(sColKey);
        for (int i = 0; i < columns.size(); ++i) {
            if (sameKey(columns.at(i).field, wanted))
                return qint32(i + 1);
        }
        // An unknown field answers -1 without recording an error, whereas a list without columns
        // answers -1 with one; GetLastError tells them apart.
        return qint32(-1);
    });
}
