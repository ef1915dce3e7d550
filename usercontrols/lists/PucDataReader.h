// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

// Rows as a reader gave them: each the values of the fields, in their order (empty where a row lacks
// a field).
struct PucDataRows
{
    QStringList fields;
    std::vector<QList<QString>> rows;
};

// Reads the rows of data XML by field name, as the lists load them: the "row" elements of every "data"
// element that is the first "data" child of its parent (a lone "data" element, a query result, the first
// block of a "dataset"), in document order, leaving out rows whose "index" is "0" (header rows). The
// items of a row are its children named as its first child ("col"), each with a non-empty "name"; names
// and values lose their surrounding spaces, names match without regard to ASCII case, and the first item
// of a name wins. Every row comes out as the values of the wanted fields, in their order; a field the row
// lacks is empty.
//
// Rows of one result list their fields in one order, so each row is first matched by the positions the
// row before it had; a row in another order falls back to the names and is read just as right.
//
// The text is read as a stream, never built into a document: a list of thousands of rows costs its
// rows, not a tree of every attribute. Blank text counts as no node, as the document reader drops it.
class PELK_USER_CTRL_EXPORT PucDataReader
{
public:
    explicit PucDataReader(const QStringList &sFields);

    // Calls onRow once per data row. An empty or blank text has no rows; false for a text that is not
    // well-formed XML (or declares entities), before any row.
    bool Read(const QString &sDataXml, const std::function<void(QList<QString> &values)> &onRow);
    // Every block of a dataset (each "data" element outside rows, at any depth, the first of its
    // siblings or not) in one pass, keyed by BlockKey of its "guid"; a later block of the same key
    // stands in place of an earlier one. False, with cBlocks empty, as Read fails.
    bool ReadBlocks(const QString &sDatasetXml, QHash<QString, PucDataRows> &cBlocks);
    // Every item of every row of the text's blocks, as Read takes them: cRows.fields the names in the
    // order the rows first give them (the reader's own fields first), each row's values in that order,
    // empty where a row lacks a field. bFoundData tells whether the text holds a block at all. False,
    // with cRows untouched, as Read fails.
    bool ReadAll(const QString &sDataXml, PucDataRows &cRows, bool *bFoundData = nullptr);
    // The key ReadBlocks files a block under: its guid without surrounding spaces, in lower case.
    static QString BlockKey(const QString &sGuid);

private:
    // The field of a name; with m_addFields a name no field has becomes the next field.
    qint32 FieldOf(QStringView sName);
    // bEveryBlock: every data element outside rows is a block, not only the first of its siblings.
    // onBlock is told each block before its rows, empty blocks too.
    bool Stream(const QString &sXml, bool bEveryBlock,
                const std::function<void(const QString &sGuid, QList<QString> &values)> &onRow,
                const std::function<void(const QString &sGuid)> &onBlock = {});

    QStringList m_fields;
    bool m_addFields = false;
    // The wanted field of each item position in the row read last; -1 for an item no field wants.
    QList<qint32> m_lastPositions;
};
