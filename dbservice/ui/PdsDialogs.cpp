// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsDialogs.h"

#include "PdsSysSettings.h"
#include "frmLogon.h"
#include "frmPswChange.h"
#include "frmSysSettings.h"

// Runs the logon, password change and settings windows for classes that know only the dialog
// interfaces. The caller's handlers are tied to the window's signals and answer through reference
// parameters while the window is open. Settings travel instead as XML, from the settings object to
// the window and back after a confirmed input. Each run reports through its bool whether the input
// was accepted.
PdsDialogs::PdsDialogs() = default;

PdsDialogs::~PdsDialogs() = default;

bool PdsDialogs::RunLogon(QWidget *ParentForm, const LogonPreset &cPreset, const IsToLogonHandler &IsToLogon)
{
    frmLogon wndLogon(ParentForm);
    wndLogon.SetMaxRetryTimes(cPreset.nMaxRetryTimes);
    wndLogon.EnableMsgrStatus(cPreset.bShowMsgrStatus);
    wndLogon.SetData(cPreset.sUID, QString(), cPreset.nStatus, cPreset.sExtraInfo);
    // The handler may be captured by reference because exec() below returns only after the window
    // is finished. Without a handler the result and message stay as the window set them.
    QObject::connect(&wndLogon, &frmLogon::IsToLogon, &wndLogon,
                     [&IsToLogon](const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo,
                                  qint32 &nLogOnResult, QString &sErrMsg) {
                         if (IsToLogon)
                             IsToLogon(sUID, sPWD, nStatus, sExtraInfo, nLogOnResult, sErrMsg);
                     });
    wndLogon.exec();
    return wndLogon.InputOK();
}

void PdsDialogs::ReadLogonPicturesAhead()
{
    frmLogon::ReadPicturesAhead();
}

bool PdsDialogs::RunPswChange(QWidget *ParentForm, const QString &sUserID, const CheckOldPswHandler &CheckOldPsw,
                              const UpdatePswHandler &UpdatePsw)
{
    frmPswChange wndChPsw(ParentForm);
    wndChPsw.SetUserID(sUserID);
    QObject::connect(&wndChPsw, &frmPswChange::CheckOldPsw, &wndChPsw,
                     [&CheckOldPsw](const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed) {
                         if (CheckOldPsw)
                             CheckOldPsw(sOldPsw, bAccord, sNewUserid, bUsed);
                     });
    QObject::connect(&wndChPsw, &frmPswChange::UpdatePsw, &wndChPsw,
                     [&UpdatePsw](const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg) {
                         // With no handler nothing has stored the new password, so the window is
                         // given an error text.
                         if (UpdatePsw)
                             UpdatePsw(sNewPsw, sNewUserid, sErrMsg);
                         else
                             sErrMsg = QStringLiteral("无法保存修改。");
                     });
    wndChPsw.exec();
    return wndChPsw.InputOK();
}

bool PdsDialogs::RunSysSettings(QWidget *ParentForm, PdsSysSettings &cSettings)
{
    frmSysSettings wndSettings(ParentForm);
    QString xml;
    QString why;
    // The window is not shown unless the settings could be read and it could take them.
    if (!cSettings.GetData(xml, &why) || !wndSettings.SetData(xml, &why))
        return false;
    wndSettings.exec();
    if (!wndSettings.InputOK())
        return false;
    // True only when the window gave its data and the settings took it; a cancelled window gives
    // false as well.
    return wndSettings.GetData(xml, &why) && cSettings.SetData(xml, &why);
}
