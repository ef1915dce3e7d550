// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuEnums.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "XmlDocument.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <optional>

// The configuration store: a tree of sections, groups and options kept as one XML document,
//   <config><section id="general"><group id="database"><option name="svr" value="..."/>...
// One tree may hold the sections of several files at once: loading merges by section (a section
// read replaces the tree's section of the same id), and saving writes the sections asked for.
//
// Addressing: an option is found by section id, group id and name. An empty part leaves its level
// open (any section, any group, any option); any other part is trimmed of blanks and compared
// exactly, case included, with the stored attribute. The first match in document order wins.
// Reading a missing option gives the caller's default (and records why); setting a missing option
// creates its section, group and option.
//
// Errors follow the convention of the library's classes: every operation clears the error object,
// traps failures into it and answers its failure value; GetLastError and RaiseLastError read it.
// A QObject so that the host can hand its shared instance to modules.
class PELK_COMMON_UTILITY_EXPORT PcuOption : public QObject
{
    Q_OBJECT

public:
    explicit PcuOption(QObject *parent = nullptr);
    ~PcuOption() override;

    void RaiseLastError() const;
    QString GetLastError() const;

    // The tree becomes an empty "config" root.
    void Reset();

    // Writes the sections named (all when the id is empty or blank) to sOptFile: a new file replaces
    // the old one only once it is completely written; the old one stays as sOptFile + ".bak" until
    // then, and remains there when the write fails.
    bool SaveOption(const QString &sOptFile, const QString &sSectionID = {});
    // The same sections as option-file text (no declaration); sXml is empty on failure.
    bool SaveOptionToXml(QString &sXml, const QString &sSectionID = {});
    // Array forms: any blank entry selects every section; an empty list selects none.
    bool SaveOptions(const QString &sOptFile, const QStringList &sSectionID);
    bool SaveOptionsToXml(QString &sXml, const QStringList &sSectionID);

    // Merges the sections named (all when the id is empty or blank) of a file or text into the tree:
    // each replaces the tree's section of the same id and moves to the end.
    bool LoadOption(const QString &sOptFile, const QString &sSectionID = {});
    bool LoadOptionFromXml(const QString &sXml, const QString &sSectionID = {});
    bool LoadOptions(const QString &sOptFile, const QStringList &sSectionID);
    bool LoadOptionsFromXml(const QString &sXml, const QStringList &sSectionID);

    // The section sSectionID becomes one group sGroupID holding the string and number values of the
    // registry key (see PcuRegistry).
    bool LoadOptionFromRegistry(const QString &sFullKeyName, const QString &sSectionID,
                                const QString &sGroupID = QStringLiteral("general"));
    // Writes the options of group sGroupID of the section as string values of the key, creating it.
    bool SaveOptionToRegistry(const QString &sFullKeyName, const QString &sSectionID,
                              const QString &sGroupID = QStringLiteral("general"));

    // The value of the addressed option ("value" attribute, else its text); sDefValue when missing.
    QString GetOption(const QString &sOptName, const QString &sSectionID = {}, const QString &sGroupID = {},
                      const QString &sDefValue = {});
    // Sets the addressed option's value; a missing one is created when all three parts are given.
    bool SetOption(const QString &sOptName, const QString &sOptValue, const QString &sSectionID,
                   const QString &sGroupID);
    // Sets each item of a general-items text as an option of the group (names and values only).
    bool SetGroupOptions(const QString &sOptionsXml, const QString &sSectionID, const QString &sGroupID);
    // Remove every addressed element; true also when there is none.
    bool RemoveSection(const QString &sSectionID = {});
    bool RemoveOptionGroup(const QString &sSectionID = {}, const QString &sGroupID = {});
    bool RemoveOption(const QString &sSectionID = {}, const QString &sGroupID = {}, const QString &sOptName = {});
    // Whether the tree holds a section of that id (any section when the id is empty), addressed as
    // the other members address it. Changes nothing, records nothing.
    bool HoldsSection(const QString &sSectionID = {}) const;
    // Whether GetGroupOptions would list an option of the group, without making the list. Changes
    // nothing, records nothing.
    bool HoldsGroupOptions(const QString &sSectionID, const QString &sGroupID) const;
    // HoldsGroupOptions' answer for each of the groups, in their order, from one pass over the tree.
    QList<bool> GroupsHoldOptions(const QString &sSectionID, const QStringList &sGroupIDs) const;
    // The addressed option elements themselves (changing them changes the tree); nothing on failure.
    std::optional<QList<pelk::xml::Node>> GetOptionGroup(const QString &sSectionID, const QString &sGroupID);
    // The addressed options with a name and a value (trimmed) as a new list; nullptr when the group
    // has no option at all, or on failure.
    PcuGeneralItemsPtr GetGroupOptions(const QString &sSectionID, const QString &sGroupID);
    // Appends copies of the nodes to the group (created when missing); nullptr is refused.
    bool SetOptionGroup(const QString &sSectionID, const QString &sGroupID,
                        const QList<pelk::xml::Node> *cXmlNodeList);

    // The scrambled form of stored credentials, "-e...e-"; sKey has no effect. Encode of the empty
    // text is empty; Decode gives back anything that is not in the scrambled form unchanged. Neither
    // touches the error object.
    QString Decode(const QVariant &sEncStr, const QString &sKey = {}) const;
    QString Encode(const QVariant &sEncStr, const QString &sKey = {}) const;

    QString GenerateGUID(qint32 eFormat = PCU_GUID_FORMAT_GENERAL) const;

private:
    pelk::xml::Node GetConfigElement();
    pelk::xml::Node GetSectionElementAdd(const QString &sSectionID);
    pelk::xml::Node GetGroupElementAdd(const QString &sSectionID, const QString &sGroupID);
    pelk::xml::Node GetOptionElementAdd(const QString &sSectionID, const QString &sGroupID, const QString &sOptName);
    bool MergeSections(const pelk::xml::Document &source, const QStringList &sSectionID);
    pelk::xml::Document BuildSectionsDocument(const QStringList &sSectionID);

    pelk::xml::Document m_doc;
    PcuErrObject m_err;
};
