// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuOption.h"

#include "QcuPrefixedErrors.h"
#include "QcuUtils.h"

#include "XmlUtils.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

namespace {

const QString kPrefix = QStringLiteral("QcuOption: ");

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
    const QStringList present = PresentSections(sSectionID);
    if (present.isEmpty()) {
        // None of the requested sections: an empty tree, written the same way.
        tree();
        PcuOption empty;
        if (empty.SaveOption(sOptFile))
            return true;
        m_ownError = pelk::Error(pelk::ErrorNumber::Internal, empty.GetLastError());
        return false;
    }
    return tree().SaveOptions(sOptFile, present);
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
