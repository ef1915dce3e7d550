// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMLib.h"

#include "IPMAppointmentWindows.h"
#include "PMThisUtils.h"
#include "clsPMAlertHelper.h"
#include "clsPMAppointmentHelper.h"
#include "clsPMHelper.h"
#include "clsPMTaskHelper.h"
#include "clsSmsHelper.h"
#include "frmPMAlertItem.h"
#include "frmPMHost.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <QtWidgets/QWidget>

namespace EngineUtils = pce4::ThisUtils;

namespace {

const QString kGuid = QStringLiteral("guid");

// The options as one row (root "row", a "col" per option, the command's name as the root's).
QString optionRow(const PcuGeneralItems &cCmdOptions)
{
    QString row;
    QString why;
    // Fails the command with the reason given by Save, so that a helper never receives an empty or
    // partial row in place of the options.
    if (!cCmdOptions.Save(row, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
    return row;
}

// For the commands that open an entry dialog. Errors have already left by exception, so an empty
// result here can only mean that the dialog was left without saving.
ENUM_CMD_RESULT resultOf(const QString &sResultXml)
{
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

// A new appointment helper with the library's host and listener; a false answer of the operation
// fails the command with the helper's error.
template <class Operation>
void runAppointmentHelper(IPelkHost *host, DataChangeListener *listener, Operation operation,
                          const QString &sCmdXml = {})
{
    // The helper lives for this one call. Host, command text and listener are set before the
    // operation runs, as it may need them; sCmdXml stays empty for the delete and update commands,
    // which pass none.
    clsPMAppointmentHelper helper;
    helper.SetHostObj(host);
    helper.SetCommandXml(sCmdXml);
    helper.SetDataChangeListener(listener);
    // Callers that return RCR_RESULT_SUCCESS unconditionally rely on RaiseLastError to throw;
    // nothing after it tells them of the failure.
    if (!operation(helper))
        helper.RaiseLastError();
}

// The entry dialogs come from the factory; without one the dialog commands are not served yet.
void requireDialogs(const PcuCommand &cCommand)
{
    // Asked first by the new, edit and view commands, before the options are read. HandleDelApp
    // and HandleUpdateAppData do not ask, so they are served without a factory too.
    if (!PMAppointmentWindowFactory::HasWindows())
        throw PcuCommandRefusal::Unsupported(cCommand.Text());
}

} // namespace

// Fills the command table that the base class dispatches from. Each entry wraps a member handler
// in the same steps: for "pm.newapp" the wrapper clears the result, reads the options out of the
// command and calls HandleNewApp. A new command needs its line here and a handler of the common
// signature.
PMLib::PMLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("pmlib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("PMLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_PM})
{
    // In the order of registration; every command starts enabled.
    const std::pair<const char16_t *, Handler> commands[] = {
        {u"pm.newtask", &PMLib::HandleNewTask},
        {u"pm.edittask", &PMLib::HandleEditTask},
        {u"pm.deltask", &PMLib::HandleDelTask},
        {u"pm.viewtask", &PMLib::HandleViewTask},
        {u"pm.updatetaskdata", &PMLib::HandleUpdateTaskData},
        {u"pm.newapp", &PMLib::HandleNewApp},
        {u"pm.editapp", &PMLib::HandleEditApp},
        {u"pm.delapp", &PMLib::HandleDelApp},
        {u"pm.viewapp", &PMLib::HandleViewApp},
        {u"pm.updateappdata", &PMLib::HandleUpdateAppData},
        {u"pm.initpm", &PMLib::HandleInitPM},
        {u"pm.enablepm", &PMLib::HandleEnablePM},
        {u"pm.checkpmstatus", nullptr},
        {u"pm.popupalert", &PMLib::HandlePopupAlert},
        {u"pm.updatealertdata", &PMLib::HandleUpdateAlertData},
        {u"pm.sendsms", &PMLib::HandleSendSms},
        {u"pm.editsms", &PMLib::HandleEditSms},
        {u"pm.viewsms", &PMLib::HandleViewSms},
        {u"pm.delsms", &PMLib::HandleDelSms},
        {u"pm.getpmdata", &PMLib::HandleGetPMData},
        {u"pm.getpmalertitem", &PMLib::HandleGetPMAlertItem},
    };
    for (const auto &[name, handler] : commands) {
        // The handler is captured by value, because the array it comes from is local and gone once
        // the constructor returns, while the table keeps the function.
        m_cmdTable.Add({QString::fromUtf16(name), true, {},
                        [this, handler](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *parent) {
                            // Accepted, so that the host routes it here, but nothing of the engine
                            // serves it yet: never answer success for it.
                            if (!handler)
                                throw PcuCommandRefusal::Unsupported(cmd.Text());
                            // Handlers rely on this. HandleGetPMData leaves the result untouched
                            // when no name is given, and resultOf reads a non-empty text as a
                            // saved dialog, so a leftover from the caller would turn a cancel into
                            // a success.
                            result.clear();
                            PcuGeneralItems options;
                            CommandParameters(cmd, options);
                            return (this->*handler)(cmd, options, result, parent);
                        }});
    }
}

PMLib::~PMLib()
{
    // Does nothing when no monitor was loaded or when it is already gone, since deleting a null
    // pointer has no effect.
    delete m_frmPMHost.data();
}

QString PMLib::ModuleGUID() const
{
    return QStringLiteral("{F07D0D81-F714-4685-8C11-C8F390DE3AF3}");
}

// Answers the ids of the look-up lists as <list><item name='s_s_alert_type'/>...</list>. The ids
// go in without escaping, so an id added here must not contain a quote, an ampersand or an angle
// bracket.
bool PMLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list>");
    for (const char *id : {"s_s_alert_type", "s_s_alert_offset", "s_s_ta_priority", "s_s_ta_status", "s_s_app_appearance",
                           "s_s_app_label_type", "s_s_msgr_status", "d_dept", "d_emp", "s_l_case_hour_charge_list",
                           "s_s_info_type", "s_s_importance"})
        sLookDataList += QStringLiteral("<item name='") + QLatin1String(id) + QStringLiteral("'/>");
    sLookDataList += QStringLiteral("</list>");
    return true;
}

ENUM_CMD_RESULT PMLib::HandleNewApp(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                    QString &sResultXml, QWidget *ParentForm)
{
    requireDialogs(cCommand);
    // The options are both the dialog's options and its initial data: a field given presets it.
    const QString row = optionRow(cCmdOptions);
    // The same row goes in twice, once as data and once as options. The command's text is handed
    // over as well, which the delete and update commands leave out.
    runAppointmentHelper(HostObject(), DataListener(),
                         [&](clsPMAppointmentHelper &helper) { return helper.AddItem(row, row, sResultXml, ParentForm); },
                         cCommand.Text());
    return resultOf(sResultXml);
}

// The GUID is passed on its own, but the row still contains it, because optionRow writes out all
// the options.
ENUM_CMD_RESULT PMLib::HandleEditApp(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                     QString &sResultXml, QWidget *ParentForm)
{
    requireDialogs(cCommand);
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const QString row = optionRow(cCmdOptions);
    runAppointmentHelper(HostObject(), DataListener(), [&](clsPMAppointmentHelper &helper) {
        return helper.EditItem(guid, row, sResultXml, ParentForm);
    }, cCommand.Text());
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT PMLib::HandleViewApp(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                     QString &sResultXml, QWidget *ParentForm)
{
    requireDialogs(cCommand);
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const QString row = optionRow(cCmdOptions);
    runAppointmentHelper(HostObject(), DataListener(), [&](clsPMAppointmentHelper &helper) {
        return helper.ViewItem(guid, row, sResultXml, ParentForm);
    }, cCommand.Text());
    // Whatever the viewer left in the result is dropped. Closing a viewer is not a cancel either,
    // so the answer does not go through resultOf.
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleDelApp(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                    QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // The helper writes its answer straight into the command's result. An empty one still counts
    // as success here, unlike for the dialog commands.
    runAppointmentHelper(HostObject(), DataListener(),
                         [&](clsPMAppointmentHelper &helper) { return helper.DeleteItem(guid, &sResultXml); });
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleUpdateAppData(const PcuCommand &, const PcuGeneralItems &cCmdOptions,
                                           QString &sResultXml, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // A copy: the row read back is not answered.
    QString data = cCmdOptions.GetItemValueByName(QStringLiteral("data"));
    // UpdateItemData takes the row by reference and may write to it, which is why it needs a
    // variable of its own and cannot be given the option's value directly.
    runAppointmentHelper(HostObject(), DataListener(),
                         [&](clsPMAppointmentHelper &helper) { return helper.UpdateItemData(guid, data); });
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleUpdateAlertData(const PcuCommand &, const PcuGeneralItems &cCmdOptions,
                                             QString &sResultXml, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // The alert's columns are the options typed exactly "data"; the others (the GUID too) are not.
    PcuGeneralItems columns;
    // For example, of an option "guid" without that type and two options typed "data", only the
    // two reach the row. The GUID travels separately as the first argument of UpdateItem.
    for (const PcuGeneralItemPtr &option : cCmdOptions) {
        if (option->TypeString() == u"data")
            columns.Add(option->Name(), option->Value(), option->TypeString(), option->ExtraValue());
    }
    // Built from the filtered columns, not from cCmdOptions. With no option typed "data" the row
    // has no columns, and UpdateItem is still called with it.
    const QString row = optionRow(columns);
    clsPMAlertHelper helper;
    helper.SetHostObj(HostObject());
    helper.SetDataChangeListener(DataListener());
    // The same steps as in runAppointmentHelper, written out because this is the only command here
    // that uses the alert helper.
    if (!helper.UpdateItem(guid, row))
        helper.RaiseLastError();
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

// ---- tasks ----------------------------------------------------------------------------------------

namespace {

// A new task helper with the library's host and listener; a false answer of the operation fails the
// command with the helper's error.
template <class Operation>
void runTaskHelper(IPelkHost *host, DataChangeListener *listener, Operation operation)
{
    // As for the appointments, but no command text is set, so the task helper knows only the host,
    // the listener and the arguments of its operation.
    clsPMTaskHelper helper;
    helper.SetHostObj(host);
    helper.SetDataChangeListener(listener);
    if (!operation(helper))
        helper.RaiseLastError();
}

} // namespace

// Unlike HandleNewApp, the task commands do not ask for the window factory before they start.
ENUM_CMD_RESULT PMLib::HandleNewTask(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                     QWidget *ParentForm)
{
    // The options are both the dialog's options and its initial data: a field given presets it.
    const QString row = optionRow(cCmdOptions);
    runTaskHelper(HostObject(), DataListener(),
                  [&](clsPMTaskHelper &helper) { return helper.AddItem(row, row, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT PMLib::HandleEditTask(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                      QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const QString row = optionRow(cCmdOptions);
    runTaskHelper(HostObject(), DataListener(),
                  [&](clsPMTaskHelper &helper) { return helper.EditItem(guid, row, sResultXml, ParentForm); });
    // EditItem has already thrown through runTaskHelper if it failed, so an empty result means
    // that the user left the dialog.
    return resultOf(sResultXml);
}

// Only the GUID reaches the viewer; other options of the command are ignored, whereas
// HandleViewApp passes them on.
ENUM_CMD_RESULT PMLib::HandleViewTask(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                      QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    runTaskHelper(HostObject(), DataListener(),
                  [&](clsPMTaskHelper &helper) { return helper.ViewItem(guid, sResultXml, ParentForm); });
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleDelTask(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                     QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // The answer of DeleteItem becomes the command's result as it stands, and success is reported
    // whether or not it is empty.
    runTaskHelper(HostObject(), DataListener(),
                  [&](clsPMTaskHelper &helper) { return helper.DeleteItem(guid, &sResultXml); });
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleUpdateTaskData(const PcuCommand &, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // A copy: the row read back is not answered.
    QString data = cCmdOptions.GetItemValueByName(QStringLiteral("data"));
    // Only the "guid" and "data" options are used. A command without "data" passes an empty row on
    // to the helper, which decides whether that is an error.
    runTaskHelper(HostObject(), DataListener(),
                  [&](clsPMTaskHelper &helper) { return helper.UpdateItemData(guid, data); });
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

// A new outbox helper with the library's host and listener; a false answer of the operation fails the
// command with the helper's error.
namespace {
template <class Operation>
void runSmsHelper(IPelkHost *host, DataChangeListener *listener, Operation operation)
{
    // A fresh helper for each command, so no state passes from one message to the next.
    clsSmsHelper helper;
    helper.SetHostObj(host);
    helper.SetDataChangeListener(listener);
    if (!operation(helper))
        helper.RaiseLastError();
}
} // namespace

ENUM_CMD_RESULT PMLib::HandleSendSms(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                     QWidget *ParentForm)
{
    // The options ("recipient", "mobileno" from the contact windows) preset the dialog.
    const QString row = optionRow(cCmdOptions);
    // A command with "recipient" and "mobileno" yields a row with these two columns, given to
    // AddItem both as the initial data and as the options.
    runSmsHelper(HostObject(), DataListener(),
                 [&](clsSmsHelper &helper) { return helper.AddItem(row, row, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

// Like HandleEditTask: the GUID names the message, the whole option row goes along, and an empty
// result is answered as a cancel.
ENUM_CMD_RESULT PMLib::HandleEditSms(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                     QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const QString row = optionRow(cCmdOptions);
    runSmsHelper(HostObject(), DataListener(),
                 [&](clsSmsHelper &helper) { return helper.EditItem(guid, row, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT PMLib::HandleViewSms(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                     QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // Options other than the GUID do not reach the viewer.
    runSmsHelper(HostObject(), DataListener(),
                 [&](clsSmsHelper &helper) { return helper.ViewItem(guid, sResultXml, ParentForm); });
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleDelSms(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                    QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // A refused or failed delete leaves through RaiseLastError, so the success below is reached
    // only when DeleteItem answered true.
    runSmsHelper(HostObject(), DataListener(),
                 [&](clsSmsHelper &helper) { return helper.DeleteItem(guid, &sResultXml); });
    return RCR_RESULT_SUCCESS;
}

// ---- the monitor ----------------------------------------------------------------------------------

frmPMHost &PMLib::prvMonitor() const
{
    // Never loaded, or unloaded after a failed load.
    if (!m_frmPMHost)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("个人事务监视器已经关闭；请重新登录后再试。"));
    // A reference, so callers need no null check. The monitor is not loaded from here; only
    // HandleInitPM does that, so "pm.initpm" has to come before the other commands that use it.
    return *m_frmPMHost;
}

// Loads the monitor once and answers the registration of its panes. A repeated "pm.initpm" keeps
// the running monitor and only answers the registration again; its ParentForm is then ignored.
ENUM_CMD_RESULT PMLib::HandleInitPM(const PcuCommand &, const PcuGeneralItems &, QString &sResultXml,
                                    QWidget *ParentForm)
{
    try {
        if (!m_frmPMHost) {
            clsPMHelper helper;
            helper.SetHostObj(HostObject());
            m_frmPMHost = helper.LoadPMHostMonitor(ParentForm);
            // RaiseLastError must not return here, as the pointer is used right after this block.
            // Its exception passes through the handler below, where deleting the null pointer does
            // nothing.
            if (!m_frmPMHost)
                helper.RaiseLastError();
        }
        // Stands inside the try on purpose: if the registration fails, the monitor is given up as
        // well, even one loaded by an earlier command.
        sResultXml = m_frmPMHost->GetPMDataPaneRegInfo();
        return RCR_RESULT_SUCCESS;
    } catch (...) {
        // A monitor that failed here is not kept: the next "pm.initpm" loads a new one.
        delete m_frmPMHost.data();
        // Nothing here resets m_frmPMHost. prvMonitor and the next "pm.initpm" depend on it
        // reading as null once the monitor has been deleted.
        throw;
    }
}

ENUM_CMD_RESULT PMLib::HandleEnablePM(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                      QWidget *)
{
    // A missing option reads as "1", so a bare "pm.enablepm" switches the check on; "0" switches
    // it off and another number, such as "2", switches it on.
    const bool enabled =
        EngineUtils::StrToLong(cCmdOptions.GetItemValueByName(QStringLiteral("enable"), QStringLiteral("1")), 0) != 0;
    // Throws if the monitor is not there: enabling does not load one.
    prvMonitor().EnableCheckPMStatus(enabled);
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandlePopupAlert(const PcuCommand &, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, QWidget *)
{
    // The option "type" repeats the request's own and is not needed.
    prvMonitor().ShowPopup(cCmdOptions.GetItemValueByName(QStringLiteral("request")));
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleGetPMData(const PcuCommand &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                       QWidget *)
{
    // Fetched before the name is looked at, so the command fails without a monitor even when it
    // asks for nothing.
    frmPMHost &monitor = prvMonitor();
    const QString name = cCmdOptions.GetItemValueByName(QStringLiteral("dataname"));
    // Any other name answers an empty text.
    if (!name.isEmpty())
        monitor.GetPMData(name, sResultXml);
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT PMLib::HandleGetPMAlertItem(const PcuCommand &, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, QWidget *)
{
    // A window of its own each time, owned by no one: nobody answers its browsing, and a delete or a
    // re-alert closes it. It deletes itself when closed.
    const QString row = optionRow(cCmdOptions);
    auto *window = new frmPMAlertItem(nullptr);
    window->SetHostObj(HostObject());
    // The host has to be known before Load, and the data goes into the loaded window. Position
    // comes before show, so that the window does not appear in one place and then jump to another.
    window->Load();
    window->SetData(row);
    EngineUtils::PositionForm(window, nullptr);
    // show() returns at once, so the command answers while the window is still open. That is why
    // the window cannot be a local object.
    window->show();
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}
