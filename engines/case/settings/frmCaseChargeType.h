// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseSettingRules.h"
#include "frmCaseSettingBase.h"

#include <memory>

class PcuDataCtrlHelper;
class PucBlockTextInput;
class PucDataList;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

// The charge method dialog ("卷宗收费方式") of the case it was opened for (its case input is always
// locked): the method, its panel of amounts (by case value, hourly with the lawyers' rates, agreed as
// one payment or in instalments, risk), the remark below the shown panel's rows, and OK within the
// charge limit (CaseChargeLimit). The case's charge data comes from the helper when the case input
// reports the case.
class frmCaseChargeType : public frmCaseSettingBase
{
    Q_OBJECT

public:
    explicit frmCaseChargeType(QWidget *parent = nullptr);
    ~frmCaseChargeType() override;

    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml, const QString &sExtraDataXml) override;
    bool GetData(QString &sDataXml, QString &sExtraDataXml) override;

    const CaseSettingRules::ChargeData &Data() const { return m_data; }
    QString HourRateData() const { return m_hourRates; }
    // The method whose panel shows; 0 for none.
    qint32 ShownPanel() const;

protected:
    void Load() override;
    void OnCaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml) override;
    void OnOK() override;
    void OnSkin(IPelkSkin *cSkin) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvReset();
    void ShowData();
    void ChooseMethod();
    void ChooseTerms();
    // Only the shown panel (and in it the shown rows) takes room, so the remark stands under them.
    void FitPanels();
    bool ReadInput();
    void LeaveNumberEdit(QLineEdit *cEdit);
    QLineEdit *MakeNumberEdit(const char *sName, const QString &sFormat);

    CaseSettingRules::ChargeData m_data;
    QString m_hourRates;
    bool m_caseInput = true;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;

    QComboBox *icChargeType = nullptr;
    QGroupBox *fraCharge = nullptr;
    QStackedWidget *picCharge = nullptr;
    QWidget *picNone = nullptr;
    QWidget *picBiaoDi = nullptr;
    QWidget *picJiShi = nullptr;
    QWidget *picXieYi = nullptr;
    QWidget *picFengXian = nullptr;
    QLineEdit *txtCaseValueBiaoDi = nullptr;
    QLineEdit *txtPercentBiaoDi = nullptr;
    PucDataList *pdlList = nullptr;
    QLineEdit *txtCaseValueXieYi = nullptr;
    QRadioButton *optXieYiTotal = nullptr;
    QRadioButton *optXieYiTerms = nullptr;
    QLineEdit *txtBasePayXieYi = nullptr;
    QLineEdit *txtTermsPayXieYi = nullptr;
    QLineEdit *txtTermsXieYi = nullptr;
    QLineEdit *txtCaseValueFengXian = nullptr;
    QLineEdit *txtBasePayFengXian = nullptr;
    PucBlockTextInput *pbtAgreementFengXian = nullptr;
    QList<QWidget *> m_singleRow;
    QList<QWidget *> m_termsRows;
};
