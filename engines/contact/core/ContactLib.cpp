// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactLib.h"

#include "ContactThisUtils.h"
#include "IContactWindows.h"
#include "clsContactHelper.h"
#include "clsContactLogHelper.h"
#include "frmContactGetFindCond.h"

#include "IPelkHost.h"
#include "PcuDataset.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <memory>
#include <utility>

namespace {

// The option naming the contact or, for the log commands, the log entry.
const QString kGuid = QStringLiteral("guid");
// Read by edit and view only, which pass it on to their windows.
const QString kCaption = QStringLiteral("caption");

// In the order of registration, with their start flags.
constexpr std::pair<const char16_t *, bool> kCommands[] = {
    {u"con.new", false},       {u"con.edit", false},      {u"con.delete", false},
    {u"con.view", false},      {u"con.find", false},      {u"con.chkconflict", false},
    {u"con.newlog", false},    {u"con.editlog", true},    {u"con.deletelog", true},
    {u"con.viewlog", true},    {u"con.printlabel", false}, {u"con.finditems", true},
    {u"con.getfindcondition", true},
};

// The lists the host has the lookup-data manager load for the contact windows, in this order.
constexpr const char16_t *kLookupLists[] = {
    u"s_s_contact_idcard_type", u"s_s_company_category",      u"s_s_contact_title",
    u"s_s_nationality",         u"s_s_a_country",             u"s_s_a_province",
    u"s_s_a_city",              u"s_l_contact_method",        u"s_s_contact_gender",
    u"s_s_contact_customer_type", u"s_s_contact_share_content", u"s_s_emp_type",
};

// Ends a handler with a text meant for the user. Being noreturn, it lets the callers go on without
// an else branch.
[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

// A data class's recorded error becomes the command's; one that recorded none lets the command
// succeed.
void raiseHelperError(const clsContactHelper &cHelper)
{
    cHelper.RaiseLastError();
}

} // namespace

// All commands are registered with the same handler, which leads to DispatchCmd, so a new command
// needs an entry in both tables. With one in kCommands alone it is accepted and then refused as
// unsupported; with one in the dispatch table alone it is not registered here.
ContactLib::ContactLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("contactlib"),
                              EngineIdentity{pce::ThisUtils::DeliverableName(), QStringLiteral("ContactLib"),
                                             pce::ThisUtils::ProductName(), PELK_DATACHANGE_ID_CONTACT})
{
    for (const auto &[name, enabled] : kCommands) {
        // The lambda keeps this object's address, so an entry must not be called after the library
        // is destroyed.
        m_cmdTable.Add({QString::fromUtf16(name), enabled, {},
                        [this](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *parent) {
                            return DispatchCmd(cmd, result, parent);
                        }});
    }
}

ContactLib::~ContactLib() = default;

QString ContactLib::ModuleGUID() const
{
    return QStringLiteral("{71A37286-6438-400c-96D2-913732061E5F}");
}

// The names are joined into the XML unescaped, so an entry of kLookupLists must not contain
// quotes, ampersands or angle brackets.
bool ContactLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list>");
    for (const char16_t *name : kLookupLists)
        sLookDataList += QStringLiteral("<item name='") + QString::fromUtf16(name) + QStringLiteral("'/>");
    sLookDataList += QStringLiteral("</list>");
    return true;
}

// The array is static because the returned span only points at it. The three find commands share
// one handler and the four log commands another; those handlers read the command name again to
// tell them apart.
std::span<const ContactLib::DispatchEntry> ContactLib::DispatchTable()
{
    // Compared in this order, the first equal name winning. "con.chkconflict" is accepted once
    // configured but has no handler.
    static constexpr DispatchEntry kDispatch[] = {
        {u"con.new", &ContactLib::HandleConNew},
        {u"con.edit", &ContactLib::HandleConEdit},
        {u"con.delete", &ContactLib::HandleConDelete},
        {u"con.view", &ContactLib::HandleConView},
        {u"con.find", &ContactLib::HandleConFind},
        {u"con.finditems", &ContactLib::HandleConFind},
        {u"con.getfindcondition", &ContactLib::HandleConFind},
        {u"con.newlog", &ContactLib::HandleConLog},
        {u"con.editlog", &ContactLib::HandleConLog},
        {u"con.deletelog", &ContactLib::HandleConLog},
        {u"con.viewlog", &ContactLib::HandleConLog},
        {u"con.printlabel", &ContactLib::HandleConPrintLabel},
    };
    return kDispatch;
}

// Handlers return only success or cancellation; refusals and errors leave as exceptions, which
// pass through here unchanged.
ENUM_CMD_RESULT ContactLib::DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, QWidget *ParentForm)
{
    // Cleared before the lookup, so a command that throws leaves no earlier result behind.
    sResultXml.clear();
    const QString &name = cCommand.NormalName();
    for (const DispatchEntry &entry : DispatchTable()) {
        if (name == QStringView(entry.name)) {
            PcuGeneralItems params;
            // The parameters are read only once a handler is found; an unsupported command never
            // gets that far.
            CommandParameters(cCommand, params);
            return (this->*entry.handler)(cCommand, params, sResultXml, ParentForm);
        }
    }
    // Accepted, so that the host routes it here, but nothing runs it: never answer success for it, and
    // never fail it without saying why.
    throw PcuCommandRefusal::Unsupported(cCommand.Text());
}

// No right is asked for here, unlike edit, view and delete, since there is no contact yet to hold
// one on. The listener is set before the window opens, so that a change made in it can be
// reported.
ENUM_CMD_RESULT ContactLib::HandleConNew(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                         QWidget *ParentForm)
{
    clsContactHelper helper;
    helper.SetHostObj(HostObject());
    helper.SetDataChangeListener(DataListener());
    if (!helper.AddItemUI(cCmdOptions, ParentForm, &sResultXml))
        raiseHelperError(helper);
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT ContactLib::HandleConEdit(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                          QWidget *ParentForm)
{
    clsContactHelper helper;
    helper.SetHostObj(HostObject());
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // One granted edit right of the four is enough to open the window. A check that failed
    // technically also ends in this refusal: its recorded error is not raised, and the user reads
    // the permission text.
    if (!helper.GetContactEditAccess(guid))
        refuse(QStringLiteral("抱歉，您没有修改该联系人的权限。"));
    helper.SetDataChangeListener(DataListener());
    if (!helper.EditItemUI(guid, cCmdOptions.GetItemValueByName(kCaption), ParentForm, &sResultXml))
        raiseHelperError(helper);
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT ContactLib::HandleConView(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                          QWidget *ParentForm)
{
    clsContactHelper helper;
    helper.SetHostObj(HostObject());
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    if (!helper.GetContactOpenAccess(guid))
        refuse(QStringLiteral("抱歉，您没有查看该联系人的权限。"));
    helper.SetDataChangeListener(DataListener());
    if (!helper.ViewItemUI(guid, cCmdOptions.GetItemValueByName(kCaption), ParentForm))
        raiseHelperError(helper);
    // Viewing hands nothing back, and ViewItemUI is given no result to fill.
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT ContactLib::HandleConDelete(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                            QWidget *)
{
    clsContactHelper helper;
    helper.SetHostObj(HostObject());
    // The reason the database gives is not shown: the command's own text says what was refused.
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    QString reason;
    // Deleting needs the single right "con.del"; holding edit rights does not help. The message is
    // switched off so that the user sees one text, the one thrown here.
    if (!helper.GetContactShareItem(guid, QStringLiteral("con.del"), false, &reason))
        refuse(QStringLiteral("抱歉，您没有删除该联系人的权限。"));
    helper.SetDataChangeListener(DataListener());
    // The null test only protects this line: without a host the helper has no engine, so the right
    // check above has already refused.
    const QString emp = HostObject() ? HostObject()->GetCurrentEmpGUID() : QString();
    if (!helper.DeleteItem(guid, emp, &sResultXml))
        raiseHelperError(helper);
    return RCR_RESULT_SUCCESS;
}

// "con.find" opens the search window and returns the chosen rows. The other two open the condition
// dialog: "con.getfindcondition" returns the condition alone, "con.finditems" the condition
// together with its results. In every case an empty result is what marks a cancelled command.
ENUM_CMD_RESULT ContactLib::HandleConFind(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, QWidget *ParentForm)
{
    QString options;
    QString condition;
    SplitFindOptions(cCmdOptions, options, condition);
    sResultXml.clear();
    if (cCommand.NormalName() == u"con.find") {
        // Owned here although it has a parent, so the window is gone when this branch ends and
        // does not linger until the parent closes.
        const std::unique_ptr<IContactFindWindow> window = ContactWindowFactory::NewFind(ParentForm);
        window->SetHostObj(HostObject());
        // The host has to be set before Load, and options and condition follow it. The choice is
        // read after ShowModal but before Unload, while the window still holds its data.
        window->Load();
        window->SetOption(options);
        window->SetConditionData(condition);
        window->ShowModal(ParentForm);
        QString chosen;
        if (window->InputOK())
            window->GetSelectedContactList(chosen);
        window->Unload();
        // A block "R" without a row chose nobody.
        PcuDataset rows;
        // An answer such as a block "R" with no rows is not empty text, so the rows are counted.
        // Counting 0 leaves the result empty and the command ends as cancelled.
        if (!chosen.isEmpty() && rows.AddData(QStringLiteral("R"), chosen) && rows.GetDataRowCount(QStringLiteral("R")) > 0)
            sResultXml = chosen;
    } else {
        const bool conditionOnly = cCommand.NormalName() == u"con.getfindcondition";
        frmContactGetFindCond window(ParentForm);
        window.SetHostObj(HostObject());
        window.Load();
        window.SetOption(options);
        window.SetConditionData(condition);
        // Set before the dialog runs, and matched by the choice of getter after it.
        window.SetGetConditionOnly(conditionOnly);
        pce::ThisUtils::PositionForm(&window, ParentForm);
        window.exec();
        // After Cancel neither getter is called, so the result stays empty.
        if (window.InputOK()) {
            if (conditionOnly)
                window.GetConditionData(sResultXml);
            else
                window.GetCompoundData(sResultXml);
        }
        window.Unload();
    }
    // OK with an empty text is also reported as cancelled, so a success from this handler always
    // carries a result.
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

// No contact right is checked here. The four commands differ only in the helper method called;
// each sets the same flag, so failure is handled in one place.
ENUM_CMD_RESULT ContactLib::HandleConLog(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                         QString &sResultXml, QWidget *ParentForm)
{
    // The helper names the current employee in every call, so that only the employee's own entries
    // are read, changed or deleted.
    clsContactLogHelper helper;
    helper.SetHostObj(HostObject());
    helper.SetDataChangeListener(DataListener());
    const QString &name = cCommand.NormalName();
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    bool done = false;
    // The last branch deletes and is reached by elimination: a further log command routed to this
    // handler needs its own branch before it, or it would delete the entry.
    if (name == u"con.newlog")
        done = helper.AddItemUI(cCmdOptions, ParentForm, &sResultXml);
    else if (name == u"con.editlog")
        done = helper.EditItemUI(guid, ParentForm, &sResultXml);
    else if (name == u"con.viewlog")
        done = helper.ViewItemUI(guid, ParentForm);
    else
        done = helper.DeleteItem(guid, &sResultXml);
    // Stricter than the contact handlers, where a failure without a recorded error counts as
    // success. RaiseLastError throws when there is an error; if it returns, the general text with
    // the command is thrown instead, so the order of the two lines matters.
    if (!done) {
        helper.RaiseLastError();
        refuse(QStringLiteral("执行命令失败：") + cCommand.Text());
    }
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT ContactLib::HandleConPrintLabel(const PcuCommand &, const PcuGeneralItems &, QString &sResultXml,
                                                QWidget *)
{
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}
