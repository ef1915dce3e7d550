// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuGeneralItems.h"

#include "PcuThisUtils.h"

#include "PelkError.h"
#include "PelkName.h"
#include "PelkStoredText.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

// The list also carries keys that are no names (texts of the firm's options), so names are not
// refused here; but ASCII case alone is ignored, as the system's names are compared everywhere.
// Blanks only: tabs and line breaks around a name or value are part of it.
bool sameName(const QString &a, const QString &b)
{
    return pelk::name::sameText(a, b);
}

pelk::Error internalError(const QString &description)
{
    return pelk::Error(pelk::ErrorNumber::Internal, description, pcu::ProductName());
}

// What reading a member of a missing object raises.

} // namespace

PcuGeneralItems::PcuGeneralItems() = default;

PcuGeneralItems::~PcuGeneralItems() = default;

PcuGeneralItems::const_iterator PcuGeneralItems::begin() const
{
    return m_items.begin();
}

PcuGeneralItems::const_iterator PcuGeneralItems::end() const
{
    return m_items.end();
}

qint32 PcuGeneralItems::Count() const
{
    // Positions run from 1 to this count, in the order the items were added.
    return m_items.size();
}

PcuGeneralItemPtr PcuGeneralItems::Item(qint32 vntIndexKey) const
{
    // An error of the collection for a missing position passes on to the caller here, while
    // RootTagItem and GetItemValue catch it.
    return m_items.at(vntIndexKey);
}

PcuGeneralItemPtr PcuGeneralItems::Item(const QString &vntIndexKey) const
{
    return m_items.at(vntIndexKey);
}

qint32 PcuGeneralItems::RootTagCount() const
{
    // The tag list is created by the first SetRootTag; until then the list simply has no root
    // tags.
    return m_rootTags ? m_rootTags->size() : 0;
}

PcuGeneralItemPtr PcuGeneralItems::RootTagItem(qint32 vntIndexKey) const
{
    if (!m_rootTags)
        return nullptr;
    // Turns the collection's error into nullptr, so a caller can probe for a tag without a handler
    // of its own.
    try {
        return m_rootTags->at(vntIndexKey);
    } catch (const pelk::Error &) {
        return nullptr;
    }
}

PcuGeneralItemPtr PcuGeneralItems::RootTagItem(const QString &vntIndexKey) const
{
    if (!m_rootTags)
        return nullptr;
    try {
        return m_rootTags->at(vntIndexKey);
    } catch (const pelk::Error &) {
        return nullptr;
    }
}

void PcuGeneralItems::Remove(qint32 vntIndexKey)
{
    m_items.remove(vntIndexKey);
}

void PcuGeneralItems::Remove(const QString &vntIndexKey)
{
    m_items.remove(vntIndexKey);
}

// Appends without looking for an equal name, so a list may hold several items of one name. The
// returned pointer shares the stored item: changes made through it change the list.
PcuGeneralItemPtr PcuGeneralItems::Add(const QString &Name, const QString &Value, const QString &TypeString,
                                       const QString &ExtraValue, const QString &sKey)
{
    auto item = std::make_shared<PcuGeneralItem>();
    item->SetName(Name);
    item->SetValue(Value);
    item->SetTypeString(TypeString);
    item->SetExtraValue(ExtraValue);
    m_items.append(item, sKey);
    return item;
}

PcuGeneralItemPtr PcuGeneralItems::AddItem(const PcuGeneralItem &cItem, const QString &sKey)
{
    // Copies the four texts into a new item, so later changes to cItem do not reach the list.
    return Add(cItem.Name(), cItem.Value(), cItem.TypeString(), cItem.ExtraValue(), sKey);
}

// Searches from the front and answers the first match, so later items of the same name are hidden
// from the functions built on it. The name is compared as given, without the trimming that root
// tag names get.
PcuGeneralItemPtr PcuGeneralItems::GetItemByName(const QString &sName) const
{
    for (const PcuGeneralItemPtr &item : m_items) {
        if (sameName(item->Name(), sName))
            return item;
    }
    return nullptr;
}

QString PcuGeneralItems::GetItemValueByName(const QString &sName, const QString &sDefault) const
{
    const PcuGeneralItemPtr item = GetItemByName(sName);
    // The default stands for a missing item only; an item with an empty value answers the empty
    // text.
    return item ? item->Value() : sDefault;
}

// Changes the first item of that name and adds nothing: false means there was none.
bool PcuGeneralItems::SetItemValueByName(const QString &sName, const QString &sValue)
{
    const PcuGeneralItemPtr item = GetItemByName(sName);
    if (!item)
        return false;
    item->SetValue(sValue);
    return true;
}

// Type, extra and key count only when an item is added. One that exists keeps its own and gets
// just the new value.
bool PcuGeneralItems::SetItemValueByNameAdd(const QString &sName, const QString &sValue, const QString &TypeString,
                                            const QString &ExtraValue, const QString &sKey)
{
    if (const PcuGeneralItemPtr item = GetItemByName(sName))
        item->SetValue(sValue);
    else
        Add(sName, sValue, TypeString, ExtraValue, sKey);
    return true;
}

// Removes all items of the name, not only the first. With A, B, A the positions 3 and 1 go, B
// stays, and the result is 2.
qint32 PcuGeneralItems::RemoveItemByName(const QString &sName)
{
    qint32 removed = 0;
    // From the back, so the positions still to visit do not shift.
    for (qint32 i = m_items.size(); i >= 1; --i) {
        if (sameName(m_items.at(i)->Name(), sName)) {
            m_items.remove(i);
            ++removed;
        }
    }
    return removed;
}

// Answers the tag's position counted from 1, or 0 when there is none. With tags "id" and "kind",
// the name " KIND " gives 2. The return value, not sValue, tells a tag with an empty value from a
// missing one.
qint32 PcuGeneralItems::GetRootTag(const QString &sName, QString *sValue) const
{
    if (sValue)
        sValue->clear();
    if (!m_rootTags)
        return 0;
    const QString wanted = pelk::xml::trimSpaces(sName);
    qint32 position = 0;
    for (const PcuGeneralItemPtr &tag : *m_rootTags) {
        ++position;
        if (sameName(tag->Name(), wanted)) {
            if (sValue)
                *sValue = tag->Value();
            return position;
        }
    }
    return 0;
}

bool PcuGeneralItems::SetRootTag(const QString &sName, const QString &sValue)
{
    if (sName.isEmpty())
        return false;
    if (!m_rootTags)
        m_rootTags.emplace();
    // The lookup trims and ignores case, so another spelling of a known name updates that tag and
    // does not add a second one.
    const qint32 position = GetRootTag(sName);
    if (position > 0) {
        // The tag keeps its place and key; only its spelling and value change.
        const PcuGeneralItemPtr &tag = m_rootTags->at(position);
        tag->SetName(pelk::xml::trimSpaces(sName));
        tag->SetValue(sValue);
        return true;
    }
    auto tag = std::make_shared<PcuGeneralItem>();
    tag->SetName(pelk::xml::trimSpaces(sName));
    tag->SetValue(sValue);
    // The key is the name as passed in, while the tag itself carries the trimmed name.
    m_rootTags->append(tag, sName);
    return true;
}

bool PcuGeneralItems::SetRootTagItem(const PcuGeneralItem &cItem)
{
    // Only name and value are taken over; type and extra have no place in a root tag.
    return SetRootTag(cItem.Name(), cItem.Value());
}

void PcuGeneralItems::RemoveRootTag(qint32 vntIndexKey)
{
    if (m_rootTags)
        m_rootTags->remove(vntIndexKey);
}

void PcuGeneralItems::RemoveRootTag(const QString &vntIndexKey)
{
    if (m_rootTags)
        m_rootTags->remove(vntIndexKey);
}

// Empties items and root tags alike. An item that a caller still holds by its shared pointer lives
// on, but no longer belongs to the list.
void PcuGeneralItems::Reset()
{
    if (m_rootTags)
        m_rootTags->clear();
    m_items.clear();
}

bool PcuGeneralItems::CopyFrom(const PcuGeneralItems *cNewItem)
{
    // Copying a list onto itself would empty it before reading it.
    if (cNewItem == this)
        return true;
    // Runs before the null check, so a null source leaves this list empty as well as raising the
    // error.
    Reset();
    if (!cNewItem)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"),
                          pcu::ProductName());
    // New items are made, so the two lists share none. Keys are not carried over: the copies can
    // be reached by position or name.
    for (const PcuGeneralItemPtr &item : cNewItem->m_items)
        Add(item->Name(), item->Value(), item->TypeString(), item->ExtraValue());
    if (cNewItem->m_rootTags) {
        for (const PcuGeneralItemPtr &tag : *cNewItem->m_rootTags)
            SetRootTag(tag->Name(), tag->Value());
    }
    return true;
}

bool PcuGeneralItems::Save(QString &sItemsXml, const QString &sRootKey, const QString &sItemTag,
                           QString *sSaveErrMsg) const
{
    try {
        Document doc;
        QString why;
        // A failure comes back as false with its text in why; throwing it again brings it to the
        // same handler as an error raised by doc.xml().
        if (!SaveToXmlDomDoc(doc, sRootKey, sItemTag, why))
            throw internalError(why);
        // Assigned last, so sItemsXml keeps its old content when saving fails.
        sItemsXml = doc.xml();
        return true;
    } catch (...) {
        if (sSaveErrMsg)
            *sSaveErrMsg = pelk::Error::current().description();
        return false;
    }
}

bool PcuGeneralItems::SaveFile(const QString &sFilename, const QString &sRootKey, const QString &sItemTag,
                               QString *sSaveErrMsg) const
{
    try {
        Document doc;
        QString why;
        // The file is written only after the whole document has been built, so a refused item
        // never touches it. Either step leaves its reason in why.
        if (!SaveToXmlDomDoc(doc, sRootKey, sItemTag, why) || !doc.save(sFilename, &why))
            throw internalError(why);
        return true;
    } catch (...) {
        if (sSaveErrMsg)
            *sSaveErrMsg = pelk::Error::current().description();
        return false;
    }
}

bool PcuGeneralItems::Parse(const QString &sItemsXml, bool bNameAsKey, const QString &sItemTag,
                            QString *sParseErrMsg)
{
    Reset();
    // Blank text counts as an empty list and succeeds. ParseFile has no such case: whatever the
    // file holds has to load.
    if (pelk::xml::trimSpaces(sItemsXml).isEmpty())
        return true;
    Document doc;
    // ParseLoaded takes doc by reference, so it sees the loaded content although the loading
    // happens in the same argument list.
    return ParseLoaded(doc.loadXml(sItemsXml), doc, bNameAsKey, sItemTag, sParseErrMsg);
}

bool PcuGeneralItems::ParseFile(const QString &sFilename, bool bNameAsKey, const QString &sItemTag,
                                QString *sParseErrMsg)
{
    Reset();
    Document doc;
    return ParseLoaded(doc.load(sFilename), doc, bNameAsKey, sItemTag, sParseErrMsg);
}

// The common end of Parse and ParseFile: a failed load and a failed reading leave through one
// handler, which reports the text and empties the list, so no half-read list remains.
bool PcuGeneralItems::ParseLoaded(bool loaded, const Document &doc, bool bNameAsKey, const QString &sItemTag,
                                  QString *sParseErrMsg)
{
    try {
        if (!loaded)
            throw internalError(QStringLiteral("Failed to load items Xml."));
        QString why;
        if (!ParseXmlDomDoc(doc.documentElement(), bNameAsKey, sItemTag, why))
            throw internalError(why);
        return true;
    } catch (...) {
        if (sParseErrMsg)
            *sParseErrMsg = pelk::Error::current().description();
        Reset();
        return false;
    }
}

// A missing item and an item with an empty value both give an empty text; use Item where the
// difference matters.
QString PcuGeneralItems::GetItemValue(qint32 vtIndexKey) const
{
    try {
        return m_items.at(vtIndexKey)->Value();
    } catch (const pelk::Error &) {
        return {};
    }
}

QString PcuGeneralItems::GetItemValue(const QString &vtIndexKey) const
{
    try {
        return m_items.at(vtIndexKey)->Value();
    } catch (const pelk::Error &) {
        return {};
    }
}

bool PcuGeneralItems::SetItemValue(qint32 vtIndexKey, const QString &sValue)
{
    // Here a missing item is reported as false, not as an error, and nothing is added.
    try {
        m_items.at(vtIndexKey)->SetValue(sValue);
        return true;
    } catch (const pelk::Error &) {
        return false;
    }
}

bool PcuGeneralItems::SetItemValue(const QString &vtIndexKey, const QString &sValue)
{
    try {
        m_items.at(vtIndexKey)->SetValue(sValue);
        return true;
    } catch (const pelk::Error &) {
        return false;
    }
}

// Writes root tags as attributes of the root and each item as one child element. With root "list",
// item tag "item", a root tag id=5 and an item a=1 this gives <list id="5"><item name="a"
// value="1"/></list>. Item keys are not written. After a failure doc may be partly filled, so
// callers must not use it.
bool PcuGeneralItems::SaveToXmlDomDoc(Document &doc, const QString &sRootKey, const QString &sItemTag,
                                      QString &sErrMsg) const
{
    try {
        Node root = doc.createElement(sRootKey);
        if (root.isNull())
            throw internalError(QStringLiteral("Failed to create xml root element."));
        doc.appendChild(root);
        if (m_rootTags) {
            for (const PcuGeneralItemPtr &tag : *m_rootTags)
                root.setAttribute(tag->Name(), tag->Value());
        }
        for (const PcuGeneralItemPtr &item : m_items) {
            // The XML writer would cut a value at U+0000 and replace other controls, and the reader
            // refuses a huge value: such a row is refused here, naming its item, so that no store gets
            // a value other than the one given.
            const QString why = pelk::storedtext::refusal(item->Name(), item->Value());
            if (!why.isEmpty())
                throw pelk::Error(pelk::ErrorNumber::Internal, why);
            Node element = root.appendChild(doc.createElement(sItemTag));
            element.setAttribute(QStringLiteral("name"), item->Name());
            element.setAttribute(QStringLiteral("value"), item->Value());
            // Left out when empty, as is the extra below; an item without them needs just name and
            // value.
            if (!item->TypeString().isEmpty())
                element.setAttribute(QStringLiteral("type"), item->TypeString());
            if (!item->ExtraValue().isEmpty())
                element.setAttribute(QStringLiteral("extra"), item->ExtraValue());
        }
        return true;
    } catch (...) {
        sErrMsg = pelk::Error::current().description();
        return false;
    }
}

bool PcuGeneralItems::ParseNode(const Node &cRoot, bool bNameAsKey, const QString &sItemTag, QString *sParseErrMsg)
{
    Reset();
    QString why;
    // The null test comes first, so a missing node is never read; it has a message of its own
    // below, since why is then still empty.
    if (!cRoot.isNull() && ParseXmlDomDoc(cRoot, bNameAsKey, sItemTag, why))
        return true;
    if (sParseErrMsg)
        *sParseErrMsg = cRoot.isNull() ? QStringLiteral("Failed to load items Xml.") : why;
    Reset();
    return false;
}

// Fills the list from one element: its attributes become root tags, its item elements become
// items. Any error empties the list again, so it holds either everything read or nothing.
bool PcuGeneralItems::ParseXmlDomDoc(const Node &root, bool bNameAsKey, const QString &sItemTag,
                                     QString &sErrMsg)
{
    try {
        Reset();
        for (const Node &attr : root.attributes())
            SetRootTag(attr.nodeName(), attr.nodeValue());

        // Without a given tag the first child names the items; "*" (any element) when there is none.
        QString itemTag = sItemTag;
        // For <keys><key name="a"/><other/></keys> the first child makes the tag "key", and the
        // element "other" is not read as an item.
        if (itemTag.isEmpty())
            itemTag = root.hasChildNodes() ? root.firstChild().nodeName() : QStringLiteral("*");
        const QString nameAttr = QStringLiteral("name");
        for (const Node &element : pelk::xml::namedItems(root, itemTag)) {
            // Saving keeps the spaces around a text but reading trims them: a value " 5 " saved
            // and parsed again is "5".
            const QString name = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(element, nameAttr, {}));
            const QString value = pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(element, QStringLiteral("value"), {}));
            const QString type = pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(element, QStringLiteral("type"), {}));
            const QString extra = pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(element, QStringLiteral("extra"), {}));
            // The name serves as key only on request; otherwise the items are added with an empty
            // key.
            if (!Add(name, value, type, extra, bNameAsKey ? name : QString()))
                throw internalError(QStringLiteral("Failed to add new item."));
        }
        return true;
    } catch (...) {
        // The text has to be taken inside the handler, where the exception is still the current
        // one.
        sErrMsg = pelk::Error::current().description();
        Reset();
        return false;
    }
}
