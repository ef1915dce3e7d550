// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"

#include <QtCore/QString>

using QcuGeneralItem = PcuGeneralItem;
using QcuGeneralItemPtr = PcuGeneralItemPtr;

// The set-up program's name/value list: PcuGeneralItems with one free text, Tag, in place of root
// tags. Its XML form has no attributes on the root element, and the parser reads only the elements
// of the item tag ("option" by default), never those named as the root's first child.
class QcuGeneralItems
{
public:
    using const_iterator = PcuGeneralItems::const_iterator;

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    QcuGeneralItemPtr Add(const QString &Name, const QString &Value = {}, const QString &TypeString = {},
                          const QString &ExtraValue = {}, const QString &sKey = {});
    QcuGeneralItemPtr AddItem(const QcuGeneralItem &cItem, const QString &sKey = {});
    QcuGeneralItemPtr GetItemByName(const QString &sName) const;
    // "" when no item has the name.
    QString GetItemValueByName(const QString &sName) const;
    bool SetItemValueByName(const QString &sName, const QString &sValue);
    // Every item of the name, compared in upper case.
    void RemoveItemByName(const QString &sName);
    QcuGeneralItemPtr Item(qint32 vntIndexKey) const;
    QcuGeneralItemPtr Item(const QString &vntIndexKey) const;
    qint32 Count() const;
    void Remove(qint32 vntIndexKey);
    void Remove(const QString &vntIndexKey);
    // Tag stays.
    void Reset();

    bool Save(QString &sItemsXml, const QString &sRootKey = QStringLiteral("group"),
              const QString &sItemTag = QStringLiteral("option"), QString *sSaveErrMsg = nullptr) const;
    bool SaveFile(const QString &sFilename, const QString &sRootKey = QStringLiteral("group"),
                  const QString &sItemTag = QStringLiteral("option"), QString *sSaveErrMsg = nullptr) const;
    bool Parse(const QString &sItemsXml, bool bNameAsKey = false, const QString &sItemTag = QStringLiteral("option"),
               QString *sParseErrMsg = nullptr);
    bool ParseFile(const QString &sFilename, bool bNameAsKey = false,
                   const QString &sItemTag = QStringLiteral("option"), QString *sParseErrMsg = nullptr);

    QString Tag() const;
    void SetTag(const QString &sNewValue);
    // Copies of the items (without keys) and the Tag; errors reach the caller.
    bool CopyFrom(const QcuGeneralItems &cNewItem);

    QString GetItemValue(qint32 vtIndexKey) const;
    QString GetItemValue(const QString &vtIndexKey) const;
    bool SetItemValue(qint32 vtIndexKey, const QString &sValue);
    bool SetItemValue(const QString &vtIndexKey, const QString &sValue);

private:
    bool Parsed(bool bParsed);

    PcuGeneralItems m_items;
    QString m_tag;
};
