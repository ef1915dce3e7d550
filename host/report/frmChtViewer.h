// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindow.h"

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class IPelkHost;
class QLabel;
class QPushButton;
class QTextEdit;
class ReportRunner;

namespace pelk::chart {
class ChartControl;
class ChartViewerPane;
} // namespace pelk::chart

// The host's chart viewer: an MDI window showing one chart module's chart, run again in place for a
// repeated "rpt.run" of the same chart. The run is the shared ReportRunner's; the picture box with
// the chart, the extra text and the no-data label is the one both chart windows show.
class frmChtViewer : public QWidget, public IHostWindow, public IPelkContainerForm, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IHostWindow IPelkContainerForm IPelkSkinClient)
public:
    frmChtViewer();
    ~frmChtViewer() override;

    void SetHostObj(IPelkHost *cHostObj) override;
    bool Load() override;

    // Keeps the chart id, then runs as NotifyRefresh does.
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

    pelk::chart::ChartViewerPane *picChart = nullptr;
    pelk::chart::ChartControl *cht = nullptr;
    QLabel *lblNoData = nullptr;
    QTextEdit *rtxtExtra = nullptr;
    QPushButton *cmdSetMargins = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cmdSetMargins_Click();
    void cmdPrint_Click();
    void cmdCopy_Click();
    void cmdClose_Click();
    void FormResize();
    void FormUnload();

    QWidget *m_content = nullptr;
    IPelkHost *m_cHostObj = nullptr;
    IPelkCmdProcess *m_cProcess = nullptr;
    QPointer<QObject> m_cProcessObject;
    std::unique_ptr<ReportRunner> m_runner;
    QString m_sRptID;
    bool m_bSkinRegistered = false;
    bool m_bUnloaded = false;
};
