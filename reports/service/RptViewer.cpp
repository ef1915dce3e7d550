// SPDX-License-Identifier: GPL-3.0-or-later
#include "RptViewer.h"

#include "frmRptViewer.h"

#include "ComponentFactory.h"
#include "ServiceFactory.h"
#include "ReportDocument.h"

#include <QtGui/QGuiApplication>

#include <memory>

namespace prs {

// Runs a report module through the runner and shows the finished document in a modal window. The
// window is built and filled inside the runner's callback, then shown by RunReport once the run
// has succeeded. Window and runner share the report, so the run is released only after the window
// is gone.
RptViewer::RptViewer()
    : m_runner([](const QString &name) { return ServiceFactory().Create(name); })
{
    setObjectName(QStringLiteral("RptViewer"));
}

RptViewer::~RptViewer() = default;

void RptViewer::RaiseLastError()
{
    m_runner.RaiseLastError();
}

QString RptViewer::GetLastError()
{
    return m_runner.GetLastError();
}

void RptViewer::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_runner.SetHostObj(cIHostObj);
}

bool RptViewer::RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    // Stays null when the run ends before the callback, which is why a failed or canceled run
    // returns before the window is used.
    std::unique_ptr<frmRptViewer> window;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = m_runner.Run(sRptID, sParamXml, bCanceled, ParentForm,
                                   [&](pelk::report::ReportDocument &report) {
                                       window = std::make_unique<frmRptViewer>(ParentForm);
                                       window->SetHostObj(m_host);
                                       window->Load();
                                       window->setWindowTitle(m_runner.ModuleTitle());
                                       if (!m_runner.ModuleIcon16().isNull())
                                           window->setWindowIcon(m_runner.ModuleIcon16());
                                       window->SetReportKey(m_runner.ModuleGUID());
                                       // The wait cursor is lifted while the window takes the
                                       // report, then set again so that the restore after Run has
                                       // its matching override.
                                       QGuiApplication::restoreOverrideCursor();
                                       const bool shown = window->SetReport(&report);
                                       QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                                       return shown;
                                   });
    QGuiApplication::restoreOverrideCursor();
    if (!done || bCanceled)
        return done;
    window->SetReportDataFile(m_runner.DataFile());
    window->setWindowModality(Qt::ApplicationModal);
    if (m_showHook)
        m_showHook(*window);
    else
        window->exec();
    // The window was given a pointer to the run's report, so it is unloaded and destroyed before
    // the runner releases that run.
    window->Unload();
    window.reset();
    m_runner.Release();
    return true;
}

} // namespace prs
