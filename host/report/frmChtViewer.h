// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmReportViewerBase.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace pelk::chart {
class ChartControl;
class ChartViewerPane;
struct ChartViewerPaneFunctions;
} // namespace pelk::chart

// The host's chart viewer: an MDI window showing one chart module's chart, run again in place for a
// repeated "rpt.run" of the same chart. The run is the shared ReportRunner's; the picture box with
// the chart, the extra text and the no-data label is the one both chart windows show.
class frmChtViewer : public frmReportViewerBase
{
    Q_OBJECT
public:
    frmChtViewer();
    ~frmChtViewer() override;

    bool Load() override;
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
    void resizeEvent(QResizeEvent *event) override;

private:
    void cmdSetMargins_Click();
    void cmdPrint_Click();
    void cmdCopy_Click();
    void cmdClose_Click();
    void FormResize();

    const pelk::chart::ChartViewerPaneFunctions *m_chart = nullptr;
    QWidget *m_content = nullptr;
};
