// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"
#include "PelkDomainEnums.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class DataChangeListener;
class ICaseDialog;
class INewCaseWizard;
class IPdaeDataAccess;
class IPelkHost;
class PdsLookupDataMgr;
class QWidget;

// The case core of the case engine: the case's rights, deletion and recent-list entries, and the
// procedures that store, load, number and check a case for the engine's dialogs. A command handler
// makes one per command, gives it the host (and its listener), calls one member and drops it.
//
// Members answering bool clear the error first (GetCaseShareItem keeps an earlier one), trap every
// error, record it and answer false; GetLastError and RaiseLastError then give it. Everything runs on
// the user-interface thread.
class clsCaseHelper
{
public:
    clsCaseHelper();
    virtual ~clsCaseHelper();
    clsCaseHelper(const clsCaseHelper &) = delete;
    clsCaseHelper &operator=(const clsCaseHelper &) = delete;

    // Whether the current user holds the resource right sResFunUID on the case ("pco.AccValidateRes"):
    // only a present numeric code 0 grants. sResultStr (when given) receives the reason. A refusal
    // with a reason is shown titled "抱歉" when bShowMsg; a failed check is always shown and recorded.
    bool GetCaseShareItem(const QString &sCaseGuid, const QString &sResFunUID, bool bShowMsg,
                          QString *sResultStr = nullptr);
    QString GetLastError() const;
    // Nothing when no error is recorded.
    void RaiseLastError() const;
    // Keeps the host (owned by the host) and takes from it the engine, the lookup-data manager, the
    // user's and the employee's GUID; nullptr empties the host alone.
    void SetHostObj(IPelkHost *cIHostObj);
    // The listener that hears of added, changed and deleted cases (id 2000); nullptr stops that.
    void SetDataChangeListener(DataChangeListener *cDCListener);
    // The host's recent-case list through "ui.removerecentopencase" and "ui.addrecentopencase"; a
    // refusal of the host is recorded as the member's error.
    bool RemoveRecentOpenCase(const QString &sCaseGuid);
    bool AddRecentOpenCase(const QString &sCaseGuid, const QString &sCaseName);
    // Deletes the case with everything that belongs to it ("case.delete" as employee sEmpGUID); on
    // success sResultXml (when given) receives the deleted-case row and the deletion is announced.
    bool DeleteCase(const QString &sCaseGuid, const QString &sEmpGUID, QString *sResultXml = nullptr);
    // A fee of the case entered and stored by the case transaction data class; sResultXml receives the
    // entry's row XML, empty when the user cancels. Fails while no such class is registered.
    bool NewTransFee(const QString &sCaseGuid, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                     QString &sResultXml, QWidget *ParentForm = nullptr);

    // ---- choosing and opening cases (clsCaseHelperOpen.cpp) ----
    // The case selection dialog ("case_guid" in); sResultXml receives its row ("emp_guid",
    // "case_guid"), empty when the user cancels. False only when the dialog could not be shown.
    bool SelectCaseItemGUID(const QString &sInitDataXml, QString &sResultXml, QWidget *ParentForm = nullptr);
    // As SelectCaseItemGUID with a date range: sOptionsXml reaches the dialog before it loads; the
    // row also holds "from_date" and "to_date" ("yyyy-MM-dd", empty for none).
    bool SelectCaseItemGUIDDateRange(const QString &sInitDataXml, const QString &sOptionsXml, QString &sDataXml,
                                     QWidget *ParentForm = nullptr);
    // The open-case dialog ("case_guid", "case_id" in): the chosen draft or case and whether it opens
    // read-only ("readonly" not 0). A cancelled dialog gives an empty sCaseGuid and bReadOnly true.
    bool GetOpenCaseItemGUID(const QString &sInitDataXml, QString &sCaseGuid, bool &bReadOnly,
                             QWidget *ParentForm = nullptr);
    // The command the host runs next to open the case window: "case.opencasebyguid" with "guid" and
    // "readonly" ("1" or "0"). Neither tests the case nor runs the command; ParentForm is not used.
    bool OpenCase(const QString &sCaseGuid, bool bReadOnly, QString &sResultXml, QWidget *ParentForm = nullptr);
    // The employee's PCL_ACCESS_RIGHT_ENUM on the case ("case.getempcaseaccessright"; a right that is
    // no number is PCAR_ACCESS_NONE). PCAR_ACCESS_UNKNOWN when no row came back, or when the query
    // failed, which alone records an error.
    qint32 GetEmpCaseAccessRight(const QString &sEmpGUID, const QString &sCaseGuid);
    // bDraft: the case is in state 10 (an unknown case is none). False when the state could not be read.
    bool IsCaseStillDraft(const QString &sCaseGuid, bool &bDraft);

protected:
    // The three choice dialogs, made for one showing each, their right events answered by this class.
    virtual std::unique_ptr<ICaseDialog> CreateOpenWindow();
    // The options are handed over before the dialog loads. Throws what reading them throws.
    virtual std::unique_ptr<ICaseDialog> CreateOpenDateWindow(const QString &sOptionsXml);
    virtual std::unique_ptr<ICaseDialog> CreateOpenItemWindow();
    // Answers of the dialogs' RetrieveEmpCaseAccessRightAction: GetEmpCaseAccessRight.
    void wndOpen_RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid, qint32 &eRight);
    void wndOpenDate_RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid,
                                                      qint32 &eRight);
    void wndOpenItem_RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid,
                                                      qint32 &eRight);

public:
    // ---- end of choosing and opening cases ----

    // ---- conflict-of-interest check (clsCaseHelperConflict.cpp) ----
    // Checks the opposing side of a case contact list (data rows: contact_guid, case_contact_type,
    // case_contact_side) against the firm's staff and clients. sCheckResult receives the findings as
    // general items (root "row", items "col": name "1" staff or "3" client, the sentence as value,
    // the emphasis as type, the contact GUID as extra), empty when nothing was found. False with the
    // error recorded when a read failed; no findings then.
    bool CheckConflict(const QString &sContactList, QString &sCheckResult);
    // The conflict query dialog, modal over ParentForm; false when it could not be shown.
    bool CheckConflictUI(QWidget *ParentForm = nullptr);

protected:
    // Answers of the query dialog's and of the new-case wizard's CheckConflictAction: the findings, or
    // the recorded error's text in sErrMsg. The wizard's case is left out of the client test.
    void wndContactConflictCheck_CheckConflictAction(const QString &sContactList, QString &sCheckResult,
                                                     QString &sErrMsg);
    void wndDataItem_CheckConflictAction(const QString &sCaseGuid, const QString &sContactList,
                                         QString &sCheckResult, QString &sErrMsg);
    bool CheckContactConflicts(const QString &sCaseGuid, const QString &sContactList, QString &sCheckResult);
    // bIsEmployee: the contact is linked to an employee; bHasLeft: that employee has left.
    bool CheckContactEmployeeInfo(const QString &sContactGUID, bool &bIsEmployee, QString &sName, bool &bHasLeft);
    // bIsClient: flagged as a client or a client of a case other than sCaseGuid; the number and name
    // are those of the latest such case the user may view.
    bool CheckContactCustomerInfo(const QString &sContactGUID, bool &bIsClient, QString &sName, QString &sCaseID,
                                  QString &sCaseName, const QString &sCaseGuid);
    // ---- end of conflict-of-interest check ----

public:
    // ---- new-case wizard (clsCaseHelperWizard.cpp) ----
    // The new-case wizard over ParentForm, starting from sInitDataXml when given. sCaseDatasetXml
    // receives the dataset of a case the wizard stored ("完成(&F)" or "保存(&S)"), which then goes on the
    // recent list; a finished case with a number opens when the user asked for it. False only when no
    // wizard was shown (the approval right could not be read, or no wizard is registered).
    bool NewCaseWizard(QString &sCaseDatasetXml, const QString &sInitDataXml = {}, QWidget *ParentForm = nullptr);
    // The wizard on the stored draft sCaseGuid (bReadOnly is not used: the wizard has no read-only
    // mode). A draft that cannot be loaded leaves the recent list and fails with the load's error;
    // one shown goes on the recent list, saved or not.
    bool OpenCaseWizard(const QString &sCaseGuid, bool bReadOnly, QString &sCaseDatasetXml,
                        QWidget *ParentForm = nullptr);

protected:
    // Answers of the wizard's events (INewCaseWizardEvents); wndDataItem_CheckConflictAction is the
    // conflict check's. A failure answers the recorded error's text, or the event's own message.
    void wndDataItem_CheckCaseIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed,
                                       QString &sErrMsg);
    void wndDataItem_CheckConInfoAction(const QString &sConListXml, QString &sResurtXml, QString &sErrMsg);
    void wndDataItem_DataToAddAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg);
    void wndDataItem_DataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg);
    void wndDataItem_SimpleCaseDataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml,
                                                  QString &sErrMsg);
    void wndDataItem_GeneratCaseIDAction(const QString &sCaseGuid, QString &sCaseID, QString &sErrMsg);

private:
    class WizardEvents;
    // sysForce for the wizard: 1 when the user's answer for "sys.unforcedapp" is a refusal or unreadable,
    // 0 when granted. Throws when the right could not be asked.
    qint32 prvUnforcedApproval();
    // Shows the wizard modally over ParentForm (wndDataItem holds it meanwhile) and drops it; bOpenAfter,
    // sCaseGuidOut and sCaseID as read after it closed, sCaseDatasetXml its data when InputOK.
    void prvShowWizard(qint32 nSysForce, const QString &sDataXml, bool bCaseCreated, QString &sCaseDatasetXml,
                       bool &bOpenAfter, QString &sCaseGuidOut, QString &sCaseID, QWidget *ParentForm);
    // "case.openbyguid" for the case through the host; a failure is only recorded.
    void prvOpenFinishedCase(const QString &sCaseGuid, QWidget *ParentForm);

    INewCaseWizard *wndDataItem = nullptr;
    // ---- end of new-case wizard ----

protected:
    // The modal-dialog pattern of every dialog the class shows: host, starting data, placed over and
    // owned by ParentForm, shown modally; only a confirmed dialog's data reaches sResultXml. The dialog
    // is dropped before the member returns, also on failure.
    bool ShowCaseDialog(const std::function<std::unique_ptr<ICaseDialog>()> &cCreate, const QString &sInitDataXml,
                        QString &sResultXml, QWidget *ParentForm);

    // Case storage. A dataset holds the blocks "case" and "sfb" (first rows, both required),
    // "contact" and "hourrate" (every row); a save or an update is one transaction: all or nothing.
    // The case row is stored for sCaseGuid: one naming another case is refused, one without "_guid_"
    // gets sCaseGuid; a case row in state 30 without a number is numbered in the same transaction.
    bool SaveNewCaseData(const QString &sCaseGuid, const QString &sCaseDatasetXml);
    // As SaveNewCaseData; the contacts and hour rates of the case are replaced by the dataset's.
    // Refused unless the logged-on user holds "case.general.edit" on the case, as is the next one.
    bool UpdateCaseData(const QString &sCaseGuid, const QString &sCaseDatasetXml);
    // The case row alone.
    bool UpdateSimpleCaseData(const QString &sCaseGuid, const QString &sCaseRowXml);
    // The case's number by the firm's rule ("case.generatecaseid"); a numbered case keeps its number.
    bool CreateCaseID(const QString &sCaseGuid, QString &sCaseID);
    // The dataset of a stored case (blocks "case", "sfb", "contact", "hourrate"); fails with
    // "无效卷宗数据。" for a case that does not exist.
    bool LoadCaseData(const QString &sCaseGuid, QString &sCaseDatasetXml);
    // Only a result code "0" is success; any other answer fails with the database's reason.
    bool DeleteCaseData(const QString &sCaseGuid, const QString &sEmpGUID);
    bool ReadCaseGUIDAndName(const QString &sCaseDatasetXml, QString &sCaseGuid, QString &sCaseName);
    // The case row; empty for an unknown case and for one the user may not view.
    bool ReadCaseItem(const QString &sCaseGuid, QString &sCaseRowXml);
    // The name of a case contact type ("s_s_case_contact_type"); "" when the list lacks it. Throws.
    QString GetCaseContactTypeName(qint32 eCaseContactType);
    // Announces a change of the case on the listener, when there is one. Throws what a receiver throws.
    void NotifyCaseDataChange(qint32 eChangeType, const QString &sCaseGuid, QString &sParam);
    // bUsed: the number is taken (by a case other than sExcludeGUID when that is given).
    bool IsCaseIDUsed(const QString &sCaseID, bool &bUsed, const QString &sExcludeGUID);
    // Every side-A contact of the contact list must have a phone number and an address; the first that
    // has not ends the check with sMsg naming it. Switched off by the option "contact.info" = 0
    // (false, empty message); any other failure leaves its error's text in sMsg.
    bool CheckSideAContactInfo(const QString &sContactListXml, QString &sContactXml, QString &sMsg);
    bool CheckContactInfo(const QString &sContactGUID, QString &sContactXml, QString &sMsg);
    bool GetSysOptions(QString &sOptionListXml);

    // The engine's interface, or throws the error of a missing object.
    IPdaeDataAccess &Engine() const;

    PcuErrObject m_cErrO;

private:
    bool SaveCaseDataset(const QString &sCaseGuid, const QString &sCaseDatasetXml, bool bNew);
    // Throws unless the logged-on user holds "case.general.edit" on the stored case.
    void RequireCaseEdit(IPdaeDataAccess &cEngine, const QString &sCaseGuid) const;

    IPelkHost *m_cHostObj = nullptr;
    QPointer<QObject> m_cDAEngine;
    QPointer<PdsLookupDataMgr> m_cLookupDataMgr;
    QPointer<DataChangeListener> m_cDCListener;
    QString m_sUserGUID;
    // The acting employee, whose view of a contact the contact reads carry.
    QString m_sEmpGUID;
};
