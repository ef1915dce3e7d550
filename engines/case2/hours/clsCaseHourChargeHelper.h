// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseHourChargeDialogEvents.h"
#include "ICaseHourChargeHelper.h"
#include "ICaseHourChargeStatEvents.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>

#include <memory>

class ICaseHourChargeItemDialog;
class ICaseHourChargeStatDialog;
class PcuDataset;
class PcuGeneralItems;

namespace pelk {
class ComponentFactory;
}

// The billable-hour items of a case: opens the item dialog to enter, copy, edit or view one, answers
// its events with the named database functions, deletes items and announces every stored change
// (id 2006). One object serves one command. Members answering bool clear the error first, trap every
// error and record it.
//
// What the sender's options may not decide: booking hours for another lawyer ("emp_select") and
// typing any rate ("hour_rate_input") need "case.trans.edit" on the case; an item is changed or
// deleted only with its write bit, never once settled, and never with its end before its start.
//
// The stores ask the right and the item's state again as they write, and a save of an edited item
// writes the fields its user changed at the row version the dialog read.
//
// The statistics run ("case.sumhourcharge") lists the items first, makes the report data file and the
// list's PDF, and only then settles exactly the listed items at their listed versions: the items, the
// fee entry and the document with the PDF as its file in one transaction, so a failure before it, or
// an item changed meanwhile, writes nothing and a retry finds the items open. The copy to the chosen
// folder comes after; its failure is told and leaves the run stored. The period stored and printed
// begins with the first item billed, and the fee's summary and the list's title name it (unless the
// user typed his own). The notices after the settlement are of a store: a window's refresh that meets
// an outage then tells the run as stored.
class clsCaseHourChargeHelper : public ICaseHourChargeHelper,
                                public ICaseHourChargeDialogEvents,
                                public ICaseHourChargeStatEvents
{
public:
    clsCaseHourChargeHelper();
    ~clsCaseHourChargeHelper() override;
    clsCaseHourChargeHelper(const clsCaseHourChargeHelper &) = delete;
    clsCaseHourChargeHelper &operator=(const clsCaseHourChargeHelper &) = delete;

    QString GetLastError() const;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;

    bool AddItem(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml,
                 QWidget *ParentForm) override;
    bool CopyItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm) override;
    bool EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm) override;
    bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm) override;
    bool DeleteItem(const QString &sGUID, QString &sResultXml) override;
    // Writes a changed row without a dialog; sDataItemXml becomes the row as stored.
    bool UpdateItemData(const QString &sGUID, QString &sDataItemXml);
    bool HourChargeStat(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml,
                        QWidget *ParentForm) override;

    // The dialog's events.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void GetEmpHourRateAction(const QString &sCaseGUID, const QString &sEmpGUID, double &dblHourRate,
                              QString &sErrMsg) override;
    // The statistics dialog's events.
    void HourChargeStatAction(const QString &sDataXml, bool bListOnly, QString &sResultXml, QString &sErrMsg) override;
    void CheckHourChargeStatusAction(const QString &sCaseGUID, const QDate &dtFromDate, const QDate &dtToDate,
                                     qint32 nCalcFlag, QString &sInfoXml, QString &sErrMsg) override;

    // The statistics of the data row, as the dialog's event runs them; sResultXml the counted items.
    bool RunHourChargeStat(const QString &sDataXml, bool bListOnly, QString &sResultXml);
    // The status row of the case for the range; empty when the function answered none. bAddDoc: the
    // settlement stores its list as a document, so that the document right is asked too.
    bool CheckHourChargeStatus(const QString &sCaseGUID, const QDate &dtFromDate, const QDate &dtToDate,
                               qint32 nCalcFlag, QString &sInfoXml, bool bAddDoc = false);
    // Where the run creates the hourly-fee list module by its class name; tests register stand-ins.
    static pelk::ComponentFactory &ReportModules();

    // The database procedures; false with the error recorded.
    bool GetItem(const QString &sGUID, QString &sDataXml);
    bool AddItemData(const QString &sDataXml);
    // The fields of sDataXml that differ from sReadXml (the row the user saw; empty: the row as stored),
    // into the item at the version read; a stale save goes on only while none of its fields changed.
    bool UpdateItemRow(const QString &sGUID, const QString &sDataXml, const QString &sReadXml = {});
    bool GetEmpHourRate(const QString &sCaseGUID, const QString &sEmpGUID, double &dblHourRate);

private:
    struct CaseRight
    {
        bool found = false;
        qint32 status = 0;
        bool view = false;
        bool edit = false;
    };

    bool OpenDialog(qint32 eMode, const QString &sOptionXml, const QString &sDataXml, QString &sResultXml,
                    QWidget *ParentForm);
    // The options with the two flags the user may not hold on the case switched off; without them a
    // new item (sNewItemXml) is the user's own.
    QString GrantedOptions(const QString &sOptionXml, const QString &sCaseGUID, QString *sNewItemXml = nullptr);
    CaseRight ReadCaseRight(const QString &sCaseGUID);
    qint32 ReadAccessRight(const QString &sGUID);
    // The changed fields (checked, by column name) into the item at sRowVersion; false when the
    // statement stored nothing (changed, settled or removed since, or the right is missing).
    bool StoreChangedFields(const QString &sGUID, const QString &sRowVersion, const PcuGeneralItems &cChanged);
    // The row written: times as ISO text (empty for none), end not before start.
    void CheckedRow(const PcuGeneralItems &cRow, PcuGeneralItems &cWritten, const char *const *names) const;
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);
    // The items of the case settled: a list change that follows a store.
    void NotifySettledList(const QString &sCaseGUID);
    // A new document (2004) or fee entry (2003) of the case, to the host's listeners of its id.
    void NotifyCaseItemAdded(qint32 nDCID, const QString &sGUID, const QString &sCaseGUID, const QString &sTitle);
    // A registered copy of the blank with the rows in "D_DATA"; sDataFile is set before it is written,
    // so that a failure leaves the name to the clean-up.
    void MakeReportDataFile(PcuDataset &cItems, QString &sDataFile);
    // The settlement in one transaction (with the document and its file when sDocGUID is given); the
    // settled items as the function answers them.
    QString Settle(const PcuGeneralItems &cParams, const QString &sDocGUID, const QString &sDocTitle,
                   const QString &sFileName, const QString &sPdfFile);
    // The module as its two contracts, given the host; nullptr when it cannot be made.
    std::unique_ptr<QObject> CreateReportModule();
    QString CurrentEmp() const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<DataChangeListener> m_listener;
    PcuErrObject m_err;
    ICaseHourChargeItemDialog *wndDataItem = nullptr;
    ICaseHourChargeStatDialog *wndStat = nullptr;
    // The item the edit dialog shows and the row it read, while it is open.
    QString m_editGuid;
    QString m_editReadXml;
};
