// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuOption.h"

#include "PcuAnsiText.h"
#include "PcuRegistry.h"
#include "PcuThisUtils.h"
#include "PcuUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkGuid.h"
#include "XmlUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::trimSpaces;
using pelk::xml::xpathLiteral;

namespace {

// The tree is config / section[id] / group[id] / option[name, value]. These names are also what
// saved files contain, so changing one would make existing files unreadable. The root's name is
// written but not checked: lookups accept any root.
const QString tagConfig = QStringLiteral("config");
const QString tagSection = QStringLiteral("section");
const QString tagGroup = QStringLiteral("group");
const QString tagOption = QStringLiteral("option");
const QString attrId = QStringLiteral("id");
const QString attrName = QStringLiteral("name");
const QString attrValue = QStringLiteral("value");

// Only builds the error. Callers throw it inside a guard, or record it without throwing as
// GetOption does.
pelk::Error internalError(const QString &description)
{
    return pelk::Error(pelk::ErrorNumber::Internal, description, pcu::ProductName());
}

// Selection paths. A part that is not empty is trimmed and compared exactly; it goes into the path as
// an XPath literal, so quotes, "&" and "<" in ids and names match like any other character.
QString predicate(const QString &attr, const QString &part)
{
    return u"[@" + attr + u'=' + xpathLiteral(trimSpaces(part)) + u']';
}

// An empty id leaves the predicate out, so the path selects every section. Emptiness is tested
// before trimming: an id of blanks alone is not "any" but looks for an id that is empty.
QString GetSectionXPath(const QString &sSectionID)
{
    return QStringLiteral("/*/section") + (sSectionID.isEmpty() ? QString() : predicate(attrId, sSectionID));
}

QString GetGroupXPath(const QString &sSectionID, const QString &sGroupID)
{
    return GetSectionXPath(sSectionID) + QStringLiteral("/group")
        + (sGroupID.isEmpty() ? QString() : predicate(attrId, sGroupID));
}

QString GetOptionXPath(const QString &sSectionID, const QString &sGroupID, const QString &sOptName)
{
    return GetGroupXPath(sSectionID, sGroupID) + QStringLiteral("/option")
        + (sOptName.isEmpty() ? QString() : predicate(attrName, sOptName));
}

// The elements the path of the same parts selects, in document order, found by walking the tree:
// the start-up and every skin look options up by the hundred, and XPath costs more than the walk.
// Names and the trimmed parts are compared as the document holds them, in UTF-8.
struct Step
{
    // The element name that this level of the tree must have.
    QByteArray tag;
    QByteArray attr;
    std::optional<QByteArray> part; // none: any
};

// Goes down one level per step: the children of parent are matched with steps[step], and a match
// is collected at the last level or searched further below it. found must be empty at the start,
// because bFirst takes any entry in it as the sign to stop.
void walk(const Node &parent, const std::array<Step, 3> &steps, std::size_t step, std::size_t depth, bool bFirst,
          QList<Node> &found)
{
    const Step &s = steps[step];
    const QByteArray *part = s.part ? &*s.part : nullptr;
    for (Node child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElementWith(s.tag, s.attr, part))
            continue;
        if (step + 1 == depth)
            found.append(child);
        else
            walk(child, steps, step + 1, depth, bFirst, found);
        // Tested after every matching child, so a hit deep in the tree ends the loops of all
        // levels above it as well.
        if (bFirst && !found.isEmpty())
            return;
    }
}

// An empty part becomes "any", whereas blanks alone become an empty value to compare with. This is
// the same distinction as in the XPath functions, and the two must stay alike, as lookups use this
// one and removals use the other.
Step step(const QString &tag, const QString &attr, const QString &part)
{
    return {tag.toUtf8(), attr.toUtf8(),
            part.isEmpty() ? std::nullopt : std::optional<QByteArray>(trimSpaces(part).toUtf8())};
}

// depth 1: sections, 2: groups, 3: options.
QList<Node> selectPath(const Document &doc, std::size_t depth, const QString &sSectionID, const QString &sGroupID = {},
                       const QString &sOptName = {}, bool bFirst = false)
{
    QList<Node> found;
    const Node root = doc.documentElement();
    // The steps for all three levels are built each time; those below depth are never read.
    // Without a root the list stays empty.
    if (!root.isNull())
        walk(root,
             {step(tagSection, attrId, sSectionID), step(tagGroup, attrId, sGroupID), step(tagOption, attrName, sOptName)},
             0, depth, bFirst, found);
    return found;
}

// The first match in document order, or a null node, which callers test with isNull().
Node selectFirst(const Document &doc, std::size_t depth, const QString &sSectionID, const QString &sGroupID = {},
                 const QString &sOptName = {})
{
    const QList<Node> found = selectPath(doc, depth, sSectionID, sGroupID, sOptName, true);
    return found.isEmpty() ? Node() : found.first();
}

// The sections of a file or text with exactly this id (trimmed); an empty id finds the sections whose
// id is empty, and a section without an id is never found.
QString exactSectionXPath(const QString &id)
{
    return QStringLiteral("/*/section") + predicate(attrId, id);
}

// The ids that a section selection names: any blank entry selects every section of source, each by
// its id; otherwise the entries as given, duplicates included.
bool selectsAll(const QStringList &sSectionID)
{
    for (const QString &id : sSectionID) {
        if (trimSpaces(id).isEmpty())
            return true;
    }
    // An empty list names no section at all and does not mean all of them.
    return false;
}

QStringList sectionIds(const Node &source)
{
    // In document order, with repeated ids kept.
    QStringList ids;
    for (const Node &section : source.selectNodes(QStringLiteral("/*/section")))
        ids << section.attribute(attrId);
    return ids;
}

// A group's option as GetGroupOptions lists it: one with a name and a value, both trimmed.
bool listedOption(const Node &option)
{
    // The value is read the way GetOption reads it, so an option counts no matter which of the two
    // places holds its value.
    return !trimSpaces(XmlUtils::GetAttrValue(option, attrName, {})).isEmpty()
        && !trimSpaces(XmlUtils::GetAttrValueOrText(option, attrValue, {})).isEmpty();
}

// The cast keeps the low eight bits, so the result is always two digits, which Decode relies on
// when it cuts the text into pairs.
QString ToHex2(int value)
{
    return pelk::hexText(quint8(value), 2);
}

// r * scale + offset rounded to the nearest whole number, halves to even.
int drawRounded(double scale, double offset)
{
    // generateDouble() is at least 0 and below 1, so drawRounded(220, 4) gives 4 to 224 and
    // drawRounded(200, 3) gives 3 to 203. Both fit in a byte.
    return pelk::conv::toInt32(QRandomGenerator::global()->generateDouble() * scale + offset).value_or(int(offset));
}

} // namespace

PcuOption::PcuOption(QObject *parent)
    : QObject(parent)
{
    // Set first, so that any error recorded later already carries the product and class names.
    // Reset then gives the new object its root element.
    m_err.SetDefaultErrorInfo(pcu::ProductName(), QStringLiteral("PcuOption"));
    Reset();
}

PcuOption::~PcuOption() = default;

void PcuOption::RaiseLastError() const
{
    m_err.Raise();
}

QString PcuOption::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// Drops all sections and puts an empty root in place at once.
void PcuOption::Reset()
{
    m_doc = Document();
    GetConfigElement();
}

// An existing root is returned whatever its name is; a new "config" element is made only for an
// empty document.
Node PcuOption::GetConfigElement()
{
    Node root = m_doc.documentElement();
    if (root.isNull())
        root = m_doc.appendChild(m_doc.createElement(tagConfig));
    return root;
}

// Finds the section or creates it at the end of the root. An empty id is refused because the
// lookup would take it as "any" and return some unrelated section.
Node PcuOption::GetSectionElementAdd(const QString &sSectionID)
{
    if (sSectionID.isEmpty())
        throw internalError(QStringLiteral("No Section ID specified."));
    Node section = selectFirst(m_doc, 1, sSectionID);
    if (section.isNull()) {
        section = GetConfigElement().appendChild(m_doc.createElement(tagSection));
        // Stored trimmed, because lookups trim what they are asked for. Stored as " a ", the
        // section would not be found again, and each call would add another one.
        section.setAttribute(attrId, trimSpaces(sSectionID));
    }
    return section;
}

Node PcuOption::GetGroupElementAdd(const QString &sSectionID, const QString &sGroupID)
{
    if (sSectionID.isEmpty() || sGroupID.isEmpty())
        throw internalError(QStringLiteral("No SectionID/Group ID specified."));
    // The whole path is looked up first; the section is fetched or created only when the group is
    // missing.
    Node group = selectFirst(m_doc, 2, sSectionID, sGroupID);
    if (group.isNull()) {
        group = GetSectionElementAdd(sSectionID).appendChild(m_doc.createElement(tagGroup));
        group.setAttribute(attrId, trimSpaces(sGroupID));
    }
    return group;
}

// Creates whatever is missing on the way down: the option asks for its group, and the group for
// its section. All three parts must be given, since an empty one would match any element.
Node PcuOption::GetOptionElementAdd(const QString &sSectionID, const QString &sGroupID, const QString &sOptName)
{
    if (sSectionID.isEmpty() || sGroupID.isEmpty() || sOptName.isEmpty())
        throw internalError(QStringLiteral("No SectionID/GroupID/OptionName specified."));
    Node option = selectFirst(m_doc, 3, sSectionID, sGroupID, sOptName);
    if (option.isNull()) {
        option = GetGroupElementAdd(sSectionID, sGroupID).appendChild(m_doc.createElement(tagOption));
        option.setAttribute(attrName, trimSpaces(sOptName));
    }
    return option;
}

// Returns sDefValue when the option is missing or the lookup fails. GetLastError tells afterwards
// that the option was not found.
QString PcuOption::GetOption(const QString &sOptName, const QString &sSectionID, const QString &sGroupID,
                             const QString &sDefValue)
{
    return pelk::guard(m_err, sDefValue, [&] {
        const Node option = selectFirst(m_doc, 3, sSectionID, sGroupID, sOptName);
        if (option.isNull()) {
            // Recorded without a throw: the start-up and every skin ask for dozens of options that
            // are not there, and the answer is then simply the default.
            const pelk::Error missing = internalError(QStringLiteral("Specified option not found - ")
                                                      + GetOptionXPath(sSectionID, sGroupID, sOptName));
            m_err.SetError(&missing);
            return sDefValue;
        }
        // The fallback here is empty and not sDefValue: the default stands for a missing option,
        // not for one that is there without a value.
        return XmlUtils::GetAttrValueOrText(option, attrValue, {});
    });
}

// Changes the first matching option or creates it. Empty parts match any id, so they can address
// an option that exists; if none matches, GetOptionElementAdd throws, as it cannot create an
// element without an id.
bool PcuOption::SetOption(const QString &sOptName, const QString &sOptValue, const QString &sSectionID,
                          const QString &sGroupID)
{
    return pelk::guard(m_err, [&] {
        Node option = selectFirst(m_doc, 3, sSectionID, sGroupID, sOptName);
        if (option.isNull())
            option = GetOptionElementAdd(sSectionID, sGroupID, sOptName);
        option.setAttribute(attrValue, sOptValue);
    });
}

bool PcuOption::SetGroupOptions(const QString &sOptionsXml, const QString &sSectionID, const QString &sGroupID)
{
    // With an empty list of items no SetOption call follows, and an older error would otherwise
    // still be reported.
    m_err.Clear();
    PcuGeneralItems items;
    QString why;
    // The text is parsed completely before the first option is written, so text that does not
    // parse changes nothing.
    if (!items.Parse(sOptionsXml, false, {}, &why)) {
        m_err.SetError2(pelk::ErrorNumber::Internal, why);
        return false;
    }
    // Stops at the first option that cannot be set. Those written before it stay.
    for (const PcuGeneralItemPtr &item : items) {
        if (!SetOption(item->Name(), item->Value(), sSectionID, sGroupID))
            return false;
    }
    return true;
}

// An empty id gives a path without predicate, which selects every section, so callers must pass an
// id unless they mean all of them.
bool PcuOption::RemoveSection(const QString &sSectionID)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, GetSectionXPath(sSectionID));
    });
}

// The same holds for each part here: an empty group id selects all groups of the section, and an
// empty section id selects the group in every section.
bool PcuOption::RemoveOptionGroup(const QString &sSectionID, const QString &sGroupID)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, GetGroupXPath(sSectionID, sGroupID));
    });
}

bool PcuOption::RemoveOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptName)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, GetOptionXPath(sSectionID, sGroupID, sOptName));
    });
}

// An empty id asks whether there is any section. Being const, this leaves the last error as it
// was.
bool PcuOption::HoldsSection(const QString &sSectionID) const
{
    return !selectFirst(m_doc, 1, sSectionID).isNull();
}

// No value means that the lookup failed; an empty list means that nothing matched. Only the option
// elements are returned, without their group.
std::optional<QList<Node>> PcuOption::GetOptionGroup(const QString &sSectionID, const QString &sGroupID)
{
    return pelk::guard(m_err, std::optional<QList<Node>>(), [&] {
        return selectPath(m_doc, 3, sSectionID, sGroupID);
    });
}

// Tells whether GetGroupOptions would list at least one item, without building the list, and stops
// at the first one.
bool PcuOption::HoldsGroupOptions(const QString &sSectionID, const QString &sGroupID) const
{
    for (const Node &option : selectPath(m_doc, 3, sSectionID, sGroupID)) {
        if (listedOption(option))
            return true;
    }
    return false;
}

QList<bool> PcuOption::GroupsHoldOptions(const QString &sSectionID, const QStringList &sGroupIDs) const
{
    // The groups of the section that list an option, whatever their ids; each id is then matched
    // against these few as the path's group step matches it.
    QList<Node> holding;
    // Converted once here, as the comparison is repeated for every child of every group.
    const QByteArray optionTag = tagOption.toUtf8();
    const QByteArray nameAttr = attrName.toUtf8();
    for (const Node &group : selectPath(m_doc, 2, sSectionID)) {
        for (Node child = group.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElementWith(optionTag, nameAttr, nullptr) && listedOption(child)) {
                holding.append(group);
                // One listed option is enough, and the group must be entered only once.
                break;
            }
        }
    }
    const QByteArray groupTag = tagGroup.toUtf8();
    const QByteArray idAttr = attrId.toUtf8();
    // One answer per requested id, in the order of sGroupIDs, so callers can match them by index.
    QList<bool> held;
    held.reserve(sGroupIDs.size());
    for (const QString &id : sGroupIDs) {
        if (id.isEmpty()) {
            // An empty id means any group, as it does in the paths.
            held.append(!holding.isEmpty());
            continue;
        }
        const QByteArray wanted = trimSpaces(id).toUtf8();
        held.append(std::any_of(holding.cbegin(), holding.cend(), [&](const Node &group) {
            return group.isElementWith(groupTag, idAttr, &wanted);
        }));
    }
    return held;
}

// Returns null when the lookup failed and also when no option matched. If options are there but
// none has both a name and a value, the result is a list without items, so callers have to expect
// both.
PcuGeneralItemsPtr PcuOption::GetGroupOptions(const QString &sSectionID, const QString &sGroupID)
{
    const std::optional<QList<Node>> options = GetOptionGroup(sSectionID, sGroupID);
    if (!options || options->isEmpty())
        return nullptr;
    return pelk::guard(m_err, PcuGeneralItemsPtr(), [&] {
        auto items = std::make_shared<PcuGeneralItems>();
        for (const Node &option : *options) {
            const QString name = trimSpaces(XmlUtils::GetAttrValue(option, attrName, {}));
            const QString value = trimSpaces(XmlUtils::GetAttrValueOrText(option, attrValue, {}));
            const QString type = trimSpaces(XmlUtils::GetAttrValue(option, QStringLiteral("type"), {}));
            const QString extra = trimSpaces(XmlUtils::GetAttrValue(option, QStringLiteral("extra"), {}));
            // Must agree with listedOption, or HoldsGroupOptions and GroupsHoldOptions would
            // announce options that are not listed here.
            if (!name.isEmpty() && !value.isEmpty())
                items->Add(name, value, type, extra);
        }
        return items;
    });
}

bool PcuOption::SetOptionGroup(const QString &sSectionID, const QString &sGroupID, const QList<Node> *cXmlNodeList)
{
    return pelk::guard(m_err, [&] {
        // Only a null list is an error. An empty one is accepted and still creates the group if it
        // is missing.
        if (!cXmlNodeList)
            throw internalError(QStringLiteral("Invalid input node list to save."));
        Node group = GetGroupElementAdd(sSectionID, sGroupID);
        // The nodes are added behind those the group already holds. importNode makes deep copies
        // that belong to this document, so the list may come from another one.
        for (const Node &node : *cXmlNodeList)
            group.appendChild(m_doc.importNode(node, true));
    });
}

// ---- option files, texts and the registry ----

bool PcuOption::MergeSections(const Document &source, const QStringList &sSectionID)
{
    // A blank entry anywhere in the list replaces the whole selection by the ids found in the
    // source.
    const QStringList ids = selectsAll(sSectionID) ? sectionIds(source) : sSectionID;
    for (const QString &id : ids) {
        const QString path = exactSectionXPath(id);
        const Node section = source.selectSingleNode(path);
        // Skipped before anything is removed, so a section that the source lacks keeps its present
        // content.
        if (section.isNull())
            continue;
        // The old section goes first and the new one takes its place as a whole. Options of the
        // two are not mixed, and one that exists only in the old section is gone afterwards. The
        // new section stands at the end of the root.
        XmlUtils::RemoveNodes(m_doc, path);
        GetConfigElement().appendChild(section);
    }
    // True even when none of the named sections was in the source.
    return true;
}

Document PcuOption::BuildSectionsDocument(const QStringList &sSectionID)
{
    Document out;
    Node root = out.appendChild(out.createElement(tagConfig));
    if (selectsAll(sSectionID)) {
        // Every section of the tree once, in its order, whatever its id.
        for (const Node &section : m_doc.selectNodes(QStringLiteral("/*/section")))
            root.appendChild(section);
        return out;
    }
    for (const QString &id : sSectionID) {
        // An entry here is never blank, because selectsAll has taken that case, so
        // GetSectionElementAdd below does not throw for an empty id. A section that does not exist
        // yet is created empty, in this object's own tree too, so saving can add a section.
        Node section = m_doc.selectSingleNode(exactSectionXPath(id));
        if (section.isNull())
            section = GetSectionElementAdd(id);
        root.appendChild(section);
    }
    return out;
}

bool PcuOption::LoadOption(const QString &sOptFile, const QString &sSectionID)
{
    // An empty id becomes one blank entry, which selects every section.
    return LoadOptions(sOptFile, QStringList{sSectionID});
}

bool PcuOption::LoadOptionFromXml(const QString &sXml, const QString &sSectionID)
{
    return LoadOptionsFromXml(sXml, QStringList{sSectionID});
}

bool PcuOption::LoadOptions(const QString &sOptFile, const QStringList &sSectionID)
{
    // The tree is touched only by MergeSections at the end. A missing or unreadable file therefore
    // leaves the present options as they were.
    return pelk::guard(m_err, false, [&] {
        if (sOptFile.isEmpty())
            throw internalError(QStringLiteral("No source option filename specified."));
        // False for a folder as well as for a missing file.
        if (!QFileInfo(sOptFile).isFile())
            throw internalError(QStringLiteral("Option file not found - ") + sOptFile + u'.');
        Document source;
        if (!source.load(sOptFile))
            throw internalError(QStringLiteral("Faield to load option file(Not a valid xml format?)."));
        return MergeSections(source, sSectionID);
    });
}

bool PcuOption::LoadOptionsFromXml(const QString &sXml, const QStringList &sSectionID)
{
    return pelk::guard(m_err, false, [&] {
        if (sXml.isEmpty())
            throw internalError(QStringLiteral("No option xml specified."));
        Document source;
        if (!source.loadXml(sXml))
            throw internalError(QStringLiteral("Faield to load option data(Not a valid xml format?)."));
        return MergeSections(source, sSectionID);
    });
}

bool PcuOption::SaveOption(const QString &sOptFile, const QString &sSectionID)
{
    return SaveOptions(sOptFile, QStringList{sSectionID});
}

bool PcuOption::SaveOptionToXml(QString &sXml, const QString &sSectionID)
{
    return SaveOptionsToXml(sXml, QStringList{sSectionID});
}

bool PcuOption::SaveOptionsToXml(QString &sXml, const QStringList &sSectionID)
{
    // Cleared outside the guard, so that after a failure the caller does not find an older text in
    // it.
    sXml.clear();
    return pelk::guard(m_err, [&] {
        sXml = BuildSectionsDocument(sSectionID).xml();
    });
}

bool PcuOption::SaveOptions(const QString &sOptFile, const QStringList &sSectionID)
{
    return pelk::guard(m_err, [&] {
        if (sOptFile.isEmpty())
            throw internalError(QStringLiteral("No target option filename specified."));
        // Built before the disk is touched, so a failure in building it leaves the file and its
        // backup alone.
        const QByteArray bytes = BuildSectionsDocument(sSectionID).xml().toUtf8();

        // The previous file stays untouched until the new one is complete: it is written beside it and
        // renamed over it. The ".bak" copy is kept until then, and stays when the write fails.
        const QString backup = sOptFile + QStringLiteral(".bak");
        if (QFileInfo(sOptFile).isFile()) {
            // QFile::copy does not overwrite, so a backup left from an earlier failure has to go
            // first.
            QFile::remove(backup);
            QFile::copy(sOptFile, backup);
        }
        QSaveFile file(sOptFile);
        // The order matters: commit() runs only after every byte was written, and it is what puts
        // the new file in place. If one of the steps fails, QSaveFile drops its temporary file and
        // the old one remains.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw pelk::Error(pelk::ErrorNumber::XmlDom, QStringLiteral("无法保存设置文件，请确认有权写入：") + sOptFile + QStringLiteral("（") + file.errorString() + u'）',
                              pcu::ProductName());
        // Reached only after a successful commit.
        QFile::remove(backup);
    });
}

// Reads the key's values as a group element, wraps it in a config and a section and loads that
// like any option text. As loading replaces whole sections, the section afterwards holds this one
// group only.
bool PcuOption::LoadOptionFromRegistry(const QString &sFullKeyName, const QString &sSectionID, const QString &sGroupID)
{
    return pelk::guard(m_err, false, [&] {
        PcuRegistry registry;
        QString valuesXml;
        if (!registry.GetKeyValuesToXml(sFullKeyName, valuesXml, tagGroup, sGroupID))
            registry.RaiseLastError();
        Document values;
        if (!values.loadXml(valuesXml))
            throw internalError(QStringLiteral("Failed to load Registry values xml."));
        Document doc;
        Node section = doc.appendChild(doc.createElement(tagConfig)).appendChild(doc.createElement(tagSection));
        section.setAttribute(attrId, sSectionID);
        section.appendChild(values.documentElement());
        return LoadOptionFromXml(doc.xml(), sSectionID);
    });
}

bool PcuOption::SaveOptionToRegistry(const QString &sFullKeyName, const QString &sSectionID, const QString &sGroupID)
{
    return pelk::guard(m_err, false, [&] {
        QString sectionXml;
        // The inner call has recorded its own error in m_err, so false is enough here and nothing
        // is thrown over it.
        if (!SaveOptionToXml(sectionXml, sSectionID))
            return false;
        Document doc;
        if (!doc.loadXml(sectionXml))
            throw internalError(QStringLiteral("Failed to load options xml."));
        // The document holds just the saved section, so searching at any depth finds its group.
        // With a blank section id it holds all sections, and the first group with this id is
        // taken.
        const Node group = doc.selectSingleNode(QStringLiteral("//group[@id=") + xpathLiteral(sGroupID) + u']');
        PcuRegistry registry;
        if (!registry.SetKeyValuesFromXml(sFullKeyName, group.isNull() ? QString() : group.xml()))
            registry.RaiseLastError();
        return true;
    });
}

// ---- scrambled texts ----
// "-e", k filler bytes, the key byte b, the text's code-page bytes from the last to the first each
// xor b, k, "e-"; every byte as two upper-case hexadecimal digits. Stored settings hold values in this
// form, so it must not change.

QString PcuOption::Encode(const QVariant &sEncStr, const QString &sKey) const
{
    Q_UNUSED(sKey);
    const QString text = sEncStr.toString();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const QByteArray bytes = pcu::toAnsi(text, &ok);
    // A character outside the code page has no stored form.
    if (!ok)
        return text;
    // One key byte for the whole text, stored in front of it so that Decode can read it back. Take
    // the single byte 41 with b = 10 and one filler 7F, all hexadecimal: 10 xor 41 is 51, so s
    // grows from "10" to "1051", then "7F1051" and, with the count, "7F105101". The result is
    // "-e7F105101e-".
    const int b = drawRounded(220, 4);
    QString s = ToHex2(b);
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        s += ToHex2(b ^ quint8(bytes[i]));
    // Truncated, so k is 0 to 4. Together with the random key byte this makes the same text come
    // out differently from call to call, so encoded texts cannot be compared with each other.
    const int k = int(QRandomGenerator::global()->generateDouble() * 5);
    // The fillers' values do not matter, as Decode skips them by their count.
    for (int i = 0; i < k; ++i)
        s.prepend(ToHex2(drawRounded(200, 3)));
    s += ToHex2(k);
    return QStringLiteral("-e") + s + QStringLiteral("e-");
}

// Reverses Encode. A text that does not have the stored form comes back unchanged, so callers can
// pass plain values as well.
QString PcuOption::Decode(const QVariant &sEncStr, const QString &sKey) const
{
    Q_UNUSED(sKey);
    const QString input = sEncStr.toString();
    // 8 is the length with no filler and no text: two marks, the key byte and the count, of two
    // characters each.
    if (input.size() < 8 || !input.startsWith(QStringLiteral("-e")) || !input.endsWith(QStringLiteral("e-")))
        return input;
    const QString inner = input.mid(2, input.size() - 4);
    // The count stands last, so it can be read before the number of fillers is known. For
    // "7F105101" it is 1, bodyLength is 8 - 2 - 2 = 4 and the body is "1051": the key byte 10 and
    // one text byte 51, which gives 41 again.
    const int k = int(pelk::leadingHexValue(inner.right(2)));
    const qsizetype bodyLength = inner.size() - 2 * k - 2;
    // A count read from a foreign text can be larger than the text has room for. A negative length
    // must not reach mid(), which takes -1 as "all the rest".
    if (bodyLength < 0)
        return input;
    QString body = inner.mid(2 * k, bodyLength);
    const int b = int(pelk::leadingHexValue(body.left(2)));
    body = body.mid(2);
    // Pairs from the last byte to the first; an odd digit at the end counts as in the stored form.
    const std::optional<qint32> last = pelk::conv::toInt32(double(body.size()) / 2 - 1);
    // Nothing follows the key byte, so there is no text to restore.
    if (!last || *last < 0)
        return input;
    // Index of the last byte: four digits give 4 / 2 - 1 = 1, which means two bytes.
    const qint32 n = *last;
    QByteArray bytes(n + 1, '\0');
    // The text was stored from its last byte to its first, so pair i belongs at n - i.
    for (qint32 i = 0; i <= n; ++i)
        bytes[n - i] = char(b ^ int(pelk::leadingHexValue(body.mid(2 * i, 2))));
    bool ok = false;
    const QString text = pcu::fromAnsi(bytes, &ok);
    // Bytes that are no valid text in the code page mean that this was not an encoded text, and
    // the input is returned as it came.
    return ok ? text : input;
}

QString PcuOption::GenerateGUID(qint32 eFormat) const
{
    return PcuUtils().PcuGenerateGUID(eFormat);
}
