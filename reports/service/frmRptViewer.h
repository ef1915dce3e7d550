// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

class IPelkHost;

namespace pelk::report {
class ReportDocument;
class ReportView;
} // namespace pelk::report

namespace prs {

// The report viewing service's modal report window: the viewer filling the window, the report's
// key and data file, which the window deletes when it unloads.
class frmRptViewer : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)
public:
    explicit frmRptViewer(QWidget *parent = nullptr);
    ~frmRptViewer() override;

    void SetHostObj(IPelkHost *cIHostObj);
    // Registers the window as the host's skin client.
    void Load();
    void SetReportKey(const QString &sKey) { m_reportKey = sKey; }
    QString ReportKey() const { return m_reportKey; }
    void SetReportDataFile(const QString &sRptFile) { m_dataFile = sRptFile; }
    QString ReportDataFile() const { return m_dataFile; }
    // Shows the report (not owned); false with the report's lastError() when it cannot be laid out.
    bool SetReport(pelk::report::ReportDocument *rpt);
    // Unregisters the skin client and deletes the data file; errors are not reported.
    void Unload();

    void SetSkin(IPelkSkin *cINewSkin) override;

    pelk::report::ReportView *crvReport = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    IPelkHost *m_cHostObj = nullptr;
    QString m_reportKey;
    QString m_dataFile;
    bool m_bSkinRegistered = false;
    bool m_bUnloaded = false;
};

} // namespace prs
