// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseSettingRules.h"
#include "frmCaseCategoryBase.h"

// The statistics category dialog ("卷宗司法部分类设定"): the category of one case in the justice
// statistics, a leaf of its tree.
class frmCaseSFBCategory : public frmCaseCategoryBase
{
    Q_OBJECT

public:
    explicit frmCaseSFBCategory(QWidget *parent = nullptr);
    ~frmCaseSFBCategory() override;

    bool SetData(const QString &sDataXml, const QString &sExtraDataXml) override;
    bool GetData(QString &sDataXml, QString &sExtraDataXml) override;

    const CaseSettingRules::SFBData &Data() const { return m_data; }

protected:
    void Load() override;
    void OnCaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml) override;
    void OnOK() override;

private:
    CaseSettingRules::SFBData m_data;
};
