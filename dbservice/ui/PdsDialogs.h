// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPdsSysSettingsDialog.h"
#include "IPdsUserDialogs.h"

// The service's dialogs as its classes show them: a program with windows gives one instance to
// PdsUser::SetDialogs and PdsSysConfigHelper::SetDialog. Each call makes its window, shows it
// modally and destroys it.
class PdsDialogs : public IPdsUserDialogs, public IPdsSysSettingsDialog
{
public:
    PdsDialogs();
    ~PdsDialogs() override;

    // The logon window's pictures are read on a worker thread from now on; the first logon window
    // takes them read.
    static void ReadLogonPicturesAhead();

    bool RunLogon(QWidget *ParentForm, const LogonPreset &cPreset, const IsToLogonHandler &IsToLogon) override;
    bool RunPswChange(QWidget *ParentForm, const QString &sUserID, const CheckOldPswHandler &CheckOldPsw,
                      const UpdatePswHandler &UpdatePsw) override;
    bool RunSysSettings(QWidget *ParentForm, PdsSysSettings &cSettings) override;
};
