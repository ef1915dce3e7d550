// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class IPelkHost;
class PcuGeneralItems;

// The data class of the contact management window: contact lists by category, shared contacts, the
// contacts of a saved search, the employee's contact groups and their members, one contact's row with
// its link men, logs, cases and reminder settings, an employee's access right on a contact and whether
// a contact may be deleted. Each operation clears the error, runs its database calls through the host's
// engine and answers failure through its result with the error recorded; nothing is shown but by
// ShowError.
//
// Group writes carry the employee the class was handed (SetHostObj: the host's current employee), and
// the definitions change only groups below that employee's root group: an answer without a row is a
// refusal and fails the operation.
class clsCHLContactMgmtHelper : public clsCHLDataHelper
{
public:
    clsCHLContactMgmtHelper();
    ~clsCHLContactMgmtHelper();

    // Keeps the host object (owned by the host), takes its engine and its current employee.
    void SetHostObj(IPelkHost *cIHostObj);
    // An error box with the recorded error; nothing when none is recorded.
    void ShowError() const;

    // A list answers the whole data XML, or an empty text when no record came back.
    bool GetContactList_MyConsultant(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                     QString &sContactList);
    bool GetContactList_MyCustomer(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                   QString &sContactList);
    bool GetContactList_MyPrivate(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                  QString &sContactList);
    bool GetContactList_ConsultantCustomer(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                           QString &sContactList);
    bool GetContactList_GeneralCustomer(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                        QString &sContactList);
    bool GetContactList_SharedNotCustomer(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                          QString &sContactList);
    bool GetContactList_Lawer(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                              QString &sContactList);
    bool GetContactList_GJF(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                            QString &sContactList);
    // Persons only.
    bool GetContactList_Employee(const QString &sEmpGUID, QString &sContactList);
    bool GetContactList_Group(const QString &sEmpGUID, const QString &sGroupGUID, QString &sContactList);
    // The block "result" of a saved search; a missing file answers true with nothing.
    bool GetContactList_FindResult(const QString &sFindResultFile, QString &sContactList);
    // nCompany 1 organisations, 0 persons, -1 both; nCustomer 2 retained, 1 ordinary, 0 no clients,
    // -1 all. Takes the user's GUID, not the employee's.
    bool GetShareList(const QString &sUserGuid, qint16 nCompany, qint16 nCustomer, QString &sDataXml);

    // A list's records as the engine reads them, for a list that loads them without the data XML
    // (PucListControl::LoadDataRows): the column names once, then each record's values.
    struct ListRows
    {
        std::function<void(const QStringList &names)> onColumns;
        std::function<void(QList<QString> &values)> onRow;
    };
    // Whether the engine hands over records as it reads them; the lists below need it.
    bool CanReadRows() const;
    // The same lists as above, their records handed to cRows; false with the error recorded, as above
    // (records handed over before a failure are to be dropped).
    bool GetContactList_MyPrivate(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                  const ListRows &cRows);
    // The first rows of the own list above, in its order: its first kMyPrivateFirstRows top-level rows,
    // each with the linked persons below it. Fewer top-level rows than that: the list is whole.
    static constexpr qint32 kMyPrivateFirstRows = 200;
    bool GetContactList_MyPrivateFirst(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                       const ListRows &cRows);
    bool GetContactList_Employee(const QString &sEmpGUID, const ListRows &cRows);
    bool GetContactList_Group(const QString &sEmpGUID, const QString &sGroupGUID, const ListRows &cRows);
    bool GetShareList(const QString &sUserGuid, qint16 nCompany, qint16 nCustomer, const ListRows &cRows);

    // The trees of the firm's courts/police/procuratorate groups (option "GJFRootGUID" of "@database")
    // and of the current employee's private groups; the private tree is not read when the first fails.
    bool GetGJFAndPrivateContactGroupData(QString &sGJFData, QString &sPrivateData);
    // The tree below the root group sRootGUID, the root first, parents before children; an empty text
    // for a GUID without a group or a group without a path.
    bool GetContactGroupData(const QString &sRootGUID, QString &sGroupDataXml);
    // Adds the group and answers the path string the database gave it.
    bool NewContactGroup(const QString &sGUID, const QString &sPGUID, const QString &sName, QString &sPathStr);
    bool RenameContactGroup(const QString &sGUID, const QString &sNewName);
    // The group and every group below it go, with their memberships.
    bool DeleteContactGroupByPathStr(const QString &sPathStr);

    // Adds the membership unless it exists already.
    bool AddContactToGroup(const QString &sGroupGUID, const QString &sContactGUID, const QString &sContactName);
    // sContactListXml: general items whose values are contact GUIDs; stops at the first failure.
    bool AddContactListToGroup(const QString &sGroupGUID, const QString &sContactListXml);
    bool UpdateContactGroup(const QString &sContactGUID, const QString &sNewGroupGUID);
    bool UpdateContactListGroup(const QString &sContactListXml, const QString &sNewGroupGUID);
    bool DeleteContactGroupXref(const QString &sContactGUID, const QString &sGroupGUID);

    // The contact's row; each optional part is read when asked for (link men only for an
    // organisation and an employee).
    bool GetContactData(const QString &sGUID, const QString &sEmpGUID, QString &sDataXml,
                        QString *sLinkManXml = nullptr, QString *sContactLogXml = nullptr,
                        QString *sCaseListXml = nullptr, QString *sRemindCfgXml = nullptr);
    bool GetContactDataWithLinkMan(const QString &sGUID, const QString &sEmpGUID, QString &sContactDatasetXml);
    bool GetContactRemindCfg(const QString &sGUID, const QString &sEmpGUID, QString &sDataXml);
    // Replaces the employee's settings for the contact by the row (none for an empty row), all or
    // nothing.
    bool SetContactRemindCfg(const QString &sGUID, const QString &sEmpGUID, const QString &sDataXml);
    // The access right; 0 when there is none or the call failed (the failure recorded).
    qint32 GetEmpContactAccessRight(const QString &sContactGUID, const QString &sEmpGUID);
    bool ContactCanBeDeleted(const QString &sGUID, const QString &sEmpGUID, bool &bCanBeDeleted,
                             QString *sReason = nullptr);
    // Always false.
    bool IsCustomerContact(const QString &sGUID) const;

    // 1 member, 0 no member, -1 the test failed.
    qint32 prvIsContactInGroup(const QString &sGroupGUID, const QString &sContactGUID);

private:
    // Runs a read (its first row with bFirstRow) into sDataXml, emptied first; false with the error
    // recorded.
    bool prvRead(const QString &sFuncName, const PcuGeneralItems &cParams, QString &sDataXml, bool bFirstRow = false);
    bool prvGetContactList(const QString &sFuncName, const QString &sEmpGUID, bool bIncludeCompany,
                           bool bIncludePerson, QString &sContactList);
    // Runs a read whose records go to cRows; false with the error recorded.
    bool prvReadRows(const QString &sFuncName, const PcuGeneralItems &cParams, const ListRows &cRows);
    // The parameters of the lists, added to cParams.
    static void prvListParams(PcuGeneralItems &cParams, const QString &sEmpGUID, bool bIncludeCompany,
                              bool bIncludePerson);
    static void prvGroupParams(PcuGeneralItems &cParams, const QString &sEmpGUID, const QString &sGroupGUID);
    static void prvShareParams(PcuGeneralItems &cParams, const QString &sUserGuid, qint16 nCompany, qint16 nCustomer);
    // Throws on failure.
    QString prvGetContactItem(const QString &sGUID, const QString &sEmpGUID);
    void prvGetLinkManList(const QString &sGUID, const QString &sEmpGUID, QString &sList);
    void prvGetContactLogList(const QString &sGUID, const QString &sEmpGUID, QString &sList);
    void prvGetCustomerCaseList(const QString &sGUID, const QString &sEmpGUID, QString &sList);
    // Runs a group write; answers its first row, throws sRefused when it answered none.
    QString prvGroupWrite(const QString &sFuncName, const PcuGeneralItems &cParams, const QString &sRefused);
    // cStep for each value of a contact key list, in order, until one answers false; a list that does
    // not parse fails with its error recorded.
    bool prvForEachContact(const QString &sContactListXml, const std::function<bool(const QString &)> &cStep);

    QString m_empGUID;
};
