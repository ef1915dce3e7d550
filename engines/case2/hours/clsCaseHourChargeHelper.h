// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseHourChargeDialogEvents.h"
#include "ICaseHourChargeHelper.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>

class ICaseHourChargeItemDialog;
class PcuGeneralItems;

// The billable-hour items of a case: opens the item dialog to enter, copy, edit or view one, answers
// its events with the named database functions, deletes items and announces every stored change
// (id 2006). One object serves one command. Members answering bool clear the error first, trap every
// error and record it.
//
// What the sender's options may not decide: booking hours for another lawyer ("emp_select") and
// typing any rate ("hour_rate_input") need "case.trans.edit" on the case; an item is changed or
// deleted only with its write bit, never once settled, and never with its end before its start.
class clsCaseHourChargeHelper : public ICaseHourChargeHelper, public ICaseHourChargeDialogEvents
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

    // The database procedures; false with the error recorded.
    bool GetItem(const QString &sGUID, QString &sDataXml);
    bool AddItemData(const QString &sDataXml);
    bool UpdateItemRow(const QString &sGUID, const QString &sDataXml);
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
    // The row written: times as ISO text (empty for none), end not before start.
    void CheckedRow(const PcuGeneralItems &cRow, PcuGeneralItems &cWritten, const char *const *names) const;
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);
    QString CurrentEmp() const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<DataChangeListener> m_listener;
    PcuErrObject m_err;
    ICaseHourChargeItemDialog *wndDataItem = nullptr;
};
