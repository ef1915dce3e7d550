// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseGeneralRules.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>
#include <vector>

class PdsLookupDataMgr;

// The rules of the case window's documents tab and its action menu without widgets: the list's
// columns and icon bases, the add menu from the file types, the states of the buttons and menu
// entries, the commands, the download dialog's filter and the agreement's information text. A file
// type without a row of "s_s_doc_file_type" counts as neither editable nor a record type.
class CaseDocRules
{
public:
    using Command = CaseGeneralRules::Command;

    static inline const QString kNotShared = QStringLiteral("文档未共享");
    static inline const QString kDeleteTitle = QStringLiteral("删除确认");
    static inline const QString kDownloadTitle = QStringLiteral("下载卷宗文档");
    static constexpr qint32 kFileIconBase = 65536;
    static constexpr qint32 kProtectIconBase = 151552;
    static constexpr qint32 kApprovalIconBase = 131072;
    // The document kind that can be made the case's agency agreement.
    static constexpr qint32 kAgreementCategory = 1;

    struct MenuEntry
    {
        QString key;
        QString caption;
        QString extra;
        bool visible = true;
    };

    struct FileType
    {
        bool found = false;
        bool editable = false;
        bool record = false;
        QString code;
    };

    struct States
    {
        bool add = false;
        bool edit = false;
        bool del = false;
        bool view = false;
        bool action = false;
        bool setAgreementVisible = false;
        bool setAgreement = false;
        bool saveAs = false;
        bool download = false;
        bool email = false;
        bool docFile = false;
        bool docProp = false;
        bool update = false;
    };

    // cLookup is kept, not owned; without one every file type is unknown.
    explicit CaseDocRules(PdsLookupDataMgr *cLookup = nullptr);
    void SetLookupDataMgr(PdsLookupDataMgr *cLookup);

    // The list's columns: six hidden data columns, the file, protection and approval icons, the text
    // columns and the hidden template GUID.
    static QString ColumnDefinition();
    static QString DeleteQuestion();

    // "NEWDOC", "NEWMAIL", a separator, "K<type>" per record file type of the file types' lookup data
    // in ascending numeric order (extra value: its code), a separator, "ADDDOC".
    static std::vector<MenuEntry> AddMenu(const QString &sFileTypeXml);
    static std::vector<MenuEntry> EditMenu();
    // "SETAGREEMENT" starts hidden.
    static std::vector<MenuEntry> ActionMenu();

    // Each file type is read from the list once and kept until the lookup manager's data changes
    // (a list fetched again), as the buttons ask at every change of the focused row.
    FileType FileTypeOf(qint32 nFileType) const;
    // True when the file type's code is "txt" or "rtf" (any letter case).
    bool IsTextDocFileType(qint32 nFileType) const;

    // The file type of a document row (its "doc_file_type").
    FileType FileTypeOfRow(const QString &sRowXml) const;
    // cType: the focused row's file type; sAgreementGUID: the case's agency-agreement document.
    // Making a document the agreement changes the case, so it is refused in read-only mode like every
    // other change.
    static States ButtonStates(bool bReadOnly, bool bViewRight, const QString &sKey, const QString &sRowXml,
                               const FileType &cType, const QString &sAgreementGUID);

    // The add menu's entry; nothing for another key.
    static std::optional<Command> AddCommand(const QString &sEntryKey, const QString &sCaseGUID);
    static std::optional<Command> EditCommand(const QString &sEntryKey, const QString &sDocGUID,
                                              const QString &sCaseGUID);
    static Command DeleteCommand(const QString &sDocGUID);
    static Command ViewCommand(const QString &sDocGUID);
    static Command SaveAsCommand(const QString &sDocGUID);
    static Command DownloadCommand(const QString &sDocGUID, const QString &sFile);
    // The copy for the e-mail goes to the temp folder, registered so that the host removes it at exit.
    static Command EmailDownloadCommand(const QString &sDocGUID);
    static Command EmailCommand(const QString &sFile);

    // "卷宗文档 (*.ext);;所有文件 (*)" with the extension trimmed and lower-cased (a leading point
    // dropped), "所有文件 (*)" for a blank one.
    static QString DownloadFilter(const QString &sExtension);
    static QString AgreementInfoText(const QString &sRowXml);
    static QString DownloadedText(const QString &sFile);

private:
    QPointer<QObject> m_lookup;
    mutable QHash<qint32, FileType> m_fileTypes;
    mutable quint64 m_fileTypesRevision = 0;
};
