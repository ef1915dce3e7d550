// SPDX-License-Identifier: GPL-3.0-or-later
#include "IPMAppointmentWindows.h"

#include "PelkError.h"

// The engine's own entry dialogs are not part of it yet: only an installed factory makes one.
bool PMAppointmentWindowFactory::HasWindows()
{
    return bool(installed());
}

std::unique_ptr<IPMAppointmentWindow> PMAppointmentWindowFactory::NewWindow(qint32 nAppType, QWidget *OwnerForm)
{
    std::unique_ptr<IPMAppointmentWindow> window;
    if (installed())
        window = installed()(nAppType, OwnerForm);
    if (!window)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Appointment entry dialog not available."));
    return window;
}
