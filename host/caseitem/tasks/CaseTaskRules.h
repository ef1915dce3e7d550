// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseGeneralRules.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

// The rules of the case window's tasks tab without its widgets: the list's columns and icon bases,
// the add menu from the appointment types, the button states and the command of each action by the
// row's data type (1 task, 2 appointment). No library answers the special alerts (data type 3), so
// such rows, like any other data type, have no edit, delete or view command and those actions stay
// disabled for them.
class CaseTaskRules
{
public:
    using Command = CaseGeneralRules::Command;

    static inline const QString kNotShared = QStringLiteral("任务未共享");
    static inline const QString kSelectToEdit = QStringLiteral("请先选择要修改的任务。");
    static inline const QString kSelectToDelete = QStringLiteral("请先选择要删除的任务。");
    static inline const QString kSelectToView = QStringLiteral("请先选择要查看的任务。");
    static inline const QString kDeleteTitle = QStringLiteral("删除确认");
    // Every change of a case's tasks and appointments asks the tasks' one change right: there is no
    // key of their own for editing or deleting them.
    static inline const QString kChangeRight = QStringLiteral("case.task.add");

    // Image number = base + the row's value.
    static constexpr qint32 kStatusIconBase = 262144;
    static constexpr qint32 kPriorityIconBase = 196608;
    static constexpr qint32 kAlertIconBase = 327680;

    enum class Action { Edit, Delete, View };

    struct AddEntry
    {
        QString key;
        QString caption;
        QString extra;
    };

    struct Buttons
    {
        bool add = false;
        bool edit = false;
        bool del = false;
        bool view = false;
    };

    // The list's column definition: eight hidden data columns, three icon columns, seven text columns.
    static QString ColumnDefinition();
    // The question before deleting: the text and twenty blanks.
    static QString DeleteQuestion();

    // "NEWTASK", "NEWAPP", a separator (empty key, caption "-"), then one entry "K<type>" per built-in
    // row of the appointment types' lookup data (builtin_flag read as a number, not 0), in ascending
    // numeric order of the type.
    static std::vector<AddEntry> AddMenu(const QString &sAppTypeXml);

    // The row's data type and editable flag are read as numbers (0 when missing or not numeric).
    static Buttons ButtonStates(bool bReadOnly, bool bViewRight, const QString &sKey, const QString &sRowXml);
    // The command name of an action for a data type; nothing when none exists.
    static std::optional<QString> CommandName(Action eAction, qint32 nDataType);

    // The add menu's entry: "NEWTASK", "NEWAPP" or "K<type>" with the entry's extra value as code.
    static std::optional<Command> AddCommand(const QString &sEntryKey, const QString &sExtra, const QString &sCaseGUID);
    static std::optional<Command> ActionCommand(Action eAction, const QString &sCaseGUID, const QString &sKey,
                                                const QString &sRowXml);
};
