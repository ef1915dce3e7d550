// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkContainerForm.h"
#include "IPelkSkinClient.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// A command window: it counts its refreshes and skin changes ("refreshCount", "lastParams",
// "skinCount") and closes its process when it closes. A refresh whose command has the option
// "refresh" set to "cancel" reports the user's cancel; "fail" refuses the refresh.
class TestContainerForm : public QWidget, public IPelkContainerForm, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IPelkSkinClient)

public:
    explicit TestContainerForm(QWidget *parent = nullptr);
    ~TestContainerForm() override;

    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    IPelkCmdProcess *m_process = nullptr;
    QPointer<QObject> m_processObject;
    PcuErrObject m_err;
};
