// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmChildContainerDesktop.h"

frmChildContainerDesktop::frmChildContainerDesktop(QWidget *parent)
    : frmChildContainer(QStringLiteral("Form Container Desktop"), parent)
{
    setObjectName(QStringLiteral("frmChildContainerDesktop"));
}

frmChildContainerDesktop::~frmChildContainerDesktop() = default;

ENUM_HOST_MODE frmChildContainerDesktop::RunningMode() const
{
    return HM_DESKTOP_MODE;
}

void frmChildContainerDesktop::ShowOwned(QWidget *ParentForm)
{
    // Qt::Window keeps the container a top-level window despite its parent; without it, it would
    // be embedded in ParentForm.
    if (ParentForm && parentWidget() != ParentForm)
        setParent(ParentForm, Qt::Window);
    // Must come last, because setParent() hides the widget.
    show();
}
