// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseGeneralRules.h"

#include "PucDataReader.h"

#include <QtCore/QString>

#include <optional>

// The rules of the case window's contacts tab without its widgets: the key contacts of the general
// tab's brief list, the button and edit-menu states, and the command each action sends. Only
// top-level rows are contacts of the case; a child row is a company's link man, whose own record can
// be edited and viewed but who cannot be edited or removed as a contact of the case.
class CaseContactRules
{
public:
    using Command = CaseGeneralRules::Command;

    static inline const QString kNotShared = QStringLiteral("联系人未共享");
    static inline const QString kSelectToEdit = QStringLiteral("请先选择要修改的联系人。");
    static inline const QString kSelectToDelete = QStringLiteral("请先选择要删除的卷宗联系人。");
    static inline const QString kDeleteQuestion = QStringLiteral("你确定要从卷宗中删除该联系人吗？");
    static inline const QString kContactReport = QStringLiteral("PelkRptService.CaseContact");

    // The focused row: key and parent key, both empty when no row is focused.
    struct Focus
    {
        QString key;
        QString parentKey;
    };

    struct Buttons
    {
        bool add = false;
        bool edit = false;
        bool del = false;
        bool print = false;
    };

    struct EditMenu
    {
        bool prop = false;
        bool info = false;
    };

    // The key contacts of the case's contact data: the top-level rows whose key flag (column
    // "key_contact_flag" in any letter case) is not "0", each with the column kBriefPhones added: its
    // office and home numbers as stored, each once, joined by "，". Throws pelk::Error for data that is
    // no XML.
    static QString BriefContactsXml(const QString &sDataXml);
    static inline const QString kBriefPhones = QStringLiteral("brief_tel");
    // The same of rows read already.
    static PucDataRows BriefContacts(const PucDataRows &cRows);

    // Printing reads the contacts too: it needs the view right, whatever the read-only mode.
    static Buttons ButtonStates(bool bReadOnly, bool bViewRight, const Focus &cFocus);
    static EditMenu EditMenuStates(bool bEditEnabled, const Focus &cFocus);

    static Command AddCommand(const QString &sCaseGUID);
    // "PROP" (any letter case) edits the case contact, "INFO" the contact's record; nothing else.
    static std::optional<Command> EditCommand(const QString &sEntryKey, const QString &sCaseGUID,
                                              const QString &sContactGUID);
    // The right key an edit entry asks first; empty: none (the contacts engine checks its own).
    static QString EditRightKey(const QString &sEntryKey);
    static Command DeleteCommand(const QString &sCaseGUID, const QString &sContactGUID);
    static Command PrintCommand(const QString &sCaseGUID);
    // The row menu's entry nMenuID (PCMI_SENDEMAIL, PCMI_SENDSMS, PCMI_VIEW) for the row; nothing for
    // another number.
    static std::optional<Command> ContextCommand(qint32 nMenuID, const QString &sContactGUID, const QString &sRowXml);
};
