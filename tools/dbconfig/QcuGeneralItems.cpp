// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuGeneralItems.h"

// Wraps a PcuGeneralItems list, handing lookups, edits and saves straight to it and returning its
// answers unchanged. The wrapper's own work lies in parsing and copying: both parse methods refuse
// an empty item tag and send the inner list's result through Parsed, which strips the root tags.
// This keeps the list free of root tags when it is saved later. The Tag text lives beside the list
// and takes no part in the XML.
QcuGeneralItemPtr QcuGeneralItems::Add(const QString &Name, const QString &Value, const QString &TypeString,
                                       const QString &ExtraValue, const QString &sKey)
{
    return m_items.Add(Name, Value, TypeString, ExtraValue, sKey);
}

QcuGeneralItemPtr QcuGeneralItems::AddItem(const QcuGeneralItem &cItem, const QString &sKey)
{
    return m_items.AddItem(cItem, sKey);
}

QcuGeneralItemPtr QcuGeneralItems::GetItemByName(const QString &sName) const
{
    return m_items.GetItemByName(sName);
}

QString QcuGeneralItems::GetItemValueByName(const QString &sName) const
{
    // The empty default makes a missing name and an item with an empty value look the same to the
    // caller.
    return m_items.GetItemValueByName(sName, {});
}

bool QcuGeneralItems::SetItemValueByName(const QString &sName, const QString &sValue)
{
    return m_items.SetItemValueByName(sName, sValue);
}

void QcuGeneralItems::RemoveItemByName(const QString &sName)
{
    m_items.RemoveItemByName(sName);
}

QcuGeneralItemPtr QcuGeneralItems::Item(qint32 vntIndexKey) const
{
    // Positions count from 1, as the loop in CopyFrom relies on.
    return m_items.Item(vntIndexKey);
}

QcuGeneralItemPtr QcuGeneralItems::Item(const QString &vntIndexKey) const
{
    return m_items.Item(vntIndexKey);
}

qint32 QcuGeneralItems::Count() const
{
    return m_items.Count();
}

void QcuGeneralItems::Remove(qint32 vntIndexKey)
{
    m_items.Remove(vntIndexKey);
}

void QcuGeneralItems::Remove(const QString &vntIndexKey)
{
    m_items.Remove(vntIndexKey);
}

void QcuGeneralItems::Reset()
{
    m_items.Reset();
}

bool QcuGeneralItems::Save(QString &sItemsXml, const QString &sRootKey, const QString &sItemTag,
                           QString *sSaveErrMsg) const
{
    // The list never holds root tags, so the root element gets no attributes.
    return m_items.Save(sItemsXml, sRootKey, sItemTag, sSaveErrMsg);
}

bool QcuGeneralItems::SaveFile(const QString &sFilename, const QString &sRootKey, const QString &sItemTag,
                               QString *sSaveErrMsg) const
{
    return m_items.SaveFile(sFilename, sRootKey, sItemTag, sSaveErrMsg);
}

// The inner parse has already run when this is entered, as its result is the argument. That result
// is returned unchanged, so root tags are dropped after a failed parse as well.
bool QcuGeneralItems::Parsed(bool bParsed)
{
    // The root element's attributes are no part of this list.
    while (m_items.RootTagCount() > 0)
        m_items.RemoveRootTag(1);
    return bParsed;
}

bool QcuGeneralItems::Parse(const QString &sItemsXml, bool bNameAsKey, const QString &sItemTag,
                            QString *sParseErrMsg)
{
    // Blank text is let through even without a tag: " " goes on to the inner parser, while
    // "<group/>" with an empty tag fails here.
    if (sItemTag.isEmpty() && !sItemsXml.trimmed().isEmpty()) {
        // No other tag is tried: without one nothing can be selected.
        m_items.Reset();
        if (sParseErrMsg)
            *sParseErrMsg = QStringLiteral("Failed to load items Xml.");
        return false;
    }
    return Parsed(m_items.Parse(sItemsXml, bNameAsKey, sItemTag, sParseErrMsg));
}

bool QcuGeneralItems::ParseFile(const QString &sFilename, bool bNameAsKey, const QString &sItemTag,
                                QString *sParseErrMsg)
{
    // Unlike Parse, this makes no exception for blank content, since the file is refused before it
    // is read.
    if (sItemTag.isEmpty()) {
        m_items.Reset();
        if (sParseErrMsg)
            *sParseErrMsg = QStringLiteral("Failed to load items Xml.");
        return false;
    }
    return Parsed(m_items.ParseFile(sFilename, bNameAsKey, sItemTag, sParseErrMsg));
}

QString QcuGeneralItems::Tag() const
{
    return m_tag;
}

void QcuGeneralItems::SetTag(const QString &sNewValue)
{
    m_tag = sNewValue;
}

// Replaces the former items instead of merging with them. An error thrown midway leaves the new
// Tag and the items copied so far in place.
bool QcuGeneralItems::CopyFrom(const QcuGeneralItems &cNewItem)
{
    m_items.Reset();
    m_tag = cNewItem.m_tag;
    for (qint32 position = 1; position <= cNewItem.Count(); ++position)
        m_items.AddItem(*cNewItem.Item(position));
    return true;
}

QString QcuGeneralItems::GetItemValue(qint32 vtIndexKey) const
{
    return m_items.GetItemValue(vtIndexKey);
}

QString QcuGeneralItems::GetItemValue(const QString &vtIndexKey) const
{
    return m_items.GetItemValue(vtIndexKey);
}

bool QcuGeneralItems::SetItemValue(qint32 vtIndexKey, const QString &sValue)
{
    return m_items.SetItemValue(vtIndexKey, sValue);
}

// Text made of digits, such as "2", is passed on as a string here and not turned into a position.
bool QcuGeneralItems::SetItemValue(const QString &vtIndexKey, const QString &sValue)
{
    return m_items.SetItemValue(vtIndexKey, sValue);
}
