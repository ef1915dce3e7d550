// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkRptViewer.h"
#include "ReportRunner.h"

#include <QtCore/QObject>

#include <functional>

namespace prs {

class frmRptViewer;

// The modal report viewer: one ReportRunner run, shown in the service's report window until the user
// closes it.
class RptViewer : public QObject, public IPelkRptViewer
{
    Q_OBJECT
    Q_INTERFACES(IPelkRptViewer)
public:
    RptViewer();
    ~RptViewer() override;

    void RaiseLastError() override;
    QString GetLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    bool RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled,
                   QWidget *ParentForm = nullptr) override;

    ReportRunner &Runner() { return m_runner; }
    // Called with the window once it is filled, in place of showing it modally (the tests look at it
    // and close it).
    void SetShowHook(std::function<void(frmRptViewer &)> cHook) { m_showHook = std::move(cHook); }

private:
    ReportRunner m_runner;
    IPelkHost *m_host = nullptr;
    std::function<void(frmRptViewer &)> m_showHook;
};

} // namespace prs
