// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IContactItemEvents.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <initializer_list>

class DataChangeListener;
class IContactCardWindow;
class IPelkHost;
class PcuGeneralItems;
class PcuProgressUpdater;

// The contact data class of the contacts engine: one instance per command. It answers the questions
// asked about one contact before an operation runs (a resource right of the current user, whether the
// contact may be opened or edited, an employee's access level, and whether the contact is an
// employee's, a client or a party of a case). Every answer is the database's: "pco.AccValidateRes"
// with resource type 2 and the "con." checks decide, through the one contact rule. It also opens the
// contact card for one operation and answers the card's saves with its store calls, deletes contacts
// and picks persons for a firm; the card and the search window come from ContactWindowFactory.
class clsContactHelper : public IContactItemEvents
{
public:
    clsContactHelper();
    ~clsContactHelper() override;
    clsContactHelper(const clsContactHelper &) = delete;
    clsContactHelper &operator=(const clsContactHelper &) = delete;

    // The recorded error's message; empty when none is recorded.
    QString GetLastError() const;
    // Throws the recorded error; nothing when none is recorded.
    void RaiseLastError() const;
    // Keeps the host and takes its data access engine, its lookup-data manager and the current user.
    void SetHostObj(IPelkHost *cIHostObj);
    // The listener told about contact changes (id 1000); none: nobody is told.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // True when the current user holds the right sResFunUID on the contact: only a present numeric
    // result code 0 grants. sResultStr receives the reason of a refusal; with bShowMsg a refusal with a
    // reason is shown under "抱歉". A failed call is recorded (the error object is not cleared first)
    // and refuses without a box.
    bool GetContactShareItem(const QString &sContactGUID, const QString &sResFunUID, bool bShowMsg = true,
                             QString *sResultStr = nullptr);
    // The keys of every right the current user holds on the contact, in one call, lower case as the
    // rights tree names them: a key is held as GetContactShareItem would grant it. A user who is not
    // active and a contact that does not exist hold none. False with the error recorded (not cleared
    // first) and no keys when the call failed.
    bool GetContactShareItems(const QString &sContactGUID, QStringList &sResFunUIDs);
    // True at the first granted of "con.info.edit", "con.con.edit", "con.rem.edit", "con.linkman.add";
    // a failing check refuses that key only, its error kept.
    bool GetContactEditAccess(const QString &sContactGUID);
    // The same with "con.info.view", "con.con.view", "con.rem.view", "con.linkman.view".
    bool GetContactOpenAccess(const QString &sContactGUID);
    // The employee's level on the contact (PCL_ACCESS_RIGHT_ENUM: 0 none, 1 read, 2 write); 0 without a
    // recorded error when the call fails or answers no number.
    qint32 GetEmpContactAccessRight(const QString &sContactGUID, const QString &sEmpGUID);
    // True when the question could be answered, the flag telling the answer; false with the error
    // recorded and the flag false when the call failed.
    bool IsEmpContact(const QString &sContactGUID, bool &bEmp);
    bool IsCustomerContact(const QString &sContactGUID, bool &bCustomer);
    bool IsCaseContact(const QString &sContactGUID, bool &bCaseContact);

    // The stored contacts whose names resemble the given parts ("con.getcontactlistbyname"), without
    // sExcludeContactGUID, companies and persons as the flags say; sDataXml the database's answer.
    // The number of contacts, -1 with the error recorded.
    qint32 SearchContactByName(const QString &sName, const QString &sFirstName, const QString &sLastName,
                               const QString &sInitials, const QString &sEmpGUID,
                               const QString &sExcludeContactGUID, bool bIncCompany, bool bIncPerson,
                               QString &sDataXml);

    // The contact card and the person picker. Each answers false with the error recorded; a card or
    // window is unloaded before that.
    //
    // A new contact's card: the items whose extra value is exactly "data" preset the row (SetData only
    // when there are any), the others are the card's options (SetOption only when there are any).
    // sResultXml: data block "D" of every row written while the card was open, empty when none.
    bool AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    // The stored contact's card to change ("修改联系人" without a caption); no card when it cannot be read.
    bool EditItemUI(const QString &sItemGUID, const QString &sCaption = {}, QWidget *ParentForm = nullptr,
                    QString *sResultXml = nullptr);
    // The stored contact's card, read-only ("联系人详细信息" without a caption).
    bool ViewItemUI(const QString &sItemGUID, const QString &sCaption = {}, QWidget *ParentForm = nullptr);
    // Deletes the contact as the database allows ("con.delete" gives its reason otherwise);
    // sResultXml: a "data" row with "guid".
    bool DeleteItem(const QString &sItemGUID, const QString &sEmpGUID, QString *sResultXml = nullptr);
    // The search window preset to persons whose personal data name the firm; each person chosen is
    // announced as added. sCaption and nContactType change nothing.
    bool AddCompanyLinkmanUI_Select(const QString &sCaption, qint32 &nContactType, QString &sCompanyName,
                                    QWidget *ParentForm);
    // Unlinks the person from the firm in the current employee's own links ("con.deletelinkmanitem");
    // colleagues' links stay.
    bool DeleteLinkmanXref(const QString &sCompanyGUID, const QString &sContactGUID);

    // The card's saves, answered with the store calls; a failure's text goes back in sErrMsg.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                         QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, const QString &sLinkManInfoXml,
                            QString &sErrMsg) override;
    // The contact read again after a save another user's change refused; the card shows it and its
    // next save compares against it.
    bool ReloadAction(const QString &sGUID, QString &sDataXml, QString &sLinkManInfoXml) override;

protected:
    // Store calls. Each clears the error object (but prvGetContactKeys and the notices), records a
    // failure there and answers false; a failed step of a composite write is error -1 whose text names
    // the step.

    // The contact's row (DataRowXml) as the database shows it to the current employee; empty when
    // there is none.
    bool prvGetContactRow(const QString &sGUID, QString &sDataXml);
    bool prvAddContactRow(const QString &sDataXml);
    bool prvUpdateContactRow(const QString &sGUID, const QString &sDataXml);
    // Numbers the contact and answers its row with the number.
    bool prvGenerateContactID(const QString &sGUID, QString &sDataXml, QString *sContactID = nullptr);
    // Deletes the contact when the database allows it; its reason otherwise.
    bool prvDeleteContact(const QString &sGUID, const QString &sEmpGUID);
    bool prvGetLinkmanList(const QString &sGUID, const QString &sEmpGUID, QString &sDataXml);
    bool prvDeleteLinkmanList(const QString &sGUID, const QString &sEmpGUID);
    bool prvDeleteLinkmanItem(const QString &sGUID, const QString &sContactGUID);
    // The new contact, its number (shared contacts without one) and a firm's linked persons for the
    // current employee, in one transaction; sDataXml becomes the numbered row.
    bool prvAddContact(const QString &sGUID, QString &sDataXml, const QString &sLinkManInfoXml);
    // The columns the user may change and changed against the row the card was read with
    // (prvGetContactData), the number, and a firm's linked persons of the current employee replaced
    // when a list is given, in one transaction; sDataXml stays the card's row (with the new number).
    // A column another user changed since that read refuses the whole save with ContactChangedText:
    // nothing is stored. Without a read of this contact the row as stored now counts as read.
    bool prvUpdateContact(const QString &sGUID, QString &sDataXml, const QString &sLinkManInfoXml);
    // The contact's row and, for a firm, the current employee's linked persons; a contact that is not
    // found fails. The row is kept as what the card read, for the next save to compare against.
    bool prvGetContactData(const QString &sGUID, QString &sDataXml, QString &sLinkManXml);
    // Links the listed persons to the firm for the current employee, all or none.
    bool prvAddLinkmanItems(const QString &sGUID, const QString &sLinkManInfoXml);
    // The key values of a row; false (empty, false, 0) when it does not parse.
    bool prvGetContactKeys(const QString &sDataXml, QString *sCreateEmpGUID, QString *sChargeEmpGUID,
                           bool *bCompanyFlag, qint32 *nShareLevel, QString &sContactID);
    // What a card's write goes by: its number, whether it is a firm, its share level, and the
    // current employee.
    struct CardKeys
    {
        QString contactID;
        bool company = false;
        qint32 shareLevel = 0;
        QString emp;
    };
    CardKeys prvCardKeys(const QString &sDataXml);
    // The list function and its ".linkman" companion for the current employee, in one transaction.
    bool prvGetListWithLinkman(const QString &sFunction, QString &sResultXml);
    void prvNotifyContactChange(qint32 eType, const QString &sDataID, QString &sParam);
    void prvNotifyContactLogChange(qint32 eType, const QString &sDataID, QString &sParam);
    void prvNotify(qint32 eType, qint32 nDCID, const QString &sDataID, QString &sParam);

    // Contact groups and the import.
    // -1 failure, 0 no such group, 1 it has another parent, 2 it has this parent.
    qint32 prvCheckContactGroup(const QString &sGUID, const QString &sParentGUID);
    bool prvSaveContactGroups(const QString &sDataXml);
    bool prvSaveContactGroupXrefs(const QString &sDataXml);
    bool prvImportContacts(const QString &sImportXml, PcuProgressUpdater *cUpdater);
    // The root group of the courts', procuratorates' and police contacts; empty without an option object.
    QString prvGetGJFRootGUID();

    // What the current employee may see of one contact row (DataRowXml) and the firm's linked-person
    // list, by the contact's sharing level and content: the creator and the employee in charge see both
    // unchanged (an empty employee owns nothing); a private contact is refused, both texts emptied;
    // a shared one has the column groups its content closes blanked, and the linked persons emptied
    // without the contact information. The database applies the same rule to every contact read.
    bool prvMaskContactData(QString &sDataXml, QString &sLinkManXml);

    PcuErrObject m_err;

private:
    // One of the three membership checks: the flag set when sColumn of the answer is not empty.
    bool prvCheckMembership(const QString &sFunction, const QString &sColumn, const QString &sContactGUID,
                            bool &bFlag);
    // The first of the keys the user holds on the contact; false when none is granted.
    bool prvAnyRight(const QString &sContactGUID, std::initializer_list<const char16_t *> cKeys);
    QString prvCurrentEmpGUID() const;

    // Appends a written row to the result text.
    void prvAddResultRow(const QString &sRowXml);

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<QObject> m_lookupDataMgr;
    QPointer<DataChangeListener> m_listener;
    QString m_sUserGUID;
    QString m_sResultXml;
    // The contact the card last read, and its row as read.
    QString m_readGUID;
    QString m_readRowXml;
    // The card while it is open.
    IContactCardWindow *wndDataItem = nullptr;
};
