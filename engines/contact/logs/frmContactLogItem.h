// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactLogRules.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IContactLogItemEvents;
class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucContactSelector;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

// The contact-log dialog "客户联络记录": one contact with a client (customer, lawyer, date with an
// optional time of day, subject, description, remark, method) in new, edit or view mode. It stores
// nothing itself: OK and "继续添加" hand the row to the owner's events, and an owner's error keeps it
// open with the input and the entry's GUID. The rules live in ContactLogRules.
//
// Calling order: SetEvents, SetHostObj, (new) EnableCustomer and EnableEmployee, Load, SetData (in new
// mode only with a preset row) and SetMode in either order, exec; Unload.
class frmContactLogItem : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmContactLogItem(QWidget *parent = nullptr);
    ~frmContactLogItem() override;

    // The owner answering the events; not owned. Without one OK stores nothing and is refused.
    void SetEvents(IContactLogItemEvents *cEvents) { m_events = cEvents; }
    // Keeps the host, takes its lookup-data manager and makes the current employee the lawyer.
    void SetHostObj(IPelkHost *cIHostObj);
    // Whether new mode lets the user change the customer and the lawyer; both true at creation.
    void EnableCustomer(bool bEnabled) { m_customerEnabled = bEnabled; }
    void EnableEmployee(bool bEnabled) { m_employeeEnabled = bEnabled; }
    bool InputOK() const { return m_inputOK; }
    // Registers as skin client, fills the two lists and the selector, and shows the fields.
    void Load();
    // Removes the skin-client registration; also done when the dialog goes.
    void Unload();
    // 0 new, 1 edit, 2 view (any other value: view), applied at once.
    void SetMode(qint32 eMode);
    // Reads the row into the fields and shows them; false (the reason shown, the fields kept) when it
    // does not read.
    bool SetData(const QString &sDataXml);
    // The fields (not the controls) as a row.
    bool GetData(QString &sDataXml);

    void SetSkin(IPelkSkin *cINewSkin) override;

    const ContactLogRules::Record &Record() const { return m_rec; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void prvApplyMode();
    void prvDataToControls();
    void prvControlsToData();
    bool prvValidateInput();
    // Steps 1 to 3 of OK: false when the input is refused or the owner's answer is an error.
    bool prvStore();
    QString prvSelectedKey(QComboBox *combo) const;
    void prvSelect(QComboBox *combo, const QString &sKey);
    void cmdOK_Click();
    void cmdAddNew_Click();
    void cmdCancel_Click();

    IContactLogItemEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    QObject *m_engine = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    ContactLogRules::Record m_rec;
    qint32 m_mode = 0;
    bool m_inputOK = false;
    bool m_customerEnabled = true;
    bool m_employeeEnabled = true;
    bool m_registered = false;

    PucContactSelector *pcsCustomer = nullptr;
    QComboBox *icEmp = nullptr;
    QDateEdit *dtpContactDate = nullptr;
    QCheckBox *chkContactTime = nullptr;
    QTimeEdit *dtpContactTime = nullptr;
    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
    QComboBox *icContactMethod = nullptr;
    QPushButton *cmdAddNew = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
