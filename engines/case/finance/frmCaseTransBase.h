// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseTransRules.h"

#include "frmCaseEntryBase.h"

class ICaseTransDialogEvents;
class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the fee and the payment dialog share: the case-number box, type, handler, date, amount,
// description, invoice number and remark, the modes, the OK and Cancel flow and the talk with the
// owner. The rules live in CaseTransRules; each dialog adds its own controls and type logic.
//
// Calling order: SetEvents, SetHostObj, SetCaseGUID or SetCaseID, SetTransType, Load, SetMode,
// (edit) SetData, exec; when InputOK, GetData; Unload.
class frmCaseTransBase : public frmCaseEntryBase
{
    Q_OBJECT

public:
    ~frmCaseTransBase() override;

    // The owner answering the events; not owned. Without one OK is refused.
    void SetEvents(ICaseTransDialogEvents *cEvents) { m_events = cEvents; }
    // Keeps the host, takes its lookup-data manager and current employee and loads the firm's contact.
    void SetHostObj(IPelkHost *cIHostObj);
    // The dialog's own types only; another value answers false and keeps the type.
    bool SetTransType(qint32 eType);
    // Fills the lists, registers as skin client and shows the record.
    void Load();
    // 0 new, 1 edit, 2 view (any other value: view).
    void SetMode(qint32 eMode);
    bool GetData(QString &sDataXml);
    bool SetData(const QString &sDataXml);

    void SetSkin(IPelkSkin *cINewSkin) override;

    const CaseTransRules::Record &Record() const { return m_rec; }

protected:
    frmCaseTransBase(bool bPayment, QWidget *parent);

    // Builds the shared controls into the grid; the dialog places its own between.
    void BuildCommonControls();
    void AddRow(QGridLayout *grid, int row, QLabel *label, QWidget *field);
    void FinishLayout(QGridLayout *grid, int buttonRow);

    qint32 SelectedType() const;
    pelk::Currency AmountInBox() const;
    void WriteAmount(pelk::Currency value, bool bAllowNegative);
    void SelectInCombo(QComboBox *combo, const QString &sId);
    // Shows the failed check and focuses its control; false for a failure or a warning not answered Yes.
    bool ReportCheck(const CaseTransRules::Check &cCheck, bool bShowMsg);
    // The firm row as loaded (empty when the owner gave none).
    QString FirmRow() const { return m_firmRow; }
    QString ClientRow() const { return m_clientRow; }

    virtual void LoadOwnLists() {}
    // The firm's contact, read again after it had failed: the dialog fills what it fills.
    virtual void FirmRowArrived() {}
    // Reads of the dialog's own that its checks rest on, read again at OK when they had failed; false
    // when OK is to stop (a failure shown again, or what was read now to be seen first).
    virtual bool RepeatOwnReads() { return true; }
    virtual void TypeLogic() = 0;
    virtual void ShowData() = 0;
    virtual bool ValidateInput(bool bShowMsg) = 0;
    virtual void ReadControls() = 0;
    virtual void ApplyMode() = 0;
    virtual void OnSkin(IPelkSkin *) {}

    bool eventFilter(QObject *watched, QEvent *event) override;

    const bool m_payment;
    ICaseTransDialogEvents *m_events = nullptr;
    CaseTransRules::Record m_rec;
    bool m_loaded = false;
    QString m_clientRow;
    QString m_firmRow;
    // The firm's contact could not be read: the parties it fills are empty for that, not by choice.
    bool m_firmReadFailed = false;

    QLabel *lblCaseID = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QComboBox *icTransType = nullptr;
    QLabel *lblEmp = nullptr;
    QComboBox *icEmp = nullptr;
    QLabel *lblTransDate = nullptr;
    QDateEdit *dtpTransDate = nullptr;
    QLabel *lblAmt = nullptr;
    QLineEdit *txtAmt = nullptr;
    QLabel *lblTransDesc = nullptr;
    QComboBox *icTransDesc = nullptr;
    QLabel *lblInvoiceNo = nullptr;
    QLineEdit *txtInvoiceNo = nullptr;
    QLabel *lblRemark = nullptr;
    QLineEdit *txtRemark = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    bool LoadCase(const QString &sKey, bool bByGuid) override;
    // False (the failure shown) when the firm's contact could not be read.
    bool LoadFirmContact();
    // The failed reads the checks rest on, read again; false (the failure shown) when one fails again.
    bool RepeatFailedReads();
    void LoadLists();
    void cmdOK_Click();
    void txtCaseID_LostFocus();
    void txtAmt_GotFocus();
    void txtAmt_LostFocus();
};
