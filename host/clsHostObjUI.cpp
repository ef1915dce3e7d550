// SPDX-License-Identifier: GPL-3.0-or-later
// The host object's user-interface operations behind the "ui.", "help." and "tools." commands: log-on
// and log-off, password, exit, bars and panes, window arrangement, help, the About box and programs.
#include "clsHostObj.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "IHostMainForm.h"
#include "clsCmdHandlerLib.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmSplash.h"
#include "mduPELK.h"

#include "IPelkModule.h"

#include "PcuOption.h"

#include "PdsUser.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QWidget>

namespace {

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

const QString kHelpFile = QStringLiteral("鹭汀衡卷管理系统使用手册.chm");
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

} // namespace

qint32 clsHostObj::UI_LogOn(QWidget *ParentForm)
{
    m_cErrObj.Clear();
    try {
        if (!m_cHostMainForm || !m_cUser || !m_cCHLMgr)
            throw objectNotSet();
        if (!m_cHostMainForm->CloseAllChildForms())
            return 1;
        prvEnablePM(false);
        m_cCHLMgr->CloseAllProcesses();
        if (!m_cUser->UserID().isEmpty()) {
            prvSaveHistory();
            m_cUser->LogOff();
            prvReleaseUserOptions();
        }
        // The monitor switch and the history report their failures themselves; neither stops the
        // log-on.
        m_cErrObj.Clear();
        if (!m_cUser->LogOnUI(mdu::GetLastUser(), 2, ParentForm)) {
            m_cHostMainForm->DisableQueryUnload(true);
            closeLater(GetHostForm());
            return 0;
        }
        mdu::SetLastUser(m_cUser->UserID());
        if (!prvLoadUserHistory(m_cUser->UserGUID()))
            RaiseLastError();
        m_cHostMainForm->DisableQueryUnload(false);
        prvEnablePM(true);
        m_cErrObj.Clear();
        QWidget *window = GetHostForm();
        // The main window opens maximised the first time it is shown.
        if (window && !window->isVisible())
            window->showMaximized();
        return 0;
    } catch (...) {
        m_cErrObj.SetError();
        return -1;
    }
}

bool clsHostObj::UI_ChangePsw(QWidget *ParentForm)
{
    m_cErrObj.Clear();
    try {
        if (!m_cUser)
            throw objectNotSet();
        if (!m_cUser->ChangePsw(ParentForm))
            m_cUser->RaiseLastError();
        return true;
    } catch (...) {
        m_cErrObj.SetError();
        return false;
    }
}

bool clsHostObj::UI_Exit()
{
    m_cErrObj.Clear();
    if (!m_cHostMainForm)
        return false;
    // The window asks its closing question; declined, the program runs on.
    m_cHostMainForm->DisableQueryUnload(false);
    closeLater(GetHostForm());
    return true;
}

bool clsHostObj::UI_ToggleTBR(const QString &)
{
    return true;
}

bool clsHostObj::UI_ToggleNavigation()
{
    return true;
}

bool clsHostObj::UI_ToggleIconSize()
{
    return true;
}

bool clsHostObj::UI_ToggleSBR()
{
    m_cErrObj.Clear();
    return m_cHostMainForm && m_cHostMainForm->ToggleSBR();
}

bool clsHostObj::UI_ToggleDockingPane(const QString &sPaneName)
{
    m_cErrObj.Clear();
    if (m_cHostMainForm && m_cHostMainForm->ToggleDockingPane(sPaneName))
        return true;
    m_cErrObj.SetError2(pelk::ErrorNumber::Internal,
                        QStringLiteral("主窗口中没有名为“") + sPaneName + QStringLiteral("”的窗格。"));
    return false;
}

bool clsHostObj::UI_AddItemToTopbar(const QString &sItemData)
{
    m_cErrObj.Clear();
    if (m_cHostMainForm && m_cHostMainForm->AddItemToTopbar(sItemData))
        return true;
    m_cErrObj.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("主窗口中没有快捷工具栏。"));
    return false;
}

bool clsHostObj::UI_CustomTopbar()
{
    m_cErrObj.Clear();
    if (m_cHostMainForm && m_cHostMainForm->CustomTopbar())
        return true;
    m_cErrObj.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("主窗口中没有快捷工具栏。"));
    return false;
}

void clsHostObj::UI_Arrange(qint32 nArrangement)
{
    try {
        if (m_cHostMainForm)
            m_cHostMainForm->Arrange(nArrangement);
    } catch (...) {
    }
}

namespace {

// The help file is opened with the desktop; a missing file is told to the user, since the command
// itself reports nothing.
void openHelp(PcuErrObject &err)
{
    err.Clear();
    const QString file = mdu::GetRootFolder() + kHelpFile;
    if (!QFileInfo(file).isFile()) {
        err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("找不到帮助文件：") + file);
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("无法打开帮助文件：") + file);
    } else {
        return;
    }
    utils::ShowWarningMsg(err.Description());
}

} // namespace

void clsHostObj::UI_HelpContent()
{
    openHelp(m_cErrObj);
}

void clsHostObj::UI_HelpIndex()
{
    openHelp(m_cErrObj);
}

void clsHostObj::UI_HelpSearch()
{
    openHelp(m_cErrObj);
}

void clsHostObj::UI_HelpAbout()
{
    m_cErrObj.Clear();
    QPointer<frmSplash> about;
    try {
        // The version window lists the program and every plugin library it has loaded, with the
        // version each reports; the built-in libraries are part of the program.
        PcuGeneralItems components;
        components.Add(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                       QCoreApplication::applicationFilePath(), mdu::GetProductVersion());
        for (qint32 i = 1; m_cCHLMgr && i <= m_cCHLMgr->LibCount(); ++i) {
            clsCmdHandlerLib *record = m_cCHLMgr->Lib(i);
            if (!record || record->ObjectName().startsWith(u'@'))
                continue;
            IPelkModule *module = record->GetModuleObject();
            components.Add(record->ObjectName(), {}, module ? module->ModuleVersion() : QString());
        }
        QString componentList;
        QString message;
        if (!components.Save(componentList, QStringLiteral("list"), QStringLiteral("item"), &message))
            throw internalError(message);

        about = new frmSplash(GetHostForm());
        about->EnableCancel(true);
        about->Load();
        about->SetInfoData(prvGetSplashInfo(kAboutNotice, false));
        about->SetObjectList(componentList);
        about->ShowVersionInfoButton(true);
        about->exec();
    } catch (...) {
        m_cErrObj.SetError();
    }
    delete about.data();
}

void clsHostObj::UI_HelpTechSupp()
{
    try {
        const QString address =
            m_cHostOptionObj ? m_cHostOptionObj->GetOption(QStringLiteral("techsuppweb"), QStringLiteral("general"),
                                                           QStringLiteral("general"), kTechSupportWeb)
                             : kTechSupportWeb;
        if (!address.trimmed().isEmpty())
            Tools_ExternExc(address);
    } catch (...) {
    }
    m_cErrObj.Clear();
}

bool clsHostObj::Tools_Execute(const QString &sFileName)
{
    m_cErrObj.Clear();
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
        m_cErrObj.SetError();
        return false;
    }
}
