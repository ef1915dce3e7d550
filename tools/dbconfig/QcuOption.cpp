// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuOption.h"

#include "QcuPrefixedErrors.h"
#include "QcuUtils.h"

#include "XmlUtils.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <vector>

namespace {

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::NodeType;

const QString kPrefix = QStringLiteral("QcuOption: ");
const QString kSection = QStringLiteral("section");

// The settings file is read and edited by people as well (the installation ships it indented and
// explained by a comment): a save puts the sections written into the file's own frame, keeping
// its comments and processing instructions where they stood, a section in place of the section of
// the same id, and sections new to the file at its end. A section of the file that is not written
// goes, as it would from a file written afresh. A file that cannot be read gives no frame.
Document KeepFileFrame(const QString &sOptFile, const Document &written)
{
    Document frame;
    if (!QFileInfo(sOptFile).isFile() || !frame.load(sOptFile) ||
        frame.documentElement().nodeName() != written.documentElement().nodeName())
        return written;
    Node root = frame.documentElement();
    std::vector<Node> sections;
    for (const Node &child : written.documentElement().childNodes())
        sections.push_back(child);
    std::vector<bool> placed(sections.size(), false);
    for (const Node &child : root.childNodes()) {
        const NodeType type = child.nodeType();
        if (type == NodeType::Comment || type == NodeType::ProcessingInstruction)
            continue;
        bool replaced = false;
        if (type == NodeType::Element && child.nodeName() == kSection) {
            const QString id = child.attribute(QStringLiteral("id"));
            for (std::size_t i = 0; i < sections.size(); ++i) {
                if (!placed[i] && sections[i].attribute(QStringLiteral("id")) == id) {
                    root.replaceChild(sections[i], child);
                    placed[i] = replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            root.removeChild(child);
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!placed[i])
            root.appendChild(sections[i]);
    }
    return frame;
}

// Each element on a line of its own, two spaces deeper than its parent, as the shipped file is laid
// out. An element holding text keeps it as it is: its value is the text. Readers drop white space
// between elements, so the values read back the same.
void Indent(Document &doc, Node element, int depth)
{
    const QList<Node> children = element.childNodes();
    if (children.isEmpty())
        return;
    for (const Node &child : children) {
        if (child.nodeType() == NodeType::Text || child.nodeType() == NodeType::CData)
            return;
    }
    for (const Node &child : children) {
        element.insertBefore(doc.createTextNode(u'\n' + QString(2 * (depth + 1), u' ')), child);
        if (child.nodeType() == NodeType::Element)
            Indent(doc, child, depth + 1);
    }
    element.appendChild(doc.createTextNode(u'\n' + QString(2 * depth, u' ')));
}

} // namespace

void QcuOption::RaiseLastError() const
{
    if (m_ownError)
        throw pelk::Error(m_ownError->number(), kPrefix + m_ownError->description(), m_ownError->source());
    QcuPrefixedErrors::RaiseWithPrefix(kPrefix, [this] { m_option.RaiseLastError(); });
}

QString QcuOption::GetLastError() const
{
    if (m_ownError)
        return kPrefix + m_ownError->description();
    return QcuPrefixedErrors::Message(kPrefix, m_option.GetLastError());
}

PcuOption &QcuOption::tree()
{
    m_ownError.reset();
    return m_option;
}

void QcuOption::Reset()
{
    tree().Reset();
}

QStringList QcuOption::PresentSections(const QStringList &sSectionID)
{
    for (const QString &id : sSectionID) {
        if (id.trimmed().isEmpty())
            return sSectionID;
    }
    QString all;
    if (!tree().SaveOptionToXml(all))
        return sSectionID;
    pelk::xml::Document doc;
    if (!doc.loadXml(all))
        return sSectionID;
    QStringList present;
    const QList<pelk::xml::Node> sections = doc.documentElement().selectNodes(QStringLiteral("section"));
    for (const QString &id : sSectionID) {
        for (const pelk::xml::Node &section : sections) {
            if (section.attribute(QStringLiteral("id")) == id.trimmed()) {
                present.append(id);
                break;
            }
        }
    }
    return present;
}

bool QcuOption::SaveOption(const QString &sOptFile, const QString &sSectionID)
{
    return SaveOptions(sOptFile, QStringList{sSectionID});
}

bool QcuOption::SaveOptionToXml(QString &sXml, const QString &sSectionID)
{
    return SaveOptionsToXml(sXml, QStringList{sSectionID});
}

bool QcuOption::SaveOptions(const QString &sOptFile, const QStringList &sSectionID)
{
    if (sOptFile.isEmpty()) {
        tree();
        m_ownError = pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("No target option filename specified."));
        return false;
    }
    // None of the requested sections gives an empty tree, written the same way.
    QString xml;
    if (!SaveOptionsToXml(xml, sSectionID))
        return false;
    const QString backup = sOptFile + QStringLiteral(".bak");
    try {
        Document written;
        if (!written.loadXml(xml))
            throw pelk::Error(pelk::ErrorNumber::Internal, written.parseError());
        Document out = KeepFileFrame(sOptFile, written);
        Indent(out, out.documentElement(), 0);
        // The previous file stays untouched until the new one is complete (written beside it and
        // renamed over it); its ".bak" copy stays when the write fails.
        if (QFileInfo(sOptFile).isFile()) {
            QFile::remove(backup);
            QFile::copy(sOptFile, backup);
        }
        QString error;
        if (!out.save(sOptFile, &error))
            throw pelk::Error(pelk::ErrorNumber::XmlDom, error);
        QFile::remove(backup);
        return true;
    } catch (...) {
        m_ownError = pelk::Error::current();
        return false;
    }
}

bool QcuOption::SaveOptionsToXml(QString &sXml, const QStringList &sSectionID)
{
    const QStringList present = PresentSections(sSectionID);
    if (present.isEmpty()) {
        tree();
        return PcuOption().SaveOptionToXml(sXml);
    }
    return tree().SaveOptionsToXml(sXml, present);
}

bool QcuOption::LoadOption(const QString &sOptFile, const QString &sSectionID)
{
    return tree().LoadOption(sOptFile, sSectionID);
}

bool QcuOption::LoadOptionFromXml(const QString &sXml, const QString &sSectionID)
{
    return tree().LoadOptionFromXml(sXml, sSectionID);
}

bool QcuOption::LoadOptionFromRegistry(const QString &sFullKeyName, const QString &sSectionID, const QString &sGroupID)
{
    return tree().LoadOptionFromRegistry(sFullKeyName, sSectionID, sGroupID);
}

bool QcuOption::SaveOptionToRegistry(const QString &sFullKeyName, const QString &sSectionID, const QString &sGroupID)
{
    // A section the tree lacks is not made for the registry either.
    if (PresentSections({sSectionID}).isEmpty()) {
        tree();
        m_ownError = pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Failed to load options xml."));
        return false;
    }
    return tree().SaveOptionToRegistry(sFullKeyName, sSectionID, sGroupID);
}

bool QcuOption::LoadOptions(const QString &sOptFile, const QStringList &sSectionID)
{
    return tree().LoadOptions(sOptFile, sSectionID);
}

bool QcuOption::LoadOptionsFromXml(const QString &sXml, const QStringList &sSectionID)
{
    return tree().LoadOptionsFromXml(sXml, sSectionID);
}

QString QcuOption::GetOption(const QString &sOptName, const QString &sSectionID, const QString &sGroupID,
                             const QString &sDefValue)
{
    return tree().GetOption(sOptName, sSectionID, sGroupID, sDefValue);
}

bool QcuOption::SetOption(const QString &sOptName, const QString &sOptValue, const QString &sSectionID,
                          const QString &sGroupID)
{
    return tree().SetOption(sOptName, sOptValue, sSectionID, sGroupID);
}

bool QcuOption::RemoveSection(const QString &sSectionID)
{
    return tree().RemoveSection(sSectionID);
}

bool QcuOption::RemoveOptionGroup(const QString &sSectionID, const QString &sGroupID)
{
    return tree().RemoveOptionGroup(sSectionID, sGroupID);
}

bool QcuOption::RemoveOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptName)
{
    return tree().RemoveOption(sSectionID, sGroupID, sOptName);
}

std::optional<QList<pelk::xml::Node>> QcuOption::GetOptionGroup(const QString &sSectionID, const QString &sGroupID)
{
    return tree().GetOptionGroup(sSectionID, sGroupID);
}

QcuGeneralItemsPtr QcuOption::GetGroupOptions(const QString &sSectionID, const QString &sGroupID)
{
    const std::optional<QList<pelk::xml::Node>> options = tree().GetOptionGroup(sSectionID, sGroupID);
    if (!options)
        return nullptr;
    auto items = std::make_shared<QcuGeneralItems>();
    for (const pelk::xml::Node &option : *options) {
        const QString name = XmlUtils::GetAttrValue(option, QStringLiteral("name"), {}).trimmed();
        const QString value = XmlUtils::GetAttrValueOrText(option, QStringLiteral("value"), {}).trimmed();
        const QString type = XmlUtils::GetAttrValue(option, QStringLiteral("type"), {}).trimmed();
        const QString extra = XmlUtils::GetAttrValue(option, QStringLiteral("extra"), {}).trimmed();
        if (!name.isEmpty() && !value.isEmpty())
            items->Add(name, value, type, extra);
    }
    return items;
}

bool QcuOption::SetOptionGroup(const QString &sSectionID, const QString &sGroupID,
                               const QList<pelk::xml::Node> *cXmlNodeList)
{
    return tree().SetOptionGroup(sSectionID, sGroupID, cXmlNodeList);
}

QString QcuOption::Decode(const QVariant &sEncStr, const QString &sKey) const
{
    return m_option.Decode(sEncStr, sKey);
}

QString QcuOption::Encode(const QVariant &sEncStr, const QString &sKey) const
{
    return m_option.Encode(sEncStr, sKey);
}

QString QcuOption::GenerateGUID(qint32 eFormat) const
{
    return QcuUtils().QcuGenerateGUID(eFormat);
}
