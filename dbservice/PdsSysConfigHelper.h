// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "PcuErrObject.h"

#include <QtCore/QString>

class IPdsSysSettingsDialog;
class QWidget;

// Lets a user edit a workstation's connection settings in the settings dialog, test the connection
// and hands the edited settings back as XML. It reads and writes no file: the caller stores what comes
// back (the settings file holding the database password is to be readable by its owner only).
class PELK_DB_SERVICE_EXPORT PdsSysConfigHelper
{
public:
    PdsSysConfigHelper();
    ~PdsSysConfigHelper();
    PdsSysConfigHelper(const PdsSysConfigHelper &) = delete;
    PdsSysConfigHelper &operator=(const PdsSysConfigHelper &) = delete;

    void RaiseLastError() const;
    QString GetLastError() const;
    // True when the user confirmed the dialog and sSettingXml holds the edited settings; false, with
    // sSettingXml unchanged, when the user cancelled (nothing recorded) or on failure (recorded).
    bool SystemSettingConfig(QString &sSettingXml, QWidget *ParentForm = nullptr);

    // The dialog to show (not owned; nullptr: none).
    void SetDialog(IPdsSysSettingsDialog *cDialog);

private:
    PcuErrObject m_err;
    IPdsSysSettingsDialog *m_dialog = nullptr;
};
