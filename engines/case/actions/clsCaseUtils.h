// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseActionDialog.h"
#include "ICaseProgDialog.h"
#include "ICaseSettingDialog.h"
#include "ICaseUtils.h"

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <memory>
#include <utility>
#include <vector>

class PdaeTransactionBuilder;
class IPdaeDataAccess;
class PcuGeneralItems;
class PdsLookupDataMgr;
class QObject;

// The case engine's helper for the actions on one case: closing, filing and restoring it, its
// progress entries and its per-case settings (justice-statistics category, legal aid, commission
// rates, charge type with hour rates). Made for one command: given the host and the listener, one
// operation opens its dialog (from the dialog factories of CaseUtilsDialogs.h) modally, answers the
// dialog's events with queries and one transaction per store, and announces every stored change.
//
// The operations clear the error first, trap every error, record it and answer false; GetLastError
// and RaiseLastError then give it. Closing and the settings need "case.general.edit" on the case for
// the logged-on user; filing and restoring take only a case the user's own picker offers; a case the
// user may not view reads as not found. Passwords typed to restore a case are verified in code by the
// database service and never stored, answered or announced; refused confirmations are recorded and
// stop at the log-on's limit within one log-on.
class clsCaseUtils : public ICaseUtils,
                     protected ICaseActionDialogEvents,
                     protected ICaseSettingDialogEvents,
                     protected ICaseProgDialogEvents
{
public:
    clsCaseUtils();
    ~clsCaseUtils() override;
    clsCaseUtils(const clsCaseUtils &) = delete;
    clsCaseUtils &operator=(const clsCaseUtils &) = delete;

    QString GetLastError() const;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;

    bool CaseClose(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                   QWidget *ParentForm) override;
    bool CaseFile(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                  QWidget *ParentForm) override;
    // sResultXml never holds the typed passwords ("pwd1", "pwd2").
    bool CaseRestore(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                     QWidget *ParentForm) override;
    bool CaseSFB(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                 QWidget *ParentForm) override;
    bool CaseLA(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                QWidget *ParentForm) override;
    bool CaseCommissionRate(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                            QWidget *ParentForm) override;
    bool CaseChargeType(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                        QWidget *ParentForm) override;
    bool ProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                  QWidget *ParentForm) override;
    // Modes 1 and 2 read the entry first: a failed read, or no entry of that case, fails the
    // operation and no dialog opens. A mode other than 0 to 2 is refused.
    bool NewProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                     QWidget *ParentForm) override;
    bool DeleteProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                        QWidget *ParentForm) override;

protected:
    // ---- dialog events ----
    void RetrieveCaseListAction(const QString &sEmpGUID, QString &sListXml, QString &sErrMsg) override;
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sCaseDataXml,
                                QString &sErrMsg) override;
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void GetCommissionRateAction(const QString &sCaseGUID, QString &sDataXml, QString &sErrMsg) override;
    void GetChargeDataAction(const QString &sCaseGUID, QString &sDataXml, QString &sExtraDataXml,
                             QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sCaseGUID, const QString &sDataXml, const QString &sExtraDataXml,
                            QString &sErrMsg) override;
    void RetrieveCaseProgInfoListAction(const QString &sCaseGUID, QString &sListXml, QString &sErrMsg) override;
    void DataToAddProgAction(const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateProgAction(const QString &sDataXml, QString &sErrMsg) override;
    // The close dialog's add: a direct close, or a close request when the row names an approver.
    void wndClose_DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg);

    // ---- close, filing and restore writers (one transaction each) ----
    bool prvCloseCase(const QString &sGUID, const QString &sDataXml);
    bool prvFileCase(const QString &sGUID, const QString &sDataXml);
    bool prvRestoreCase(const QString &sGUID, const QString &sDataXml);
    // Verifies both typed passwords, then asks "case.checkuser_caserestore" about the two login ids.
    // nResultCode 0: sDataXml gains emp_guid1 and emp_guid2 and loses the passwords. True whenever
    // the check ran, whatever its answer.
    bool prvCheckRestoreUsers(const QString &sCaseGuid, QString &sDataXml, qint32 &nResultCode,
                              QString &sResultText);

    // ---- close approval ----
    // The close message (no approver) or the approver's task, as the last call of a close's transaction.
    void prvSetCloseCaseTask(PdaeTransactionBuilder &cTrans, const QString &sCaseGuid, const QString &sApproverGuid,
                             qint16 nApprStatus);
    bool prvRequestCloseApproval(const QString &sDataXml, QString &sErrMsg);
    struct CloseStore;
    // Raises on failure; the caller records it.
    void prvStoreClose(const QString &sDataXml, const CloseStore &cStore);
    bool prvSaveCloseApproval(const QString &sUnused, const QString &sDataXml);
    QString prvGetActionTypeName(qint32 nType);

    // ---- queries and stores ----
    bool prvGetCaseListByEmp(const QString &sFuncName, const QString &sEmpGUID, QString &sListXml);
    bool prvGetCaseInfo(QString &sCaseGuid, QString &sCaseID, QString &sCaseDataXml);
    bool prvGetCaseProgList(const QString &sCaseGuid, QString &sListXml);
    // With bFirstRowOnly the first row as a row element.
    bool prvQueryCaseItem(const QString &sFuncName, const QString &sCaseGuid, QString &sResultXml,
                          const QString &sItemGuid, bool bFirstRowOnly = false);
    bool prvAddCaseProgItem(const QString &sDataXml);
    bool prvUpdateCaseProgItem(const QString &sDataXml);
    bool prvGetCommissionRateItems(const QString &sCaseGuid, QString &sDataXml);
    bool prvUpdateCaseSFBItem(const QString &sCaseGuid, const QString &sDataXml);
    bool prvUpdateCaseLAItem(const QString &sCaseGuid, const QString &sDataXml);
    // The shares are one whole (they sum to 100%): stored only while the case's shares are as this
    // helper read them, else refused with "分成比例已被其他用户修改，请重新打开后再保存。".
    bool prvUpdateCommissionRateItems(const QString &sCaseGuid, const QString &sDataXml);
    bool prvGetChargeTypeData(const QString &sCaseGuid, QString &sDataXml, QString &sExtraDataXml);
    // The stored hour rates (data XML) with every employee among the case's contacts that has none
    // added at the rate in force ("case.getemphourrate"), each row with its role's name.
    QString prvCompleteHourRates(const QString &sCaseGuid, const QString &sRatesXml);
    // The charge method and its terms are stored only while they are as this helper read them (else
    // "收费方式已被其他用户修改，请重新打开后再保存。"); the hour rates as the rows the user added,
    // removed or changed against the stored rates read, each change only from the values read (else
    // "小时费率已被其他用户修改，请重新打开后再保存。"). Nothing is stored when any part is refused.
    bool prvUpdateChargeTypeData(const QString &sCaseGuid, const QString &sDataXml, const QString &sExtraDataXml);
    void prvNotifyCaseChange(qint32 eType, const QString &sDataID, const QString &sParam);
    void prvNotifyDataChange(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sParam);

    PcuErrObject m_cErrO;

private:
    IPdaeDataAccess &Engine() const;
    QString CurrentEmpGUID() const;
    QString CurrentUserGUID() const;
    // Throws unless sFuncName (a picker's rule for one case: "caseguid", "empguid") offers the case to
    // the logged-on employee: "not found" to whoever may not view the case, else no right.
    void prvRequireOfferedCase(const QString &sFuncName, const QString &sCaseGuid) const;
    // The number in sColumn of the first row of sFuncName; throws when there is none.
    qint32 prvCountOf(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sColumn) const;
    // Throws the server's reason unless the logged-on user holds "case.general.edit" on the case.
    void prvRequireCaseEdit(const QString &sCaseGuid) const;
    // The statistics row's columns of one dialog into the case's statistics row.
    bool prvStoreCaseSfbColumns(const QString &sCaseGuid, const QString &sDataXml, const QStringList &cColumns);
    // Shows the dialog modally over ParentForm (placed over it when bPosition).
    static void ShowModal(QDialog *cDialog, QWidget *ParentForm, bool bPosition);
    // The error of an answer: the recorded message, else sFallback.
    QString ErrorText(const QString &sFallback) const;
    // The stamp of a set of the case as it stands ("case.getsetstamp").
    QString prvReadSetStamp(const QString &sSetName, const QString &sCaseGuid) const;
    // The stamp this helper read with the set; throws when it never read the set of that case.
    QString prvStampRead(const QString &sSetName, const QString &sCaseGuid) const;

    IPelkHost *m_cHostObj = nullptr;
    QPointer<QObject> m_cDAEngine;
    QPointer<PdsLookupDataMgr> m_cLookupDataMgr;
    QPointer<DataChangeListener> m_cDCListener;
    std::unique_ptr<ICaseActionDialog> m_wndClose;
    std::unique_ptr<ICaseActionDialog> m_wndFile;
    std::unique_ptr<ICaseActionDialog> m_wndRestore;
    std::unique_ptr<ICaseSettingDialog> m_wndSFB;
    std::unique_ptr<ICaseSettingDialog> m_wndLA;
    std::unique_ptr<ICaseSettingDialog> m_wndCommissionRate;
    std::unique_ptr<ICaseSettingDialog> m_wndChargeType;
    std::unique_ptr<ICaseProgDialog> m_wndProgMgmt;
    std::unique_ptr<ICaseProgDialog> m_wndProgNew;
    // What the settings dialogs were given to read, by set and case ("commission|{case}"): the sets'
    // stamps, and the stored hour rates (not the proposed ones) by case. The stores compare them.
    QHash<QString, QString> m_readStamps;
    // The progress entry the edit dialog was opened with: its save writes only what the user changed.
    QString m_readProgGuid;
    QString m_readProgRow;
    QHash<QString, QString> m_readHourRates;
    // The charge columns of the case row read, by case.
    QHash<QString, std::vector<std::pair<QString, QString>>> m_readCharges;
};
