// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <initializer_list>

class DataChangeListener;
class IPelkHost;

// The contact data class of the contacts engine: one instance per command. It answers the questions
// asked about one contact before an operation runs (a resource right of the current user, whether the
// contact may be opened or edited, an employee's access level, and whether the contact is an
// employee's, a client or a party of a case). Every answer is the database's: "pco.AccValidateRes"
// with resource type 2 and the "con." checks decide, through the one contact rule.
class clsContactHelper
{
public:
    clsContactHelper();
    ~clsContactHelper();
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

protected:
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

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<QObject> m_lookupDataMgr;
    QPointer<DataChangeListener> m_listener;
    QString m_sUserGUID;
};
