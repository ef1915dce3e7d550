// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseGeneralRules.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

class PcuGeneralItems;
class PdsLookupDataMgr;

// The rules of the case window's materials tab "参考资料" without widgets: the add menu, the button
// states, the title line, the commands, and where opening a material leads. Type codes are compared
// in lower case: "weblink" (a web link) and "case" (a reference to another case).
class CaseMaterialRules
{
public:
    using Command = CaseGeneralRules::Command;

    static inline const QString kNoMaterialToEdit = QStringLiteral("请从左边列表中选择要修改的资料。");
    static inline const QString kReferenceNotEditable = QStringLiteral("所内资料库中的引用资料不可以修改。");
    static inline const QString kNoMaterialToDelete = QStringLiteral("请从左边列表中选择要删除的资料。");
    static inline const QString kDeleteTitle = QStringLiteral("警告");
    static inline const QString kBlank = QStringLiteral("about:blank");

    struct MenuEntry
    {
        QString key;
        QString caption; // "-" for a separator
    };

    struct TypeInfo
    {
        QString code;
        QString name;
    };

    struct States
    {
        bool add = false;
        bool edit = false;
        bool del = false;
        bool view = false; // also the open button's visibility
    };

    // Where an open leads: nothing, the referenced case, the library's view preparation, or a target
    // for one of the previews. A target that is not a file the program prepared is an address a user
    // typed: only "about:blank", http and https are followed.
    enum class OpenKind { Nothing, OpenCase, PrepareView, Target };
    struct OpenPlan
    {
        OpenKind kind = OpenKind::Nothing;
        QString target;
        bool textPreview = true;
        bool preparedFile = false;
        // How a prepared file is shown: the extension its material's file type names ("xml" for a
        // book); empty for a link.
        QString pageKind;
        // The prepared file to register as a temp file (library results).
        QString tempFile;
    };

    // What the web preview does with a target.
    enum class WebAction { Blank, Browser, ShowFile, Refuse };

    // cLookup is kept, not owned; without one every type is unknown.
    explicit CaseMaterialRules(PdsLookupDataMgr *cLookup = nullptr);
    void SetLookupDataMgr(PdsLookupDataMgr *cLookup);

    static std::vector<MenuEntry> AddMenu();
    // The row of "s_s_case_ref_type" of the type; empty code and name when there is none.
    TypeInfo TypeInfoOf(qint32 nType) const;

    static States ButtonStates(bool bReadOnly, bool bViewRight, const QString &sID, const QString &sRefGUID,
                               const QString &sTypeCode);
    // "[" + type name + " - " + date ("yyyy/MM/dd", when "_create_time_" is a date) and the adder's name
    // trimmed + "添加] " + title.
    static QString TitleLine(const QString &sTypeName, const PcuGeneralItems &cRow);
    // "I" + type for an own material, "R" + type for a reference.
    static QString ImageKey(const QString &sRefGUID, qint32 nType);

    static std::optional<Command> AddCommand(const QString &sEntryKey, const QString &sCaseGUID);
    static Command EditCommand(const QString &sID);
    static Command DeleteCommand(const QString &sID);
    static QString DeleteQuestion(const QString &sTitle);

    // The first step of an open, from the selected material.
    static OpenPlan PlanOpen(const QString &sRefGUID, const QString &sTypeCode, const PcuGeneralItems &cRow);
    static Command OpenCaseCommand(const QString &sRefGUID);
    static Command PrepareViewCommand(const QString &sRefGUID);
    // The target of a library material from the preparation's result; isTextFileType tells text and
    // RTF file types.
    static OpenPlan PreparedPlan(const QString &sResultXml, const std::function<bool(qint32)> &isTextFileType);

    // bPreparedFile: the target is a file the program prepared (a local path or its "file://" form).
    static WebAction WebActionFor(const QString &sTarget, bool bPreparedFile);
    // The local path of a prepared target ("file://" removed); empty for anything else.
    static QString LocalPath(const QString &sTarget);
    // The library's book page of the system data folder (the host's "@sysdatafolder"), which a
    // prepared book names by its full path; empty without a folder.
    static QString BookStyleSheet(const QString &sSysDataFolder);

private:
    QPointer<QObject> m_lookup;
};
