// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QDialog;

// The events of the per-case settings dialogs, answered by the case actions helper while the dialog
// is shown. Every answer ends with sErrMsg: empty when the request succeeded; otherwise the dialog
// shows it and stays open.
class ICaseSettingDialogEvents
{
public:
    virtual ~ICaseSettingDialogEvents() = default;

    // The commission-rate dialog's rates of the case: every lawyer of it, commission_rate a fraction.
    virtual void GetCommissionRateAction(const QString &sCaseGUID, QString &sDataXml, QString &sErrMsg) = 0;
    // The charge-type dialog's data: the case row into sDataXml, its hour rates into sExtraDataXml.
    virtual void GetChargeDataAction(const QString &sCaseGUID, QString &sDataXml, QString &sExtraDataXml,
                                     QString &sErrMsg) = 0;
    // Stores what the dialog confirmed: the statistics or legal-aid row; the commission dialog's rate
    // list (a dataset with block "D" of the rows whose rate is not 0, commission_rate the percentage
    // divided by 100); the charge-type dialog's case row with the hour-rate rows as sExtraDataXml.
    // sExtraDataXml is empty for all but the charge-type dialog.
    virtual void DataToUpdateAction(const QString &sCaseGUID, const QString &sDataXml, const QString &sExtraDataXml,
                                    QString &sErrMsg) = 0;
};

// The justice-statistics category ("frmCaseSFBCategory"), legal-aid ("frmCaseLAInfo"), commission-rate
// ("frmCaseCommissionRate") and charge-type ("frmCaseChargeType") dialogs as the case actions helper
// uses them: made for one showing, given the receiver of its events, the host, the options and the
// starting row (the charge-type dialog a second text too, which the helper leaves empty), shown
// modally, then read.
class ICaseSettingDialog
{
public:
    virtual ~ICaseSettingDialog() = default;

    // The dialog itself; owned by the object that implements this contract.
    virtual QDialog *Dialog() = 0;
    // The receiver of the events (owned by the caller); it outlives the showing.
    virtual void SetEvents(ICaseSettingDialogEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The command's options as a row (root "row", one "col" per option).
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual bool SetData(const QString &sDataXml, const QString &sExtraDataXml) = 0;
    // True after a confirmed store answered without an error.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml, QString &sExtraDataXml) = 0;
};
