// SPDX-License-Identifier: GPL-3.0-or-later
#include "IPMAppointmentWindows.h"

#include "frmPMAppointmentDeadline.h"
#include "frmPMAppointmentNew.h"

#include "PMAppointmentRecord.h"

#include "PelkError.h"

bool PMAppointmentWindowFactory::HasWindows()
{
    return true;
}

// The engine's own dialogs: the general one and the five deadline kinds'.
bool PMAppointmentWindowFactory::HasWindow(qint32 nAppType)
{
    return bool(installed()) || nAppType == PPAT_APP_TYPE_GENERAL || PMDeadlineKind::Of(nAppType);
}

std::unique_ptr<IPMAppointmentWindow> PMAppointmentWindowFactory::NewWindow(qint32 nAppType, QWidget *OwnerForm)
{
    std::unique_ptr<IPMAppointmentWindow> window;
    // An installed function takes precedence over both built-in branches and is the only one given
    // OwnerForm; the engine's own dialogs are made without an owner here.
    if (installed())
        window = installed()(nAppType, OwnerForm);
    else if (nAppType == PPAT_APP_TYPE_GENERAL)
        window = std::make_unique<frmPMAppointmentNew>();
    else
        window = frmPMAppointmentDeadline::New(nAppType);
    // Catches an installed function that returns nothing for a type HasWindow accepted: with one
    // installed, HasWindow says yes to every type. Callers therefore get a window or an exception,
    // never null.
    if (!window)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法打开该类日程的录入窗口。"));
    return window;
}
