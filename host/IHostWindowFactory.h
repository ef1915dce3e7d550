// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <memory>

class IHostMainForm;
class QWidget;

// The start-up window as the host drives it: closed when the object goes.
class IHostSplash
{
public:
    virtual ~IHostSplash() = default;
    // Shows the status line at once, then waits nPauseMs milliseconds.
    virtual void SetStatusInfo(const QString &sStatus, qint32 nPauseMs) = 0;
};

// Where the host's windows come from: the program's entry hands in the real windows, tests a factory
// that records what the host asks for.
class IHostWindowFactory
{
public:
    virtual ~IHostWindowFactory() = default;

    // The main window, loaded hidden. A real main window deletes itself once closed; the factory keeps
    // any other.
    virtual IHostMainForm *CreateMainForm() = 0;
    // The start-up window over parent, shown with the information (see clsHostObj's splash
    // information); nullptr when there is none.
    virtual std::unique_ptr<IHostSplash> ShowSplash(QWidget *parent, const QString &sInfo) = 0;
    // The About box over parent, modal: the information and the item list of the program's components.
    virtual void ShowAbout(QWidget *parent, const QString &sInfo, const QString &sComponentList) = 0;
};
