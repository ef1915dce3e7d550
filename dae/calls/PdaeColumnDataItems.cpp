// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeColumnDataItems.h"

#include "PdaeEnums.h"
#include "PdaeThisUtils.h"

#include "PelkError.h"
#include "PelkName.h"
#include "PelkStoredText.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <algorithm>

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::NodeType;

namespace {

// Keeps one data row as an ordered list of items and turns it into XML text and back. Add builds
// each item and appends it, and AddItem, CopyFrom and Parse all go through it. Save first tries
// writeDirect, which puts the text together by hand, and falls back to the document built by
// saveToXmlDoc; SaveFile goes straight to the document. Both writers must agree on attribute order
// and on which attributes are left out, or the form of the text would depend on the row's content.
const QString attrName = QStringLiteral("name");
const QString attrValue = QStringLiteral("value");
const QString attrType = QStringLiteral("type");
const QString attrExtra = QStringLiteral("extra");

// Rows are trimmed of blanks (U+0020) only, as they always were; tabs and line ends are content.
// The attribute when present, else the element's first text; trimmed.
QString readField(const Node &col, const QString &attr)
{
    return pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(col, attr, QString()));
}

// Every exception ends here as false, with its text in description when that is given. Save and
// SaveFile throw that text again to reach their own error handling.
bool saveToXmlDoc(const PdaeColumnDataItems &items, Document &doc, const QString &sRootKey,
                  const QString &sItemTag, QString *description)
{
    try {
        Node root = doc.createElement(sRootKey);
        if (root.isNull())
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Failed to create xml root element."));
        doc.appendChild(root);
        for (const PdaeColumnDataItemPtr &item : items) {
            Node col = root.appendChild(doc.createElement(sItemTag));
            col.setAttribute(attrName, item->Name());
            col.setAttribute(attrValue, item->Value());
            // A missing type reads back as data, so data is not written. writeDirect follows the
            // same rule and has to change together with this.
            if (item->DataType() != DBAE_COLUMN_DATA)
                col.setAttribute(attrType, pdae::ThisUtils::ColumnTypeName(item->DataType()));
            if (!item->ExtraValue().isEmpty())
                col.setAttribute(attrExtra, item->ExtraValue());
        }
    } catch (...) {
        if (description)
            *description = pelk::Error::current().description();
        return false;
    }
    return true;
}

// A tag every writer takes as an element name: an ASCII letter, then letters, digits and "_".
bool plainTag(const QString &tag)
{
    // The empty test must come first, before tag[0] is read. "row" and "col_2" pass, while "2col",
    // "_col" and "data-col" fail and leave the row to the document writer.
    if (tag.isEmpty() || !((tag[0] >= u'a' && tag[0] <= u'z') || (tag[0] >= u'A' && tag[0] <= u'Z')))
        return false;
    return std::all_of(tag.cbegin(), tag.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

// The text saveToXmlDoc's document gives, written without the document: rows are saved for every
// record a call answers. Only for plain tags and texts XML carries as they are; false otherwise.
bool writeDirect(const PdaeColumnDataItems &items, const QString &sRootKey, const QString &sItemTag, QString &out)
{
    if (!plainTag(sRootKey) || !plainTag(sItemTag))
        return false;
    // All item texts are checked before the first character is written, so a refusal leaves out as
    // it was.
    for (const PdaeColumnDataItemPtr &item : items) {
        if (!pelk::storedtext::isStorable(item->Name()) || !pelk::storedtext::isStorable(item->Value())
            || !pelk::storedtext::isStorable(item->ExtraValue()))
            return false;
    }
    out.clear();
    out += u'<';
    out += sRootKey;
    // An empty row is one self-closed root element; the end tag further down is only for rows with
    // items.
    if (items.Count() == 0) {
        out += QLatin1String("/>");
        return true;
    }
    out += u'>';
    const auto attribute = [&out](const QString &name, const QString &value) {
        out += u' ';
        out += name;
        out += QLatin1String("=\"");
        pdae::ThisUtils::AppendAttributeText(out, value);
        out += u'"';
    };
    for (const PdaeColumnDataItemPtr &item : items) {
        out += u'<';
        out += sItemTag;
        attribute(attrName, item->Name());
        attribute(attrValue, item->Value());
        if (item->DataType() != DBAE_COLUMN_DATA)
            attribute(attrType, pdae::ThisUtils::ColumnTypeName(item->DataType()));
        if (!item->ExtraValue().isEmpty())
            attribute(attrExtra, item->ExtraValue());
        out += QLatin1String("/>");
    }
    out += QLatin1String("</");
    out += sRootKey;
    out += u'>';
    return true;
}

} // namespace

PdaeColumnDataItems::PdaeColumnDataItems() = default;
PdaeColumnDataItems::~PdaeColumnDataItems() = default;

PdaeColumnDataItemPtr PdaeColumnDataItems::Add(const QString &sName, const QString &sValue, qint32 lDataType,
                                               const QString &sExtraValue, const QString &sKey)
{
    auto item = std::make_shared<PdaeColumnDataItem>();
    item->SetName(sName);
    item->SetValue(sValue);
    item->SetDataType(lDataType);
    item->SetExtraValue(sExtraValue);
    m_items.append(item, sKey);
    return item;
}

PdaeColumnDataItemPtr PdaeColumnDataItems::AddItem(const PdaeColumnDataItem &cItem, const QString &sKey)
{
    return Add(cItem.Name(), cItem.Value(), cItem.DataType(), cItem.ExtraValue(), sKey);
}

PdaeColumnDataItemPtr PdaeColumnDataItems::Item(qint32 vntIndexKey) const
{
    return m_items.at(vntIndexKey);
}

// Looks up the sKey given to Add, not the item's name. Items added without a key are reached by
// position or through GetItemByName.
PdaeColumnDataItemPtr PdaeColumnDataItems::Item(const QString &vntIndexKey) const
{
    return m_items.at(vntIndexKey);
}

// The scan runs from nStartIndex to Count() inclusive. With the names ID, Qty, id, a start of 1
// gives the first item, a start of 2 the third, and a start of 4 gives null.
PdaeColumnDataItemPtr PdaeColumnDataItems::GetItemByName(const QString &sName, qint32 nStartIndex) const
{
    // A start below 1 reaches position 0, which the list refuses: callers rely on that error.
    for (qint32 i = nStartIndex; i <= Count(); ++i) {
        const PdaeColumnDataItemPtr &item = m_items.at(i);
        if (pelk::name::sameText(item->Name(), sName))
            return item;
    }
    return nullptr;
}

// An empty answer means either no such item or an item whose value is empty; GetItemByName tells
// the two apart.
QString PdaeColumnDataItems::GetItemValueByName(const QString &sName) const
{
    const PdaeColumnDataItemPtr item = GetItemByName(sName);
    return item ? item->Value() : QString();
}

// Count() is read once, at the start. For the names A, B, A the loop removes position 3, passes B
// at 2 and removes position 1, which leaves B alone in the list.
void PdaeColumnDataItems::RemoveItemByName(const QString &sName, qint32 nStartIndex)
{
    // From the end, so removals do not shift the positions still to visit. A start below 1 removes
    // the matches down to position 1 and then fails at position 0, as the list always did.
    for (qint32 i = Count(); i >= nStartIndex; --i) {
        if (pelk::name::sameText(m_items.at(i)->Name(), sName))
            m_items.remove(i);
    }
}

qint32 PdaeColumnDataItems::Count() const
{
    return m_items.size();
}

void PdaeColumnDataItems::Remove(qint32 vntIndexKey)
{
    m_items.remove(vntIndexKey);
}

void PdaeColumnDataItems::Remove(const QString &vntIndexKey)
{
    m_items.remove(vntIndexKey);
}

PdaeColumnDataItems::const_iterator PdaeColumnDataItems::begin() const
{
    return m_items.begin();
}

PdaeColumnDataItems::const_iterator PdaeColumnDataItems::end() const
{
    return m_items.end();
}

void PdaeColumnDataItems::Reset()
{
    m_items.clear();
}

QString PdaeColumnDataItems::Tag() const
{
    return m_tag;
}

void PdaeColumnDataItems::SetTag(const QString &value)
{
    m_tag = value;
}

// Each item is rebuilt through AddItem, so the two lists share no items. Keys are not carried
// over: the copies are added without one.
bool PdaeColumnDataItems::CopyFrom(const PdaeColumnDataItems &cNewItem)
{
    // Copying a list onto itself would empty it before reading it.
    if (&cNewItem == this)
        return true;
    Reset();
    m_tag = cNewItem.Tag();
    const qint32 count = cNewItem.Count();
    for (qint32 i = 1; i <= count; ++i)
        AddItem(*cNewItem.Item(i));
    return true;
}

// The list is emptied before the text is loaded, so the old items are gone even when loading
// fails. Tag is kept.
bool PdaeColumnDataItems::Parse(const QString &sDataRowXml, const QString &sColTag)
{
    Reset();
    try {
        Document doc;
        if (!doc.loadXml(sDataRowXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Failed to load Xml Data Row."));
        for (const Node &col : pelk::xml::namedItems(doc.documentElement(), sColTag)) {
            const QString name = col.attribute(attrName);
            qint32 type = pdae::ThisUtils::ParseColumnType(readField(col, attrType));
            // Rows carry no unknown columns: a type word the engine does not know reads as data.
            if (type == DBAE_COLUMN_UNKNOWN)
                type = DBAE_COLUMN_DATA;
            if (!Add(pelk::xml::trimSpaces(name), readField(col, attrValue), type, readField(col, attrExtra)))
                throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Failed to add new item."));
        }
    } catch (...) {
        // Items added before the failure are dropped, so no part of a row remains. The bare throw
        // passes on the same exception, with its number and text.
        Reset();
        throw;
    }
    return true;
}

bool PdaeColumnDataItems::Save(QString &sItemsXml, const QString &sRootKey, const QString &sItemTag,
                               QString *sSaveErrMsg) const
{
    try {
        // The text is built in a local and handed over only when complete, so an exception on the
        // way leaves sItemsXml unchanged.
        QString direct;
        if (writeDirect(*this, sRootKey, sItemTag, direct)) {
            sItemsXml = direct;
            return true;
        }
        Document doc;
        QString why;
        // saveToXmlDoc has already turned its exception into text, so it is thrown again here to
        // reach the one catch that fills sSaveErrMsg.
        if (!saveToXmlDoc(*this, doc, sRootKey, sItemTag, &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        sItemsXml = doc.xml();
    } catch (...) {
        if (sSaveErrMsg)
            *sSaveErrMsg = pelk::Error::current().description();
        return false;
    }
    return true;
}

bool PdaeColumnDataItems::SaveFile(const QString &sFilename, const QString &sRootKey, const QString &sItemTag,
                                   QString *sSaveErrMsg) const
{
    try {
        Document doc;
        QString why;
        // The file is written only once the document is built; why holds the reason of whichever
        // step failed.
        if (!saveToXmlDoc(*this, doc, sRootKey, sItemTag, &why) || !doc.save(sFilename, &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
    } catch (...) {
        if (sSaveErrMsg)
            *sSaveErrMsg = pelk::Error::current().description();
        return false;
    }
    return true;
}
