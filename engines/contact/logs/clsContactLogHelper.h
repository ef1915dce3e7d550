// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IContactLogItemEvents.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class DataChangeListener;
class IPelkHost;
class PcuGeneralItems;
class QWidget;
class frmContactLogItem;

// The data class of the client contact logs: one instance per command. It opens the contact-log
// dialog modally to add, change or show one entry, stores what the dialog hands it, reads and deletes
// entries through the four "con." log functions, and tells the listener (id 1001) about every
// successful write. It shows no message itself: failures are recorded and reported by the result.
//
// An entry belongs to its employee: every call that names one carries the current employee, so that
// another employee's entry reads as not found, and a new entry is stored only for a contact on which
// the current employee holds "con.info.view".
class clsContactLogHelper : public IContactLogItemEvents
{
public:
    clsContactLogHelper();
    ~clsContactLogHelper() override;
    clsContactLogHelper(const clsContactLogHelper &) = delete;
    clsContactLogHelper &operator=(const clsContactLogHelper &) = delete;

    // The recorded error's message; empty when none is recorded.
    QString GetLastError() const;
    // Throws the recorded error; nothing when none is recorded.
    void RaiseLastError() const;
    // Keeps the host and takes its data access engine and lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    // The listener told about contact-log changes; none: nobody is told.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // The new-entry dialog: "enablecustomer" and "enableemployee" (whole numbers, default 1, text that
    // is no number 0) enable the selector and the lawyer list; options whose extra value is exactly
    // "data" preset the row. sResultXml (when given) receives every row stored, as data "D".
    bool AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    // The edit dialog of one of the employee's entries; sResultXml the updated row as data "D", or
    // empty when nothing was stored. An entry not found opens nothing and fails.
    bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr);
    // Deletes one of the employee's entries without asking; sResultXml (when given) names its GUID.
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml = nullptr);

    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;

protected:
    // The dialog the operations open; tests give their own.
    virtual std::unique_ptr<frmContactLogItem> CreateDialog(QWidget *ParentForm);
    // Runs the dialog modally; tests may drive it instead.
    virtual void RunDialog(frmContactLogItem &cDialog);

    // Store calls: each clears the error, records a failure and answers false.
    bool prvAddContactLogItem(const QString &sDataXml);
    bool prvUpdateContactLogItem(const QString &sGUID, const QString &sDataXml);
    // The employee's entry as a row; empty when there is none.
    bool prvGetContactLogItem(const QString &sGUID, QString &sDataXml);
    bool prvDeleteContactLogItem(const QString &sGUID);

    PcuErrObject m_err;

private:
    void prvShowDialog(qint32 eMode, const QString &sDataXml, bool bEnableCustomer, bool bEnableEmployee,
                       QWidget *ParentForm);
    // The employee's entry; fails with "指定的联络记录没有找到。" when there is none.
    QString prvRequireItem(const QString &sGUID);
    void prvAppendResult(const QString &sDataXml);
    void prvNotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);
    QString prvCurrentEmpGUID() const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<QObject> m_lookupDataMgr;
    QPointer<DataChangeListener> m_listener;
    QString m_resultXml;
    frmContactLogItem *wndDataItem = nullptr;
};
