// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

// The employee helper: an employee with its number, code, department, nick name and two dated rates.
// An edit stores only the fields the user changed, guarded by the employee's row version (a field
// another user changed meanwhile refuses it), and sends a rate only when the user changed it.
// A save is one transaction of the calls "emp" (the record), "hourrate", "commissionrate" and
// "msgrinfo", so that a failing step leaves nothing and the retry under the same GUID succeeds. A
// rate is sent with the employee's joining date (today without one): the database dates only an
// employee's first record from it and adds a record dated today only when the rate changed. The read
// joins the record with the rates in force today and the nick name. Notices under 6002; "nl.emplist"
// is fetched again after every write and delete. An employee to whom a user account belongs is not
// deleted.
class clsMgmtEmpHelper : public clsMgmtItemHelper
{
public:
    clsMgmtEmpHelper();
    ~clsMgmtEmpHelper() override;

    void DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;

    // The transaction of one save, as the engine receives it (tests read it).
    static QString BuildSaveTransaction(bool bNew, const QString &sGuid, const QString &sDataXml);

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
    QString DBGetDataItem(const QString &sItemGUID) override;
    QString ExplainDeleteRefusal(const QString &sItemGUID) override;
    // The rates compare as numbers: the dialog writes "800.00" for a stored 800.
    bool SameValue(const QString &sColumn, const QString &a, const QString &b) const override;

private:
    void SaveEmp(bool bNew, const QString &sGuid, const QString &sDataXml, QString &sErrMsg);
    // An edit: the changed columns under the row version, and a dated rate record only for a rate
    // the user changed.
    void UpdateEmp(const QString &sGuid, const QString &sDataXml);
    // The first answer row's column; "" when there is no row.
    QString FirstValue(const QString &sFunction, const QString &sItemGUID, const QString &sColumn);
};
