// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmChildContainer.h"

// The generic container of MDI mode: a child window of the main window's MDI area.
class frmChildContainerMDI : public frmChildContainer
{
    Q_OBJECT

public:
    explicit frmChildContainerMDI(QWidget *parent = nullptr);
    ~frmChildContainerMDI() override;

    ENUM_HOST_MODE RunningMode() const override;

protected:
    // Inside the MDI area of ParentForm (or ParentForm itself being one); a window owned by
    // ParentForm when it has none.
    void ShowOwned(QWidget *ParentForm) override;
};
