// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseSettingRules.h"
#include "frmCaseCategoryBase.h"

class QCheckBox;
class QComboBox;

// The legal-aid dialog ("卷宗法律援助设定"): the aided object, the case source, the legal-aid category
// (a leaf of its tree), "可能被判处死刑" and the handling body of one case. Every control follows the
// case the input reports.
class frmCaseLAInfo : public frmCaseCategoryBase
{
    Q_OBJECT

public:
    explicit frmCaseLAInfo(QWidget *parent = nullptr);
    ~frmCaseLAInfo() override;

    bool SetData(const QString &sDataXml, const QString &sExtraDataXml) override;
    bool GetData(QString &sDataXml, QString &sExtraDataXml) override;

    const CaseSettingRules::LAData &Data() const { return m_data; }

protected:
    void Load() override;
    void OnCaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml) override;
    void OnOK() override;

private:
    void ShowData();
    // The combos and the check box from the held values.
    void ShowValues();
    void LoadCombo(const QString &sListID, QComboBox *cCombo);
    void ReadInput();
    // The selected item's id as a number; nothing when none is selected.
    std::optional<qint32> SelectedType(QComboBox *cCombo) const;

    CaseSettingRules::LAData m_data;

    QComboBox *icAidType = nullptr;
    QComboBox *icAidFromType = nullptr;
    QComboBox *icAidHandlerType = nullptr;
    QCheckBox *chkAidDeath = nullptr;
};
