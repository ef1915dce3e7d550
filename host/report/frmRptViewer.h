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

namespace pelk::report {
class ReportView;
}

// The host's report viewer: an MDI window showing one report module's report, run again in place
// for a repeated "rpt.run" of the same report. The run itself is the shared ReportRunner's; the
// window owns the runner, so the report's data file goes when the window does.
class frmRptViewer : public QWidget, public IHostWindow, public IPelkContainerForm, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IHostWindow IPelkContainerForm IPelkSkinClient)
public:
    frmRptViewer();
    ~frmRptViewer() override;

    void SetHostObj(IPelkHost *cHostObj) override;
    bool Load() override;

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
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    pelk::report::ReportView *crvReport = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormUnload();

    IPelkHost *m_cHostObj = nullptr;
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    std::unique_ptr<ReportRunner> m_runner;
    QString m_sRptID;
    bool m_bSkinRegistered = false;
    bool m_bUnloaded = false;
};
