// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PdsLookupDataMgr;
class PucDataList;
class QPushButton;
class frmCaseExtraContactItem;

// "更多联系人": the further contacts of a new case in a grid with their details (number, name,
// telephones, e-mail, address, post code), added one at a time in frmCaseExtraContactItem and deleted
// by the focused row. A contact stands once among the case's contacts: one already in the grid or
// among the main contacts is refused. The wizard gets back only GUIDs, type, side and name.
//
// Calling order: SetHostObj, SetCaseType, Load, SetData, exec; InputOK, and when true GetData.
class frmCaseExtraContact : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)
    friend class frmCaseExtraContactTestPeer;

public:
    explicit frmCaseExtraContact(QWidget *parent = nullptr);
    ~frmCaseExtraContact() override;

    void SetHostObj(IPelkHost *cIHostObj);
    void SetCaseType(qint32 eType) { m_caseType = eType; }
    // Sets the grid up and registers as skin client.
    void Load();
    // The extra contacts (rows of any block id; "index" 0 rows left out) with their details read, and
    // the main contacts whose "_guid_" the duplicate check reads.
    void SetData(const QString &sExtraContactList, const QString &sMainContactList);
    // Block "R" of the extra contact rows: "_guid_", "contact_guid", "emp_guid", "case_contact_type",
    // "case_contact_side", "display_name".
    bool GetData(QString &sExtraContactList);
    bool InputOK() const { return m_inputOK; }

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The entry dialog "添加" shows; the tests answer it.
    virtual void ShowItemDialog(frmCaseExtraContactItem &wndItem);

private:
    void InitContactList();
    bool LoadExtraContacts(const QString &sExtraContactList);
    bool GetContactRowData(const QString &sContactGUID, const QString &sEmpGUID, qint32 nType, qint32 nSide,
                           QString &sRowXml);
    void AddContactItem(const QString &sEntryXml);
    void CheckContactValid(const QString &sContactGUID, bool &bIsValid, QString &sErrMsg);
    void pdlContact_SelectionChanged();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    IPelkHost *m_host = nullptr;
    QObject *m_cDataAccess = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    qint32 m_caseType = 0;
    QString m_sListData;
    QString m_sMainContactList;
    frmCaseExtraContactItem *m_wndItem = nullptr;
    bool m_inputOK = false;
    bool m_registered = false;

    PucDataList *pdlContact = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
