// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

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
class PELK_USER_CTRL_EXPORT PucDataReader
{
public:
    explicit PucDataReader(const QStringList &sFields);

    // Calls onRow once per data row. An empty or blank text has no rows; false for a text that is not
    // well-formed XML, before any row.
    bool Read(const QString &sDataXml, const std::function<void(QList<QString> &values)> &onRow);

private:
    qint32 FieldOf(const QString &sName) const;

    QStringList m_fields;
    // The wanted field of each item position in the row read last; -1 for an item no field wants.
    QList<qint32> m_lastPositions;
};
