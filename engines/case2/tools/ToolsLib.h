// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ToolsLibEnums.h"
#include "NamedCmdDispatch.h"
#include "clsBuiltInCmdHandlerLib.h"

#include <span>

class PcuGeneralItems;

// The tools command library, created as "PelkCmdEngine5.ToolsLib": the global search dialog
// ("tools.search"), the tool bar's name search ("tools.searchbyname"), both forwarding to the result
// list window of the kind found, and the chart modules' condition dialogs ("tools.gc_deptdate",
// "tools.gc_casedate"); section "toolslib" of the command configuration file. Every command is
// enabled from the start. It keeps nothing between commands: each run makes its own dialog or search.
class ToolsLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    using DispatchEntry = NamedCmdDispatch<ToolsLib>::Entry;

    ToolsLib();
    ~ToolsLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

    // The dispatch table in the order the names are compared.
    static std::span<const DispatchEntry> DispatchTable();
    // The forward to the kind's list window: "file", "source" "tools.search", "deletefile" "1" and the
    // title word with "搜索结果". Throws "不支持的搜索类型。" for a kind outside 0 to 4.
    static QString ForwardCmdXml(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sResultFile);

private:
    ENUM_CMD_RESULT DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                QWidget *ParentForm);

    ENUM_CMD_RESULT HandleSearch(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleSearchByName(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                       QWidget *);
    ENUM_CMD_RESULT HandleGcDeptDate(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    ENUM_CMD_RESULT HandleGcCaseDate(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
};
