// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucDataReader.h"

#include "PelkName.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

namespace {

using pelk::xml::Node;
using pelk::xml::NodeType;

// Turns data XML into one list of strings per row and hands each list to a callback. Read parses
// the text, collectData gathers the blocks from the document element down, and each item's value
// goes to the slot of its wanted field. That slot comes from the previous row's layout when the
// name matches, otherwise from FieldOf. The layout is held in two parallel lists, names local to
// Read and positions in m_lastPositions, so both must change together.
bool isElement(const Node &node, QStringView name)
{
    return node.nodeType() == NodeType::Element && node.nodeName() == name;
}

// The data elements whose rows are read: each first "data" child of its parent, in document order. Rows
// are not searched for further blocks.
void collectData(const Node &element, QList<Node> &blocks)
{
    if (isElement(element, u"data")) {
        blocks.append(element);
        return;
    }
    bool dataSeen = false;
    for (Node child = element.firstChild(); child; child = child.nextSibling()) {
        if (child.nodeType() != NodeType::Element)
            continue;
        const QString name = child.nodeName();
        if (name == u"data") {
            if (!dataSeen)
                blocks.append(child);
            dataSeen = true;
        } else if (name != u"row") {
            collectData(child, blocks);
        }
    }
}

} // namespace

PucDataReader::PucDataReader(const QStringList &sFields)
    : m_fields(sFields)
{
}

qint32 PucDataReader::FieldOf(const QString &sName) const
{
    // The first match wins, so if a field is wanted twice, only its first slot is ever filled.
    for (qint32 i = 0; i < m_fields.size(); ++i) {
        if (pelk::name::sameText(m_fields.at(i), sName))
            return i;
    }
    return -1;
}

bool PucDataReader::Read(const QString &sDataXml, const std::function<void(QList<QString> &values)> &onRow)
{
    if (sDataXml.trimmed().isEmpty())
        return true;
    pelk::xml::Document doc;
    if (!doc.loadXml(sDataXml))
        return false;
    QList<Node> blocks;
    collectData(doc.documentElement(), blocks);

    const QString nameAttr = QStringLiteral("name");
    const QString valueAttr = QStringLiteral("value");
    const QString indexAttr = QStringLiteral("index");
    QList<QString> values(m_fields.size());
    QList<bool> taken(m_fields.size());
    QList<QString> lastNames;
    QList<QString> names;
    QList<qint32> positions;
    for (const Node &block : blocks) {
        for (Node row = block.firstChild(); row; row = row.nextSibling()) {
            if (!isElement(row, u"row"))
                continue;
            const Node index = row.attributeNode(indexAttr);
            // Skipped before the swaps below, so a header row leaves the remembered layout alone.
            // Only the exact text "0" counts; a row without the attribute is read.
            if (!index.isNull() && index.text() == u"0")
                continue;
            values.fill(QString());
            taken.fill(false);
            names.clear();
            positions.clear();
            const Node first = row.firstChild();
            const QString itemTag = first ? first.nodeName() : QString();
            for (Node item = first; item; item = item.nextSibling()) {
                if (!isElement(item, itemTag))
                    continue;
                const QString name = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(item, nameAttr, {}));
                if (name.isEmpty())
                    continue;
                const qsizetype at = names.size();
                // After a row a, b, c, a row a, c matches at 0, finds b at 1 and looks c up by
                // name. lastNames starts empty in each call, so positions left by an earlier Read
                // are not used.
                const qint32 field = at < lastNames.size() && lastNames.at(at) == name ? m_lastPositions.at(at)
                                                                                       : FieldOf(name);
                names.append(name);
                positions.append(field);
                // A separate flag is needed because a first item with an empty value still wins
                // over a later one of that name.
                if (field >= 0 && !taken.at(field)) {
                    values[field] = pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(item, valueAttr, {}));
                    taken[field] = true;
                }
            }
            lastNames.swap(names);
            m_lastPositions.swap(positions);
            // The callback gets the working list itself. It may alter the strings, which fill
            // resets, but must keep the length, which fill does not restore.
            onRow(values);
        }
    }
    return true;
}
