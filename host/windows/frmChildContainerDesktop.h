// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmChildContainer.h"

// The generic container of desktop mode: a window of its own on the desktop.
class frmChildContainerDesktop : public frmChildContainer
{
    Q_OBJECT

public:
    explicit frmChildContainerDesktop(QWidget *parent = nullptr);
    ~frmChildContainerDesktop() override;

    ENUM_HOST_MODE RunningMode() const override;

protected:
    // A top-level window owned by ParentForm when one is given.
    void ShowOwned(QWidget *ParentForm) override;
};
