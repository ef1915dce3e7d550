// SPDX-License-Identifier: GPL-3.0-or-later
#include "IPMSmsWindows.h"

#include "frmSmsSend.h"

#include "PelkError.h"

// An installed factory receives the owner and replaces the built-in dialog; its null result
// becomes the exception, so callers never get null.
std::unique_ptr<IPMSmsWindow> PMSmsWindowFactory::NewWindow(QWidget *OwnerForm)
{
    std::unique_ptr<IPMSmsWindow> window = installed() ? installed()(OwnerForm) : std::make_unique<frmSmsSend>();
    if (!window)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法打开短信发送窗口。"));
    return window;
}
