// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QWidget;

// The modal "打开文档" dialog (frmCaseDocOpen): the user picks a case document and what to do with it,
// which the dialog hands back as the command to run next.
class ICaseDocOpenDialog
{
public:
    virtual ~ICaseDocOpenDialog() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void Load() = 0;
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    // True only when the dialog closed on an action that produced a command.
    virtual bool InputOK() const = 0;
    // The command XML of the chosen action ("case.viewdocfile", "case.editdocfile", "case.openbyguid"
    // or "case.docapprove").
    virtual bool GetForwardCmd(QString &sCmdString) = 0;
    virtual void Unload() = 0;
};
