// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLContactMgmtHelper.h"

#include "HostErrors.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "IPdaeDataAccess.h"
#include "IPdaeDataRows.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include "PelkGuard.h"

#include <QtCore/QFileInfo>

namespace {

// Reads and changes contacts, contact groups and reminder settings through named database
// functions. Parameters are gathered in general items and sent by readData or executeRow; both
// throw on failure, and pelk::guard turns the error into the failure value of the public method.
// SetHostObj has to run before the engine is used: it supplies the engine and m_empGUID, the
// employee in whose name the group changes are made. A group change that answers no row counts as
// refused. Some lists come in two forms, as XML text or row by row through ListRows, with the same
// function name and parameters.
const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kContactGuid = QStringLiteral("contactguid");
const QString kGroupGuid = QStringLiteral("groupguid");

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A first row as general items; a row that does not parse is the class's own error.
void parseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    QString why;
    if (!cRow.Parse(sRowXml, false, {}, &why))
        throw phost::internalError(why);
}

// sFuncName's data entry, or with bFirstRow its first row; a refused call throws the engine's error.
void readData(IPdaeDataAccess &engine, const QString &sFuncName, const PcuGeneralItems &cParams, QString &sDataXml,
              bool bFirstRow = false)
{
    // This throws instead of answering a status, so it has to be called with a guard around it,
    // directly or further up as in GetContactData.
    if (!engine.SimpleGetDataItem(sFuncName, &cParams, sDataXml, bFirstRow))
        throw phost::internalError(engine.GetLastError());
}

// The first row a statement answers (empty for none); a refused call throws the engine's error.
QString executeRow(IPdaeDataAccess &engine, const QString &sFuncName, const PcuGeneralItems &cParams)
{
    QString rowXml;
    // A call that succeeds without a row gives an empty string, not an error. The callers decide
    // what that means: prvGroupWrite takes it as a refusal, ContactCanBeDeleted as "may not be
    // deleted".
    if (!engine.SimpleExecuteSQL(sFuncName, &cParams, &rowXml, true))
        throw phost::internalError(engine.GetLastError());
    return rowXml;
}

} // namespace

clsCHLContactMgmtHelper::clsCHLContactMgmtHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLContactMgmtHelper"))
{
}

clsCHLContactMgmtHelper::~clsCHLContactMgmtHelper() = default;

void clsCHLContactMgmtHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
    // The employee is read once, here, and then sent with the group changes; another employee
    // takes effect only through a new call of SetHostObj. The contact lists do not use this value,
    // they take the employee from their caller.
    if (cIHostObj)
        m_empGUID = cIHostObj->GetCurrentEmpGUID();
}

void clsCHLContactMgmtHelper::ShowError() const
{
    m_err.ShowError();
}

bool clsCHLContactMgmtHelper::prvRead(const QString &sFuncName, const PcuGeneralItems &cParams, QString &sDataXml,
                                      bool bFirstRow)
{
    // Emptied before the guard, so that a failure ahead of the read, such as a missing engine,
    // cannot leave an older list in the caller's string.
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        readData(Engine(), sFuncName, cParams, sDataXml, bFirstRow);
        return true;
    });
}

// Both forms of a list, XML text and rows, build their parameters here, so that they ask for the
// same contacts.
void clsCHLContactMgmtHelper::prvListParams(PcuGeneralItems &params, const QString &sEmpGUID, bool bIncludeCompany,
                                            bool bIncludePerson)
{
    params.Add(kEmpGuid, sEmpGUID);
    params.Add(QStringLiteral("inccompany"), flag(bIncludeCompany));
    params.Add(QStringLiteral("incperson"), flag(bIncludePerson));
}

// A group list covers companies and persons alike: both flags are fixed at 1, since the callers
// have no choice to pass on.
void clsCHLContactMgmtHelper::prvGroupParams(PcuGeneralItems &params, const QString &sEmpGUID,
                                             const QString &sGroupGUID)
{
    params.Add(kGroupGuid, sGroupGUID);
    params.Add(kEmpGuid, sEmpGUID);
    params.Add(QStringLiteral("inccompany"), QStringLiteral("1"));
    params.Add(QStringLiteral("incperson"), QStringLiteral("1"));
}

// The two numbers are sent as they are, not reduced to 1 or 0 as flag() would do: a value of 2
// goes out as "2".
void clsCHLContactMgmtHelper::prvShareParams(PcuGeneralItems &params, const QString &sUserGuid, qint16 nCompany,
                                             qint16 nCustomer)
{
    params.Add(QStringLiteral("userguid"), sUserGuid);
    params.Add(QStringLiteral("company"), QString::number(nCompany));
    params.Add(QStringLiteral("customer"), QString::number(nCustomer));
}

// Common body of the XML lists that differ only in the name of their database function. A list
// that needs a further parameter, such as the group list, calls prvRead itself.
bool clsCHLContactMgmtHelper::prvGetContactList(const QString &sFuncName, const QString &sEmpGUID,
                                                bool bIncludeCompany, bool bIncludePerson, QString &sContactList)
{
    PcuGeneralItems params;
    prvListParams(params, sEmpGUID, bIncludeCompany, bIncludePerson);
    return prvRead(sFuncName, params, sContactList);
}

// Lets a caller find out beforehand whether the engine can deliver rows. When this answers false,
// the ListRows overloads fail with "object not set", while the XML overloads need only
// IPdaeDataAccess.
bool clsCHLContactMgmtHelper::CanReadRows() const
{
    return qobject_cast<IPdaeDataRows *>(EngineObject()) != nullptr;
}

// Hands the columns and rows to the callbacks in cRows and collects nothing itself. Rows delivered
// before a failure cannot be taken back, so a caller has to drop what it received when the answer
// is false.
bool clsCHLContactMgmtHelper::prvReadRows(const QString &sFuncName, const PcuGeneralItems &cParams,
                                          const ListRows &cRows)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        // Both interfaces belong to the same engine object: rows does the reading, and engine is
        // needed for the error text when the reading fails.
        auto *rows = qobject_cast<IPdaeDataRows *>(EngineObject());
        if (!rows)
            throw ObjectNotSet();
        if (!rows->SimpleGetDataRows(sFuncName, &cParams, cRows.onColumns, cRows.onRow))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
}

bool clsCHLContactMgmtHelper::GetContactList_MyPrivate(const QString &sEmpGUID, bool bIncludeCompany,
                                                       bool bIncludePerson, const ListRows &cRows)
{
    PcuGeneralItems params;
    prvListParams(params, sEmpGUID, bIncludeCompany, bIncludePerson);
    return prvReadRows(QStringLiteral("con.getcontactlist_myprivate"), params, cRows);
}

bool clsCHLContactMgmtHelper::GetContactList_MyPrivateFirst(const QString &sEmpGUID, bool bIncludeCompany,
                                                            bool bIncludePerson, const ListRows &cRows)
{
    PcuGeneralItems params;
    prvListParams(params, sEmpGUID, bIncludeCompany, bIncludePerson);
    return prvReadRows(QStringLiteral("con.getcontactlist_myprivate_first"), params, cRows);
}

bool clsCHLContactMgmtHelper::GetContactList_Employee(const QString &sEmpGUID, const ListRows &cRows)
{
    PcuGeneralItems params;
    // Companies are switched off and persons on, whatever the caller shows elsewhere; the XML
    // overload sends the same pair.
    prvListParams(params, sEmpGUID, false, true);
    return prvReadRows(QStringLiteral("con.getcontactlist_employee"), params, cRows);
}

bool clsCHLContactMgmtHelper::GetContactList_Group(const QString &sEmpGUID, const QString &sGroupGUID,
                                                   const ListRows &cRows)
{
    PcuGeneralItems params;
    prvGroupParams(params, sEmpGUID, sGroupGUID);
    return prvReadRows(QStringLiteral("con.getcontactlist_group"), params, cRows);
}

bool clsCHLContactMgmtHelper::GetShareList(const QString &sUserGuid, qint16 nCompany, qint16 nCustomer,
                                           const ListRows &cRows)
{
    PcuGeneralItems params;
    prvShareParams(params, sUserGuid, nCompany, nCustomer);
    return prvReadRows(QStringLiteral("con.getsharelist"), params, cRows);
}

bool clsCHLContactMgmtHelper::GetContactList_MyConsultant(const QString &sEmpGUID, bool bIncludeCompany,
                                                          bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_myconsultant"), sEmpGUID, bIncludeCompany,
                             bIncludePerson, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_MyCustomer(const QString &sEmpGUID, bool bIncludeCompany,
                                                        bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_mycustomer"), sEmpGUID, bIncludeCompany,
                             bIncludePerson, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_MyPrivate(const QString &sEmpGUID, bool bIncludeCompany,
                                                       bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_myprivate"), sEmpGUID, bIncludeCompany,
                             bIncludePerson, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_ConsultantCustomer(const QString &sEmpGUID, bool bIncludeCompany,
                                                                bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_consultantcustomer"), sEmpGUID, bIncludeCompany,
                             bIncludePerson, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_GeneralCustomer(const QString &sEmpGUID, bool bIncludeCompany,
                                                             bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_generalcustomer"), sEmpGUID, bIncludeCompany,
                             bIncludePerson, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_SharedNotCustomer(const QString &sEmpGUID, bool bIncludeCompany,
                                                               bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_sharednotcustomer"), sEmpGUID, bIncludeCompany,
                             bIncludePerson, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_Lawer(const QString &sEmpGUID, bool bIncludeCompany,
                                                   bool bIncludePerson, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_lawer"), sEmpGUID, bIncludeCompany, bIncludePerson,
                             sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_GJF(const QString &sEmpGUID, bool bIncludeCompany, bool bIncludePerson,
                                                 QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_gjf"), sEmpGUID, bIncludeCompany, bIncludePerson,
                             sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_Employee(const QString &sEmpGUID, QString &sContactList)
{
    return prvGetContactList(QStringLiteral("con.getcontactlist_employee"), sEmpGUID, false, true, sContactList);
}

bool clsCHLContactMgmtHelper::GetContactList_Group(const QString &sEmpGUID, const QString &sGroupGUID,
                                                   QString &sContactList)
{
    PcuGeneralItems params;
    // The parameters come from prvGroupParams because prvGetContactList has no place for the group
    // GUID.
    prvGroupParams(params, sEmpGUID, sGroupGUID);
    return prvRead(QStringLiteral("con.getcontactlist_group"), params, sContactList);
}

// Takes the list from a file on disk and does not ask the engine, so it does not depend on
// SetHostObj.
bool clsCHLContactMgmtHelper::GetContactList_FindResult(const QString &sFindResultFile, QString &sContactList)
{
    sContactList.clear();
    return pelk::guard(m_err, false, [&] {
        // A file that does not exist counts as an empty result, not as a failure: the list stays
        // empty and the answer is true.
        if (!ThisUtils::FileExists(sFindResultFile))
            return true;
        PcuDataset dataset;
        // A file that exists has to parse and to hold the entry "result". Otherwise the dataset
        // raises its own error, and the guard makes it this method's failure.
        if (!dataset.ParseFile(sFindResultFile, QStringLiteral("//data")))
            dataset.RaiseLastError();
        if (!dataset.GetData(QStringLiteral("result"), sContactList))
            dataset.RaiseLastError();
        return true;
    });
}

bool clsCHLContactMgmtHelper::GetShareList(const QString &sUserGuid, qint16 nCompany, qint16 nCustomer,
                                           QString &sDataXml)
{
    PcuGeneralItems params;
    prvShareParams(params, sUserGuid, nCompany, nCustomer);
    return prvRead(QStringLiteral("con.getsharelist"), params, sDataXml);
}

// Two trees are read in turn by GetContactGroupData: one below the root group named by the option
// GJFRootGUID, the other below the employee's own GUID, which serves as the root of the private
// groups. Only the lookup needs a guard here, since GetContactGroupData has its own.
bool clsCHLContactMgmtHelper::GetGJFAndPrivateContactGroupData(QString &sGJFData, QString &sPrivateData)
{
    sGJFData.clear();
    sPrivateData.clear();
    QString empGUID;
    QString gjfRoot;
    const bool asked = pelk::guard(m_err, false, [&] {
        ReadEmpAndRoot(QStringLiteral("GJFRootGUID"), empGUID, gjfRoot);
        return true;
    });
    if (!asked)
        return false;
    if (!GetContactGroupData(gjfRoot, sGJFData))
        return false;
    // When this second read fails, sGJFData is already filled although the answer is false, so
    // callers have to go by the answer and not by the strings.
    return GetContactGroupData(empGUID, sPrivateData);
}

// Works in two steps because the tree function selects by path while the caller knows only a GUID:
// the row of the root group gives path_str, which is then sent as rootpath.
bool clsCHLContactMgmtHelper::GetContactGroupData(const QString &sRootGUID, QString &sGroupDataXml)
{
    sGroupDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sRootGUID);
        QString rowXml;
        readData(engine, QStringLiteral("con.getcontactgroupitem"), params, rowXml, true);
        PcuGeneralItems root;
        parseRow(rowXml, root);
        const QString rootPath = root.GetItemValueByName(QStringLiteral("path_str"));
        // A root without a path has no tree to read. The answer is true with an empty string, and
        // the tree function is never asked with an empty rootpath.
        if (rootPath.isEmpty())
            return true;
        // The same items serve the second call; without the reset the guid of the first call would
        // be sent along with rootpath.
        params.Reset();
        params.Add(QStringLiteral("rootpath"), rootPath);
        readData(engine, QStringLiteral("con.getcontactgrouptree"), params, sGroupDataXml);
        return true;
    });
}

// Runs a group change and takes the row it answers as the sign that it was carried out. A blank
// answer is thrown with the text in sRefused, while a failed call has already been thrown by
// executeRow with the engine's text. It needs a guard around it.
QString clsCHLContactMgmtHelper::prvGroupWrite(const QString &sFuncName, const PcuGeneralItems &cParams,
                                               const QString &sRefused)
{
    const QString rowXml = executeRow(Engine(), sFuncName, cParams);
    if (rowXml.trimmed().isEmpty())
        throw phost::internalError(sRefused);
    return rowXml;
}

// The caller chooses the GUID of the new group, which is what makes it possible to find the stored
// row again afterwards. The add and the reading of the path are separate calls, so false can also
// mean that the group was added but its path could not be read.
bool clsCHLContactMgmtHelper::NewContactGroup(const QString &sGUID, const QString &sPGUID, const QString &sName,
                                              QString &sPathStr)
{
    sPathStr.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("pguid"), sPGUID);
        params.Add(QStringLiteral("name"), sName);
        params.Add(kEmpGuid, m_empGUID);
        prvGroupWrite(QStringLiteral("con.addcontactgroupitem"), params, QStringLiteral("无法在该组下新建组。"));
        // The path is read back by the new group's GUID, as the database stored it.
        params.Reset();
        params.Add(kGuid, sGUID);
        QString rowXml;
        readData(Engine(), QStringLiteral("con.getcontactgroupitem"), params, rowXml, true);
        PcuGeneralItems row;
        parseRow(rowXml, row);
        sPathStr = row.GetItemValueByName(QStringLiteral("path_str"));
        return true;
    });
}

bool clsCHLContactMgmtHelper::RenameContactGroup(const QString &sGUID, const QString &sNewName)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("name"), sNewName);
        params.Add(kEmpGuid, m_empGUID);
        // A blank answer does not tell a missing group from one that may not be renamed, so one
        // message covers both cases.
        prvGroupWrite(QStringLiteral("con.updatecontactgroupitem"), params, QStringLiteral("该组不存在或不能更名。"));
        return true;
    });
}

// The group is named by its path string, the value NewContactGroup hands back in sPathStr, and not
// by its GUID.
bool clsCHLContactMgmtHelper::DeleteContactGroupByPathStr(const QString &sPathStr)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("pathstr"), sPathStr);
        params.Add(kEmpGuid, m_empGUID);
        prvGroupWrite(QStringLiteral("con.deletecontactgroupbypathstr"), params,
                      QStringLiteral("该组不存在或不能删除。"));
        return true;
    });
}

// Answers 1 for a member, 0 for none and -1 for a failed read. Only the presence of a row counts;
// its contents are not looked at.
qint32 clsCHLContactMgmtHelper::prvIsContactInGroup(const QString &sGroupGUID, const QString &sContactGUID)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        PcuGeneralItems params;
        params.Add(kContactGuid, sContactGUID);
        params.Add(kGroupGuid, sGroupGUID);
        QString rowXml;
        readData(Engine(), QStringLiteral("con.getcontactgroupxrefitem"), params, rowXml, true);
        return rowXml.trimmed().isEmpty() ? qint32(0) : qint32(1);
    });
}

bool clsCHLContactMgmtHelper::AddContactToGroup(const QString &sGroupGUID, const QString &sContactGUID,
                                                const QString &sContactName)
{
    // Starts without a recorded error, so that the early answer true for an existing member does
    // not come with the error of an earlier call.
    m_err.Clear();
    const qint32 member = prvIsContactInGroup(sGroupGUID, sContactGUID);
    // A failed check ends here, before anything is written; its error was recorded by
    // prvIsContactInGroup.
    if (member < 0)
        return false;
    // A contact that is already in the group is a success without a write. A list that stopped
    // half way can therefore be sent again: the contacts added the first time are passed over.
    if (member > 0)
        return true;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kContactGuid, sContactGUID);
        params.Add(kGroupGuid, sGroupGUID);
        params.Add(kEmpGuid, m_empGUID);
        QString rowXml;
        // A failed call and a blank answer get the same message here, in contrast to
        // prvGroupWrite, which passes on the engine's text for a failed call. The contact's name
        // goes into the message only when the caller gives one; AddContactListToGroup gives none.
        if (!engine.SimpleExecuteSQL(QStringLiteral("con.addcontactgroupxrefitem"), &params, &rowXml, true) ||
            rowXml.trimmed().isEmpty()) {
            QString text = QStringLiteral("添加联系人");
            if (!sContactName.isEmpty())
                text += QStringLiteral("“") + sContactName + QStringLiteral("”");
            text += QStringLiteral("时发生错误，请刷新数据后再进行操作。”");
            throw phost::internalError(text);
        }
        return true;
    });
}

// Collects the keys under a guard first and runs the steps outside it, because the steps passed in
// have guards of their own and record their own errors. It stops at the first step that fails and
// does not undo the earlier ones: with three contacts and a failure at the second, the first stays
// changed and the third is not tried. A list that parses to no items answers true.
bool clsCHLContactMgmtHelper::prvForEachContact(const QString &sContactListXml,
                                                const std::function<bool(const QString &)> &cStep)
{
    QStringList keys;
    if (!pelk::guard(m_err, false, [&] {
            PcuGeneralItems items;
            parseRow(sContactListXml, items);
            // The items are numbered from 1, so the loop includes Count() itself.
            for (qint32 i = 1; i <= items.Count(); ++i)
                keys.append(items.GetItemValue(i));
            return true;
        }))
        return false;
    for (const QString &key : std::as_const(keys)) {
        if (!cStep(key))
            return false;
    }
    return true;
}

bool clsCHLContactMgmtHelper::AddContactListToGroup(const QString &sGroupGUID, const QString &sContactListXml)
{
    return prvForEachContact(sContactListXml,
                             [&](const QString &sContactGUID) { return AddContactToGroup(sGroupGUID, sContactGUID, {}); });
}

// Sends only the contact and its new group. The old group is not named, so the database function
// decides which membership is moved.
bool clsCHLContactMgmtHelper::UpdateContactGroup(const QString &sContactGUID, const QString &sNewGroupGUID)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGroupGuid, sNewGroupGUID);
        params.Add(kContactGuid, sContactGUID);
        params.Add(kEmpGuid, m_empGUID);
        prvGroupWrite(QStringLiteral("con.updatecontactgroupxrefitem"), params,
                      QStringLiteral("无法把联系人移入该组，请刷新数据后再进行操作。"));
        return true;
    });
}

bool clsCHLContactMgmtHelper::UpdateContactListGroup(const QString &sContactListXml, const QString &sNewGroupGUID)
{
    return prvForEachContact(sContactListXml,
                             [&](const QString &sContactGUID) { return UpdateContactGroup(sContactGUID, sNewGroupGUID); });
}

// A membership that is not there is a failure here, because the blank answer is thrown as a
// refusal. AddContactToGroup is different: it takes the wanted state as success when it already
// exists.
bool clsCHLContactMgmtHelper::DeleteContactGroupXref(const QString &sContactGUID, const QString &sGroupGUID)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kContactGuid, sContactGUID);
        params.Add(kGroupGuid, sGroupGUID);
        params.Add(kEmpGuid, m_empGUID);
        prvGroupWrite(QStringLiteral("con.deletecontactgroupxrefitem"), params,
                      QStringLiteral("该联系人不在此组中，请刷新数据后再进行操作。"));
        return true;
    });
}

// This and the next three helpers have no guard and let errors pass through, so that
// GetContactData stops at the first read that fails.
QString clsCHLContactMgmtHelper::prvGetContactItem(const QString &sGUID, const QString &sEmpGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    // The sharing rules of the current employee decide what the row shows.
    params.Add(kEmpGuid, sEmpGUID);
    QString rowXml;
    readData(Engine(), QStringLiteral("con.getcontactitem"), params, rowXml, true);
    return rowXml;
}

void clsCHLContactMgmtHelper::prvGetLinkManList(const QString &sGUID, const QString &sEmpGUID, QString &sList)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    params.Add(kEmpGuid, sEmpGUID);
    readData(Engine(), QStringLiteral("con.getlinkmanlist"), params, sList);
}

void clsCHLContactMgmtHelper::prvGetContactLogList(const QString &sGUID, const QString &sEmpGUID, QString &sList)
{
    PcuGeneralItems params;
    // The contact is called contactguid for this function and for the case list, but guid for
    // con.getcontactitem and con.getlinkmanlist; the two names cannot be swapped.
    params.Add(kContactGuid, sGUID);
    params.Add(kEmpGuid, sEmpGUID);
    readData(Engine(), QStringLiteral("con.getcontactloglist"), params, sList);
}

void clsCHLContactMgmtHelper::prvGetCustomerCaseList(const QString &sGUID, const QString &sEmpGUID, QString &sList)
{
    PcuGeneralItems params;
    params.Add(kContactGuid, sGUID);
    // Only the cases the employee may view: a colleague's private case stays out of the list.
    params.Add(kEmpGuid, sEmpGUID);
    readData(Engine(), QStringLiteral("con.getcustomercaselist"), params, sList);
}

// Reads the contact's row and then the further parts whose pointer is not null; a null pointer
// saves that read. After a failure the parts read before it stay filled, so only the answer true
// makes the whole set usable.
bool clsCHLContactMgmtHelper::GetContactData(const QString &sGUID, const QString &sEmpGUID, QString &sDataXml,
                                             QString *sLinkManXml, QString *sContactLogXml, QString *sCaseListXml,
                                             QString *sRemindCfgXml)
{
    sDataXml.clear();
    // All parts are emptied before the first read, so a part that is skipped or not reached shows
    // as empty and not with the data of another contact.
    for (QString *out : {sLinkManXml, sContactLogXml, sCaseListXml, sRemindCfgXml}) {
        if (out)
            out->clear();
    }
    const bool read = pelk::guard(m_err, false, [&] {
        sDataXml = prvGetContactItem(sGUID, sEmpGUID);
        // A row that does not parse is a failure the caller can tell: it is recorded.
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        // Decides on the link man list, which is read only for a company and only when an employee
        // is named. A company_flag that is missing or not a number falls back to 0 and counts as a
        // person; sLinkManXml then stays empty and the call can still succeed.
        const bool company = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("company_flag")), 0) != 0;
        if (sLinkManXml && !sEmpGUID.isEmpty() && company)
            prvGetLinkManList(sGUID, sEmpGUID, *sLinkManXml);
        if (sContactLogXml)
            prvGetContactLogList(sGUID, sEmpGUID, *sContactLogXml);
        if (sCaseListXml)
            prvGetCustomerCaseList(sGUID, sEmpGUID, *sCaseListXml);
        return true;
    });
    if (!read)
        return false;
    // Read after the guard because GetContactRemindCfg has its own and records its own error. With
    // a null pointer nothing is asked and the answer is true.
    return !sRemindCfgXml || GetContactRemindCfg(sGUID, sEmpGUID, *sRemindCfgXml);
}

bool clsCHLContactMgmtHelper::GetContactDataWithLinkMan(const QString &sGUID, const QString &sEmpGUID,
                                                        QString &sContactDatasetXml)
{
    PcuGeneralItems params;
    params.Add(kEmpGuid, sEmpGUID);
    params.Add(kContactGuid, sGUID);
    return prvRead(QStringLiteral("con.getcontactdatawithlinkman"), params, sContactDatasetXml);
}

bool clsCHLContactMgmtHelper::GetContactRemindCfg(const QString &sGUID, const QString &sEmpGUID, QString &sDataXml)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    params.Add(kEmpGuid, sEmpGUID);
    // The last argument asks for the first row only, as there is one setting to show for the
    // contact and employee.
    return prvRead(QStringLiteral("con.getremindcfgitem"), params, sDataXml, true);
}

bool clsCHLContactMgmtHelper::SetContactRemindCfg(const QString &sGUID, const QString &sEmpGUID,
                                                  const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = Engine();
        // Delete and add in one transaction: an add that fails keeps the stored setting.
        PdaeTransactionCall trans;
        PdaeFunctionCall call;
        call.SetFunctionGUID(QStringLiteral("delete"));
        call.SetFunctionName(QStringLiteral("con.deleteremindcfgitems"));
        call.AddParam(kGuid, sGUID);
        call.AddParam(kEmpGuid, sEmpGUID);
        if (!trans.AddFunction(call))
            trans.RaiseLastError();
        // Blank data leaves the delete as the only call in the transaction, which is how a stored
        // setting is removed without a new one.
        if (!sDataXml.trimmed().isEmpty()) {
            // The same object describes both calls; without the reset the function name and the
            // two GUIDs of the delete would still be in it when the add is filled.
            call.Reset();
            call.SetFunctionGUID(QStringLiteral("add"));
            call.SetFunctionName(QStringLiteral("con.addremindcfgitem"));
            // An answer of zero or less means that no parameter was taken from the XML. Raising
            // the error here, before RunTransaction, also keeps the delete from being carried out.
            if (call.AddDataParamXml(sDataXml) <= 0)
                call.RaiseLastError();
            if (!trans.AddFunction(call))
                trans.RaiseLastError();
        }
        QString transXml;
        QString resultXml;
        // Up to this point the calls are only gathered in memory. Save turns them into one XML
        // text, and RunTransaction sends them together. Success is judged by its return value;
        // resultXml is not evaluated.
        if (!trans.Save(transXml))
            trans.RaiseLastError();
        if (!engine.RunTransaction(transXml, resultXml))
            throw phost::internalError(engine.GetLastError());
        return true;
    });
}

// The value 0 stands for no right, for a row that does not parse, for a missing number and for a
// failed call alike. A caller that has to tell a failure from a refusal must look at the recorded
// error.
qint32 clsCHLContactMgmtHelper::GetEmpContactAccessRight(const QString &sContactGUID, const QString &sEmpGUID)
{
    return pelk::guard(m_err, qint32(0), [&] {
        PcuGeneralItems params;
        params.Add(kEmpGuid, sEmpGUID);
        params.Add(kContactGuid, sContactGUID);
        // A failed call answers no right, with its reason kept for the caller.
        const QString rowXml = executeRow(Engine(), QStringLiteral("con.getempcontactaccessright"), params);
        PcuGeneralItems row;
        // Unlike parseRow, this records no error: an answer that cannot be read simply gives no
        // right.
        if (!row.Parse(rowXml))
            return qint32(0);
        return ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("access_right")), 0);
    });
}

// The return value tells whether the question could be put to the database, and bCanBeDeleted
// holds the answer. Both have to be true before a caller goes on to delete.
bool clsCHLContactMgmtHelper::ContactCanBeDeleted(const QString &sGUID, const QString &sEmpGUID, bool &bCanBeDeleted,
                                                  QString *sReason)
{
    bCanBeDeleted = false;
    if (sReason)
        sReason->clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, sEmpGUID);
        const QString rowXml = executeRow(Engine(), QStringLiteral("con.candelete"), params);
        PcuGeneralItems row;
        // No row, or one that does not parse, leaves bCanBeDeleted false and the reason empty
        // while the method answers true: an unclear answer counts as "may not be deleted".
        if (rowXml.trimmed().isEmpty() || !row.Parse(rowXml))
            return true;
        bool numeric = false;
        // Here 0 is the code that permits the deletion, so a conversion that falls back to 0 would
        // turn an empty or damaged code into a permission. With the separate flag "0" permits, "3"
        // refuses with result_str as the reason, and an empty text refuses as well.
        const qint32 code = row.GetItemValueByName(QStringLiteral("result_code")).trimmed().toInt(&numeric);
        bCanBeDeleted = numeric && code == 0;
        if (!bCanBeDeleted && sReason)
            *sReason = row.GetItemValueByName(QStringLiteral("result_str"));
        return true;
    });
}

bool clsCHLContactMgmtHelper::IsCustomerContact(const QString &) const
{
    return false;
}
