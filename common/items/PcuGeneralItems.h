// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuGeneralItem.h"

#include "PelkKeyedList.h"

#include <QtCore/QString>

#include <optional>

namespace pelk::xml {
class Document;
class Node;
}

// The ordered name/value list that carries parameter sets, option groups, command arguments and
// search conditions between the deliverables, with a second small list of root tags that become the
// root element's attributes in the XML form:
//   <group tag="v"><option name="n" value="v" type="t" extra="x"/>...</group>
// Positions count from 1. Look-ups by name ignore ASCII case only and take the first match.
//
// The list has no error holder: Item, Remove, RemoveRootTag, Add, AddItem, SetItemValueByNameAdd and
// CopyFrom let pelk::Error reach the caller (5 for an unknown position or key, 457 for a used key);
// Save, SaveFile, Parse and ParseFile answer false and put the description into their out text.
class PELK_COMMON_UTILITY_EXPORT PcuGeneralItems
{
public:
    using const_iterator = pelk::KeyedList<PcuGeneralItem>::const_iterator;

    PcuGeneralItems();
    ~PcuGeneralItems();
    // A list is passed by reference; CopyFrom copies one.
    PcuGeneralItems(const PcuGeneralItems &) = delete;
    PcuGeneralItems &operator=(const PcuGeneralItems &) = delete;

    // The items in list order.
    const_iterator begin() const;
    const_iterator end() const;

    qint32 Count() const;
    PcuGeneralItemPtr Item(qint32 vntIndexKey) const;
    PcuGeneralItemPtr Item(const QString &vntIndexKey) const;
    qint32 RootTagCount() const;
    // nullptr when there is no such root tag.
    PcuGeneralItemPtr RootTagItem(qint32 vntIndexKey) const;
    PcuGeneralItemPtr RootTagItem(const QString &vntIndexKey) const;
    void Remove(qint32 vntIndexKey);
    void Remove(const QString &vntIndexKey);

    // Appends a new item, registered under sKey when that is not empty; returns it.
    PcuGeneralItemPtr Add(const QString &Name, const QString &Value = {}, const QString &TypeString = {},
                          const QString &ExtraValue = {}, const QString &sKey = {});
    // Appends a copy of cItem's four fields.
    PcuGeneralItemPtr AddItem(const PcuGeneralItem &cItem, const QString &sKey = {});

    // The first item of that name; nullptr when there is none.
    PcuGeneralItemPtr GetItemByName(const QString &sName) const;
    QString GetItemValueByName(const QString &sName, const QString &sDefault = {}) const;
    // False when there is no item of that name; nothing is added.
    bool SetItemValueByName(const QString &sName, const QString &sValue);
    // Sets the value of the first item of that name, or appends a new item as Add does. True.
    bool SetItemValueByNameAdd(const QString &sName, const QString &sValue, const QString &TypeString = {},
                               const QString &ExtraValue = {}, const QString &sKey = {});
    // Removes every item of that name; returns how many.
    qint32 RemoveItemByName(const QString &sName);

    // Position of the root tag named sName (blanks around it ignored), 0 when there is none; its value
    // into sValue (empty when there is none).
    qint32 GetRootTag(const QString &sName, QString *sValue = nullptr) const;
    // Replaces the value (and name) of the root tag of that name, or appends a new one. False for an
    // empty name.
    bool SetRootTag(const QString &sName, const QString &sValue);
    bool SetRootTagItem(const PcuGeneralItem &cItem);
    // Does nothing while no root tag was ever set.
    void RemoveRootTag(qint32 vntIndexKey);
    void RemoveRootTag(const QString &vntIndexKey);

    // Removes all root tags and items.
    void Reset();
    // Replaces the content by copies of cNewItem's items (without keys) and root tags. True; errors,
    // nullptr included, reach the caller and leave what was copied so far.
    bool CopyFrom(const PcuGeneralItems *cNewItem);

    // The XML form as text (no declaration); sItemsXml stays unchanged on failure.
    bool Save(QString &sItemsXml, const QString &sRootKey = QStringLiteral("group"),
              const QString &sItemTag = QStringLiteral("option"), QString *sSaveErrMsg = nullptr) const;
    // The XML form written to a file (UTF-8 with declaration), replacing it.
    bool SaveFile(const QString &sFilename, const QString &sRootKey = QStringLiteral("group"),
                  const QString &sItemTag = QStringLiteral("option"), QString *sSaveErrMsg = nullptr) const;
    // Replaces the content by the XML form read from text; blank text gives an empty list. Without
    // sItemTag the items are the elements named as the root's first child. A failure leaves the list
    // empty. With bNameAsKey every item is registered under its name.
    bool Parse(const QString &sItemsXml, bool bNameAsKey = false, const QString &sItemTag = {},
               QString *sParseErrMsg = nullptr);
    bool ParseFile(const QString &sFilename, bool bNameAsKey = false, const QString &sItemTag = {},
                   QString *sParseErrMsg = nullptr);
    // The same from an element already loaded (a row of a document held elsewhere), as Parse of its
    // text would read it, without writing the text out and reading it again.
    bool ParseNode(const pelk::xml::Node &cRoot, bool bNameAsKey = false, const QString &sItemTag = {},
                   QString *sParseErrMsg = nullptr);

    // Empty text when there is no such item.
    QString GetItemValue(qint32 vtIndexKey) const;
    QString GetItemValue(const QString &vtIndexKey) const;
    // False when there is no such item.
    bool SetItemValue(qint32 vtIndexKey, const QString &sValue);
    bool SetItemValue(const QString &vtIndexKey, const QString &sValue);

private:
    bool SaveToXmlDomDoc(pelk::xml::Document &doc, const QString &sRootKey, const QString &sItemTag,
                         QString &sErrMsg) const;
    bool ParseXmlDomDoc(const pelk::xml::Node &root, bool bNameAsKey, const QString &sItemTag,
                        QString &sErrMsg);
    // The rest of Parse and ParseFile once the document is loaded (or not): on failure the
    // description goes out and the list is emptied.
    bool ParseLoaded(bool loaded, const pelk::xml::Document &doc, bool bNameAsKey, const QString &sItemTag,
                     QString *sParseErrMsg);

    pelk::KeyedList<PcuGeneralItem> m_items;
    // Comes into being at the first SetRootTag and stays, possibly empty, for the list's lifetime.
    std::optional<pelk::KeyedList<PcuGeneralItem>> m_rootTags;
};

// A list handed out by an operation that creates one (or nullptr for none); shared, as lists are
// passed on between owners.
using PcuGeneralItemsPtr = std::shared_ptr<PcuGeneralItems>;
