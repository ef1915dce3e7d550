// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class QComboBox;
class QLabel;

// The user dialog "用户": employee ("nl.emplist"), role ("s_role"), login id, password typed twice
// and remark. The dialog encodes nothing: a typed password stays in memory, exactly as typed, until
// the owner hands it to the database service (PendingPassword); "清除", and a new user saved with
// both boxes empty, take a random password that is shown once after the save.
//
// Only a new user's employee can be chosen; the logged-on user cannot change his own role; a
// built-in user keeps employee, role and login id. The user's own rights (FuncXrefXml) go back as
// they were given, or none after a confirmed role change, so that the user is left with exactly the
// new role's rights.
class frmMgmtUserItem : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMgmtUserItem(QWidget *parent = nullptr);
    ~frmMgmtUserItem() override;

    // Takes the lookup-data manager and the logged-on user; throws the host's error when it cannot
    // name him. Loads both lists.
    void SetHostObj(IPelkHost *cIHostObj) override;
    // The user's own rights as read; handed back by FuncXrefXml.
    void SetFuncXrefXml(const QString &sFuncXrefXml) { m_sFuncXrefXml = sFuncXrefXml; }
    QString FuncXrefXml() const;
    // The password the next save sets; "" keeps the stored one.
    QString PendingPassword() const { return m_sNewPassword; }
    // The save succeeded: a random password is shown once, then forgotten.
    void PasswordStored();

protected:
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void AfterRead() override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void AfterAddNew() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;
    void ApplyModeExtra() override;

private:
    void LoadLists();
    void SelectIn(QComboBox *cCombo, const QString &sGuid);
    void icUserRole_Click();
    void cmdDelPWD_Click();
    bool IsSelf() const;

    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    PdsLookupDataMgr *m_cLookupDataMgr = nullptr;
    QString m_sEmpGUID;
    QString m_sUserID;
    QString m_sCurUserGUID;
    QString m_sUserName;
    QString m_sRoleGUID;
    QString m_sRemark;
    bool m_bBuildIn = false;
    QString m_sFuncXrefXml;
    bool m_bRoleChanged = false;
    QString m_sNewPassword;
    bool m_bRandomPassword = false;
    bool m_bShowing = false;

    QComboBox *icEmp = nullptr;
    QComboBox *icUserRole = nullptr;
    QLineEdit *txtID = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtPassword2 = nullptr;
    QPlainTextEdit *txtRemark = nullptr;
    QPushButton *cmdDelPWD = nullptr;
};
