// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"
#include "SfbT3Params.h"

#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PucDateInput;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "律师业务统计表": the year and period of the statistics table, the firm's figures in 万元 with the
// closing balance worked out as they are typed, the consultations answered, the filler and checker,
// the fill date and the unit name. Use: SetHostObj, SetOption, Load, SetData, exec, then InputOK and,
// when true, GetData; Unload.
class frmCaseSFB_T3 : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseSFB_T3(QWidget *parent = nullptr);
    ~frmCaseSFB_T3() override;

    // Not owned. Fills an empty unit name from the firm's data, keeps the lookup-data manager the host
    // grants and makes the current employee the filler.
    void SetHostObj(IPelkHost *cIHostObj);
    // Accepted and not used.
    void SetOption(const QString &sOptionXml);
    // Registers the skin client, fills the pickers and shows the values.
    void Load();
    // Removes the skin-client registration; also done when the dialog goes.
    void Unload();
    // Takes the parameter XML's items and shows them; false (with an error box) for a text that does
    // not read, the controls unchanged.
    bool SetData(const QString &sDataXml);
    // The values as parameter XML; false with an error box when it cannot be written.
    bool GetData(QString &sDataXml);
    bool InputOK() const { return m_bInputOK; }
    const SfbT3Params &Values() const { return m_values; }

    void SetSkin(IPelkSkin *cINewSkin) override;

    QLabel *Label1 = nullptr;
    QDateEdit *dtpYear = nullptr;
    QRadioButton *opt1HY = nullptr;
    QRadioButton *opt2HY = nullptr;
    QRadioButton *optWholeYear = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtStartBalance = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtIncome = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *txtOutgo = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *txtBalance = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *txtAnswerQ = nullptr;
    QLabel *lblChargeEmp = nullptr;
    QComboBox *icFillEmp = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *icCheckEmp = nullptr;
    QLabel *Label3 = nullptr;
    PucDateInput *dtpFillDate = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtCompany = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvReset();
    void prvShowValues();
    void prvReadControls();
    void prvUpdateBalance();
    void cmdOK_Click();
    void cmdCancel_Click();
    // A box's figure: -1 when empty, else its number.
    static double prvBoxValue(const QLineEdit *box);

    IPelkHost *m_host = nullptr;
    QObject *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_filler;
    SfbT3Params m_values;
    bool m_bInputOK = false;
    bool m_registered = false;
};
