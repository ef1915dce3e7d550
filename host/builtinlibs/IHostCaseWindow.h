// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PdsRightAnswer.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

// The case window as "case.opencasebyguid" drives it after loading. Host-private.
class IHostCaseWindow
{
public:
    virtual ~IHostCaseWindow() = default;

    // Applies the flag to the window's editable controls; called before the case is loaded.
    virtual void SetReadOnlyMode(bool bReadOnly) = 0;
    // The case's rights the opener has just asked (clsCHLCaseHelper::GetCaseOpenRights), used by the
    // load instead of asking them again; every later read asks its own. Called before SetCaseGUID.
    virtual void SetOpenRights(const QHash<QString, PdsRightAnswer> &cAnswers) { Q_UNUSED(cAnswers); }
    // Runs fn from the events once the window has been painted the first time (at once for a window
    // that paints nothing of its own), in the order given.
    virtual void RunAfterFirstPaint(std::function<void()> fn) { fn(); }
    // Loads the case; false after the window has told the user why and forgotten the GUID.
    virtual bool SetCaseGUID(const QString &sCaseGUID) = 0;
    // The name of the loaded case.
    virtual QString CaseName() const = 0;
};

Q_DECLARE_INTERFACE(IHostCaseWindow, "org.pelk.host.IHostCaseWindow/1.0")
