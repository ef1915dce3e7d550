// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GetCondRules.h"

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

#include <memory>

class GetCondDatePicker;
class IPelkHost;
class PcuDataCtrlHelper;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "律师创收统计": a date range and the lawyers' department for the lawyer charts. The dates-only twin
// (frmGetCaseDateCond) is this window without the department block, so both share every rule.
class frmGetCond_DeptDate : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmGetCond_DeptDate(QWidget *parent = nullptr);
    ~frmGetCond_DeptDate() override;

    void SetHostObj(IPelkHost *cIHostObj);
    // Reads the options; a text that does not parse leaves the defaults. True.
    bool SetOptions(const QString &sOptionXml);
    // Registers the skin client and sets the controls up for the options.
    void Load();
    void Unload();
    // Parses the initial data and shows it; false after an error box.
    bool SetData(const QString &sDataXml);
    bool InputOK() const { return m_inputOK; }
    // The result row; false after an error box.
    bool GetData(QString &sDataXml);
    void ShowModal(QWidget *OwnerForm);

    void SetSkin(IPelkSkin *cINewSkin) override;

    const GetCondRules::Options &Options() const { return m_options; }

    QGroupBox *Frame2 = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    GetCondDatePicker *dtpFrom = nullptr;
    QLabel *Label2 = nullptr;
    GetCondDatePicker *dtpTo = nullptr;
    QLabel *lblSelectDept = nullptr;
    QComboBox *icDept = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    // The dates-only twin: its name and caption, no department block.
    frmGetCond_DeptDate(const QString &sObjectName, const QString &sCaption, bool bWithDept, QWidget *parent);

private:
    void InitializeControls();
    void ShowData();
    bool ValidateInput();
    void ReadInput();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool ShowsDept() const { return m_withDept && m_options.showDept; }

    const bool m_withDept;
    IPelkHost *m_cHostObj = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    GetCondRules::Options m_options;
    GetCondRules::Data m_data;
    QString m_sDeptName;
    bool m_inputOK = false;
    bool m_loaded = false;
    bool m_registered = false;
};

// "卷宗部门创收统计": the date range alone, for the category chart.
class frmGetCaseDateCond : public frmGetCond_DeptDate
{
    Q_OBJECT

public:
    explicit frmGetCaseDateCond(QWidget *parent = nullptr);
};
