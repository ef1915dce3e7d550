// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QDialog;

// What the case core asks of each dialog it shows modally (clsCaseHelper::ShowCaseDialog): the host,
// the starting data, whether the user confirmed and the data then entered.
class ICaseDialog
{
public:
    virtual ~ICaseDialog() = default;

    // The dialog itself; owned by the object that implements this contract.
    virtual QDialog *Dialog() = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual bool SetData(const QString &sInitDataXml) = 0;
    // True once the user confirmed the dialog.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
};
