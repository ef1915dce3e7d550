// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkContainerForm.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QTabWidget;

// What the two generic container windows share: a window that takes one child window
// (IPelkChildForm) inside its tab layer, shows it and asks it before closing. The MDI and the
// desktop container differ only in their running mode, caption and how they are shown.
class frmChildContainer : public QWidget, public IPelkContainerForm
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm)

public:
    ~frmChildContainer() override;

    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    // Closes and destroys the window as the program's own act: the child is not asked, only the
    // attached process is closed.
    void Unload();

protected:
    frmChildContainer(const QString &sCaption, QWidget *parent);

    // Shows the window without modality, owned by ParentForm.
    virtual void ShowOwned(QWidget *ParentForm) = 0;

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CloseAttachedProcess();

    QTabWidget *tabLayer;
    IPelkChildForm *m_child = nullptr;
    QPointer<QWidget> m_childWindow;
    IPelkCmdProcess *m_process = nullptr;
    QPointer<QObject> m_processObject;
    bool m_unloadingByProgram = false;
    PcuErrObject m_err;
};
