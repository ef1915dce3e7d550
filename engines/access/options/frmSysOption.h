// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PdsUpDown;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The system options dialog: the firm's case-number rule (variables, minimum digits of the two
// running numbers, last digits to skip) on page "卷宗编号" and the firm's own data on page "律所信息".
// It never touches the database: its owner fills it with SetData, answers GetCaseIDTest with a sample
// number for the rule on screen and SetOptions with the save; a refused save keeps it open with what
// was typed.
//
// Calling order: SetHostObj, Load, SetMode, SetData, exec; Unload.
class frmSysOption : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmSysOption(QWidget *parent = nullptr);
    ~frmSysOption() override;

    // The explanation shown in txtExplain, lines ending in CR LF.
    static QString ExplainText();

    void SetCaption(const QString &sCaption);
    void SetHostObj(IPelkHost *cIHostObj) { m_host = cIHostObj; }
    // Registers the skin client, clears InputOK, fills the variables and the explanation, first page.
    void Load();
    // Unregisters the skin client; also done when the dialog goes.
    void Unload();
    bool InputOK() const { return m_inputOK; }
    // 1 edit; 2 view; any other value is read-only too and leaves the caption.
    void SetMode(qint32 eMode);
    // The options dataset ("sysoption": ruleexp, YearSeqDigit, CategorySeqDigit, SpecailNo, type
    // "caseid"; "officeinfo": the eight firm fields, trimmed, type "officeinfo").
    bool GetData(QString &sDataXml);
    bool SetData(const QString &sDataXml);
    // The checks before a save (SysOptionCheck parts); a failure shows its message when bShowMsg and
    // puts the focus into the failing field on its page.
    bool CheckInput(qint32 nParts, bool bShowMsg);

    void SetSkin(IPelkSkin *cINewSkin) override;

Q_SIGNALS:
    // The test parameters (group/option: ruleexp, YearDigit, CatDigit, SpecialNoList, EmpGUID); the
    // owner answers sCaseID or an error text.
    void GetCaseIDTest(const QString &sDataXml, QString &sCaseID, QString &sErrMsg);
    // The options dataset to save; an empty sErrMsg accepts.
    void SetOptions(const QString &sDataXml, QString &sErrMsg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdInsert_Click();
    void cmdTest_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtSpecialNo_KeyPress(qint32 &KeyAscii);
    void ApplyMode();

    IPelkHost *m_host = nullptr;
    bool m_registered = false;
    qint32 m_mode = 0;
    QString m_caption;
    bool m_inputOK = false;

    QTabWidget *tabOptions = nullptr;
    QWidget *tcpCaseID = nullptr;
    QWidget *tcpOfficeInfo = nullptr;
    QLineEdit *txtRuleExp = nullptr;
    QComboBox *cboVariable = nullptr;
    QPushButton *cmdInsert = nullptr;
    QLineEdit *txtYearSeqDigit = nullptr;
    PdsUpDown *UpDown1 = nullptr;
    QLineEdit *txtCatSeqDigit = nullptr;
    PdsUpDown *UpDown2 = nullptr;
    QLineEdit *txtSpecialNo = nullptr;
    QLineEdit *txtSampleCaseID = nullptr;
    QPushButton *cmdTest = nullptr;
    QPlainTextEdit *txtExplain = nullptr;
    QGroupBox *grpOfficeName = nullptr;
    QLineEdit *txtOfficeName = nullptr;
    QLineEdit *txtInitialsName = nullptr;
    QLineEdit *txtCustomerName = nullptr;
    QGroupBox *grpContact = nullptr;
    QLineEdit *txtTelO = nullptr;
    QLineEdit *txtTelF = nullptr;
    QLineEdit *txtWebsite = nullptr;
    QLineEdit *txtEmail = nullptr;
    QLineEdit *txtAddress = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
