// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucContactSelector;
class QComboBox;
class QLabel;
class QPushButton;

// "卷宗联系人": one further contact of a new case, its type among the optional types of the case
// type, its side, and the contact (from a contact selector) or the employee (from the employee list)
// in one place as the type says. Only the list dialog uses it; OK asks it whether the contact may be
// added (CheckContactValid).
//
// Calling order: SetHostObj, SetCaseType, Load, exec; InputOK, GetData.
class frmCaseExtraContactItem : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // Asked on OK with bIsValid preset to true; a handler that clears it refuses the contact with sErrMsg.
    using CheckContactValid = std::function<void(const QString &sContactGUID, bool &bIsValid, QString &sErrMsg)>;

    explicit frmCaseExtraContactItem(QWidget *parent = nullptr);
    ~frmCaseExtraContactItem() override;

    void SetHostObj(IPelkHost *cIHostObj);
    // PCL_CASE_TYPE_ENUM (1, 2 or 4): only contact types sharing a bit with it are offered.
    void SetCaseType(qint32 eType) { m_caseType = eType; }
    void SetCheckContactValid(CheckContactValid fCheck) { m_check = std::move(fCheck); }
    void Load();
    bool InputOK() const { return m_inputOK; }
    // The entry row ("_guid_", "emp_guid", "case_contact_type", "case_contact_side"); empty without a
    // contact. False (message shown) when it cannot be written.
    bool GetData(QString &sDataXml);

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadLookupLists();
    void icContactType_Click();
    bool CheckInput();
    void CollectInput();
    void cmdOK_Click();
    void cmdCancel_Click();
    QString SelectedKey(QComboBox *combo) const;
    QString SelectedTag(QComboBox *combo) const;

    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    CheckContactValid m_check;
    qint32 m_caseType = 0;
    qint32 m_contactType = -1;
    qint32 m_side = -1;
    QString m_contactGuid;
    QString m_empGuid;
    bool m_inputOK = false;
    bool m_registered = false;

    QComboBox *icContactType = nullptr;
    QComboBox *icContactSide = nullptr;
    QComboBox *icEmployee = nullptr;
    PucContactSelector *pcsContact = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
