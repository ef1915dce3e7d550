// SPDX-License-Identifier: GPL-3.0-or-later
#include "IPMTaskWindows.h"

#include "frmPMTaskNew.h"

#include "PelkError.h"

// Takes the dialog from the installed factory, else makes the engine's own; a null result throws,
// so callers need no null check.
std::unique_ptr<IPMTaskWindow> PMTaskWindowFactory::NewWindow(QWidget *OwnerForm)
{
    std::unique_ptr<IPMTaskWindow> window = installed() ? installed()(OwnerForm) : std::make_unique<frmPMTaskNew>();
    if (!window)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法打开任务录入窗口。"));
    return window;
}
