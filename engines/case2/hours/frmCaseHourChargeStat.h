// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseHourChargeStatRules.h"
#include "ICaseHourChargeStatDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QDate>
#include <QtWidgets/QDialog>

#include <functional>

class PucCaseInput;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The hour-charge statistics dialog "小时收费统计": the case, the period, and what the count makes (a
// fee entry, the hourly-fee list as a case document and as a copy in a folder). It runs nothing
// itself: OK checks, asks the owner for the case's state and then for the run, and stays open on an
// answered error. The rules live in CaseHourChargeStatRules.
class frmCaseHourChargeStat : public QDialog, public ICaseHourChargeStatDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // Chooses a folder: parent, title, the folder to start in; empty when none was chosen.
    using FolderPicker = std::function<QString(QWidget *, const QString &, const QString &)>;

    explicit frmCaseHourChargeStat(QWidget *parent = nullptr);
    ~frmCaseHourChargeStat() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetEvents(ICaseHourChargeStatEvents *cEvents) override;
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    bool GetData(QString &sDataXml) override;
    void Unload() override;
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The folder picker (QFileDialog::getExistingDirectory unless a test sets another).
    void SetFolderPicker(FolderPicker cPicker) { m_folderPicker = std::move(cPicker); }

    PucCaseInput *pciCaseID = nullptr;
    QLineEdit *txtCaseName = nullptr;
    QLineEdit *txtCaseChargeType = nullptr;
    QGroupBox *fraStatDate = nullptr;
    QWidget *picGeneralCase = nullptr;
    QLabel *lblTip = nullptr;
    QLabel *lblFromDate = nullptr;
    QDateEdit *dtpStatFromDate = nullptr;
    QLabel *lblToDate = nullptr;
    QDateEdit *dtpStatToDate = nullptr;
    QWidget *picHourCharge = nullptr;
    QLabel *lblLastStatDate = nullptr;
    QLineEdit *txtLastStatDate = nullptr;
    QRadioButton *optNonStatAll = nullptr;
    QRadioButton *optNonStatByDate = nullptr;
    QDateEdit *dtpStatDate = nullptr;
    QCheckBox *chkAddFee = nullptr;
    QLineEdit *txtFeeTitle = nullptr;
    QCheckBox *chkAddDoc = nullptr;
    QLineEdit *txtDocTitle = nullptr;
    QCheckBox *chkSaveDoc = nullptr;
    QLineEdit *txtSaveDocFolder = nullptr;
    QPushButton *cmdFolder = nullptr;
    QCheckBox *chkOpenDoc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillControls();
    void CaseRefresh();
    // The status check; with bMessages a failure is shown. False when it failed.
    bool StatusCheck(bool bMessages, const QDate &dtFrom, const QDate &dtTo,
                     CaseHourChargeStatRules::Status &cStatus, QString &sText);
    void SetTitles(const QDate &dtFrom, const QDate &dtTo);
    void optNonStat_Click();
    void chkAddFee_Click();
    void chkAddDoc_Click();
    void chkSaveDoc_Click();
    void cmdFolder_Click();
    void pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml);
    void pciCaseID_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool CheckInput();
    void Collect();
    void Fail(const QString &sMessage, QWidget *cFocus);
    QDate Today() const;
    QDate ServerDate() const;

    IPelkHost *m_host = nullptr;
    ICaseHourChargeStatEvents *m_events = nullptr;
    FolderPicker m_folderPicker;
    bool m_loaded = false;
    bool m_inputOK = false;
    QString m_caseGuid;
    QString m_caseRow;
    bool m_hourCase = false;
    QDate m_caseStart;
    QDate m_lastStat;
    QDate m_statDate;
    QDate m_from;
    QDate m_to;
    CaseHourChargeStatRules::Flags m_flags;
    QString m_feeTitle;
    QString m_docTitle;
    // The titles the rule last wrote into the boxes: a box that still holds its title at OK takes the
    // title of the period OK collected.
    CaseHourChargeStatRules::Titles m_madeTitles;
    QString m_folder;
};
