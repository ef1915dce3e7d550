// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseHourChargeItemRules.h"
#include "ICaseHourChargeItemDialog.h"

#include "IPelkSkinClient.h"
#include "PcuDataCtrlHelper.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QDialog>

class PdsLookupDataMgr;
class PucCaseInput;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The billable-hour item dialog "小时计费项目": the case, the lawyer, the rate, the description, the
// start and end of the work and a remark. It writes nothing itself: OK hands the row to its owner
// (DataToAddAction or DataToUpdateAction) and stays open on an answered error.
class frmCaseHourChargeItem : public QDialog, public ICaseHourChargeItemDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseHourChargeItem(QWidget *parent = nullptr);
    ~frmCaseHourChargeItem() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetEvents(ICaseHourChargeDialogEvents *cEvents) override;
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    void SetMode(qint32 eMode) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    bool GetData(QString &sDataXml) override;
    void Unload() override;
    // The case input's skin, and the OK and cancel pictures when the skin has them.
    void SetSkin(IPelkSkin *cINewSkin) override;

    PucCaseInput *pciCaseID = nullptr;
    QComboBox *icEmp = nullptr;
    QLineEdit *txtHourRate = nullptr;
    QComboBox *icChargeDesc = nullptr;
    QLineEdit *txtRemark = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *optStartUser = nullptr;
    QRadioButton *optStartManual = nullptr;
    QDateTimeEdit *dtpStart = nullptr;
    QRadioButton *optStartNow = nullptr;
    QGroupBox *Frame2 = nullptr;
    QRadioButton *optEndUser = nullptr;
    QRadioButton *optEndManual = nullptr;
    QDateTimeEdit *dtpEnd = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvReset();
    void FillControls();
    void ApplyTimeOptions();
    void StartOption_Click();
    void EndOption_Click();
    void pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml);
    void icEmp_Click();
    void RefreshRate();
    void cmdOK_Click();
    void cmdCancel_Click();
    void SetRate(double dRate);
    double Rate() const;
    void Fail(const QString &sMessage, QWidget *focus);
    bool OwnItem() const;
    CaseHourChargeItemRules::TimeChoice StartChoice() const;
    CaseHourChargeItemRules::TimeChoice EndChoice() const;

    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    ICaseHourChargeDialogEvents *m_events = nullptr;
    PcuDataCtrlHelper m_binding;
    bool m_caseInput = true;
    bool m_empSelect = false;
    bool m_rateInput = false;
    bool m_filling = false;
    bool m_loaded = false;
    bool m_inputOK = false;
    CaseHourChargeItemRules::Mode m_mode = CaseHourChargeItemRules::ModeNew;
    QString m_guid;
    QString m_caseGuid;
    QString m_caseId;
    QString m_empGuid;
    double m_rate = 0;
    QDateTime m_start;
    QDateTime m_end;
    // What the last fill put into the pickers: a picker the user left alone stores it as it is.
    QDateTime m_givenStart;
    QDateTime m_givenEnd;
    QString m_desc;
    QString m_remark;
    bool m_startFlag = false;
};
