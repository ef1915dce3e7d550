// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkChtViewer.h"
#include "ReportRunner.h"

#include <QtCore/QObject>

#include <functional>

namespace prs {

class frmChtViewer;

// The modal chart viewer: one ReportRunner chart run, shown in the service's chart window until the
// user closes it. A window that cannot show the run's texts is never shown; its reason is the
// viewer's error.
class ChtViewer : public QObject, public IPelkChtViewer
{
    Q_OBJECT
    Q_INTERFACES(IPelkChtViewer)
public:
    ChtViewer();
    ~ChtViewer() override;

    void RaiseLastError() override;
    QString GetLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    bool RunReport(const QString &sRptID, const QString &sParamXml, bool &bCanceled,
                   QWidget *ParentForm = nullptr) override;

    ReportRunner &Runner() { return m_runner; }
    // Called with the window once it is filled, in place of showing it modally (the tests look at it
    // and close it).
    void SetShowHook(std::function<void(frmChtViewer &)> cHook) { m_showHook = std::move(cHook); }

private:
    ReportRunner m_runner;
    IPelkHost *m_host = nullptr;
    std::function<void(frmChtViewer &)> m_showHook;
};

} // namespace prs
