// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QDialog;

// The events of the close, filing and restore dialogs, answered by the case actions helper while the
// dialog is shown. Every answer ends with sErrMsg: empty when the request succeeded; otherwise the
// dialog shows it and stays open.
class ICaseActionDialogEvents
{
public:
    virtual ~ICaseActionDialogEvents() = default;

    // The cases the dialog offers for employee sEmpGUID (data XML of rows with _guid_, case_id, case_name).
    virtual void RetrieveCaseListAction(const QString &sEmpGUID, QString &sListXml, QString &sErrMsg) = 0;
    // One case by sCaseGUID, else by its number sCaseID; both keys come back as stored, with its row.
    virtual void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sCaseDataXml,
                                        QString &sErrMsg) = 0;
    // Stores the confirmed action row sDataXml as record sGUID; an empty sErrMsg lets the dialog close.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
};

// The close ("frmCaseActionClose"), filing ("frmCaseActionFile") and restore ("frmCaseActionRestore")
// dialogs as the case actions helper uses them: made for one showing (made is loaded), given the
// receiver of its events, the host, the options and the starting row, shown modally, then read.
// The filing row carries _guid_, case_guid, case_id, file_no, file_emp_guid, file_date; the restore
// row _guid_, case_guid, case_id, uid1, uid2, pwd1, pwd2, remark; the close row is the close dialog's.
class ICaseActionDialog
{
public:
    virtual ~ICaseActionDialog() = default;

    // The dialog itself; owned by the object that implements this contract.
    virtual QDialog *Dialog() = 0;
    // The receiver of the events (owned by the caller); it outlives the showing.
    virtual void SetEvents(ICaseActionDialogEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The command's options as a row (root "row", one "col" per option).
    virtual void SetOption(const QString &sOptionXml) = 0;
    // The starting row, naming the case by case_guid or case_id.
    virtual bool SetData(const QString &sDataXml) = 0;
    // True after a confirmed action whose DataToAddAction was answered without an error.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
};
