// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsMgmtItemHelper.h"

class frmMgmtUserItem;
class PdsUser;

// The user helper: the log-on accounts, each tied to one employee and one role, with the user's own
// function rights (rows of "user.getfuncxrefitems"). A save is one transaction handed to the database
// service, which checks the logged-on user's right to it and adds the password's Argon2id hash; no
// row, result or notice carries a password or a hash. Notices under 6003. An add writes the user and
// its rights; an edit writes only the fields changed against the row the dialog was opened with,
// under the row version, and the rights the user added or took away (a role change resets them to
// the dialog's whole), so that another administrator's save meanwhile stands.
//
// Refused here: a change of one's own role, a built-in user's employee, role and login id (only its
// remark is written), and deleting oneself, a built-in user or the last user holding every right.
class clsMgmtUserHelper : public clsMgmtItemHelper
{
public:
    clsMgmtUserHelper();
    ~clsMgmtUserHelper() override;

    // The dialog's saves: the cross-references and the typed password come from the dialog.
    void DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg) override;
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml) override;

    // One save: the user row, the cross-reference data XML (rows of index "0" skipped; empty or
    // malformed: none) and the password to set ("" keeps the stored one; a new user needs one).
    // sErrMsg empty on success; the row is then announced.
    void SaveUser(bool bNew, const QString &sGuid, const QString &sDataXml, const QString &sFuncXrefXml,
                  const QString &sPassword, QString &sErrMsg);
    // The cross-references read with the last item.
    QString FuncXrefXml() const { return m_sFuncXrefXml; }

protected:
    std::unique_ptr<frmMgmtItemBase> CreateDialog(QWidget *ParentForm) override;
    QString DBGetDataItem(const QString &sItemGUID) override;
    QString ExplainDeleteRefusal(const QString &sItemGUID) override;

private:
    QString CurrentUserGUID() const;
    QString BuildAddTransaction(const QString &sGuid, const QString &sDataXml, const QString &sFuncXrefXml);
    // The edit's save through the service; sRow becomes the row written. Throws why it was refused.
    void UpdateUser(PdsUser &cUser, const QString &sGuid, const QString &sDataXml, const QString &sFuncXrefXml,
                    const QString &sPassword, QString &sRow);

    QString m_sFuncXrefXml;
    QString m_sFuncXrefGuid;
    // The rights the edit dialog was opened with, of the user m_readXrefGuid.
    QString m_readXrefGuid;
    QString m_readXrefXml;
    frmMgmtUserItem *m_dialog = nullptr;
};
