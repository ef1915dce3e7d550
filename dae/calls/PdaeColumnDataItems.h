// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "PdaeColumnDataItem.h"

#include "PelkKeyedList.h"

#include <QtCore/QString>

// One data row: an ordered list of named column values, positions from 1, names compared without
// regard to ASCII case (first match wins; other characters compare exactly, as rows also hold result
// columns the database named; calls refuse column names that are no names when they are read).
// Items are shared: a change through a returned item changes the list. The text form (DataRowXml) is
// a root element ("row") with one element per item ("col") carrying the attributes name, value, type
// (only when not data) and extra (only when not empty).
//
// Errors are thrown to the caller as pelk::Error: unknown positions and keys (5), used keys (457),
// and Parse failures; Save and SaveFile answer false with the reason instead.
class PELK_DAE_EXPORT PdaeColumnDataItems
{
public:
    using const_iterator = pelk::KeyedList<PdaeColumnDataItem>::const_iterator;

    PdaeColumnDataItems();
    ~PdaeColumnDataItems();
    PdaeColumnDataItems(const PdaeColumnDataItems &) = delete;
    PdaeColumnDataItems &operator=(const PdaeColumnDataItems &) = delete;

    // Appends a new item, registered under sKey when that is not empty; a used key adds nothing.
    PdaeColumnDataItemPtr Add(const QString &sName, const QString &sValue = {}, qint32 lDataType = 0,
                              const QString &sExtraValue = {}, const QString &sKey = {});
    // Appends a new item with the four fields of cItem (cItem itself is not stored).
    PdaeColumnDataItemPtr AddItem(const PdaeColumnDataItem &cItem, const QString &sKey = {});

    PdaeColumnDataItemPtr Item(qint32 vntIndexKey) const;
    PdaeColumnDataItemPtr Item(const QString &vntIndexKey) const;

    // First item from nStartIndex on with that name; null when there is none.
    PdaeColumnDataItemPtr GetItemByName(const QString &sName, qint32 nStartIndex = 1) const;
    // Value of the first item with that name; empty when there is none.
    QString GetItemValueByName(const QString &sName) const;
    // Removes every item with that name from the end down to nStartIndex.
    void RemoveItemByName(const QString &sName, qint32 nStartIndex = 1);

    qint32 Count() const;
    void Remove(qint32 vntIndexKey);
    void Remove(const QString &vntIndexKey);
    const_iterator begin() const;
    const_iterator end() const;

    // Removes all items; Tag stays.
    void Reset();

    // Free text for the owner (a call keeps its data block's name here); never written to XML.
    QString Tag() const;
    void SetTag(const QString &value);

    // Replaces the items by copies of cNewItem's items, and Tag by its Tag. Copying a list from
    // itself leaves it empty.
    bool CopyFrom(const PdaeColumnDataItems &cNewItem);

    // Replaces the items by the root's child elements named sColTag that have a non-empty name
    // attribute. Throws on failure, leaving the list empty; true otherwise.
    bool Parse(const QString &sDataRowXml, const QString &sColTag = QStringLiteral("col"));

    // The row as XML text, or written to a file. False on failure, with the reason in sSaveErrMsg
    // when given; sItemsXml is then left unchanged.
    bool Save(QString &sItemsXml, const QString &sRootKey = QStringLiteral("row"),
              const QString &sItemTag = QStringLiteral("col"), QString *sSaveErrMsg = nullptr) const;
    bool SaveFile(const QString &sFilename, const QString &sRootKey = QStringLiteral("row"),
                  const QString &sItemTag = QStringLiteral("col"), QString *sSaveErrMsg = nullptr) const;

private:
    pelk::KeyedList<PdaeColumnDataItem> m_items;
    QString m_tag;
};
