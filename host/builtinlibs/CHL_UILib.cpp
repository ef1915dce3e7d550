// SPDX-License-Identifier: GPL-3.0-or-later
#include "CHL_UILib.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "IHostUiCommands.h"

#include "IPelkHost.h"

#include "PcuCommand.h"

#include "PelkError.h"

namespace {

using Ui = IHostUiCommands;

} // namespace

// Maps command names to single calls on the host's IHostUiCommands. The constructor fills
// m_cmdTable through small lambdas that wrap a host call into a handler, so the rows differ mainly
// in the call they make and the options they read. No host is needed while the table is built:
// handlers fetch it through prvUi when a command runs, so SetHostObject has to come before the
// first command that uses the host, otherwise that command throws the missing-object error.
// Failures travel as exceptions out of the handler, not as result codes.
CHL_UILib::CHL_UILib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("uilib"), phost::mduPELK::GetProductName())
{
    setObjectName(QStringLiteral("CHL_UILib"));
    // A host operation that failed with an error makes the command fail with it; one that failed
    // without an error leaves the command done.
    const auto run = [this](auto op) -> PcuCommandTable::Handler {
        // op is copied into the handler because the handler lives on in the table after the
        // constructor's locals are gone. The library itself is captured by pointer, so the handler
        // must not be called once the library is destroyed.
        return [this, op](const PcuCommand &cmd, QString &, IPelkCmdProcess *, QWidget *parent) {
            IHostUiCommands &host = prvUi();
            // With "ui.setskin" and no guid the operation answers false and the host holds
            // "Invalid Skin ID specified.", so RaiseLastError throws and the return below is not
            // reached.
            if (!op(host, cmd, parent))
                host.RaiseLastError();
            return RCR_RESULT_SUCCESS;
        };
    };
    // An operation whose answer the command does not report.
    const auto always = [run](auto op) {
        // Answering true keeps run away from RaiseLastError, so an error the host still holds,
        // from this call or an earlier one, cannot fail the command.
        return run([op](Ui &host, const PcuCommand &cmd, QWidget *parent) {
            op(host, cmd, parent);
            return true;
        });
    };
    // The name is captured by value: the parameter is a reference to a temporary that ends with
    // the table's construction.
    const auto pane = [run](const QString &name) {
        return run([name](Ui &host, const PcuCommand &, QWidget *) { return host.UI_ToggleDockingPane(name); });
    };
    const auto arrange = [always](qint32 arrangement) {
        return always([arrangement](Ui &host, const PcuCommand &, QWidget *) { host.UI_Arrange(arrangement); });
    };
    // These two capture nothing and are copied into the handlers that need them; the option is
    // read from the command at run time, not while the table is built.
    const auto name = [](const PcuCommand &cmd) { return cmd.Option(QStringLiteral("name")); };
    const auto guid = [](const PcuCommand &cmd) { return cmd.Option(QStringLiteral("guid")); };

    // Names are written in lower case here, yet a command spelled "UI.RemoveRecentOpenCase" still
    // reaches its row.
    m_cmdTable = PcuCommandTable{
        {QStringLiteral("ui.changepsw"), true, {},
         run([](Ui &host, const PcuCommand &, QWidget *parent) { return host.UI_ChangePsw(parent); })},
        {QStringLiteral("ui.logoff"), false, {},
         [this](const PcuCommand &, QString &, IPelkCmdProcess *, QWidget *parent) {
             IHostUiCommands &host = prvUi();
             // The answer has three outcomes, which the yes-or-no wrapper run cannot tell apart,
             // so this handler is written out. Any value besides 0 and 1 counts as a failure and
             // is raised when the host recorded an error.
             switch (host.UI_LogOn(parent)) {
             case 0:
                 return RCR_RESULT_SUCCESS;
             case 1:
                 // A window stayed open: nothing was logged off.
                 return RCR_RESULT_USERCANCELED;
             default:
                 host.RaiseLastError();
                 return RCR_RESULT_SUCCESS;
             }
         }},
        {QStringLiteral("ui.exit"), false, {}, run([](Ui &host, const PcuCommand &, QWidget *) { return host.UI_Exit(); })},
        // The map can fail to open (no main window): the command says so rather than answer done.
        {QStringLiteral("ui.togglenavigation"), false, {},
         run([](Ui &host, const PcuCommand &, QWidget *) { return host.UI_ToggleNavigation(); })},
        {QStringLiteral("ui.toggletbr"), false, {},
         always([name](Ui &host, const PcuCommand &cmd, QWidget *) { host.UI_ToggleTBR(name(cmd)); })},
        {QStringLiteral("ui.togglesbr"), false, {}, always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_ToggleSBR(); })},
        {QStringLiteral("ui.togglepane"), false, {},
         run([name](Ui &host, const PcuCommand &cmd, QWidget *) { return host.UI_ToggleDockingPane(name(cmd)); })},
        // The pane's name is what follows "ui.toggle".
        {QStringLiteral("ui.toggletsk"), false, {}, pane(QStringLiteral("tsk"))},
        {QStringLiteral("ui.togglermd"), false, {}, pane(QStringLiteral("rmd"))},
        {QStringLiteral("ui.togglecmd"), false, {}, pane(QStringLiteral("cmd"))},
        {QStringLiteral("ui.togglefcp"), false, {}, pane(QStringLiteral("fcp"))},
        {QStringLiteral("ui.toggleinf"), false, {}, pane(QStringLiteral("inf"))},
        {QStringLiteral("ui.togglemsg"), false, {}, pane(QStringLiteral("msg"))},
        {QStringLiteral("ui.toggleiconsize"), false, {},
         always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_ToggleIconSize(); })},
        {QStringLiteral("ui.setskin"), false, {},
         run([guid](Ui &host, const PcuCommand &cmd, QWidget *) { return host.UI_SetSkin(guid(cmd)); })},
        {QStringLiteral("ui.tilevert"), false, {}, arrange(2)},
        {QStringLiteral("ui.tilehorz"), false, {}, arrange(1)},
        {QStringLiteral("ui.cascade"), false, {}, arrange(0)},
        {QStringLiteral("ui.printersetup"), false, {},
         run([](Ui &host, const PcuCommand &, QWidget *parent) { return host.UI_PrinterSetup(parent); })},
        {QStringLiteral("ui.addrecentopencase"), true, {},
         run([guid, name](Ui &host, const PcuCommand &cmd, QWidget *) {
             // Both options come from the command's own text: "guid={C1}" and "name=一号" become the
             // two arguments in this order.
             return host.UI_AddRecentOpenCase(guid(cmd), name(cmd));
         })},
        {QStringLiteral("ui.removerecentopencase"), true, {},
         run([guid](Ui &host, const PcuCommand &cmd, QWidget *) { return host.UI_RemoveRecentOpenCase(guid(cmd)); })},
        {QStringLiteral("ui.updatecmditems"), true, {},
         always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_UpdateCommandItems(); })},
        {QStringLiteral("ui.topbar.custom"), true, {},
         run([](Ui &host, const PcuCommand &, QWidget *) { return host.UI_CustomTopbar(); })},
        {QStringLiteral("ui.topbar.additem"), true, {},
         run([](Ui &host, const PcuCommand &cmd, QWidget *) { return host.UI_AddItemToTopbar(cmd.Text()); })},
        {QStringLiteral("help.content"), false, {}, always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_HelpContent(); })},
        {QStringLiteral("help.index"), false, {}, always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_HelpIndex(); })},
        {QStringLiteral("help.search"), false, {}, always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_HelpSearch(); })},
        {QStringLiteral("help.techsupp"), true, {},
         always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_HelpTechSupp(); })},
        {QStringLiteral("help.about"), true, {}, always([](Ui &host, const PcuCommand &, QWidget *) { host.UI_HelpAbout(); })},
        {QStringLiteral("tools.casereader"), true, {},
         [](const PcuCommand &, QString &, IPelkCmdProcess *, QWidget *) { return RCR_RESULT_SUCCESS; }},
        {QStringLiteral("tools.calc"), true, {},
         run([](Ui &host, const PcuCommand &, QWidget *) { return host.Tools_Execute(QStringLiteral("pelkcalc.exe")); })},
        // A refused or failed open has told the user already and leaves no error behind.
        {QStringLiteral("tools.externexc"), true, {},
         always([](Ui &host, const PcuCommand &cmd, QWidget *) {
             host.Tools_ExternExc(cmd.Option(QStringLiteral("filename")));
         })},
    };
}

CHL_UILib::~CHL_UILib() = default;

QString CHL_UILib::ModuleGUID() const
{
    // The module information reports this value as "guid"; it identifies the library, so it has to
    // stay the same from one build to the next.
    return QStringLiteral("{146B9B20-4417-4dda-BC07-FBFE022A10D7}");
}

QString CHL_UILib::ModuleObject() const
{
    return QStringLiteral("CHL_UILib");
}

void CHL_UILib::SetHostObject(IPelkHost *cHObj)
{
    clsBuiltInCmdHandlerLib::SetHostObject(cHObj);
    // The cast goes across from the interface to QObject, so a null host or one that is no QObject
    // gives null here and shows up later in prvUi. The QPointer also turns null when the host is
    // destroyed, which leaves no dangling pointer.
    m_hostObject = dynamic_cast<QObject *>(cHObj);
}

IHostUiCommands &CHL_UILib::prvUi() const
{
    // Asked anew on each command. qobject_cast accepts a null object and finds the interface only
    // when the host's class declares it with Q_INTERFACES.
    auto *ui = qobject_cast<IHostUiCommands *>(m_hostObject.data());
    if (!ui)
        throw phost::objectNotSet();
    return *ui;
}

bool CHL_UILib::GetLookupDataList(QString &sLookDataList)
{
    // The library has no lookup lists, but callers still receive a well-formed XML document and
    // not an empty text.
    sLookDataList = QStringLiteral("<list/>");
    return true;
}

bool CHL_UILib::GenerateCommandKey(const PcuCommand &cCommand, QString &sKey)
{
    // The text is taken unchanged, letter case and options included, so "ui.setskin" for two
    // different skins gives two keys.
    sKey = cCommand.Text();
    return true;
}
