// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseEntryStore.h"
#include "ICaseTransDialogEvents.h"
#include "ICaseTransFeeEntry.h"
#include "ICaseTransHelper.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class PcuGeneralItems;
class PdsLookupDataMgr;
class frmCaseTransNewFee;
class frmCaseTransNewPayment;

// The data class of a case's fees and payment records: opens the fee or payment dialog, answers its
// events with the named database functions and announces every stored change (id 2003). One object
// serves one command. Members answering bool clear the error first, trap every error and record it.
//
// Every entry belongs to a case: a case reaches a dialog only when the user holds "case.trans.edit"
// on it, and rows are stored, read, changed and deleted only within such a case.
class clsCaseTransHelper : public ICaseTransHelper, public ICaseTransFeeEntry, public ICaseTransDialogEvents
{
public:
    clsCaseTransHelper();
    ~clsCaseTransHelper() override;
    clsCaseTransHelper(const clsCaseTransHelper &) = delete;
    clsCaseTransHelper &operator=(const clsCaseTransHelper &) = delete;

    QString GetLastError() const override;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;
    bool EditItem(const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml,
                  QWidget *ParentForm) override;
    bool DeleteItem(const QString &sCaseGuid, const QString &sTransGUID, QString *sResultXml) override;
    bool AddItemFee(const QString &sCaseGuid, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                    QString &sResultXml, QWidget *ParentForm) override;
    bool AddItemPayment(const QString &sCaseGuid, const QString &sCaseID, PCL_TRANS_TYPE_ENUM eTransType,
                        QString &sResultXml, QWidget *ParentForm) override;
    bool EditItemFee(const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml, QWidget *ParentForm);
    bool EditItemPayment(const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml,
                         QWidget *ParentForm);

    // The entry's "trans_type" in the case; -1 when it cannot be read.
    qint32 GetTransType(const QString &sCaseGuid, const QString &sTransGUID);
    // Whether "s_s_trans_type" lists the type with a "payment_flag" other than 0.
    bool IsPaymentTransType(qint32 eTransType);

    // The dialogs' events.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sCustomerDataXml,
                                QString &sErrMsg) override;
    void RetrieveContactDataAction(const QString &sContactGUID, QString &sDataXml, QString &sErrMsg) override;
    void RetrieveTransFeeItemsAction(const QString &sCaseGUID, qint32 eTransType, const QString &sExcludeGUID,
                                     QString &sDataXml, QString &sErrMsg) override;
    void RetrieveFeeItemDataAction(const QString &sGUID, QString &sDataXml, QString &sErrMsg) override;

    // The procedures the events run; false with the error recorded.
    bool RetrieveCaseData(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sCustomerDataXml);
    bool GetTransItem(const QString &sCaseGuid, const QString &sGuid, QString &sDataXml);
    bool GetTransFeeItems(const QString &sCaseGuid, qint32 eType, QString &sDataXml, const QString &sExcludePaymentGUID);
    bool GetCaseContactByType(const QString &sCaseGuid, qint32 eContactType, QString &sDataXml);
    bool GetContactItem(const QString &sGuid, QString &sDataXml);
    bool AddTransItem(const QString &sGuid, const QString &sDataXml);
    // Writes the columns of sDataXml that differ from the entry as the edit dialog read it, into the
    // entry at the row version read then; another user's change since refuses the save with
    // ThisUtils::TransChangedText and nothing is stored. Without a read of this entry the entry as
    // stored now counts as read.
    bool UpdateTransItem(const QString &sGuid, const QString &sDataXml);
    bool DeleteTransItem(const QString &sCaseGuid, const QString &sGuid);

private:
    template <class Dialog>
    bool ShowDialog(Dialog *&cMember, const QString &sCaseGuid, const QString &sCaseID, qint32 eTransType,
                    const QString &sItemXml, bool bEdit, QString &sResultXml, QWidget *ParentForm);
    bool AddItem(bool bPayment, const QString &sCaseGuid, const QString &sCaseID, qint32 eTransType,
                 QString &sResultXml, QWidget *ParentForm);
    bool EditItemOf(bool bPayment, const QString &sCaseGuid, const QString &sTransGUID, QString &sResultXml,
                    QWidget *ParentForm);
    // Raises unless the row names an allowed case (and, for a change, the edited entry's case) and a
    // payment record names a fee of that case.
    void RequireRowOfCase(const PcuGeneralItems &cRow, bool bUpdate, const QString &sGuid);
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);
    // The event answers: sErrMsg the recorded message or the default.
    void Answer(bool bOk, QString &sErrMsg, const QString &sDefault) const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<PdsLookupDataMgr> m_lookup;
    QPointer<DataChangeListener> m_listener;
    PcuErrObject m_err;
    frmCaseTransNewFee *wndDataItemFee = nullptr;
    frmCaseTransNewPayment *wndDataItemPayment = nullptr;
    // The cases the user holds "case.trans.edit" on.
    CaseEntryStore::CaseRights m_rights;
    // The case of the entry being edited; empty while adding.
    QString m_editCase;
    // The entry the edit dialog read, as read (with its row version).
    QString m_editRowXml;
    // The case the open dialog loaded last: its fees are the ones it may read.
    QString m_dialogCase;
};
