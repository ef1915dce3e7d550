// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseMatDialogBase.h"

class QComboBox;
class QLabel;

// "添加资料库资料到卷宗": to which case, and under which category, a material of the firm's library
// is added. It only collects the choice: its row holds "case_guid", "case_id" and "ref_category".
class frmCaseMaterial_Lib : public frmCaseMatDialogBase
{
    Q_OBJECT

public:
    explicit frmCaseMaterial_Lib(QWidget *parent = nullptr);
    ~frmCaseMaterial_Lib() override;

    // The dialog writes nothing: it has no events to raise.
    void SetEvents(ICaseMatDialogEvents *) override {}
    void SetMode(qint32 eMode) override;
    bool SetData(const QString &sDataXml) override;
    bool GetData(QString &sDataXml) override;

    QLabel *lblCaseID = nullptr;
    QLabel *lblDocType = nullptr;
    QComboBox *icRefCategory = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvReset();
    void prvLoadLists() override;
    void prvShowData() override;
    void prvReadData();
    bool prvCheckInput(bool bShow);
    void prvSetReadOnly(bool bReadOnly);
    void pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml);
    void cmdOK_Click();

    QString m_sCaseID;
    QString m_sCaseGUID;
    qint32 m_nRefCategory = 0;
};
