// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolsLib.h"

#include "Case2ThisUtils.h"
#include "CaseLib2.h"
#include "ToolSearchRules.h"
#include "clsGetCondHelper.h"
#include "clsToolSearch.h"
#include "frmToolSearch.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "mduPelk.h"

#include "PelkError.h"

namespace EngineUtils = pce5::ThisUtils;

namespace {

// In the order the commands are listed; every one starts enabled.
constexpr const char16_t *kCommands[] = {
    u"tools.search",
    u"tools.searchbyname",
    u"tools.gc_deptdate",
    u"tools.gc_casedate",
};

// Shared by ForwardCmdXml and HandleSearchByName, so a bad kind gives the same text wherever it is
// noticed.
const QString kUnsupportedKind = QStringLiteral("不支持的搜索类型。");

} // namespace

ToolsLib::ToolsLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("toolslib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("ToolsLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_CASE})
{
    // The same four names stand in kCommands and in DispatchTable. A new command needs both
    // entries: this list makes it known and enabled, the other gives it a handler. The callback
    // captures this, so it must not be called once the library object is gone.
    NamedCmdTable::AddEnabled(m_cmdTable, kCommands, [this](const PcuCommand &cmd, QString &result,
                                                            IPelkCmdProcess *process, QWidget *parent) {
        return DispatchCmd(cmd, result, process, parent);
    });
}

ToolsLib::~ToolsLib() = default;

QString ToolsLib::ModuleGUID() const
{
    return QStringLiteral("{8F3EDF6A-092D-47b1-8240-DA6CF866C096}");
}

bool ToolsLib::GetLookupDataList(QString &sLookDataList)
{
    // The last id of the shared list is left out, so a list of five ids yields the first four. The
    // list must hold at least one id: size() is unsigned, and 0 - 1 would wrap round.
    const std::span<const char16_t *const> ids = CaseLib2::LookupListIds();
    sLookDataList = NamedCmdTable::LookupListXml(ids.first(ids.size() - 1));
    return true;
}

std::span<const ToolsLib::DispatchEntry> ToolsLib::DispatchTable()
{
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr DispatchEntry kDispatch[] = {
        {u"tools.search", &ToolsLib::HandleSearch},
        {u"tools.searchbyname", &ToolsLib::HandleSearchByName},
        {u"tools.gc_deptdate", &ToolsLib::HandleGcDeptDate},
        {u"tools.gc_casedate", &ToolsLib::HandleGcCaseDate},
    };
    return kDispatch;
}

// Reached through the callback set in the constructor. The object is passed along because the
// table holds pointers to non-static members, which need an instance to be called on.
ENUM_CMD_RESULT ToolsLib::DispatchCmd(const PcuCommand &cCommand, QString &sResultXml,
                                      IPelkCmdProcess *cHandleProcess, QWidget *ParentForm)
{
    return NamedCmdDispatch<ToolsLib>::Run(*this, DispatchTable(), &CommandParameters, cCommand, sResultXml,
                                           cHandleProcess, ParentForm);
}

QString ToolsLib::ForwardCmdXml(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sResultFile)
{
    // The empty command name doubles as the range check, so a kind outside the five is refused
    // before any option is built.
    const QString listCommand = ToolSearchRules::ListCommand(eSearchType);
    if (listCommand.isEmpty())
        RaiseCmdError(kUnsupportedKind);
    PcuGeneralItems options;
    options.Add(QStringLiteral("file"), sResultFile);
    options.Add(QStringLiteral("source"), QStringLiteral("tools.search"));
    options.Add(QStringLiteral("deletefile"), QStringLiteral("1"));
    // For TLS kind 0 the title word "卷宗" gives "卷宗搜索结果".
    options.Add(QStringLiteral("title"), ToolSearchRules::TitleWord(eSearchType) + QStringLiteral("搜索结果"));
    return mduPelk::GenerateCmdXml(listCommand, &options);
}

ENUM_CMD_RESULT ToolsLib::HandleSearch(const QString &, const PcuGeneralItems &, QString &sResultXml,
                                       IPelkCmdProcess *, QWidget *ParentForm)
{
    sResultXml.clear();
    // Both stay at these values unless the dialog ends with OK, so the test for an empty file
    // below is enough to recognise a cancel.
    TL_SEARCH_TYPE_ENUM kind = TLS_TYPE_UNKNOWN;
    QString file;
    {
        // The inner block limits the dialog's life: kind and file are copied out before Unload,
        // and the window is destroyed before the forward command is built.
        frmToolSearch dialog(ParentForm);
        dialog.SetHostObj(HostObject());
        dialog.Load();
        dialog.ShowModal(ParentForm);
        if (dialog.InputOK()) {
            kind = dialog.SearchType();
            file = dialog.ResultDataFile();
        }
        dialog.Unload();
    }
    // Cancel, the close box and a search of a kind other than cases that found nothing.
    if (file.isEmpty())
        return RCR_RESULT_USERCANCELED;
    // The kind was taken from the dialog together with the file, so the list window opened here
    // matches the rows in the file.
    sResultXml = ForwardCmdXml(kind, file);
    return RCR_RESULT_FORWARD;
}

ENUM_CMD_RESULT ToolsLib::HandleSearchByName(const QString &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                             IPelkCmdProcess *, QWidget *)
{
    sResultXml.clear();
    // Letter case does not matter: "case" and "CASE" give the same kind, while a word such as
    // "cases" gives TLS_TYPE_UNKNOWN and ends in the error below.
    const TL_SEARCH_TYPE_ENUM kind =
        ToolSearchRules::GetSearchTypeByName(cCmdOptions.GetItemValueByName(QStringLiteral("typename")));
    // Building the condition before the kind is checked does no harm, since an unknown kind merely
    // gives a row without items. For the word "abc" the name item holds "*abc*".
    const QString condition =
        ToolSearchRules::BuildNameSearchCondition(cCmdOptions.GetItemValueByName(QStringLiteral("content")), kind);
    // Checked before the search object exists, so an unknown kind reaches the user as a command
    // error and not as the box RunSearch would show.
    if (kind == TLS_TYPE_UNKNOWN)
        RaiseCmdError(kUnsupportedKind);
    clsToolSearch search;
    search.SetHostObj(HostObject());
    // A failed search and one without records have told the user already; both leave no file.
    QString file;
    // The returned bool is not needed here: the file name is filled in only after a written
    // result, so it alone separates success from the other outcomes.
    search.RunSearch(kind, condition, file);
    if (file.isEmpty())
        return RCR_RESULT_USERCANCELED;
    sResultXml = ForwardCmdXml(kind, file);
    return RCR_RESULT_FORWARD;
}

namespace {

// The command's options are the dialog's options and its initial data alike.
ENUM_CMD_RESULT RunCondition(clsGetCondHelper &cHelper, IPelkHost *cHost, const PcuGeneralItems &cCmdOptions,
                             QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    QString optionXml;
    QString why;
    // The options become one "row" with "col" items, the form the condition dialog reads. If they
    // cannot be written, the reason from Save becomes the text of the error and no dialog opens.
    if (!cCmdOptions.Save(optionXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    cHelper.SetHostObj(cHost);
    // The helper catches exceptions itself and reports them as false. Raising the recorded error
    // here keeps a failure apart from a cancel, which returns true with an empty result.
    if (!cHelper.GetDeptDate(optionXml, optionXml, sResultXml, ParentForm))
        cHelper.RaiseLastError();
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

} // namespace

ENUM_CMD_RESULT ToolsLib::HandleGcDeptDate(const QString &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                           IPelkCmdProcess *, QWidget *ParentForm)
{
    // A helper for one command only, so no recorded error or host pointer carries over to the next
    // run.
    clsGetCondHelper helper;
    return RunCondition(helper, HostObject(), cCmdOptions, sResultXml, ParentForm);
}

ENUM_CMD_RESULT ToolsLib::HandleGcCaseDate(const QString &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                           IPelkCmdProcess *, QWidget *ParentForm)
{
    // RunCondition takes the base class by reference; the virtual NewDialog of this type is what
    // makes it open the dates-only window.
    clsGetCaseDateCondHelper helper;
    return RunCondition(helper, HostObject(), cCmdOptions, sResultXml, ParentForm);
}
