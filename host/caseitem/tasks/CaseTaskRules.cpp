// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseTaskRules.h"

#include "CaseItemTabPage.h"
#include "CaseListColumns.h"

#include "ThisUtils.h"

#include <algorithm>

namespace {

using Command = CaseTaskRules::Command;

// Turns row XML and menu keys into button states and commands, without widgets and with no state
// but the cached column definition. CommandName is the centre: ButtonStates enables a row action
// only where it gives a name, and ActionCommand builds on the same name, so an enabled action has
// a command. AddMenu writes the keys that AddCommand takes apart, so the two must change together.
// The page's icon updates and the row lookups here use the column names of this table.
constexpr CaseListColumn kTaskColumns[] = {
    {u"_guid_", u"", 'l', 4, "------"},
    {u"emp_guid", u"", 'l', 4, "------"},
    {u"create_emp_guid", u"", 'l', 4, "------"},
    {u"editable", u"", 'l', 4, "------"},
    {u"data_type", u"", 'l', 4, "------"},
    {u"alert_flag", u"", 'l', 4, "------"},
    {u"status", u"", 'l', 4, "------"},
    {u"priority", u"", 'l', 4, "------"},
    {u"status_icon", u"", 'l', 20, "x----x"},
    {u"alert_icon", u"", 'l', 20, "x----x"},
    {u"priority_icon", u"", 'l', 20, "x----x"},
    {u"from_time_str", u"开始时间", 'l', 120, "x--x-x"},
    {u"to_time_str", u"截止时间", 'l', 120, "x--x-x"},
    {u"subject", u"任务主题", 'l', 200, "x--x-x"},
    {u"detail", u"详细信息", 'l', 100, "-xxx-x"},
    {u"place", u"地\u3000点", 'l', 100, "xxxx-x"},
    {u"remark", u"备\u3000注", 'l', 100, "-xxx-x"},
    {u"emp_name", u"所属员工", 'l', 80, "xxxx-x"},
};

// The fallback 0 switches a row's actions off: it means not editable, and it is no data type that
// CommandName knows.
qint32 rowNumber(const QString &sRowXml, const char *column)
{
    return ::ThisUtils::StrToLong(CaseItemXml::RowValue(sRowXml, QString::fromLatin1(column)), 0);
}

} // namespace

QString CaseTaskRules::ColumnDefinition()
{
    // The same columns for every case window.
    static const QString definition = CaseListColumnDefinition(kTaskColumns);
    return definition;
}

QString CaseTaskRules::DeleteQuestion()
{
    return QStringLiteral("你确定要删除该任务吗？") + QString(20, u' ');
}

std::vector<CaseTaskRules::AddEntry> CaseTaskRules::AddMenu(const QString &sAppTypeXml)
{
    // These three stand whatever the XML holds, so without types the menu ends in the separator.
    std::vector<AddEntry> entries = {{QStringLiteral("NEWTASK"), QStringLiteral("添加卷宗相关任务"), {}},
                                     {QStringLiteral("NEWAPP"), QStringLiteral("添加卷宗相关预约"), {}},
                                     {QString(), QStringLiteral("-"), {}}};
    auto types = CaseItemXml::Rows(sAppTypeXml);
    // Compared as numbers: types 10, 2, 1 come out as 1, 2, 10, where text order would give 1, 10,
    // 2. Rows of equal type keep their order from the XML.
    std::stable_sort(types.begin(), types.end(), [](const auto &a, const auto &b) {
        return ::ThisUtils::StrToLong(a.value(QStringLiteral("_type_")), 0) <
               ::ThisUtils::StrToLong(b.value(QStringLiteral("_type_")), 0);
    });
    for (const auto &type : types) {
        if (::ThisUtils::StrToLong(type.value(QStringLiteral("builtin_flag")), 0) == 0)
            continue;
        // Type 5 becomes the key "K5", from which AddCommand gets the 5 back by cutting off the
        // first character.
        entries.push_back({QStringLiteral("K") + type.value(QStringLiteral("_type_")), type.value(QStringLiteral("_name_")),
                           type.value(QStringLiteral("_code_"))});
    }
    return entries;
}

CaseTaskRules::Buttons CaseTaskRules::ButtonStates(bool bReadOnly, bool bViewRight, const QString &sKey,
                                                   const QString &sRowXml)
{
    const bool enabled = !bReadOnly && bViewRight;
    const bool focused = !sKey.isEmpty();
    const bool editable = focused && rowNumber(sRowXml, "editable") != 0;
    // Without a focused row the type is 0, so no command is found, whatever sRowXml holds.
    const qint32 dataType = focused ? rowNumber(sRowXml, "data_type") : 0;
    Buttons states;
    states.add = enabled;
    states.edit = enabled && editable && CommandName(Action::Edit, dataType).has_value();
    states.del = enabled && editable && CommandName(Action::Delete, dataType).has_value();
    // Read-only mode and the editable flag play no part here: a read-only case with the view right
    // and a focused appointment has view on and the other three off.
    states.view = focused && bViewRight && CommandName(Action::View, dataType).has_value();
    return states;
}

std::optional<QString> CaseTaskRules::CommandName(Action eAction, qint32 nDataType)
{
    // Rows are the data type less one, columns the order of the Action enum: Delete (1) on an
    // appointment (2) reads names[1][1], "pm.delapp". Reordering the enum alone would send wrong
    // commands.
    static const char *const names[2][3] = {{"pm.edittask", "pm.deltask", "pm.viewtask"},
                                            {"pm.editapp", "pm.delapp", "pm.viewapp"}};
    // Must stay before the lookup, since types 0 and 3 would index outside the two rows.
    if (nDataType != 1 && nDataType != 2)
        return std::nullopt;
    return QString::fromLatin1(names[nDataType - 1][static_cast<int>(eAction)]);
}

std::optional<Command> CaseTaskRules::AddCommand(const QString &sEntryKey, const QString &sExtra,
                                                 const QString &sCaseGUID)
{
    Command command{QString(),
                    {{QStringLiteral("case_guid"), sCaseGUID},
                     {QStringLiteral("case_input"), QStringLiteral("0")},
                     {QStringLiteral("case_related_flag"), QStringLiteral("1")}}};
    if (sEntryKey == u"NEWTASK") {
        command.name = QStringLiteral("pm.newtask");
    } else if (sEntryKey == u"NEWAPP") {
        command.name = QStringLiteral("pm.newapp");
    } else if (sEntryKey.startsWith(u'K')) {
        command.name = QStringLiteral("pm.newapp");
        command.options.emplace_back(QStringLiteral("app_type"), sEntryKey.mid(1));
        command.options.emplace_back(QStringLiteral("app_type_code"), sExtra);
    } else {
        // The separator's empty key ends here too.
        return std::nullopt;
    }
    return command;
}

std::optional<Command> CaseTaskRules::ActionCommand(Action eAction, const QString &sCaseGUID, const QString &sKey,
                                                    const QString &sRowXml)
{
    // Of the row only the data type is read; the editable flag and the rights are the caller's to
    // settle before.
    const std::optional<QString> name = CommandName(eAction, rowNumber(sRowXml, "data_type"));
    if (!name)
        return std::nullopt;
    Command command{*name, {{QStringLiteral("case_guid"), sCaseGUID}}};
    if (eAction == Action::Edit)
        command.options.emplace_back(QStringLiteral("case_input"), QStringLiteral("0"));
    command.options.emplace_back(QStringLiteral("guid"), sKey);
    return command;
}
