// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QcuGeneralItems.h"

#include "PcuEnums.h"
#include "PcuOption.h"

#include "PelkError.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>
#include <optional>

using QcuGeneralItemsPtr = std::shared_ptr<QcuGeneralItems>;

// The set-up program's option tree: PcuOption, the same file format and operations, but for these
// points: it has no SetGroupOptions; a save leaves out a requested section the tree lacks; the options
// of a group come as a list, empty for a missing group; and its stored errors read "QcuOption: "
// followed by the text PcuOption stores. Like PcuOption it keeps the old file until the new one is
// written. A save into a file keeps the file's form: its comments stay where they stood, and the
// file is laid out with an XML declaration and indented, as the installation ships pelk.cfg.
class QcuOption
{
public:
    void RaiseLastError() const;
    QString GetLastError() const;
    void Reset();

    bool SaveOption(const QString &sOptFile, const QString &sSectionID = {});
    bool SaveOptionToXml(QString &sXml, const QString &sSectionID = {});
    bool SaveOptions(const QString &sOptFile, const QStringList &sSectionID);
    bool SaveOptionsToXml(QString &sXml, const QStringList &sSectionID);
    bool LoadOption(const QString &sOptFile, const QString &sSectionID = {});
    bool LoadOptionFromXml(const QString &sXml, const QString &sSectionID = {});
    bool LoadOptionFromRegistry(const QString &sFullKeyName, const QString &sSectionID,
                                const QString &sGroupID = QStringLiteral("general"));
    bool SaveOptionToRegistry(const QString &sFullKeyName, const QString &sSectionID,
                              const QString &sGroupID = QStringLiteral("general"));
    bool LoadOptions(const QString &sOptFile, const QStringList &sSectionID);
    bool LoadOptionsFromXml(const QString &sXml, const QStringList &sSectionID);
    QString GetOption(const QString &sOptName, const QString &sSectionID = {}, const QString &sGroupID = {},
                      const QString &sDefValue = {});
    bool SetOption(const QString &sOptName, const QString &sOptValue, const QString &sSectionID,
                   const QString &sGroupID);
    bool RemoveSection(const QString &sSectionID = {});
    bool RemoveOptionGroup(const QString &sSectionID = {}, const QString &sGroupID = {});
    bool RemoveOption(const QString &sSectionID = {}, const QString &sGroupID = {}, const QString &sOptName = {});
    std::optional<QList<pelk::xml::Node>> GetOptionGroup(const QString &sSectionID, const QString &sGroupID);
    // The options with a name and a value; an empty list for a missing group; nullptr on an error.
    QcuGeneralItemsPtr GetGroupOptions(const QString &sSectionID, const QString &sGroupID);
    bool SetOptionGroup(const QString &sSectionID, const QString &sGroupID, const QList<pelk::xml::Node> *cXmlNodeList);
    QString Decode(const QVariant &sEncStr, const QString &sKey = {}) const;
    QString Encode(const QVariant &sEncStr, const QString &sKey = {}) const;
    QString GenerateGUID(qint32 eFormat = PCU_GUID_FORMAT_GENERAL) const;

private:
    // The requested ids the tree has a section for; all ids when one is blank (every section).
    QStringList PresentSections(const QStringList &sSectionID);
    // The tree for an operation, which clears an error of this class's own.
    PcuOption &tree();

    PcuOption m_option;
    // A failure of this class's own steps, where PcuOption's holder has none.
    std::optional<pelk::Error> m_ownError;
};
