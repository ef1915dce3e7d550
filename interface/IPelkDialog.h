// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QWidget;

// A general dialog module. Kept among the contracts, though nothing implements or calls it yet.
class PELK_INTERFACE_EXPORT IPelkDialog
{
public:
    virtual ~IPelkDialog() = default;

    // The message text of the module's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the module's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Shows the dialog preset with sDefDataXml and answers the entered data in it; ParentForm owns it.
    virtual bool ShowDialogUI(QString &sDefDataXml, QWidget *ParentForm = nullptr) = 0;
};

Q_DECLARE_INTERFACE(IPelkDialog, "org.pelk.IPelkDialog/1.0")
