// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDialog.h"
#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucContactSelector;
class QComboBox;
class QLabel;
class QPushButton;

// The conflict query dialog: the user names the lawyer in charge, the client, the opposing lawyer and
// the opposing party of a case the firm is about to accept, and "查询" asks the driver for the check
// (CheckConflictAction) and shows the findings in the conflict viewer, or says there are none. The
// choices make a case contact list of at most one row per role (data block "D"; columns _guid_,
// contact_guid, display_name, emp_guid, case_contact_type, case_contact_side); a contact chosen for a
// second role is refused. The dialog stores nothing and answers no data.
class frmContactConflictCheck : public QDialog, public IPelkSkinClient, public ICaseDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmContactConflictCheck(QWidget *parent = nullptr);
    ~frmContactConflictCheck() override;

    QDialog *Dialog() override;
    // Before the dialog is shown: the selectors read through it, the lawyer list comes from its
    // lookup-data manager, and the dialog follows its skin while shown.
    void SetHostObj(IPelkHost *cIHostObj) override;
    // The dialog takes no starting data.
    bool SetData(const QString &sInitDataXml) override;
    // Always false: the dialog confirms nothing.
    bool InputOK() const override;
    bool GetData(QString &sDataXml) override;
    // "查询" and "取消" take the skin's find and cancel icons.
    void SetSkin(IPelkSkin *cINewSkin) override;

Q_SIGNALS:
    // Raised by "查询": the driver answers the conflict list, or an error text that the dialog shows.
    void CheckConflictAction(const QString &sContactList, QString &sCheckResult, QString &sErrMsg);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitDialog();
    void OnChargeEmpClick();
    void OnFocusChanged(QWidget *old, QWidget *now);
    void OnContactLeft(int nIndex);
    bool SetCaseContact(qint32 nRole, qint32 nSide, const QString &sContactGUID, const QString &sName,
                        const QString &sEmpGUID);
    bool FindContactInList(const QString &sContactGUID, qint32 &nRole);
    QString GetCaseContactTypeName(qint32 nRole);
    QString GetContactGUIDByType(qint32 nRole);
    bool ValidateInput();
    bool RaiseCheckConflict(QString &sCheckResult);
    qint32 ShowConflicts(bool bQueryMode, bool &bChecked);
    void OnOKClick();
    bool IsInSelector(const QWidget *w, int nIndex) const;

    std::array<PucContactSelector *, 3> pcsContact;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QComboBox *icChargeEmp;
    QLabel *lblChargeEmp;
    std::array<QLabel *, 3> lblContact;

    IPelkHost *m_cHostObj = nullptr;
    QPointer<PdsLookupDataMgr> m_cLookupDataMgr;
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrl;
    QString m_sContactList;
    QString m_sEmpGUID;
    bool m_bLoaded = false;
    bool m_bRegistered = false;
    bool m_bInLeave = false;
};
