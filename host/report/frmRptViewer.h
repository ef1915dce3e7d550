// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmReportViewerBase.h"

namespace pelk::report {
class ReportView;
}

// The host's report viewer: an MDI window showing one report module's report, run again in place
// for a repeated "rpt.run" of the same report. The run itself is the shared ReportRunner's.
class frmRptViewer : public frmReportViewerBase
{
    Q_OBJECT
public:
    frmRptViewer();
    ~frmRptViewer() override;

    bool Load() override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    pelk::report::ReportView *crvReport = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void ReleaseRun() override;
};
