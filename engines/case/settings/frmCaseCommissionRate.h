// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseSettingBase.h"

#include <QtCore/QStringList>

class PucDataList;

// The commission shares dialog ("卷宗律师分成比例设定"): the case's lawyers with their shares in percent,
// only the share editable (0 to 100, "%" dropped), the total in the footer after every edit taken and
// compared with 100 % on OK; the shares go to the helper as fractions, a share of 0 not at all.
class frmCaseCommissionRate : public frmCaseSettingBase
{
    Q_OBJECT

public:
    explicit frmCaseCommissionRate(QWidget *parent = nullptr);
    ~frmCaseCommissionRate() override;

    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml, const QString &sExtraDataXml) override;
    bool GetData(QString &sDataXml, QString &sExtraDataXml) override;

    QString CaseGUID() const { return m_caseGuid; }
    // The share cells of the list, in row order, as they stand.
    QStringList ShareCells() const;

protected:
    void Load() override;
    void OnCaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml) override;
    void OnOK() override;
    void OnSkin(IPelkSkin *cSkin) override;

private:
    void prvReset();
    void ShowData();
    void ShowTotal();
    bool ValidateInput(bool bShowMsg);
    void ReadInput();

    QString m_caseGuid;
    QString m_data;
    bool m_caseInput = true;

    PucDataList *pdlList = nullptr;
};
