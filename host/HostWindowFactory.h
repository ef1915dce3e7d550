// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindowFactory.h"

// The program's own windows: the main window, the splash window and the About box.
class HostWindowFactory : public IHostWindowFactory
{
public:
    IHostMainForm *CreateMainForm() override;
    std::unique_ptr<IHostSplash> ShowSplash(QWidget *parent, const QString &sInfo) override;
    void ShowAbout(QWidget *parent, const QString &sInfo, const QString &sComponentList) override;
};
