// SPDX-License-Identifier: GPL-3.0-or-later
// The host object's user-interface operations behind the "ui.", "help." and "tools." commands: log-on
// and log-off, password, exit, bars and panes, window arrangement, help, the About box and programs.
#include "clsHostObj.h"

#include "HostCommandRunner.h"
#include "HostDesktopEntries.h"
#include "HostSessionWindows.h"
#include "HostOptions.h"
#include "HostPrinterSetup.h"
#include "HostRegistries.h"
#include "HostStartup.h"
#include "HostState.h"
#include "IHostWindowFactory.h"
#include "frmHelp.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "IHostMainForm.h"
#include "IHostShortcutList.h"
#include "clsCmdHandlerLib.h"
#include "clsCmdHandlerLibMgr.h"
#include "HostMduPelk.h"
#include "HostOptionNames.h"

#include "IPelkModule.h"

#include "PcuOption.h"

#include "PdsUser.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

const QString kHelpFile = QStringLiteral("鹭汀衡卷管理系统使用手册.qhc");
const QString kTechSupportWeb = QStringLiteral("https://github.com/pelk-project/pelk");
const QString kAboutNotice = QStringLiteral("本程序是自由软件，依照 GNU 通用公共许可证第三版或更新版本发布。");

using phost::internalError;
using phost::objectNotSet;

// Closing the main window shuts the host down and releases the command libraries; a command that asks
// for it is still running in them, so the window closes once the command has returned.
void closeLater(QWidget *window)
{
    if (window)
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
}

// The words of a desktop entry's "Exec" value: blanks separate them, double quotes group them with
// "\\" "\"" "\`" "\$" escaped inside; the field codes (the files a launcher would hand on) are
// dropped and "%%" is a percent sign. Empty when the value is malformed.
QStringList desktopExecWords(const QString &sExec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < sExec.size(); ++i) {
        const QChar c = sExec.at(i);
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < sExec.size()) {
                word += sExec.at(++i);
            } else {
                word += c;
            }
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == u'%' && i + 1 < sExec.size()) {
            const QChar code = sExec.at(++i);
            if (code == u'%')
                word += code;
            inWord = inWord || code == u'%';
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return {};
    if (inWord)
        words.append(word);
    return words;
}

// The program and arguments a desktop entry of type "Application" starts; empty when it has none.
QStringList desktopEntryCommand(const QString &sFile)
{
    const phost::DesktopEntries::Entry entry = phost::DesktopEntries::Read(sFile);
    return entry.type == u"Application" ? desktopExecWords(entry.exec) : QStringList();
}

} // namespace

qint32 clsHostObj::UI_LogOn(QWidget *ParentForm)
{
    m_state->err.Clear();
    try {
        if (!m_state->mainForm || !m_state->user || !m_state->libraries)
            throw objectNotSet();
        if (!m_state->mainForm->CloseAllChildForms())
            return 1;
        m_commands->EnablePM(false);
        m_state->libraries->CloseAllProcesses();
        phost::CloseSessionWindows(GetHostForm());
        if (!m_state->user->UserID().isEmpty()) {
            m_options->SaveHistory();
            m_state->user->LogOff();
            m_options->ReleaseUserOptions();
        }
        // The monitor switch and the history report their failures themselves; neither stops the
        // log-on.
        m_state->err.Clear();
        const bool loggedOn = m_state->user->LogOnUI(mdu::GetLastUser(), 2, ParentForm);
        // The panes whose skin waited for the logon window have it before anything can show them.
        m_registries->ReleaseSkinRepaints();
        if (!loggedOn) {
            m_state->mainForm->DisableQueryUnload(true);
            closeLater(GetHostForm());
            return 0;
        }
        mdu::SetLastUser(m_state->user->UserID());
        // Before the windows of the user's last session reopen, so that they offer the lists as they
        // are now.
        m_startup->RefreshLookupData();
        if (!m_options->LoadUserHistory(m_state->user->UserGUID()))
            RaiseLastError();
        m_state->mainForm->DisableQueryUnload(false);
        m_commands->EnablePM(true);
        m_state->err.Clear();
        QWidget *window = GetHostForm();
        // The main window opens maximised the first time it is shown.
        if (window && !window->isVisible())
            window->showMaximized();
        return 0;
    } catch (...) {
        m_state->err.SetError();
        return -1;
    }
}

bool clsHostObj::UI_ChangePsw(QWidget *ParentForm)
{
    m_state->err.Clear();
    try {
        if (!m_state->user)
            throw objectNotSet();
        if (!m_state->user->ChangePsw(ParentForm))
            m_state->user->RaiseLastError();
        return true;
    } catch (...) {
        m_state->err.SetError();
        return false;
    }
}

bool clsHostObj::UI_Exit()
{
    m_state->err.Clear();
    if (!m_state->mainForm)
        return false;
    // The window asks its closing question; declined, the program runs on.
    m_state->mainForm->DisableQueryUnload(false);
    closeLater(GetHostForm());
    return true;
}

bool clsHostObj::UI_ToggleTBR(const QString &)
{
    return true;
}

bool clsHostObj::UI_ToggleNavigation()
{
    m_state->err.Clear();
    if (m_state->mainForm && m_state->mainForm->ToggleNavigation())
        return true;
    m_state->err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("无法打开导航图。"));
    return false;
}

bool clsHostObj::UI_ToggleIconSize()
{
    return true;
}

bool clsHostObj::UI_ToggleSBR()
{
    m_state->err.Clear();
    return m_state->mainForm && m_state->mainForm->ToggleSBR();
}

bool clsHostObj::UI_ToggleDockingPane(const QString &sPaneName)
{
    m_state->err.Clear();
    if (m_state->mainForm && m_state->mainForm->ToggleDockingPane(sPaneName))
        return true;
    m_state->err.SetError2(pelk::ErrorNumber::Internal,
                        QStringLiteral("主窗口中没有名为“") + sPaneName + QStringLiteral("”的窗格。"));
    return false;
}

bool clsHostObj::UI_AddItemToTopbar(const QString &sItemData)
{
    m_state->err.Clear();
    if (m_state->mainForm && m_state->mainForm->AddItemToTopbar(sItemData))
        return true;
    m_state->err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("主窗口中没有快捷工具栏。"));
    return false;
}

bool clsHostObj::UI_CustomTopbar()
{
    m_state->err.Clear();
    if (m_state->mainForm && m_state->mainForm->CustomTopbar())
        return true;
    m_state->err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("主窗口中没有快捷工具栏。"));
    return false;
}

void clsHostObj::UI_Arrange(qint32 nArrangement)
{
    try {
        if (m_state->mainForm)
            m_state->mainForm->Arrange(nArrangement);
    } catch (...) {
    }
}

namespace {

// The help file is the manual's help collection in the installation's folder, shown in the program's
// help window; one window serves the three commands. A missing file is told to the user, since the
// command itself reports nothing.
void openHelp(HostState &state, QWidget *owner, frmHelp::Pane pane)
{
    PcuErrObject &err = state.err;
    err.Clear();
    auto *window = qobject_cast<frmHelp *>(state.helpWindow.data());
    if (!window) {
        auto shown = std::make_unique<frmHelp>(owner);
        QString message;
        if (!shown->Open(mdu::GetRootFolder() + kHelpFile, message)) {
            err.SetError2(pelk::ErrorNumber::Internal, message);
            utils::ShowWarningMsg(err.Description());
            return;
        }
        window = shown.release();
        state.helpWindow = window;
    }
    window->ShowPane(pane);
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void clsHostObj::UI_HelpContent()
{
    openHelp(*m_state, GetHostForm(), frmHelp::Pane::Contents);
}

void clsHostObj::UI_HelpIndex()
{
    openHelp(*m_state, GetHostForm(), frmHelp::Pane::Index);
}

void clsHostObj::UI_HelpSearch()
{
    openHelp(*m_state, GetHostForm(), frmHelp::Pane::Search);
}

void clsHostObj::UI_HelpAbout()
{
    pelk::guard(m_state->err, [&] {
        // The version window lists the program and every plugin library it has loaded, with the
        // version each reports; the built-in libraries are part of the program.
        PcuGeneralItems components;
        components.Add(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                       QCoreApplication::applicationFilePath(), mdu::GetProductVersion());
        clsCmdHandlerLibMgr *libraries = m_state->libraries.get();
        for (qint32 i = 1; libraries && i <= libraries->LibCount(); ++i) {
            clsCmdHandlerLib *record = libraries->Lib(i);
            if (!record || record->ObjectName().startsWith(u'@'))
                continue;
            IPelkModule *module = record->GetModuleObject();
            components.Add(record->ObjectName(), {}, module ? module->ModuleVersion() : QString());
        }
        QString componentList;
        QString message;
        if (!components.Save(componentList, QStringLiteral("list"), QStringLiteral("item"), &message))
            throw internalError(message);
        prvWindows().ShowAbout(GetHostForm(), m_startup->SplashInfo(kAboutNotice, false), componentList);
    });
}

void clsHostObj::UI_HelpTechSupp()
{
    try {
        const QString address =
            m_state->option ? m_state->option->GetOption(QStringLiteral("techsuppweb"), phost::opt::kSectionGeneral,
                                                           phost::opt::kGroupGeneral, kTechSupportWeb)
                             : kTechSupportWeb;
        if (!address.trimmed().isEmpty())
            Tools_ExternExc(address);
    } catch (...) {
    }
    m_state->err.Clear();
}

std::optional<bool> clsHostObj::prvStartShortcutProgram(const QString &sFile)
{
    // Only what the user put on the tool bar runs, compared letter for letter: the text of a
    // command alone never chooses a program.
    auto *shortcuts = dynamic_cast<IHostShortcutList *>(m_state->mainForm);
    if (!shortcuts || !shortcuts->IsShortcutCmd(sFile))
        return std::nullopt;
    const QFileInfo file(sFile);
    if (!file.isAbsolute() || !file.isFile())
        return std::nullopt;
    QString program;
    QStringList arguments;
    if (file.suffix() == u"desktop") {
        arguments = desktopEntryCommand(file.absoluteFilePath());
        if (arguments.isEmpty())
            return std::nullopt;
        program = arguments.takeFirst();
    } else if (file.isExecutable()) {
        program = file.absoluteFilePath();
    } else {
        return std::nullopt;
    }
    // Started directly, no shell between: nothing in the names is read as a command line.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(file.absolutePath());
    if (!process.startDetached()) {
        utils::ShowWarningMsg(QStringLiteral("无法启动程序：") + sFile);
        return false;
    }
    return true;
}

bool clsHostObj::Tools_Execute(const QString &sFileName)
{
    m_state->err.Clear();
    try {
        QString name = sFileName.trimmed();
        if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
            name.chop(4);
        // Only a program of the installation's own folder is started, never a path.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
            throw internalError(QStringLiteral("无效的程序名：") + sFileName);
        const QString folder = mdu::GetProgramFolder();
        const QString program = folder + name;
        const QFileInfo file(program);
        if (!file.isFile() || !file.isExecutable())
            throw internalError(QStringLiteral("找不到程序：") + program);
        QProcess process;
        process.setProgram(program);
        process.setWorkingDirectory(folder);
        if (!process.startDetached())
            throw internalError(QStringLiteral("无法启动程序：") + program);
        return true;
    } catch (...) {
        m_state->err.SetError();
        return false;
    }
}

bool clsHostObj::UI_PrinterSetup(QWidget *ParentForm)
{
    return pelk::guard(m_state->err, false, [&] {
        if (!m_state->option)
            throw phost::objectNotSet();
        phost::HostPrinterSetup::Run(*m_state->option, ParentForm ? ParentForm : GetHostForm());
        return true;
    });
}
