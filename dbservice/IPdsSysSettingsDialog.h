// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"

class PdsSysSettings;
class QWidget;

// The connection settings dialog as PdsSysConfigHelper shows it. The service itself has no windows;
// the program installs its implementation (PdsDialogs of the service's window library), tests a
// scripted one.
class PELK_DB_SERVICE_EXPORT IPdsSysSettingsDialog
{
public:
    virtual ~IPdsSysSettingsDialog() = default;

    // Shows the dialog modally, owned by ParentForm (nullptr: no owner), with the held values of
    // cSettings; true when OK passed the checks and the connection test, cSettings then holding the
    // edited values.
    virtual bool RunSysSettings(QWidget *ParentForm, PdsSysSettings &cSettings) = 0;
};
