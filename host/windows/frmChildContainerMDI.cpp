// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmChildContainerMDI.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

// Hosts a container form in MDI mode: each show looks for an existing subwindow first, then an MDI
// area, then falls back to a separate window.
frmChildContainerMDI::frmChildContainerMDI(QWidget *parent)
    : frmChildContainer(QStringLiteral("Form Container MDI"), parent)
{
    setObjectName(QStringLiteral("frmChildContainerMDI"));
}

frmChildContainerMDI::~frmChildContainerMDI() = default;

ENUM_HOST_MODE frmChildContainerMDI::RunningMode() const
{
    return HM_MDI_MODE;
}

void frmChildContainerMDI::ShowOwned(QWidget *ParentForm)
{
    // Already wrapped by an earlier show: the frame is reused and ParentForm is ignored.
    if (qobject_cast<QMdiSubWindow *>(parentWidget())) {
        parentWidget()->show();
        show();
        return;
    }
    QMdiArea *area = qobject_cast<QMdiArea *>(ParentForm);
    if (!area && ParentForm)
        area = ParentForm->findChild<QMdiArea *>();
    if (area) {
        area->addSubWindow(this)->show();
        show();
        return;
    }
    // Without Qt::Window the form would be embedded in ParentForm; setParent also hides it, so
    // show() must follow.
    if (ParentForm)
        setParent(ParentForm, Qt::Window);
    show();
}
