// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostWindowFactory.h"

#include "HostCaseItemWindows.h"
#include "HostDesktopWindows.h"
#include "HostDocEditWindows.h"
#include "HostListWindows.h"
#include "HostMgmtWindows.h"
#include "HostReportWindows.h"
#include "frmSplash.h"
#include "mdiMain.h"

#include <QtCore/QPointer>

namespace {

// Owns the splash window on behalf of the IHostSplash holder, but tolerates its being destroyed
// earlier, for instance by its parent.
class SplashWindow : public IHostSplash
{
public:
    explicit SplashWindow(frmSplash *window)
        : m_window(window)
    {
    }
    // The pointer is null when the window has already gone, and deleting null does nothing.
    ~SplashWindow() override { delete m_window.data(); }
    void SetStatusInfo(const QString &sStatus, qint32 nPauseMs) override
    {
        if (m_window)
            m_window->SetStatusInfo(sStatus, nPauseMs);
    }

private:
    QPointer<frmSplash> m_window;
};

} // namespace

HostWindowFactory::HostWindowFactory()
{
    phost::RegisterDesktopWindows();
    phost::RegisterCaseItemWindows();
    phost::RegisterMgmtWindows();
    phost::RegisterDocEditWindows();
    phost::RegisterReportWindows();
    phost::RegisterListWindows();
}

IHostMainForm *HostWindowFactory::CreateMainForm()
{
    auto *form = new mdiMain;
    // The form deletes itself once a close is accepted, so a caller must not delete it afterwards
    // or keep using the pointer.
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}

std::unique_ptr<IHostSplash> HostWindowFactory::ShowSplash(QWidget *parent, const QString &sInfo)
{
    auto *window = new frmSplash(parent);
    // Wrapped before it is loaded, so an exception further down still destroys the window.
    auto splash = std::make_unique<SplashWindow>(window);
    window->EnableCancel(false);
    window->Load();
    window->SetInfoData(sInfo);
    window->show();
    // Paints at once, without waiting for the event loop to deliver the paint event.
    window->repaint();
    return splash;
}

void HostWindowFactory::ShowAbout(QWidget *parent, const QString &sInfo, const QString &sComponentList)
{
    // Guarded, as exec() runs an event loop in which the parent may be destroyed and take the
    // dialog along.
    QPointer<frmSplash> about = new frmSplash(parent);
    about->EnableCancel(true);
    about->Load();
    about->SetInfoData(sInfo);
    about->SetObjectList(sComponentList);
    about->ShowVersionInfoButton(true);
    about->exec();
    delete about.data();
}
