// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindow.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class IPelkHost;
class ReportRunner;

// What the host's report and chart viewers share: an MDI window owning the ReportRunner of one
// report module (so the module's data file goes when the window does), the modules from the host's
// factory, the skin registration and the closing of the process that opened it. A viewer shows the
// run and takes the skin.
class frmReportViewerBase : public QWidget, public IHostWindow, public IPelkContainerForm, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IHostWindow IPelkContainerForm IPelkSkinClient)
public:
    ~frmReportViewerBase() override;

    void SetHostObj(IPelkHost *cHostObj) override;

    // Keeps the report id, then runs as NotifyRefresh does.
    bool RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm = nullptr);
    // The runner's module creation, for the tests' fake modules.
    ReportRunner &Runner() { return *m_runner; }

    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;

protected:
    explicit frmReportViewerBase(const char *sObjectName, const QString &sCaption);

    // Registers the window as the host's skin client, once.
    void RegisterSkin();
    // Once: the skin registration ends, the process closes and the run lets go of its module. A
    // viewer's destructor calls it while the viewer's own release still runs.
    void FormUnload();
    // What the unloading releases of the run; by default the runner's module.
    virtual void ReleaseRun();

    void closeEvent(QCloseEvent *event) override;

    IPelkHost *m_cHostObj = nullptr;
    std::unique_ptr<ReportRunner> m_runner;
    QString m_sRptID;

private:
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    bool m_bSkinRegistered = false;
    bool m_bUnloaded = false;
};
