// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseMatDialogBase.h"

class PucBlockTextInput;
class QComboBox;
class QLabel;
class QLineEdit;

// The reference entry dialog "卷宗参考资料": the case, the reference type, title, content, remark and
// category of one entry. It writes nothing itself: OK hands the row to its owner (DataToAddAction or
// DataToUpdateAction) and stays open on an answered error.
class frmCaseMaterial : public frmCaseMatDialogBase
{
    Q_OBJECT

public:
    explicit frmCaseMaterial(QWidget *parent = nullptr);
    ~frmCaseMaterial() override;

    void SetEvents(ICaseMatDialogEvents *cEvents) override;
    void SetMode(qint32 eMode) override;
    bool SetData(const QString &sDataXml) override;
    bool GetData(QString &sDataXml) override;

    QLabel *lblCaseID = nullptr;
    QLabel *lblFileType = nullptr;
    QComboBox *icRefType = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLabel *lblDesc = nullptr;
    PucBlockTextInput *pbtDesc = nullptr;
    QLabel *lblRemark = nullptr;
    QLineEdit *txtRemark = nullptr;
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
    // The type's captions and content buttons; with bChooseCategory the type's proposed category
    // replaces one that admits no bit of it. Then the category list's state.
    void ApplyType(bool bChooseCategory);
    void icRefType_Click();
    void pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml);
    void cmdOK_Click();
    qint32 SelectedId(QComboBox *combo);
    qint32 SelectedTag(QComboBox *combo);

    ICaseMatDialogEvents *m_events = nullptr;
    QString m_sGUID;
    QString m_sCaseID;
    QString m_sCaseGUID;
    qint32 m_nRefType = 0;
    QString m_sRefTitle;
    QString m_sRefDesc;
    QString m_sRemark;
    qint32 m_nRefCategory = 0;
};
