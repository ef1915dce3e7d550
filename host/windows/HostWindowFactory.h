// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostWindowFactory.h"

// The program's own windows: the main window, the splash window and the About box. Making one also
// registers the window classes the window command library opens (the desktop's).
class HostWindowFactory : public IHostWindowFactory
{
public:
    HostWindowFactory();
    IHostMainForm *CreateMainForm() override;
    std::unique_ptr<IHostSplash> ShowSplash(QWidget *parent, const QString &sInfo) override;
    void ShowAbout(QWidget *parent, const QString &sInfo, const QString &sComponentList) override;
};
