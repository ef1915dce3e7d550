// SPDX-License-Identifier: GPL-3.0-or-later
#include "mduMain.h"

#include "HostCommandRunner.h"

#include "HostThisUtils.h"
#include "IHostMainForm.h"
#include "clsHostObj.h"
#include "HostMduPelk.h"

#include "PcuOption.h"

#include "PelkError.h"
#include "PelkMessage.h"
#include "PelkUserFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <memory>

namespace phost::mduMain {

namespace {

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

} // namespace

QString InstanceLockFile()
{
    return mdu::GetAppDataFolder() + QStringLiteral("pelk.lock");
}

int Main(IPdsUserDialogs *cDialogs, IHostWindowFactory *cWindows)
{
    // The program ends when its host has shut down, not when the last window of the moment (the
    // splash, the logon dialog) closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<PcuOption> option;
    std::unique_ptr<clsHostObj> host;
    QLockFile lock(InstanceLockFile());
    // A lock is stale only when the process that took it has gone, never by its age.
    lock.setStaleLockTime(0);
    try {
        const QString folder = QFileInfo(InstanceLockFile()).absolutePath();
        // The user's own data folder, closed to other users; one that exists but cannot be changed
        // is still used.
        const bool folderMade = pelk::userfiles::makePrivateFolder(folder) || QFileInfo(folder).isDir();
        if (!folderMade || !pelk::userfiles::tryLock(lock, InstanceLockFile(), 0)) {
            // Only a lock that a running copy holds means the program runs already: that copy stays
            // as it is, and this one says so and ends without the start-up's closing message.
            if (folderMade && lock.error() == QLockFile::LockFailedError) {
                utils::ShowErrorMsg(mdu::GetProductName() + QStringLiteral(" 已经启动。"), mdu::GetProductName());
                return 1;
            }
            // A lock that cannot be made is a folder the user cannot write, where the program keeps
            // its lookup cache and the users' files too.
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("无法写入本系统的数据文件夹：") + QDir::toNativeSeparators(folder) +
                                  QStringLiteral("\n请检查文件夹权限：运行本系统的用户需要对该文件夹有写权限。"));
        }
        host = std::make_unique<clsHostObj>();
        // The program keeps a user's rights for a while between looks at their change times; a host
        // made elsewhere (tools, tests) looks before every command.
        host->Commands().SetRightsRecheckInterval(HostCommandRunner::kRightsRecheckMilliseconds);
        option = std::make_unique<PcuOption>();
        host->SetHostOptionObject(option.get());
        host->SetUserDialogs(cDialogs);
        host->SetWindowFactory(cWindows);
        if (!host->Initialize())
            host->RaiseLastError();
        if (!host->InitializeUI()) {
            host->RaiseLastError();
            // A start-up that ends without a reason still ends the program.
            throw pelk::Error(pelk::ErrorNumber::Internal, QString());
        }
    } catch (...) {
        QString text = pelk::Error::current().description();
        // A start-up that failed on the embedded database's file names the file and the remedy, with
        // the recorded error as the detail.
        if (host && !host->GetDatabaseFaultMessage().isEmpty())
            text = host->GetDatabaseFaultMessage();
        if (!text.trimmed().isEmpty())
            utils::ShowErrorMsg(text, mdu::GetProductName());
        prvStartupFailed(host.get());
        if (host) {
            host.reset();
            mdu::SetOptionObject(nullptr);
            // The main window closed by the failure deletes itself here rather than at the program's
            // end.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return 1;
    }

    // A cancelled first log-on has closed the main window already; otherwise the program runs until
    // the main window closes and the host has shut down.
    if (host->GetHostForm()) {
        QEventLoop loop;
        QObject::connect(host.get(), &clsHostObj::Finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    host.reset();
    mdu::SetOptionObject(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

void prvStartupFailed(clsHostObj *cHostObj)
{
    try {
        pelk::showMessage({pelk::MessageIcon::Error,
                           QStringLiteral("启动时出现错误，系统无法正确运行，点击“确定”按钮退出。"),
                           QStringLiteral("启动错误"), pelk::MessageButtons::Ok, 1});
        if (IHostMainForm *form = cHostObj ? cHostObj->GetHostMainForm() : nullptr) {
            form->DisableQueryUnload(true);
            form->HostWindow()->close();
        }
    } catch (...) {
    }
}

bool RegisterInstallation(QString &sMessage)
{
    sMessage.clear();
    const QString root = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalFilePath();
    if (root.isEmpty()) {
        sMessage = QStringLiteral("找不到程序所在的文件夹，请重新安装程序。");
        return false;
    }
    PcuOption option;
    const QString section = QStringLiteral("@registry");
    const QString group = QStringLiteral("general");
    if (!option.SetOption(QStringLiteral("root"), root, section, group) ||
        !option.SaveOptionToRegistry(mdu::RegistryKeyName(), section, group)) {
        sMessage = option.GetLastError();
        return false;
    }
    sMessage = root;
    return true;
}

} // namespace phost::mduMain
