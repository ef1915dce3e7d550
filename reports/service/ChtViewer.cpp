// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtViewer.h"

#include "frmChtViewer.h"

#include "ComponentFactory.h"
#include "ServiceFactory.h"

#include <QtGui/QGuiApplication>

#include <memory>

namespace prs {

// Runs a chart module through the runner and shows the outcome in a modal window. The runner calls
// back with the run's texts; the callback builds, loads and fills the window, and RunReport then
// shows it or drops it. Errors are kept in the runner alone, and SetHostObj must come before
// RunReport for the window to receive the host.
ChtViewer::ChtViewer()
    : m_runner([](const QString &name) { return ServiceFactory().Create(name); })
{
    setObjectName(QStringLiteral("ChtViewer"));
}

ChtViewer::~ChtViewer() = default;

void ChtViewer::RaiseLastError()
{
    m_runner.RaiseLastError();
}

QString ChtViewer::GetLastError()
{
    return m_runner.GetLastError();
}

void ChtViewer::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_runner.SetHostObj(cIHostObj);
}

bool ChtViewer::RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    // Held outside the callback so that the window outlives it; it stays null when the run ends
    // before the callback is reached.
    std::unique_ptr<frmChtViewer> window;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = m_runner.RunChart(sRptID, sParamXml, bCanceled, ParentForm,
                                        [&](const ReportRunner::ChartTexts &texts, QString &why) {
                                            window = std::make_unique<frmChtViewer>(ParentForm);
                                            window->SetHostObj(m_host);
                                            window->Load();
                                            window->setWindowTitle(m_runner.ModuleTitle());
                                            if (!m_runner.ModuleIcon16().isNull())
                                                window->setWindowIcon(m_runner.ModuleIcon16());
                                            window->SetReportKey(m_runner.ModuleGUID());
                                            return window->SetReport(texts.param, texts.config, texts.data, &why);
                                        });
    QGuiApplication::restoreOverrideCursor();
    // This exit also guards the code below, which uses the window without a null check.
    if (!done || bCanceled) {
        // A window that could not show the chart goes unseen.
        window.reset();
        return done;
    }
    window->setWindowModality(Qt::ApplicationModal);
    if (m_showHook)
        m_showHook(*window);
    else
        window->exec();
    // Gives up the skin registration; the window's destructor calls Unload again, which then does
    // nothing.
    window->Unload();
    window.reset();
    return true;
}

} // namespace prs
