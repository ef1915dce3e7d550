// SPDX-License-Identifier: GPL-3.0-or-later
#include "CHL_MDIOnlyLib.h"

#include "HostWindowClasses.h"
#include "IHostCaseWindow.h"
#include "IHostComponents.h"
#include "IHostListWindow.h"
#include "IHostSysDataWindow.h"
#include "IHostWindow.h"
#include "IPelkDocEditor.h"
#include "MdiCommandRules.h"
#include "clsCHLCaseHelper.h"
#include "frmChtViewer.h"
#include "frmRptViewer.h"

#include "ComponentFactory.h"
#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "IPelkCmdProcess.h"
#include "IPelkContainerForm.h"
#include "IPelkDocEditHandler.h"
#include "IPelkHost.h"
#include "IPelkModule.h"
#include "IPelkChtViewer.h"
#include "IPelkRptViewer.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"
#include "PelkProgramStart.h"

#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWidget>

#include <optional>

namespace {

// Runs the commands that open windows in the main window's MDI area, and a few that open none,
// such as modal reports and e-mail. The constructor fills a command table whose handlers check the
// options and then mostly hand a window class name and a set of steps to prvOpenWindow, which
// creates, loads, binds and shows the window. Failures travel as exceptions, so one catch block
// there can unload a half-opened window before the error goes on. GenerateCommandKey decides which
// repeated commands count as the same window. The names below are the lookup lists that
// GetLookupDataList reports.
constexpr const char *kLookupLists[] = {
    "s_s_contact_idcard_type", "s_s_company_category", "s_s_contact_title", "s_s_a_country",
    "s_s_a_province", "s_s_a_city", "s_s_contact_share_content", "s_s_contact_remind_type",
    "s_s_doc_type", "s_s_doc_file_type", "s_s_case_type", "s_s_case_status",
    "s_s_app_type", "s_l_terms_list", "s_s_case_ref_category", "s_s_case_ref_type",
    "s_s_info_type", "s_l_job_title_list", "s_s_sms_status", "s_s_sms_category",
};

// The option whose value tells one window of the command from another; empty for one window per
// command.
QString keyOption(const QString &lowerName)
{
    if (lowerName == u"case.opencasebyguid" || lowerName == u"doc.edit")
        return QStringLiteral("guid");
    // The list commands are told apart by their source, so results from two sources can be open
    // side by side while the same source maps to the same key.
    if (lowerName == u"list.case" || lowerName == u"list.contact" || lowerName == u"list.doc" ||
        lowerName == u"list.mat" || lowerName == u"list.tpl")
        return QStringLiteral("source");
    if (lowerName == u"rpt.run" || lowerName == u"rpt.runmodal")
        return QStringLiteral("rpt_id");
    return {};
}

using phost::internalError;

// The windows of the later parts of the program plug into the window-class table one by one; until
// a command's window is there, the command is refused as the command manager refuses one nobody claims.
pelk::Error notAvailable(const PcuCommand &command)
{
    return PcuCommandRefusal::Unsupported(command.Text());
}

// The contract the window must implement; the type-mismatch error when it does not.
template <class Contract>
Contract &contract(QWidget &window)
{
    auto *implementation = qobject_cast<Contract *>(&window);
    if (!implementation)
        throw phost::typeMismatch();
    return *implementation;
}

// Modeless, in the main window's MDI area when there is one; a window of its own otherwise.
void showInMdiArea(QWidget &window, IPelkHost &host)
{
    QWidget *main = host.GetHostForm();
    // The host form may itself be the area or merely contain it. qobject_cast accepts a null form
    // and gives null, so a host without a main window ends in the free-standing case below.
    QMdiArea *area = qobject_cast<QMdiArea *>(main);
    if (!area && main)
        area = main->findChild<QMdiArea *>();
    if (!area) {
        window.show();
        return;
    }
    // addSubWindow wraps the window in a new frame and makes it that frame's child, so from here
    // on deleting the frame deletes the window too.
    QMdiSubWindow *frame = area->addSubWindow(&window);
    // The tab workspace maximises a window only when it becomes the active one, which a hidden main
    // window never lets happen: the log-on reopens the desktop before the main window shows, and the
    // frame would keep its tiny default size. So each window opens maximised, as the workspace shows it.
    if (area->viewMode() == QMdiArea::TabbedView)
        frame->showMaximized();
    else
        frame->show();
    // Showing the frame does not show a child that was explicitly hidden before, so the window
    // itself is shown as well.
    window.show();
    area->setActiveSubWindow(frame);
}

// Unloads and releases a window that did not open; the frame of the MDI area goes with it.
void unload(QWidget *window)
{
    if (!window)
        return;
    // The frame is deleted only when it really wraps this window; deleting just the window would
    // leave an empty frame in the area. A window that failed before it was shown has no frame and
    // is deleted directly.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()); frame && frame->widget() == window)
        delete frame;
    else
        delete window;
}

} // namespace

// Builds the whole command table up front. The three helper lambdas below are factories: each
// returns a handler that holds its own copy of the class name, text or flag, since the handler
// runs long after the constructor's locals are gone.
CHL_MDIOnlyLib::CHL_MDIOnlyLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("mdionlylib"), phost::mduPELK::GetProductName())
{
    setObjectName(QStringLiteral("CHL_MDIOnlyLib"));
    // A window that needs no more than the steps every window takes.
    const auto window = [this](const QString &className) -> PcuCommandTable::Handler {
        // The empty braces mean no extra steps. prvOpenWindow reports failure only by throwing, so
        // reaching the return is itself the proof of success.
        return [this, className](const PcuCommand &cmd, QString &, IPelkCmdProcess *process, QWidget *) {
            prvOpenWindow(className, cmd, process, {});
            return RCR_RESULT_SUCCESS;
        };
    };
    const auto list = [this](const QString &className, const QString &readError) -> PcuCommandTable::Handler {
        return [this, className, readError](const PcuCommand &cmd, QString &, IPelkCmdProcess *process, QWidget *) {
            return prvShowList(className, readError, cmd, process);
        };
    };
    const auto report = [this](bool modal) -> PcuCommandTable::Handler {
        return [this, modal](const PcuCommand &cmd, QString &, IPelkCmdProcess *process, QWidget *parent) {
            return prvRunReport(cmd, process, parent, modal);
        };
    };
    m_cmdTable = PcuCommandTable{
        {QStringLiteral("con.mgmt"), false, {}, window(QStringLiteral("frmCHLContactMgmt"))},
        {QStringLiteral("case.mgmt"), true, {}, window(QStringLiteral("frmCHLCaseMgmt"))},
        {QStringLiteral("tpl.mgmt"), true, {}, window(QStringLiteral("frmCHLTplMgmt"))},
        {QStringLiteral("mat.mgmt"), true, {}, window(QStringLiteral("frmCHLMatMgmt"))},
        {QStringLiteral("pm.mgmt"), true, {}, window(QStringLiteral("frmCHLPMMgmt"))},
        {QStringLiteral("hourcharge.mgmt"), true, {}, window(QStringLiteral("frmCHLCaseHourChargeMgmt"))},
        {QStringLiteral("deptemp.mgmt"), true, {}, window(QStringLiteral("frmCHLDeptEmpMgmt"))},
        {QStringLiteral("casereason.mgmt"), true, {}, window(QStringLiteral("frmCHLCaseReasonMgmt"))},
        {QStringLiteral("sysdata.mgmt"), true, {},
         [this](const PcuCommand &cmd, QString &, IPelkCmdProcess *process, QWidget *) {
             const QString key = cmd.Option(QStringLiteral("key"));
             // The key is set as a beforeLoad step, so the window already knows which list it is
             // to show when Load runs.
             prvOpenWindow(QStringLiteral("frmCHLSysDataMgmt"), cmd, process,
                           {[key](QWidget &w) { contract<IHostSysDataWindow>(w).SetPdListKey(key); }, {}, {}});
             return RCR_RESULT_SUCCESS;
         }},
        {QStringLiteral("smslog.mgmt"), true, {}, window(QStringLiteral("frmCHLSmsLogMgmt"))},
        {QStringLiteral("info.mgmt"), true, {}, window(QStringLiteral("frmCHLInfoMgmt"))},
        {QStringLiteral("role.mgmt"), true, {}, window(QStringLiteral("frmCHLRoleMgmt"))},
        {QStringLiteral("rpt.run"), true, {}, report(false)},
        {QStringLiteral("rpt.runmodal"), true, {}, report(true)},
        {QStringLiteral("case.opencasebyguid"), true, {},
         [this](const PcuCommand &cmd, QString &, IPelkCmdProcess *process, QWidget *) {
             return prvOpenCaseByGUID(cmd, process);
         }},
        {QStringLiteral("doc.edit"), true, {},
         [this](const PcuCommand &cmd, QString &resultXml, IPelkCmdProcess *process, QWidget *) {
             return prvEditDoc(cmd, resultXml, process);
         }},
        {QStringLiteral("email.compose"), true, {},
         [this](const PcuCommand &cmd, QString &, IPelkCmdProcess *, QWidget *) { return prvComposeEmail(cmd); }},
        {QStringLiteral("list.case"), true, {},
         list(QStringLiteral("frmCHLListCase"), QStringLiteral("卷宗列表数据读取错误。"))},
        {QStringLiteral("list.contact"), true, {},
         list(QStringLiteral("frmCHLListContact"), QStringLiteral("联系人列表数据读取错误。"))},
        {QStringLiteral("list.doc"), true, {},
         list(QStringLiteral("frmCHLListDoc"), QStringLiteral("卷宗文档列表数据读取错误。"))},
        {QStringLiteral("list.tpl"), true, {},
         list(QStringLiteral("frmCHLListTpl"), QStringLiteral("文档模板列表数据读取错误。"))},
        {QStringLiteral("list.mat"), true, {}, list(QStringLiteral("frmCHLListMat"), QStringLiteral("资料数据读取错误。"))},
        {QStringLiteral("desktop.mgmt"), true, {}, window(QStringLiteral("frmDesktopMgmt"))},
    };
}

CHL_MDIOnlyLib::~CHL_MDIOnlyLib() = default;

QString CHL_MDIOnlyLib::ModuleGUID() const
{
    return QStringLiteral("{AB6B08A4-B314-4aa2-AC55-07AF84E2B587}");
}

QString CHL_MDIOnlyLib::ModuleObject() const
{
    return QStringLiteral("CHL_MDIOnlyLib");
}

// Builds the XML by plain concatenation, which works because the names are fixed and contain no
// character that needs escaping. The result has the form <list><item
// name='s_s_doc_type'/>...</list>, in the order of the table.
bool CHL_MDIOnlyLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list>");
    for (const char *name : kLookupLists)
        sLookDataList += QStringLiteral("<item name='") + QString::fromLatin1(name) + QStringLiteral("'/>");
    sLookDataList += QStringLiteral("</list>");
    return true;
}

// Builds the key under which a command's window is found again. For example, list.doc with the
// source "Inbox" gives "list.doc-inbox", while case.mgmt gives just "case.mgmt".
bool CHL_MDIOnlyLib::GenerateCommandKey(const PcuCommand &cCommand, QString &sKey)
{
    // Set before the check, so that an invalid command still leaves its own text in sKey along
    // with the false result.
    sKey = cCommand.Text();
    m_err.Clear();
    if (!cCommand.IsValid()) {
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + cCommand.Text());
        return false;
    }
    const QString lowerName = cCommand.NormalName();
    sKey = lowerName;
    const QString option = keyOption(lowerName);
    if (!option.isEmpty())
        sKey += u'-' + pelk::name::asciiLower(cCommand.Option(option));
    return true;
}

// Goes through the host's command channel instead of calling the host directly; a false result
// means the list was not updated.
bool CHL_MDIOnlyLib::AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sCaseGUID);
    options.Add(QStringLiteral("name"), sCaseName);
    return prvRunHostCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("ui.addrecentopencase"), &options));
}

bool CHL_MDIOnlyLib::RemoveRecentOpenCase(const QString &sCaseGUID)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sCaseGUID);
    return prvRunHostCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("ui.removerecentopencase"), &options));
}

bool CHL_MDIOnlyLib::prvRunHostCmd(const QString &sCmdXml)
{
    // The guard turns exceptions into the false result with m_err as the error holder, so callers
    // of the two recent-case methods need not catch anything.
    return pelk::guard(m_err, false, [&] {
        IPelkHost *host = HostObject();
        if (!host)
            throw phost::objectNotSet();
        if (host->RunCmd(sCmdXml))
            return true;
        // Meant to throw the host's own reason into the guard; the return after it covers a host
        // that comes back without throwing.
        host->RaiseLastError();
        return false;
    });
}

// The common path of the window commands. The order is fixed: create, set the host, beforeLoad,
// Load, afterLoad, bind to the process, show, afterShow. A step that throws ends the sequence and
// removes the window, so a step chooses by its position what the user gets to see before a
// failure.
void CHL_MDIOnlyLib::prvOpenWindow(const QString &sClassName, const PcuCommand &cCommand, IPelkCmdProcess *cProcess,
                                   const WindowSteps &cSteps)
{
    // Checked first, so that a command whose window class is not registered is refused as
    // unsupported rather than reported as a missing host or a creation failure.
    if (!phost::HostWindowClasses::IsRegistered(sClassName))
        throw notAvailable(cCommand);
    IPelkHost *host = HostObject();
    if (!host || !cProcess)
        throw phost::objectNotSet();
    // A QPointer, because a window can delete itself while a step runs; it then reads as null and
    // the cleanup does not delete it a second time.
    const QPointer<QWidget> window = phost::HostWindowClasses::Create(sClassName);
    if (!window)
        throw internalError(QStringLiteral("无法创建窗口 - ") + sClassName);
    try {
        // Both contracts are fetched before any step runs, so a class that lacks one of them fails
        // before it has loaded anything.
        IHostWindow &loadable = contract<IHostWindow>(*window);
        IPelkContainerForm &form = contract<IPelkContainerForm>(*window);
        loadable.SetHostObj(host);
        if (cSteps.beforeLoad)
            cSteps.beforeLoad(*window);
        if (!loadable.Load()) {
            form.RaiseLastError();
            // Reached only if RaiseLastError returned without throwing, so a failed load can never
            // pass for a success.
            throw internalError(QStringLiteral("窗口载入失败 - ") + sClassName);
        }
        // Runs while the window is still hidden and not yet bound to the process: a throw here,
        // such as a cancelled parameter dialog, means the window never appears.
        if (cSteps.afterLoad)
            cSteps.afterLoad(*window);
        // The process hands itself to the window and keeps it; the host keeps the process under
        // its key, so a repeated command finds this window.
        cProcess->SetContainerForm(&form);
        cProcess->SetAllowedMode(HM_MDI_MODE);
        cProcess->SetKeepProcess(true);
        showInMdiArea(*window, *host);
        // The window is already on screen here, and a throw still takes it away again together
        // with its frame.
        if (cSteps.afterShow)
            cSteps.afterShow(*window);
    } catch (...) {
        // Unloading is tidying up: whatever it throws, the first error is the one to report.
        try {
            unload(window);
        } catch (...) {
        }
        // Rethrows the original exception with its type intact; the report and chart paths depend
        // on this to recognise their own cancel signal.
        throw;
    }
}

// Decides between report and chart by asking the module for its type, then between a modal viewer
// and a docked window. cProcess is used only for the docked window.
ENUM_CMD_RESULT CHL_MDIOnlyLib::prvRunReport(const PcuCommand &cCommand, IPelkCmdProcess *cProcess, QWidget *ParentForm,
                                             bool bModal)
{
    IPelkHost *host = HostObject();
    // The component factory is reached through a second interface of the host object. The cast
    // also gives null for a null host, so one check covers both cases.
    auto *components = dynamic_cast<IHostComponents *>(host);
    if (!components)
        throw phost::objectNotSet();
    pelk::ComponentFactory &factory = components->GetComponentFactory();
    const QString reportID = cCommand.Option(QStringLiteral("rpt_id"));
    qint32 type = 0;
    {
        // Made only to learn its type: the viewer makes its own.
        const std::unique_ptr<QObject> object(reportID.isEmpty() ? nullptr : factory.Create(reportID));
        // An empty report id and a module that could not be created both arrive here as null and
        // share one message.
        auto *module = qobject_cast<IPelkModule *>(object.get());
        if (!module)
            throw internalError(QStringLiteral("此报表模块尚未安装 - ") + reportID + QStringLiteral("。"));
        type = qint32(module->ModuleType());
    }
    // A module of every bit is a report; the chart viewers take the chart modules.
    const bool chart = (type & 3) != 3;
    if (chart && (type & 4) == 0)
        throw internalError(QStringLiteral("报表类型不对。"));
    PcuGeneralItems params;
    // Works on a copy of the options, because the command name is added to the root tag and the
    // command itself must stay as it was.
    params.CopyFrom(&cCommand.Options());
    params.SetRootTag(QStringLiteral("name"), cCommand.Name());
    QString paramXml;
    QString why;
    if (!params.Save(paramXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);

    bool canceled = false;
    if (chart)
        return prvRunChart(cCommand, cProcess, ParentForm, bModal, reportID, paramXml);
    if (bModal) {
        // The modal viewer is created by name through the factory and lives only for this call; no
        // container window or process is involved.
        const QString viewerClass = QStringLiteral("PelkReportService.RptViewer");
        const std::unique_ptr<QObject> object(factory.Create(viewerClass));
        auto *viewer = qobject_cast<IPelkRptViewer *>(object.get());
        if (!viewer)
            throw internalError(QStringLiteral("报表查看组件尚未安装 - ") + viewerClass + QStringLiteral("。"));
        viewer->SetHostObj(host);
        if (!viewer->RunReport(reportID, paramXml, canceled, ParentForm)) {
            viewer->RaiseLastError();
            throw internalError(QStringLiteral("未知错误。"));
        }
        return canceled ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
    }

    // A cancelled parameter dialog unloads the window as a failure would, without an error.
    struct Canceled
    {
    };
    try {
        prvOpenWindow(QStringLiteral("frmRptViewer"), cCommand, cProcess,
                      {{},
                       [&](QWidget &w) {
                           // Needs the concrete class, not a contract, because RunReport is called
                           // on the viewer window itself. Running it as an afterLoad step keeps
                           // the window hidden until the parameters are accepted.
                           auto *viewer = qobject_cast<frmRptViewer *>(&w);
                           if (!viewer)
                               throw phost::typeMismatch();
                           if (!viewer->RunReport(reportID, paramXml, canceled, ParentForm)) {
                               viewer->RaiseLastError();
                               throw internalError(QStringLiteral("未知错误。"));
                           }
                           if (canceled)
                               throw Canceled{};
                       },
                       {}});
    } catch (const Canceled &) {
        return RCR_RESULT_USERCANCELED;
    }
    return RCR_RESULT_SUCCESS;
}

// The chart counterpart of prvRunReport, which has already checked the module type and written the
// parameters as XML. Modal charts use a viewer from the factory, the others a frmChtViewer window.
ENUM_CMD_RESULT CHL_MDIOnlyLib::prvRunChart(const PcuCommand &cCommand, IPelkCmdProcess *cProcess, QWidget *ParentForm,
                                            bool bModal, const QString &sRptID, const QString &sParamXml)
{
    IPelkHost *host = HostObject();
    auto *components = dynamic_cast<IHostComponents *>(host);
    if (!components)
        throw phost::objectNotSet();
    bool canceled = false;
    // A viewer answers false only with its error recorded; the plain text stands in should one not.
    const auto failed = [](auto &viewer) {
        viewer.RaiseLastError();
        throw internalError(QStringLiteral("Invalid Chart data."));
    };
    if (bModal) {
        const QString viewerClass = QStringLiteral("PelkReportService.ChtViewer");
        const std::unique_ptr<QObject> object(components->GetComponentFactory().Create(viewerClass));
        auto *viewer = qobject_cast<IPelkChtViewer *>(object.get());
        if (!viewer)
            throw internalError(QStringLiteral("报表查看组件尚未安装 - ") + viewerClass + QStringLiteral("。"));
        viewer->SetHostObj(host);
        if (!viewer->RunReport(sRptID, sParamXml, canceled, ParentForm))
            failed(*viewer);
        return canceled ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
    }
    struct Canceled
    {
    };
    try {
        prvOpenWindow(QStringLiteral("frmChtViewer"), cCommand, cProcess,
                      {{},
                       [&](QWidget &w) {
                           auto *viewer = qobject_cast<frmChtViewer *>(&w);
                           if (!viewer)
                               throw phost::typeMismatch();
                           if (!viewer->RunReport(sRptID, sParamXml, canceled, ParentForm))
                               failed(*viewer);
                           if (canceled)
                               throw Canceled{};
                       },
                       {}});
    } catch (const Canceled &) {
        return RCR_RESULT_USERCANCELED;
    }
    return RCR_RESULT_SUCCESS;
}

// Checks the right to view before any window is made, then passes the answers on to the window.
// The case name travels from the loading step to the recent list.
ENUM_CMD_RESULT CHL_MDIOnlyLib::prvOpenCaseByGUID(const PcuCommand &cCommand, IPelkCmdProcess *cProcess)
{
    const QString caseGUID = cCommand.Option(QStringLiteral("guid"));
    if (caseGUID.isEmpty())
        throw internalError(QStringLiteral("卷宗内部编码没有指定。"));
    const bool readOnly = phost::MdiCommandRules::ReadOnlyFlag(cCommand.Option(QStringLiteral("readonly")));
    bool mayView = false;
    std::optional<pelk::Error> failure;
    // The view rights, the general tab's edit right and the rights of the tabs the window loads, in one call.
    QHash<QString, PdsRightAnswer> rights;
    try {
        clsCHLCaseHelper helper;
        helper.SetHostObj(HostObject());
        // Fills rights as well as answering; the same answers are handed to the window below
        // through SetOpenRights.
        mayView = helper.HasCaseViewRight(caseGUID, rights);
        // The server works on the window's first reads while the window is made.
        if (mayView)
            helper.ReadCaseOpenAhead(caseGUID);
        // A check the database could not answer is told as that failure, never as a missing right.
        if (!mayView && !helper.GetLastError().isEmpty()) {
            try {
                helper.RaiseLastError();
            } catch (const pelk::Error &e) {
                // Copied out instead of thrown on, because the catch-all around this block would
                // swallow it; it is thrown once the block is left.
                failure = e;
            }
        }
    } catch (...) {
        m_err.SetError();
    }
    if (failure)
        throw *failure;
    if (!mayView)
        throw internalError(QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。"));
    QString caseName;
    prvOpenWindow(QStringLiteral("frmCHLCaseItem"), cCommand, cProcess,
                  {{},
                   [&](QWidget &w) {
                       IHostCaseWindow &caseWindow = contract<IHostCaseWindow>(w);
                       // Before the case loads, so that no control is editable for a moment.
                       caseWindow.SetReadOnlyMode(readOnly);
                       caseWindow.SetOpenRights(rights);
                       if (!caseWindow.SetCaseGUID(caseGUID))
                           throw internalError(QStringLiteral("读取卷宗数据出错。"));
                       caseName = caseWindow.CaseName();
                   },
                   [&](QWidget &w) {
                       // The name the window loaded, not one the sender gave; a list that cannot be
                       // updated leaves the case open. The window's first paint does not wait for it.
                       contract<IHostCaseWindow>(w).RunAfterFirstPaint(
                           [lib = QPointer<CHL_MDIOnlyLib>(this), caseGUID, name = caseName] {
                               if (lib)
                                   lib->AddRecentOpenCase(caseGUID, name);
                           });
                   }});
    return RCR_RESULT_SUCCESS;
}

// Picks the editor window by the handler's document type and starts the editing only once that
// window is shown. sResultXml is written on success alone.
ENUM_CMD_RESULT CHL_MDIOnlyLib::prvEditDoc(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cProcess)
{
    IPelkHost *host = HostObject();
    if (!host)
        throw phost::objectNotSet();
    const QString handlerGUID = cCommand.Option(QStringLiteral("guid"));
    // The handler must already be known to the host under the GUID; an empty GUID is not looked up
    // and gives the same error as an unknown one.
    auto *handler = handlerGUID.isEmpty() ? nullptr
                                          : qobject_cast<IPelkDocEditHandler *>(host->GetDocEditHandler(handlerGUID));
    if (!handler)
        throw internalError(QStringLiteral("找不到该文档的编辑处理器，无法编辑文档。"));
    QString className;
    switch (handler->GetDocType()) {
    case PDED_WORD_DOC:
        className = QStringLiteral("frmCHLDocEditWord");
        break;
    case PDED_EXCEL_XLS:
        className = QStringLiteral("frmCHLDocEditExcel");
        break;
    case PDED_TEXT_RTF:
        className = QStringLiteral("frmCHLDocEditRTF");
        break;
    case PDED_TEXT_TXT:
        className = QStringLiteral("frmCHLDocEditText");
        break;
    default:
        throw internalError(QStringLiteral("Specified Doc type not supported."));
    }
    // Written before the editor opens: once the document is open, nothing may fail the command.
    QString resultXml;
    QString why;
    if (!cCommand.Options().Save(resultXml, QStringLiteral("group"), QStringLiteral("option"), &why))
        throw internalError(why);
    prvOpenWindow(className, cCommand, cProcess,
                  {[&](QWidget &w) {
                       // Handler and options are set before Load, so the editor has both at hand
                       // while it loads.
                       IPelkDocEditor &editor = contract<IPelkDocEditor>(w);
                       editor.SetDocEditHandler(handler);
                       editor.SetOption(cCommand.Options());
                   },
                   {},
                   // The window is shown first, so that the user sees it while the document opens.
                   [&](QWidget &w) {
                       IPelkDocEditor &editor = contract<IPelkDocEditor>(w);
                       // A document that cannot be opened takes the visible editor window down
                       // again, through the cleanup in prvOpenWindow.
                       if (!editor.StartDocEdit()) {
                           editor.RaiseLastError();
                           throw internalError(QStringLiteral("无法打开文档。"));
                       }
                   }});
    sResultXml = resultXml;
    return RCR_RESULT_SUCCESS;
}

// Shared by the list commands, which differ only in the window class and the text shown when the
// data file cannot be read.
ENUM_CMD_RESULT CHL_MDIOnlyLib::prvShowList(const QString &sClassName, const QString &sReadError,
                                            const PcuCommand &cCommand, IPelkCmdProcess *cProcess)
{
    QString optionsXml;
    QString why;
    // The options are converted before a window exists, so bad options cost no more than an error
    // message.
    if (!phost::MdiCommandRules::ListOptionsXml(cCommand.Options(), optionsXml, why))
        throw internalError(why);
    const QString file = cCommand.Option(QStringLiteral("file"));
    prvOpenWindow(sClassName, cCommand, cProcess,
                  {{},
                   [&](QWidget &w) {
                       IHostListWindow &list = contract<IHostListWindow>(w);
                       // Options go in before the data file, so they are in place when the file is
                       // read.
                       list.SetOptions(optionsXml);
                       if (!list.SetDataFile(file))
                           throw internalError(sReadError);
                   },
                   // A result list opens maximised, whatever the workspace's view.
                   [](QWidget &w) {
                       // Outside an MDI area the parent is no such frame, and the window keeps the
                       // size it opened with.
                       if (auto *frame = qobject_cast<QMdiSubWindow *>(w.parentWidget()))
                           frame->showMaximized();
                   }});
    return RCR_RESULT_SUCCESS;
}

// Takes one of two ways: the desktop's composer program when there are files to attach, a mail
// link otherwise. Success means the program or link was started, not that a message was sent.
ENUM_CMD_RESULT CHL_MDIOnlyLib::prvComposeEmail(const PcuCommand &cCommand)
{
    const QString address = cCommand.Option(QStringLiteral("email"));
    // "file_count" files in "file1" onwards; a link carries none, so they go to the desktop's composer.
    QStringList files;
    // The count comes from the command, so it is held between 0 and 64: 100 reads file1 to file64,
    // and -3 reads none.
    const qint32 count = qBound(0, phost::ThisUtils::StrToLong(cCommand.Option(QStringLiteral("file_count")), 0), 64);
    for (qint32 i = 1; i <= count; ++i) {
        const QString file = cCommand.Option(QStringLiteral("file%1").arg(i)).trimmed();
        // Blank entries are skipped without ending the loop, so a count of 3 with an empty file2
        // still attaches file1 and file3. If all are blank, the link is used.
        if (!file.isEmpty())
            files.append(file);
    }
    if (!files.isEmpty()) {
        QStringList arguments;
        QString error;
        if (!phost::MdiCommandRules::MailComposeArguments(address, cCommand.Option(QStringLiteral("subject")),
                                                          cCommand.Option(QStringLiteral("body")), files, arguments,
                                                          error))
            throw internalError(error);
        const QString composer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (composer.isEmpty())
            // The documents were downloaded all the same: the user can still attach them by hand.
            throw internalError(QStringLiteral("没有找到桌面的邮件程序接口（xdg-email），文档没有附加到电子邮件。"
                                               "文档已保存在：\r\n\r\n") +
                                files.join(QStringLiteral("\r\n")));
        if (!pelk::startProgram(composer, arguments))
            throw internalError(QStringLiteral("没有可以撰写电子邮件的程序。"));
        return RCR_RESULT_SUCCESS;
    }
    const QUrl link = phost::MdiCommandRules::MailComposeLink(address, cCommand.Option(QStringLiteral("subject")),
                                                               cCommand.Option(QStringLiteral("body")));
    // An empty link is how the rules refuse the address, so it is reported as invalid before the
    // desktop is asked to open anything.
    if (link.isEmpty())
        throw internalError(QStringLiteral("电子邮件地址无效：") + address);
    if (!QDesktopServices::openUrl(link))
        throw internalError(QStringLiteral("没有可以撰写电子邮件的程序。"));
    return RCR_RESULT_SUCCESS;
}
